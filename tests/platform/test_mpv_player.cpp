// The libmpv player on real files of the three formats recordings come in.
// Every frame shows its own number, so the tests read back what was drawn.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/MpvPlayer.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

namespace ralvio {
namespace {

using test::VideoFormat;

constexpr double kFps = 25.0;
constexpr int kFrameMs = 40;
constexpr int kFrames = 100;  // 4 s

MpvPlayerOptions silent() {
    MpvPlayerOptions o;
    o.audioOutput = "null";
    return o;
}

int shownFrame(const MpvPlayer& player) {
    return test::decodeFrameCounter(player.currentFrame());
}

// Waits for the picture to show `frame`; returns the frame last seen.
int waitForFrame(const MpvPlayer& player, int frame) {
    test::waitUntil([&] { return shownFrame(player) == frame; }, 3000);
    return shownFrame(player);
}

// Lets the player run for a while with events flowing.
void settle(int ms) {
    test::waitUntil([] { return false; }, ms);
}

// The kinds of file recordings come in; in-car cameras write XVID with B-frames.
struct Media {
    const char* name;
    VideoFormat format;
    int bFrames;
};

void PrintTo(const Media& media, std::ostream* out) {
    *out << media.name;
}

test::VideoSpec videoFor(const Media& media) {
    test::VideoSpec video;
    video.format = media.format;
    video.seconds = kFrames / kFps;
    video.fps = kFps;
    video.bFrames = media.bFrames;
    return video;
}

class MpvPlayerFormat : public ::testing::TestWithParam<Media> {
protected:
    void SetUp() override {
        test::ensureApplication();
        if (!test::canMake(GetParam().format))
            GTEST_SKIP() << "this ffmpeg cannot write " << test::formatName(GetParam().format);
        path_ = test::counterVideo(videoFor(GetParam()));
        ASSERT_TRUE(player_.open(path_)) << player_.errorText();
    }

