#pragma once
// The texts the readings take, as the program formats them, and the pixel
// comparison of a reading against the plain label it stands for (header only,
// for test_ui_ programs).
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "playback/Readouts.h"

namespace ralvio::test {

// Every speed from 0 to 399, in km/h and in MPH.
inline std::vector<std::string> speedTexts() {
    std::vector<std::string> texts;
    for (int kmh = 0; kmh < 400; ++kmh) {
        texts.push_back(speedText(kmh / 3.6, 1.0));
        texts.push_back(speedText(kmh / 3.6 * 1.609344, 1.609344));
    }
    return texts;
}

// Every trip around the start and the thousands, many beyond, the extremes,
// and what a held trip button shows.
inline std::vector<std::string> tripTexts() {
    std::vector<std::string> texts;
    for (int32_t trip = -1100; trip <= 2100; ++trip) texts.push_back(formatTrip(trip));
    for (int32_t trip = 2101; trip < 400000; trip += 997) texts.push_back(formatTrip(trip));
    for (int32_t trip : {INT32_MIN, -123456, 99999, 100000, 111111, 1000000, INT32_MAX})
        texts.push_back(formatTrip(trip));
    for (const char* held : {"Trip 1", "Trip 2", "Reset"}) texts.emplace_back(held);
    return texts;
}

// Every total time up to past an hour, and many longer.
inline std::vector<std::string> totalTimeTexts() {
    std::vector<std::string> texts;
    for (int32_t s = 0; s <= 4000; ++s) texts.push_back(formatTableTime(s * 1000 + 999));
    for (int32_t s = 4001; s < 400000; s += 613) texts.push_back(formatTableTime(s * 1000));
    return texts;
}

// A background of every shade, so that a glyph's edge blended a little
// differently shows.
inline QImage patterned(QSize size) {
    static std::map<std::pair<int, int>, QImage> made;
    QImage& image = made[{size.width(), size.height()}];
    if (!image.isNull()) return image;
    image = QImage(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, ((x ^ y) * 29) % 256));
    return image;
}

// The label as it paints itself over the pattern (its own background, if it
// fills one, included); nothing for an empty label.
inline QImage rendered(QWidget& label) {
    if (label.size().isEmpty()) return {};
    QImage image = patterned(label.size());
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Alike to the pixel; else where they differ first, and in how many pixels.
inline testing::AssertionResult sameImage(const QImage& a, const QImage& b) {
    if (a == b) return testing::AssertionSuccess();
    if (a.size() != b.size())
        return testing::AssertionFailure()
               << "sizes " << a.width() << "x" << a.height() << " and " << b.width() << "x" << b.height();
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    return testing::AssertionFailure()
           << differing << " pixels differ, the first at " << first.x() << "," << first.y() << ": "
           << std::hex << a.pixel(first) << " and " << b.pixel(first);
}

}  // namespace ralvio::test
