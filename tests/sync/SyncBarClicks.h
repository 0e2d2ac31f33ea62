#pragma once
// The sync scroll bar moved as a user moves it: clicks on its arrows (10 ms)
// and into its trough beside the thumb (100 ms), through the window. Header
// only, for the test_ui_ programs of the sync tools.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <cstdlib>

#include "support/MouseClicks.h"

namespace ralvio::test {

inline void clickSyncBarTo(QScrollBar* bar, int ms) {
    for (int clicks = 0; clicks < 400 && bar->value() != ms; ++clicks) {
        const int gap = ms - bar->value();
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = bar->orientation();
        opt.state |= QStyle::State_Horizontal;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        using S = QStyle;
        const S::SubControl part = std::abs(gap) >= bar->pageStep()
                                       ? (gap > 0 ? S::SC_ScrollBarAddPage : S::SC_ScrollBarSubPage)
                                       : (gap > 0 ? S::SC_ScrollBarAddLine : S::SC_ScrollBarSubLine);
        const QRect rect = bar->style()->subControlRect(S::CC_ScrollBar, &opt, part, bar);
        ASSERT_FALSE(rect.isEmpty());
        clickAt(bar, rect.center());
    }
    ASSERT_EQ(bar->value(), ms);
}

}  // namespace ralvio::test
