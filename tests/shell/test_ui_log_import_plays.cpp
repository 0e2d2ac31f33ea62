// The stage the import of a video with its GPS log makes plays like any other:
// Play opens its video and data, and the record shown follows the picture.
#include "common/FixedRecords.h"
#include "data/MeasuredDataRecord.h"
#include "shell/LogImportWindowFixture.h"

namespace ralvio::test {
namespace {

using M = ModalAnswer;

// The stage made plays like any other: Play opens its video and data, and the
// record shown follows the picture, tick by tick.
TEST_F(LogImportWindow, theStageMadePlaysInStepWithItsVideo) {
    startEvent();
    copyIn(counterVideo(VideoFormat::Xvid, kVideoSeconds, kFps), "Run.avi");
    touch(eventFile("run.gpx"), northwardGpx(45));  // 4.4 s at 20 m/s, from the video's first picture
    {
        ModalAnswer answers({M::input(path("Run.avi")), M::input(path("run.gpx")), M::input("SS8 Run"),
                             M::input("1"), M::input("0"), M::ok(), M::ok(), M::ok()});
        choose();
    }
    std::vector<MeasuredDataRecord> data;
    ASSERT_TRUE(FixedRecords::readAll(eventFile("Run.twV"), data));
    ASSERT_GT(data.size(), 80u);

    int ticks = 0;
    int32_t previous = 0;
    QObject::connect(form().controls().tickTimer, &QTimer::timeout, [&] {
        if (!state_.stage.data.isOpen() || state_.stage.data.count() != static_cast<int32_t>(data.size()))
            return;
        ++ticks;
        const auto i = static_cast<std::size_t>(index());
        EXPECT_GE(index(), previous);
        previous = index();
        // The record shown is the last one the picture has reached (records 50 ms apart).
        if (i + 1 < data.size()) {
            EXPECT_LE(data[i].videoTimeMs, player().positionMs() + 60) << i;
            EXPECT_GT(data[i + 1].videoTimeMs, player().positionMs() - 60) << i;
        }
    });
    {
        ModalAnswer noDialog = ModalAnswer::none();
        click("BtnPlay");
        ASSERT_TRUE(waitUntil([&] { return index() >= 50; }, 10000)) << index();
    }
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(state_.stage.record.stageName, "SS8 Run");
    EXPECT_EQ(state_.stage.data.count(), static_cast<int32_t>(data.size()));
}

}  // namespace
}  // namespace ralvio::test