    std::string path_;
    MpvPlayer player_{silent()};
};

TEST_P(MpvPlayerFormat, opensPausedAtTheFirstFrameWithItsLength) {
    EXPECT_EQ(player_.errorText(), "");
    EXPECT_TRUE(player_.isOpen());
    // mpv counts the container's length, which the sound may pass by a frame or so.
    EXPECT_NEAR(player_.lengthMs(), kFrames * kFrameMs, 2 * kFrameMs);
    EXPECT_EQ(player_.positionMs(), 0);
    EXPECT_EQ(player_.mode(), PlayerMode::Stopped);
    EXPECT_EQ(player_.videoSize(), QSize(320, 240));
    EXPECT_EQ(waitForFrame(player_, 0), 0);
    EXPECT_EQ(player_.currentFrame().size(), QSize(320, 240));
}

TEST_P(MpvPlayerFormat, exactSeekWhilePausedShowsThatFrame) {
    // Forward and backward, across and inside groups of pictures, and back to the start.
    for (int frame : {37, 13, 87, 1, 50, 98, 0, 26}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        player_.seekMs(frame * kFrameMs);
        EXPECT_EQ(player_.positionMs(), frame * kFrameMs);
        EXPECT_EQ(player_.mode(), PlayerMode::Stopped);
        EXPECT_EQ(waitForFrame(player_, frame), frame);
    }
}

TEST_P(MpvPlayerFormat, exactSeekToEveryFrameTimeShowsThatFrame) {
    // Every frame but the last, in an order that jumps both ways and reaches
    // each frame just before and after a key frame from far away.
    std::vector<std::string> wrong;
    for (int k = 0; k < kFrames - 1; ++k) {
        const int frame = k * 37 % (kFrames - 1);
        player_.seekMs(frame * kFrameMs);
        const int64_t pos = player_.positionMs();
        // The render thread may still deliver the previous picture first.
        const int shown = waitForFrame(player_, frame);
        if (shown != frame || pos != frame * kFrameMs)
            wrong.push_back(std::to_string(frame) + " showed " + std::to_string(shown) + " at " +
                            std::to_string(pos) + " ms");
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " seeks landed wrong, e.g. frame "
                               << (wrong.empty() ? "" : wrong.front());
}

TEST_P(MpvPlayerFormat, playAdvancesPositionAndPictureAndStopHalts) {
    player_.seekMs(10 * kFrameMs);
    player_.play();
    EXPECT_EQ(player_.mode(), PlayerMode::Playing);
    ASSERT_TRUE(test::waitUntil([&] { return player_.positionMs() >= 1000; }, 5000));
    // The picture keeps up with the clock.
    const int frame = shownFrame(player_);
    const int expected = test::frameAtMs(player_.positionMs(), kFps);
    EXPECT_GT(frame, 10);
    EXPECT_NEAR(frame, expected, 4);

    player_.stop();
    EXPECT_EQ(player_.mode(), PlayerMode::Stopped);
    const int64_t at = player_.positionMs();
    settle(300);
    EXPECT_EQ(player_.positionMs(), at);
    EXPECT_NEAR(shownFrame(player_), test::frameAtMs(at, kFps), 1);
}

TEST_P(MpvPlayerFormat, pauseToggleSwitchesBetweenPlayingAndPaused) {
    player_.pauseToggle();  // a stopped player resumes
    EXPECT_EQ(player_.mode(), PlayerMode::Playing);
    ASSERT_TRUE(test::waitUntil([&] { return player_.positionMs() > 200; }, 5000));
    player_.pauseToggle();
    EXPECT_EQ(player_.mode(), PlayerMode::Paused);
    const int64_t at = player_.positionMs();
    settle(200);
    EXPECT_EQ(player_.positionMs(), at);
    player_.pauseToggle();
    EXPECT_EQ(player_.mode(), PlayerMode::Playing);
    EXPECT_TRUE(test::waitUntil([&] { return player_.positionMs() > at + 100; }, 5000));
    player_.stop();
    EXPECT_EQ(player_.mode(), PlayerMode::Stopped);

    player_.close();
    EXPECT_EQ(player_.mode(), PlayerMode::NotOpen);
    EXPECT_FALSE(player_.isOpen());
    EXPECT_EQ(player_.positionMs(), 0);
    EXPECT_EQ(player_.lengthMs(), 0);
    EXPECT_TRUE(player_.currentFrame().isNull());
}

TEST_P(MpvPlayerFormat, seeksAtAndBeyondTheEndStayInsideTheVideo) {
    const int64_t length = player_.lengthMs();
    for (int64_t target : {length - kFrameMs, length, length + 5000, int64_t(-500)}) {
        SCOPED_TRACE("target " + std::to_string(target));
        player_.seekMs(target);
        const int64_t pos = player_.positionMs();
        EXPECT_GE(pos, 0);
        EXPECT_LE(pos, length);
        EXPECT_NE(player_.mode(), PlayerMode::Playing);
    }
    // Still usable afterwards.
    player_.seekMs(length + 5000);
    EXPECT_EQ(waitForFrame(player_, kFrames - 1), kFrames - 1);
    player_.seekMs(0);
    EXPECT_EQ(waitForFrame(player_, 0), 0);
}

TEST_P(MpvPlayerFormat, playingIntoTheEndStopsOnTheLastFrame) {
    player_.seekMs(player_.lengthMs() - 400);
    player_.play();
    ASSERT_TRUE(test::waitUntil([&] { return player_.mode() == PlayerMode::Stopped; }, 5000));
    EXPECT_GE(player_.positionMs(), player_.lengthMs() - 2 * kFrameMs);
    EXPECT_LE(player_.positionMs(), player_.lengthMs());
    EXPECT_EQ(waitForFrame(player_, kFrames - 1), kFrames - 1);
    // Play at the end does not restart the video.
    player_.play();
    settle(200);
    EXPECT_NE(player_.mode(), PlayerMode::Playing);
    player_.seekMs(20 * kFrameMs);
    EXPECT_EQ(waitForFrame(player_, 20), 20);
}

TEST_P(MpvPlayerFormat, aFileCutShortOpensShorterOrFailsWithAReason) {
    // As left by an interrupted copy: the second half is missing.
    test::TempFolder tmp;
    const std::string whole = test::counterVideo(videoFor(GetParam()));
    const std::string bytes = [&] {
        QFile f(QString::fromStdString(whole));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().toStdString();
    }();
    tmp.write("half.video", bytes.substr(0, bytes.size() / 2));
    MpvPlayer player(silent());
    if (!player.open(tmp.file("half.video"))) {
        EXPECT_NE(player.errorText(), "");
        EXPECT_EQ(player.mode(), PlayerMode::NotOpen);
        return;
    }
    EXPECT_GT(player.lengthMs(), 0);
    EXPECT_LT(player.lengthMs(), kFrames * kFrameMs);
    player.seekMs(kFrames * kFrameMs);
    EXPECT_LE(player.positionMs(), player.lengthMs());
    EXPECT_TRUE(test::waitUntil([&] { return shownFrame(player) > kFrames / 3; }, 3000));  // near its own end
    player.seekMs(player.lengthMs() - 300);
    player.play();
    EXPECT_TRUE(test::waitUntil([&] { return player.mode() == PlayerMode::Stopped; }, 5000));
}

TEST_P(MpvPlayerFormat, aSeekWhilePlayingIsNotUndoneByReportsFromBefore) {
    // Playing, the position comes from mpv's reports; a seek back must read
    // its target at once and after the reports still queued have come in.
    player_.play();
    ASSERT_TRUE(test::waitUntil([&] { return player_.positionMs() >= 1200; }, 5000));
    EXPECT_NEAR(shownFrame(player_), test::frameAtMs(player_.positionMs(), kFps), 2);
    const int64_t target = 12 * kFrameMs + 5;
    player_.seekMs(target);
    EXPECT_EQ(player_.positionMs(), target);
    settle(150);
    EXPECT_EQ(player_.positionMs(), target);
    EXPECT_EQ(shownFrame(player_), 12);

    player_.play();
    std::vector<int64_t> readings;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            readings.push_back(player_.positionMs());
            return readings.back() > target + 400;
        },
        5000));
    for (int64_t r : readings) ASSERT_GE(r, target) << "a reading from before the seek";
    EXPECT_LT(readings.front(), target + 200);
    EXPECT_NEAR(shownFrame(player_), test::frameAtMs(player_.positionMs(), kFps), 2);
}

