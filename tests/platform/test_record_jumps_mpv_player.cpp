// The transport on the real libmpv player, with data records whose times fall
// inside video frames: each jump lands on the record it asks for, and the tick
// it runs leaves the record there.
#include <gtest/gtest.h>

#include <QFile>
#include <clocale>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/MpvPlayer.h"
#include "playback/Instruments.h"
#include "playback/PlaybackController.h"
#include "session/AppState.h"
#include "support/MeasuredDataBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingView.h"
#include "support/StageFixture.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

namespace ralvio {
namespace {

using test::VideoFormat;

// Records 1 m apart, `stepMs` of video each, from 113 ms on: almost none
// starts with a frame.
struct Case {
    const char* name;
    VideoFormat format;
    double fps;
    int bFrames;
    int oddFrameDelayMs;
    int stepMs;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr int32_t kFirstVideoMs = 113;

class RecordJumps : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        test::ensureApplication();
        std::setlocale(LC_NUMERIC, "C");
        const Case& c = GetParam();
        if (!test::canMake(c.format))
            GTEST_SKIP() << "this ffmpeg cannot write " << test::formatName(c.format);
        video_.format = c.format;
        video_.fps = c.fps;
        video_.seconds = 4.0;
        video_.bFrames = c.bFrames;
        video_.oddFrameDelayMs = c.oddFrameDelayMs;
        const std::string made = test::counterVideo(video_);
        const std::string local = env_.eventFolder() + "/SS1.avi";  // the extension does not matter to mpv
        ASSERT_TRUE(QFile::copy(QString::fromStdString(made), QString::fromStdString(local)));
        test::writeStagesDef(env_.eventFolder(), {test::simpleStage()});
        app_.selection.list(1);

        const int32_t n = (3700 - kFirstVideoMs) / c.stepMs;
        data_ = test::MeasuredDataBuilder(n);
        data_.videoTimeMs([&](int32_t i) { return kFirstVideoMs + i * c.stepMs; }).speed([](int32_t) {
            return 50.0;
        });
        data_.write(env_.eventFolder() + "/SS1.twV");

        MpvPlayerOptions options;
        options.audioOutput = "null";
        options.audioOutputFromEnvironment = false;
        player_ = std::make_unique<MpvPlayer>(options);
        controller_ = std::make_unique<PlaybackController>(app_, *player_, view_, dialogs_, instruments_,
                                                           [this] { return clock_; });
        controller_->startStageVideo();
        ASSERT_TRUE(dialogs_.messages.empty()) << dialogs_.messages[0];
        ASSERT_EQ(index(), 0);
    }

    int32_t index() const { return app_.transport.dataIndex; }
    int32_t videoTime(int32_t i) const { return data_.records()[size_t(i)].videoTimeMs; }
    int32_t records() const { return data_.count(); }

    // Where the loop stands after a jump that asked for record `wanted`, in words
    // for a list of what went wrong; empty when all is right.
    std::string wrongAt(int32_t wanted) {
        std::string wrong;
        const int64_t position = player_->positionMs();
        const int frame = test::frameShownAtMs(video_, videoTime(wanted));
        test::waitUntil([&] { return test::decodeFrameCounter(player_->currentFrame()) == frame; }, 3000);
        const int shown = test::decodeFrameCounter(player_->currentFrame());
        if (index() != wanted) wrong += " record " + std::to_string(index());
        if (app_.trip.currentTrip != wanted) wrong += " trip " + std::to_string(app_.trip.currentTrip);
        if (position != videoTime(wanted)) wrong += " position " + std::to_string(position);
        if (shown != frame) wrong += " frame " + std::to_string(shown) + " for " + std::to_string(frame);
        return wrong.empty() ? wrong : "at " + std::to_string(wanted) + ":" + wrong;
    }

    // Play, then Pause, as a user stops to study a place.
    void playAndPause() {
        controller_->playPauseResume();
        controller_->playPauseResume();
        ASSERT_EQ(app_.transport.playState, PlayState::Resume);
    }

