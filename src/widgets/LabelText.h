#pragma once
// A label's text laid out once for each new text (or composed of its
// characters' glyphs, ComposedLine), then measured and drawn from that.
// QLabel lays its text out anew for its size hint and again at every paint;
// a reading that changes with each record, or that repaints beneath the road
// ahead, paid for that two or three times per change.
//
// Only the case where the layout gives exactly what QLabel gives is taken:
// one line of plain text, no frame, margin, indent or word wrap, a pixel-sized
// font without decorations, Qt's Fusion style without a style sheet. Anything
// else is left to QLabel (the answers are empty / false).
#include <QFont>
#include <QGlyphRun>
#include <QSize>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <vector>

#include "widgets/ComposedLine.h"

class QLabel;

namespace ralvio {

class LabelText {
public:
    // The label's size hint as QLabel computes it.
    std::optional<QSize> sizeHint(const QLabel& label);
    // Draws the label's text as QLabel::paintEvent does; false when not done.
    bool paint(QLabel& label);

private:
    // Lays out the label's text in `font` when it is not laid out already;
    // false where QLabel must do the work.
    bool laidOut(const QLabel& label, const QFont& font);

    QString text_;
    QFont font_;
    bool handled_ = false;
    int generation_ = FontsGeneration();
    // The line shown: composed of its characters' glyphs where the font
    // allows, else the first of the recent layouts.
    std::shared_ptr<const ComposedLine> composer_;
    QFont composerFont_;
    QGlyphRun composed_;
    qreal width_ = 0;    // the line's natural width
    qreal advance_ = 0;  // and its advance
    qreal height_ = 0;   // ascent and descent

    // The texts laid out last, in the font of the first, the latest first: a
    // speed goes back and forth between neighbouring values.
    struct Laid {
        QString text;
        std::unique_ptr<QTextLayout> layout;
        qreal width = 0, advance = 0, height = 0;
    };
    static constexpr std::size_t kRecent = 8;
    std::vector<Laid> recent_;
    QFont recentFont_;
};

}  // namespace ralvio