TEST_P(MpvPlayerFormat, positionReadsTheTargetUntilTheVideoPlaysOn) {
    // 17 ms into frame 30: the picture is frame 30 and the position stays the
    // target, not frame 30's start nor frame 31's.
    const int64_t target = 30 * kFrameMs + 17;
    player_.seekMs(target);
    EXPECT_EQ(player_.positionMs(), target);
    EXPECT_EQ(waitForFrame(player_, 30), 30);
    settle(150);
    EXPECT_EQ(player_.positionMs(), target);
    player_.stop();
    player_.pauseToggle();  // stopped and paused again: still the same frame
    player_.pauseToggle();
    EXPECT_EQ(player_.positionMs(), target);

    // Playing on, the position never goes back behind the target, and the
    // first new reading is a later frame's.
    player_.play();
    std::vector<int64_t> readings;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            readings.push_back(player_.positionMs());
            return readings.back() > target + 200;
        },
        5000));
    player_.stop();
    int64_t previous = target;
    for (int64_t r : readings) {
        ASSERT_GE(r, previous) << "the position went back";
        if (previous == target && r != target) {
            EXPECT_GE(r, 31 * kFrameMs) << "first move";
        }
        previous = r;
    }
}

TEST_P(MpvPlayerFormat, targetsInAndPastTheLastFrameShowTheLastFrame) {
    test::VideoSpec video = videoFor(GetParam());
    const int last = test::frameCount(video) - 1;
    const int64_t lastStart = std::llround(std::ceil(test::frameStartMs(video, last)));
    const int64_t length = player_.lengthMs();
    // Played a little first, as a user does before studying a place. Each
    // target from far away and from close by, a few times: what mpv reports
    // on the last frame depends on how its sound got there.
    player_.play();
    settle(100);
    player_.stop();
    std::vector<std::pair<int64_t, int64_t>> seeks;
    for (int64_t target :
         {lastStart - 1, lastStart, lastStart + 7, lastStart + 20, length - 1, length, length + 5000})
        for (int64_t from : {int64_t(10 * kFrameMs), lastStart - 10 * kFrameMs, lastStart - 10 * kFrameMs})
            seeks.emplace_back(from, target);
    for (const auto& [from, target] : seeks) {
        SCOPED_TRACE("target " + std::to_string(target) + " from " + std::to_string(from));
        player_.seekMs(from);
        player_.seekMs(target);
        const int64_t expected = std::min(target, length);
        EXPECT_EQ(player_.positionMs(), expected);
        const int frame = test::frameShownAtMs(video, expected);
        EXPECT_EQ(waitForFrame(player_, frame), frame);
        EXPECT_EQ(player_.positionMs(), expected);
    }
    // Play at the last frame: the video cannot move on, and the position stays
    // between the target and the end.
    for (int64_t from : {int64_t(10 * kFrameMs), lastStart - 10 * kFrameMs}) {
        player_.seekMs(from);
        player_.seekMs(lastStart);
        player_.play();
        std::vector<int64_t> readings;
        test::waitUntil(
            [&] {
                readings.push_back(player_.positionMs());
                return false;
            },
            300);
        for (int64_t r : readings) {
            ASSERT_GE(r, lastStart) << "from " << from;
            ASSERT_LE(r, length) << "from " << from;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, MpvPlayerFormat,
                         ::testing::Values(Media{"Mpeg1", VideoFormat::Mpeg1, 0},
                                           Media{"Xvid", VideoFormat::Xvid, 0},
                                           Media{"XvidBFrames", VideoFormat::Xvid, 2},
                                           Media{"H264", VideoFormat::H264, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MpvPlayer, filesThatAreNoVideoFailWithAReason) {
    test::ensureApplication();
    test::TempFolder tmp;
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {tmp.file("missing.avi"), "file not found"},
        {tmp.path(), "not a file"},  // a folder
        {test::textFileNamedAvi(), ""},
        {test::wavNamedAvi(), "no video stream"},
    };
    MpvPlayer player(silent());
    const std::string good = test::counterVideo(VideoFormat::Mpeg1, 2.0, kFps);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(player.open(good)) << player.errorText();
        EXPECT_FALSE(player.open(c.path));
        EXPECT_NE(player.errorText(), "");
        EXPECT_NE(player.errorText().find(c.reason), std::string::npos) << player.errorText();
        EXPECT_FALSE(player.isOpen());
        EXPECT_EQ(player.mode(), PlayerMode::NotOpen);
        EXPECT_EQ(player.lengthMs(), 0);
        player.play();  // harmless on a player with nothing open
        player.seekMs(1000);
        EXPECT_EQ(player.positionMs(), 0);
    }
    // The player recovers for the next good file.
    ASSERT_TRUE(player.open(good)) << player.errorText();
    EXPECT_EQ(player.errorText(), "");
    EXPECT_EQ(waitForFrame(player, 0), 0);
}

TEST(MpvPlayer, openingAnotherFileReplacesTheFirst) {
    test::ensureApplication();
    MpvPlayer player(silent());
    ASSERT_TRUE(player.open(test::counterVideo(VideoFormat::Mpeg1, 4.0, kFps))) << player.errorText();
    player.seekMs(30 * kFrameMs);
    player.play();
    ASSERT_TRUE(player.open(test::counterVideo(VideoFormat::Xvid, 2.0, kFps))) << player.errorText();
    EXPECT_NEAR(player.lengthMs(), 2000, 2 * kFrameMs);
    EXPECT_EQ(player.positionMs(), 0);
    EXPECT_EQ(player.mode(), PlayerMode::Stopped);
    EXPECT_EQ(waitForFrame(player, 0), 0);
    player.seekMs(45 * kFrameMs);
    EXPECT_EQ(waitForFrame(player, 45), 45);
}

TEST(MpvPlayer, picturesFollowTheDisplayRectangleAndReportEachFrame) {
    test::ensureApplication();
    MpvPlayer player(silent());
    int notices = 0;
    player.setFrameListener([&] { ++notices; });
    player.setDisplayRect(0, 0, 200, 120);
    ASSERT_TRUE(player.open(test::counterVideo(VideoFormat::H264, 4.0, kFps))) << player.errorText();
    player.seekMs(33 * kFrameMs);
    EXPECT_EQ(waitForFrame(player, 33), 33);
    EXPECT_EQ(player.currentFrame().size(), QSize(200, 120));
    EXPECT_GT(notices, 0);

    // A new size while paused is drawn at once, from the same frame.
    const int before = notices;
    player.setDisplayRect(10, 20, 480, 300);
    EXPECT_TRUE(test::waitUntil([&] { return player.currentFrame().size() == QSize(480, 300); }, 3000));
    EXPECT_EQ(shownFrame(player), 33);
    EXPECT_GT(notices, before);
    EXPECT_EQ(player.displayRect(), QRect(10, 20, 480, 300));
}

TEST(MpvPlayer, exactSeeksNearKeyFramesOfXvidWithLongerRunsOfBFrames) {
    // More B-frames in a row, and low frame rates, put a key frame's place in
    // the file further ahead of its time.
    test::ensureApplication();
    const struct {
        int bFrames;
        double fps;
    } cases[] = {{3, 30.0}, {4, 25.0}, {3, 10.0}};
    MpvPlayer player(silent());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bFrames) + " B-frames at " + std::to_string(int(c.fps)) + " fps");
        test::VideoSpec video;
        video.format = VideoFormat::Xvid;
        video.bFrames = c.bFrames;
        video.keyFrameInterval = 12;
        video.fps = c.fps;
        video.seconds = 48 / c.fps;  // four groups of pictures
        ASSERT_TRUE(player.open(test::counterVideo(video))) << player.errorText();
        std::vector<std::string> wrong;
        // From the next group on, the frames just before each key frame, the key frame and the one after.
        for (int key = 12; key < 48; key += 12) {
            for (int frame = key - 4; frame <= key + 1; ++frame) {
                // The first whole millisecond on the frame (at 30 fps frame 10 starts at 333.3 ms).
                const int64_t ms = (frame * 1000 + int(c.fps) - 1) / int(c.fps);
                player.seekMs(48 * 1000 / int(c.fps) - 500);  // come from elsewhere
                player.seekMs(ms);
                const int64_t pos = player.positionMs();
                // The render thread may still deliver the far picture first.
                const int shown = waitForFrame(player, frame);
                if (shown != frame || pos != ms)
                    wrong.push_back(std::to_string(frame) + " showed " + std::to_string(shown) + " at " +
                                    std::to_string(pos) + " ms");
            }
        }
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " seeks landed wrong, e.g. frame "
                                   << (wrong.empty() ? "" : wrong.front());
    }
}