    // "Go to pos" with the trip typed into its box.
    void goToPosition(int32_t metres) {
        dialogs_.inputAnswers.push_back(std::to_string(metres));
        controller_->askForPosition();
    }

    test::IsolatedEnvironment env_;
    AppState app_;
    test::RecordingView view_;
    test::RecordingDialogs dialogs_;
    Instruments instruments_;
    test::VideoSpec video_;
    test::MeasuredDataBuilder data_;
    std::unique_ptr<MpvPlayer> player_;
    std::unique_ptr<PlaybackController> controller_;
    uint32_t clock_ = 100000;
};

TEST_P(RecordJumps, pausedJumpsOfTenMetresMoveExactlyTenRecordsEveryTime) {
    playAndPause();
    goToPosition(20);
    ASSERT_EQ(index(), 20);
    std::vector<std::string> wrong;
    for (int k = 1; k <= 10; ++k) {
        controller_->jump(10);
        if (std::string w = wrongAt(20 + 10 * k); !w.empty()) wrong.push_back("+10 " + w);
    }
    for (int k = 1; k <= 10; ++k) {
        controller_->jump(-10);
        if (std::string w = wrongAt(120 - 10 * k); !w.empty()) wrong.push_back("-10 " + w);
    }
    EXPECT_EQ(app_.transport.playState, PlayState::Resume);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of 20 jumps wrong, e.g. "
                               << (wrong.empty() ? "" : wrong[0]);
}

TEST_P(RecordJumps, goToPositionLandsOnTheRecordAskedFor) {
    playAndPause();
    std::vector<std::string> wrong;
    for (int32_t metres : {57, 3, 141, 140, 1, 98, 99, 0, records() - 2, 76}) {
        goToPosition(metres);
        if (std::string w = wrongAt(metres); !w.empty()) wrong.push_back(w);
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " positions wrong, e.g. "
                               << (wrong.empty() ? "" : wrong[0]);
}

TEST_P(RecordJumps, wrcPaceAdvanceMovesToTheRecordOfItsClockAndNoFurther) {
    // 50 m/s over 1 m records: a record every 20 ms of the pace clock. The
    // clock is moved to each next record's table time, and the tick seeks the
    // video there and plays on: the video's own catch-up must not add one.
    playAndPause();
    goToPosition(40);
    controller_->setWrcPace(true);
    controller_->playPauseResume();  // resume
    ASSERT_EQ(app_.transport.playState, PlayState::Pause);
    const uint32_t origin = app_.transport.tickOrigin;
    std::vector<std::string> wrong;
    for (int32_t wanted = 41; wanted <= 60; ++wanted) {
        clock_ = origin + uint32_t(app_.stage.timeTable.entry(wanted));
        controller_->tickTimerFired();
        if (index() != wanted)
            wrong.push_back("at " + std::to_string(wanted) + ": record " + std::to_string(index()));
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of 20 advances wrong, e.g. "
                               << (wrong.empty() ? "" : wrong[0]);
}

INSTANTIATE_TEST_SUITE_P(Videos, RecordJumps,
                         ::testing::Values(Case{"XvidBFrames_25fps_20ms", VideoFormat::Xvid, 25.0, 2, 0, 20},
                                           Case{"XvidBFrames_30fps_20ms", VideoFormat::Xvid, 30.0, 2, 0, 20},
                                           Case{"XvidBFrames_25fps_7ms", VideoFormat::Xvid, 25.0, 2, 0, 7},
                                           Case{"Mpeg1_30fps_20ms", VideoFormat::Mpeg1, 30.0, 0, 0, 20},
                                           Case{"H264_30fps_7ms", VideoFormat::H264, 30.0, 0, 0, 7},
                                           Case{"H264Uneven_20ms", VideoFormat::H264, 30.0, 0, 19, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ralvio
