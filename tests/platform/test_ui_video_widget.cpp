// The video widget shows the player's picture where the display rectangle says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>

#include "platform/MpvPlayer.h"
#include "support/TestMedia.h"
#include "widgets/VideoWidget.h"

namespace ralvio {
namespace {

// Created on the first call and shared by the tests, as a process can have one QApplication. It
// keeps references to argc and argv for its whole life, so both are static.
QApplication& app() {
    static int argc = 1;
    static char name[] = "test_ui_video_widget";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Counts the paint events a widget gets: what the screen is told to redraw.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Reads the counter from what the widget paints, not from the player's own frame. The result is -1
// when no counter can be read.
int frameOnScreen(VideoWidget& w, QRect area) {
    return test::decodeFrameCounter(w.grab().toImage(), area);
}

TEST(VideoWidget, paintsTheFrameIntoTheDisplayRectangleAndRedrawsAfterAResize) {
    app();
    MpvPlayerOptions options;
    options.audioOutput = "null";
    MpvPlayer player(options);
    VideoWidget widget;
    widget.setObjectName("Animate1");
    widget.resize(400, 300);
    widget.setSource(&player);
    widget.show();

    const QRect inner(30, 20, 320, 240);
    player.setDisplayRect(inner.x(), inner.y(), inner.width(), inner.height());
    ASSERT_TRUE(player.open(test::counterVideo(test::VideoFormat::H264, 4.0, 25.0))) << player.errorText();
    player.seekMs(42 * 40);
    EXPECT_TRUE(test::waitUntil([&] { return frameOnScreen(widget, inner) == 42; }));
    EXPECT_EQ(frameOnScreen(widget, inner), 42);
    // Outside the rectangle the area stays black.
    const QImage shot = widget.grab().toImage();
    EXPECT_EQ(qGray(shot.pixel(5, 5)), 0);
    EXPECT_EQ(qGray(shot.pixel(390, 290)), 0);

    // Larger while paused: the same frame fills the new area.
    widget.resize(640, 480);
    player.setDisplayRect(0, 0, 640, 480);
    EXPECT_TRUE(test::waitUntil([&] { return player.currentFrame().size() == QSize(640, 480); }));
    EXPECT_EQ(frameOnScreen(widget, QRect(0, 0, 640, 480)), 42);
    EXPECT_EQ(widget.grab().toImage().size(), QSize(640, 480));

    // While playing the widget follows the video.
    player.play();
    EXPECT_TRUE(test::waitUntil([&] { return frameOnScreen(widget, QRect(0, 0, 640, 480)) > 50; }));
    player.stop();

    // Closed: nothing left to show, and the screen is told so (a part of the
    // last frame left standing where nothing repaints would be a stale picture).
    PaintCounter counter(widget);
    EXPECT_TRUE(test::waitUntil([&] { return counter.paints == 0; }));
    player.close();
    EXPECT_TRUE(test::waitUntil([&] { return counter.paints > 0; }));
    EXPECT_EQ(qGray(widget.grab().toImage().pixel(320, 240)), 0);
}

TEST(VideoWidget, withoutARectangleTheFrameFillsTheWidget) {
    app();
    MpvPlayerOptions options;
    options.audioOutput = "null";
    MpvPlayer player(options);
    VideoWidget widget;
    widget.resize(500, 200);
    widget.setSource(&player);
    ASSERT_TRUE(player.open(test::counterVideo(test::VideoFormat::Mpeg1, 4.0, 25.0))) << player.errorText();
    player.seekMs(17 * 40);
    EXPECT_TRUE(test::waitUntil([&] { return frameOnScreen(widget, QRect()) == 17; }));
    EXPECT_EQ(frameOnScreen(widget, QRect()), 17);
    widget.setSource(nullptr);
    EXPECT_EQ(frameOnScreen(widget, QRect()), -1);
}

}  // namespace
}  // namespace ralvio