// Data records every 20 ms or 7 ms: most of their times fall inside a frame.
struct RecordSteps {
    const char* name;
    VideoFormat format;
    double fps;
    int bFrames;
    int oddFrameDelayMs;  // an uneven frame rate
    int stepMs;
};

void PrintTo(const RecordSteps& steps, std::ostream* out) {
    *out << steps.name;
}

class MpvPlayerRecordSteps : public ::testing::TestWithParam<RecordSteps> {
protected:
    void SetUp() override {
        test::ensureApplication();
        const RecordSteps& p = GetParam();
        if (!test::canMake(p.format))
            GTEST_SKIP() << "this ffmpeg cannot write " << test::formatName(p.format);
        video_.format = p.format;
        video_.fps = p.fps;
        video_.seconds = 4.0;
        video_.bFrames = p.bFrames;
        video_.oddFrameDelayMs = p.oddFrameDelayMs;
        ASSERT_TRUE(player_.open(test::counterVideo(video_))) << player_.errorText();
    }

    test::VideoSpec video_;
    MpvPlayer player_{silent()};
};

TEST_P(MpvPlayerRecordSteps, seekToARecordShowsTheFrameOnScreenAtItsTimeAndReadsThatTime) {
    const int64_t step = GetParam().stepMs;
    const int64_t length = player_.lengthMs();
    // Records in the middle, across a key frame, and over the last frames and
    // past the end: first one by one, as a paused step forward moves, then in
    // an order that jumps both ways by many sizes, as the jump buttons and
    // Go to pos do.
    struct Window {
        int64_t first;
        int records;
    };
    std::vector<Window> windows = {{1700, 61}};
    // mpv does not tell when the last frame starts, so with an uneven rate a
    // target just before it may show it.
    if (GetParam().oddFrameDelayMs == 0) windows.push_back({length - 15 * step, 19});
    std::vector<int64_t> targets;
    for (const Window& w : windows) {
        for (int i = 0; i < std::min(w.records, 20); ++i) targets.push_back(w.first + i * step);
        for (int k = 0; k < w.records; ++k) targets.push_back(w.first + (k * 37 % w.records) * step);
    }

    // Played a little first: the sound then runs, which changes what mpv
    // reports at the end of the file.
    player_.play();
    settle(100);
    player_.stop();
    std::vector<std::string> wrong;
    for (int64_t t : targets) {
        const int64_t expectedPos = std::min(t, length);
        const int expected = test::frameShownAtMs(video_, expectedPos);
        player_.seekMs(t);
        const int64_t pos = player_.positionMs();
        // The render thread may still deliver an earlier picture first.
        const int shown = waitForFrame(player_, expected);
        const int64_t after = player_.positionMs();
        if (shown != expected || pos != expectedPos || after != expectedPos)
            wrong.push_back(std::to_string(t) + " ms showed " + std::to_string(shown) + " for " +
                            std::to_string(expected) + ", position " + std::to_string(pos) + " then " +
                            std::to_string(after));
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << targets.size() << " seeks wrong, e.g. "
                               << (wrong.empty() ? "" : wrong.front());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, MpvPlayerRecordSteps,
    ::testing::Values(RecordSteps{"Mpeg1_25fps_20ms", VideoFormat::Mpeg1, 25.0, 0, 0, 20},
                      RecordSteps{"Mpeg1_30fps_20ms", VideoFormat::Mpeg1, 30.0, 0, 0, 20},
                      RecordSteps{"Mpeg1_30fps_7ms", VideoFormat::Mpeg1, 30.0, 0, 0, 7},
                      RecordSteps{"XvidBFrames_25fps_20ms", VideoFormat::Xvid, 25.0, 2, 0, 20},
                      RecordSteps{"XvidBFrames_30fps_20ms", VideoFormat::Xvid, 30.0, 2, 0, 20},
                      RecordSteps{"XvidBFrames_25fps_7ms", VideoFormat::Xvid, 25.0, 2, 0, 7},
                      RecordSteps{"H264_25fps_20ms", VideoFormat::H264, 25.0, 0, 0, 20},
                      RecordSteps{"H264_30fps_20ms", VideoFormat::H264, 30.0, 0, 0, 20},
                      RecordSteps{"H264_30fps_7ms", VideoFormat::H264, 30.0, 0, 0, 7},
                      // Frames 52 and 14 ms long in turn: the frame rate misleads.
                      RecordSteps{"H264Uneven_20ms", VideoFormat::H264, 30.0, 0, 19, 20},
                      RecordSteps{"H264Uneven_7ms", VideoFormat::H264, 30.0, 0, 19, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MpvPlayer, volumeIsCubicAndClamped) {
    const struct {
        int volume;
        double mpv;
    } cases[] = {{0, 0.0}, {125, 50.0}, {1000, 100.0}, {-20, 0.0}, {5000, 100.0}};
    for (const auto& c : cases) EXPECT_NEAR(MpvPlayer::mpvVolume(c.volume), c.mpv, 1e-9) << c.volume;
}

}  // namespace
}  // namespace ralvio
