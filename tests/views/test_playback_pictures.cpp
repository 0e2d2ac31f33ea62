/*
 * Draws the pictures of the playback window in memory and checks them by sampling pixels, with no
 * stored reference images to compare against. One test runs a table of pictures through the same
 * checks of size, alpha channel, variety of colours and repeatability; the others look at what
 * tells one picture from another, such as hue, lightness or the share of a colour in a rectangle.
 * Limits are loose where shading may vary and exact where pictures must join or be opaque. Each
 * test calls guiApplication() before it draws, since fonts need the application object.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <functional>
#include <string>
#include <vector>

#include "views/PlaybackPictures.h"

using namespace ralvio;

namespace {

// The pictures carry text, and text needs a GUI application for its fonts.
void guiApplication() {
    // Qt allows one application object per process, so one that already exists is used as it is.
    if (QCoreApplication::instance()) return;
    // The platform is chosen while the application is constructed, so this must come first. A
    // value already in the environment wins; otherwise no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv for as long as it lives, so they are static
    // like the application itself.
    static int argc = 1;
    static char name[] = "ralvio_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// One row of the table. The picture is held as a function, so it is drawn only when asked for and
// can be drawn twice for comparison.
struct Picture {
    std::string name;
    std::function<QImage()> draw;
    QSize size;
};

// Building the list draws nothing. Functions without parameters are stored directly, and those
// with parameters are wrapped in a lambda that fixes the arguments.
std::vector<Picture> allPictures() {
    return {
        {"start flag", StartFlagPicture, QSize(134, 134)},
        {"flying-finish flag", FlyingFinishFlagPicture, QSize(134, 134)},
        {"green lamp", [] { return ThrottleLampPicture(ThrottleLamp::Green); }, QSize(30, 30)},
        {"yellow lamp", [] { return ThrottleLampPicture(ThrottleLamp::Yellow); }, QSize(30, 30)},
        {"red lamp", [] { return ThrottleLampPicture(ThrottleLamp::Red); }, QSize(30, 30)},
        {"WRC pace off", [] { return WrcPacePicture(false); }, QSize(80, 25)},
        {"WRC pace on", [] { return WrcPacePicture(true); }, QSize(80, 25)},
        {"trip meter", TripMeterPicture, QSize(174, 104)},
        {"NEXT", [] { return TripButtonPicture(TripButton::Next); }, QSize(24, 24)},
        {"NEXT pressed", [] { return TripButtonPicture(TripButton::Next, true); }, QSize(24, 24)},
        {"RESET", [] { return TripButtonPicture(TripButton::Reset); }, QSize(24, 24)},
        {"RESET pressed", [] { return TripButtonPicture(TripButton::Reset, true); }, QSize(24, 24)},
        {"SET green", [] { return TripButtonPicture(TripButton::SetHaltGreen); }, QSize(24, 24)},
        {"advance bar", AdvanceBarPicture, QSize(100, 25)},
        {"intro 640x360", [] { return IntroPicture(QSize(640, 360)); }, QSize(640, 360)},
        {"intro 37x500", [] { return IntroPicture(QSize(37, 500)); }, QSize(37, 500)},
    };
}

// Averages HSL lightness, 0 for black to 1 for white, over the pixels that are at least about half
// opaque. Transparent corners and faint edges would otherwise pull the mean towards whatever
// colour they happen to hold.
double meanLightness(const QImage& image) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128) continue;
            sum += c.lightnessF();
            ++n;
        }
    // A picture with no opaque pixel gives 0 rather than a division by zero.
    return n ? sum / n : 0;
}

// Works as meanLightness does, but on HSL saturation, which is 0 for greys.
double meanSaturation(const QImage& image) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128) continue;
            sum += c.hslSaturationF();
            ++n;
        }
    return n ? sum / n : 0;
}

// Counts the pixels of r for which the predicate holds, each true adding 1. QRect's right() and
// bottom() are the last pixels inside, hence the <=. The rectangle must lie within the image.
int countPixels(const QImage& image, const QRect& r, const std::function<bool(QColor)>& is) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += is(image.pixelColor(x, y));
    return n;
}

}  // namespace

TEST(PlaybackPictures, eachIsDrawnAtItsSizeAndTheSameEveryTime) {
    guiApplication();
    for (const Picture& picture : allPictures()) {
        const QImage first = picture.draw();
        ASSERT_FALSE(first.isNull()) << picture.name;
        EXPECT_EQ(first.size(), picture.size) << picture.name;
        EXPECT_TRUE(first.hasAlphaChannel()) << picture.name;
        // Something is drawn: antialiased edges and shading give many colours.
        QSet<QRgb> colours;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x) colours.insert(first.pixel(x, y));
        EXPECT_GT(colours.size(), 20) << picture.name;
        // QImage compares contents here, so a single differing pixel between two drawings fails.
        EXPECT_EQ(picture.draw(), first) << picture.name << " is not deterministic";
    }
}

TEST(PlaybackPictures, throttleLampsShowTheirColourAtTheCentreInATransparentCorner) {
    guiApplication();
    struct Case {
        ThrottleLamp lamp;
        double hueDegrees;  // red 0, yellow about 50, green about 125
    };
    for (Case c :
         {Case{ThrottleLamp::Green, 125}, Case{ThrottleLamp::Yellow, 50}, Case{ThrottleLamp::Red, 0}}) {
        const QImage image = ThrottleLampPicture(c.lamp);
        const QColor centre = image.pixelColor(15, 15);
        EXPECT_GT(centre.hsvSaturationF(), 0.6) << int(c.lamp);
        EXPECT_GT(centre.valueF(), 0.7) << "lit, not dark: " << int(c.lamp);
        // A hue says little for a grey, which is why saturation is checked too.
        int hue = centre.hsvHue();
        // A red of hue 350 becomes -10, which is within 20 of 0; unwrapped it would be 350 away.
        if (hue > 180) hue -= 360;  // red wraps around 0
        EXPECT_NEAR(hue, c.hueDegrees, 20) << int(c.lamp);
        // The window's background shows round the bezel.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << int(c.lamp);
        EXPECT_EQ(image.pixelColor(29, 29).alpha(), 0) << int(c.lamp);
    }
}

TEST(PlaybackPictures, pressedAndLitLooksDifferFromTheNormalOnes) {
    guiApplication();
    for (TripButton b : {TripButton::Next, TripButton::Reset, TripButton::SetHaltGreen}) {
        const QImage normal = TripButtonPicture(b), pressed = TripButtonPicture(b, true);
        EXPECT_NE(normal, pressed) << int(b);
        // The margin asks for a visible darkening of the whole button, where the inequality above
        // would be met by one changed pixel.
        EXPECT_LT(meanLightness(pressed), meanLightness(normal) - 0.03) << "pressed is pushed in: " << int(b);
    }
    EXPECT_NE(TripButtonPicture(TripButton::Next), TripButtonPicture(TripButton::Reset));

    const QImage off = WrcPacePicture(false), on = WrcPacePicture(true);
    EXPECT_LT(meanSaturation(off), 0.15) << "off is grey";
    EXPECT_GT(meanSaturation(on), 0.5) << "on is lit";
}

TEST(PlaybackPictures, tripMeterHasAMaroonWindowWhereTheReadingSits) {
    guiApplication();
    const QImage meter = TripMeterPicture();
    auto maroon = [](QColor c) { return c.red() > 90 && c.red() < 190 && c.green() < 60 && c.blue() < 60; };
    // The whole reading place, edge to edge, so the label's own maroon joins it seamlessly.
    const QRect reading = kTripReadingRect;
    // Equal to the full area, so one pixel of another colour in the reading place fails.
    EXPECT_EQ(countPixels(meter, reading, maroon), reading.width() * reading.height());
    // Three pixels to the left the maroon has already ended, so the window is bounded and not a
    // maroon body.
    EXPECT_FALSE(maroon(meter.pixelColor(reading.left() - 3, reading.center().y())));
    // The body round it is dark and opaque.
    for (QPoint p : {QPoint(10, 55), QPoint(160, 50), QPoint(87, 5)}) {
        const QColor c = meter.pixelColor(p);
        EXPECT_EQ(c.alpha(), 255) << p.x() << "," << p.y();
        EXPECT_LT(c.lightnessF(), 0.35) << p.x() << "," << p.y();
    }
    // The button places fit on the body.
    for (QPoint pos : {kTripNextButtonPos, kTripResetButtonPos, kTripSetHaltButtonPos}) {
        // The positions are top left corners; the size completes the rectangle, which may touch
        // the meter's edge but not cross it.
        const QRect place(pos, kTripButtonSize);
        EXPECT_TRUE(QRect(QPoint(0, 0), kTripMeterSize).contains(place));
        EXPECT_FALSE(place.intersects(reading));
    }
}

TEST(PlaybackPictures, flagsAreTellApartAtAGlance) {
    guiApplication();
    const QImage start = StartFlagPicture(), ff = FlyingFinishFlagPicture();
    const QRect cloth(40, 30, 60, 30);
    auto green = [](QColor c) { return c.green() > c.red() + 60 && c.green() > c.blue() + 60; };
    auto black = [](QColor c) { return c.lightnessF() < 0.2; };
    auto white = [](QColor c) { return c.lightnessF() > 0.85; };
    // 60 x 30 = 1800 pixels: the green flag needs more than 1620 green ones, the chequered one
    // more than 450 each of black and white.
    const int area = cloth.width() * cloth.height();
    EXPECT_GT(countPixels(start, cloth, green), area * 9 / 10) << "a green flag";
    EXPECT_GT(countPixels(ff, cloth, black), area / 4) << "chequered: black";
    EXPECT_GT(countPixels(ff, cloth, white), area / 4) << "chequered: white";
    EXPECT_EQ(countPixels(ff, cloth, green), 0);
}

TEST(PlaybackPictures, advanceBarRunsFromGreenToRed) {
    guiApplication();
    const QImage bar = AdvanceBarPicture();
    // Row 12 is the middle of the 25, and the columns lie three pixels or less from either end.
    const QColor shortAdvance = bar.pixelColor(3, 12), longAdvance = bar.pixelColor(97, 12);
    EXPECT_GT(shortAdvance.green(), shortAdvance.red());
    EXPECT_GT(longAdvance.red(), longAdvance.green() + 80);
    // Filled over its whole width, so any width the window cuts it to shows a bar.
    for (int x = 0; x < 100; ++x) ASSERT_EQ(bar.pixelColor(x, 12).alpha(), 255) << x;
}

TEST(PlaybackPictures, introCardFillsAnySizeWithSkyAboveTheRoad) {
    guiApplication();
    // A size with no area gives a null image.
    EXPECT_TRUE(IntroPicture(QSize(0, 100)).isNull());
    EXPECT_TRUE(IntroPicture(QSize(-5, -5)).isNull());
    for (QSize size : {QSize(640, 360), QSize(1, 1), QSize(37, 500), QSize(1920, 200)}) {
        const QImage intro = IntroPicture(size);
        ASSERT_EQ(intro.size(), size);
        EXPECT_EQ(countPixels(intro, intro.rect(), [](QColor c) { return c.alpha() != 255; }), 0)
            << "opaque at " << size.width() << "x" << size.height();
        // At 1 x 1 the samples below would fall outside the picture, at (1, 1) and (1, -1), so
        // very narrow cards are checked for size and opacity only.
        if (size.width() < 10) continue;
        const QColor sky = intro.pixelColor(1, 1), ground = intro.pixelColor(1, size.height() - 2);
        EXPECT_GT(sky.blue(), sky.red() + 40) << size.width() << "x" << size.height();
        EXPECT_GT(ground.green(), ground.blue()) << size.width() << "x" << size.height();
    }
    // The title: white letters in the upper part of a card of the video's size.
    const QImage card = IntroPicture(QSize(640, 360));
    // More than 500 of the 76800 pixels in this strip must be nearly pure white.
    EXPECT_GT(countPixels(card, QRect(0, 0, 640, 120), [](QColor c) { return c.lightnessF() > 0.97; }), 500);
}
