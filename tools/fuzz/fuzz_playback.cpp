// The measured data file, the time table and the playback loop, driven through
// its Transport and timers on a scripted player.
// Input: the stage (its 14 fields one a line), "\n--data--\n", the measured data
// file's bytes, "\n--play--\n", then one byte per action (ticks of the timer,
// play/pause/resume, go to a record, jumps, go to start and to a position, WRC
// pace, the flag timer).
// Properties: nothing crashes or hangs; the current record always lies in the
// data (or there is none); the time table has one entry per record.
#include <cmath>
#include <cstdlib>

#include "FuzzCheck.h"
#include "common/TextLines.h"
#include "data/TimeTable.h"
#include "support/PlaybackRig.h"

using namespace ralvio;

namespace {

int32_t integer(const std::string& line) {
    const long long v = std::strtoll(line.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, v)));
}

StageRecord stageFrom(std::string_view text) {
    std::vector<std::string> f = TextLines::split(text);
    f.resize(14);
    StageRecord s;
    s.videoFile = "SS1.avi";  // the rig's stand-in video and the data beside it
    s.stageName = f[1];
    s.tripAtFF = integer(f[2]);
    s.unitFactor = std::strtod(f[3].c_str(), nullptr);
    s.dx = std::strtod(f[4].c_str(), nullptr);
    s.tripAtSOM = integer(f[5]);
    s.tripAtStartOfStage = integer(f[6]);
    s.stageFlags = f[12].size() == 10 ? f[12] : "1000000000";
    s.hideLowerPercent = integer(f[13]);
    return s;
}

// The data must not be bigger than a quick run can read.
constexpr std::size_t kMaxDataBytes = 216 * 4000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view afterStage, afterData;
    const StageRecord stage = stageFrom(fuzz::before(input, "\n--data--\n", &afterStage));
    std::string_view bytes = fuzz::before(afterStage, "\n--play--\n", &afterData);
    if (bytes.size() > kMaxDataBytes) bytes = bytes.substr(0, kMaxDataBytes);
    const std::string_view actions = afterData.substr(0, 200);

    test::PlaybackRig rig;
    rig.setStages({stage});
    {
        std::FILE* f = std::fopen(rig.file("SS1.twV").c_str(), "wb");
        if (!f) return 0;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    rig.player.setLengthMs(600'000);
    rig.dialogs.inputAnswers.assign(8, std::string("50"));
    rig.controller.startStageVideo();

    const int32_t records = static_cast<int32_t>(bytes.size() / MeasuredDataRecord::kSize);
    FUZZ_CHECK(rig.app.stage.timeTable.count() == 0 || rig.app.stage.timeTable.count() == records);
    auto inData = [&] {
        const int32_t i = rig.index();
        return i == TransportState::kNoData || (i >= 0 && i < std::max<int32_t>(records, 1));
    };
    FUZZ_CHECK(inData());
    for (const char action : actions) {
        const auto a = static_cast<unsigned char>(action);
        const int32_t k = static_cast<int32_t>(a) * 37 - 500;
        switch (a % 10) {
            case 0:
            case 1:
            case 2:
                rig.tick(20 + a);
                break;
            case 3:
                rig.controller.playPauseResume();
                break;
            case 4:
                rig.controller.goToRecord(k);
                break;
            case 5:
                rig.controller.jump((a & 16) ? 100 : -10);
                break;
            case 6:
                rig.controller.goToStart();
                break;
            case 7:
                rig.controller.goToPosition(k);
                break;
            case 8:
                rig.controller.setWrcPace(a & 16);
                break;
            case 9:
                (a & 16) ? rig.controller.askForPosition() : rig.controller.flagTimerFired();
                break;
        }
        FUZZ_CHECK(inData());
    }
    return 0;
}
