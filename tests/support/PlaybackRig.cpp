#include "support/PlaybackRig.h"

namespace ralvio::test {

void PlaybackRig::setStages(const std::vector<StageRecord>& stages, const MeasuredDataBuilder& data) {
    writeStagesDef(env.eventFolder(), stages);
    for (const StageRecord& s : stages) touch(file(s.videoFile));
    if (!stages.empty() && data.count() > 0) {
        const std::string& video = stages[0].videoFile;
        data.write(file(video.substr(0, video.size() - 3) + "twV"));
    }
    display.selectedIndex = 0;
}

void PlaybackRig::startAndPlay() {
    controller.startStageVideo();
    controller.playClicked();
}

void PlaybackRig::tick(int ms) {
    player.advance(ms);
    camera2.advance(ms);
    clock += static_cast<uint32_t>(ms);
    controller.timerTick();
}

void PlaybackRig::run(int ms, int step) {
    for (int t = 0; t < ms; t += step) tick(step);
}

MeasuredDataBuilder evenData(int32_t n, int32_t videoStart) {
    MeasuredDataBuilder data(n);
    data.videoTimeMs([videoStart](int32_t i) { return videoStart + 40 * i; }).speed([](int32_t) {
        return 25.0;
    });
    return data;
}

}  // namespace ralvio::test
