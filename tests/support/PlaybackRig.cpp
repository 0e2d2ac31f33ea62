/*
 * Puts stages on disk and in the selection, then plays them in time that the test moves. Each tick
 * advances both players and the clock before the controller's timer fires. Lines gathered in the
 * log are counted with logged or drained with take.
 */
#include "support/PlaybackRig.h"

#include <algorithm>

namespace ralvio::test {

PlaybackRig::PlaybackRig() {
    instruments.add(meter);
    instruments.add(map);
    controller.setFollowingVideo(&follower);
}

void PlaybackRig::setStages(const std::vector<StageRecord>& stages, const MeasuredDataBuilder& data) {
    writeStagesDef(env.eventFolder(), stages);
    for (const StageRecord& s : stages) touch(file(s.videoFile));
    if (!stages.empty() && data.count() > 0) {
        const std::string& video = stages[0].videoFile;
        // Swaps the last three letters: "SS1.avi" has its data in "SS1.twV".
        data.write(file(video.substr(0, video.size() - 3) + "twV"));
    }
    app.selection.list(static_cast<int32_t>(stages.size()));
}

void PlaybackRig::startAndPlay() {
    controller.startStageVideo();
    controller.playPauseResume();
}

void PlaybackRig::tick(int ms) {
    player.advance(ms);
    camera2.advance(ms);
    clock += static_cast<uint32_t>(ms);
    controller.tickTimerFired();
}

// Takes whole steps, so run(50, 20) ticks three times and plays 60 ms.
void PlaybackRig::run(int ms, int step) {
    for (int t = 0; t < ms; t += step) tick(step);
}

std::vector<std::string> PlaybackRig::take(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : log)
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    // Lines that did not match the prefix are dropped too.
    log.clear();
    return lines;
}

int PlaybackRig::logged(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

MeasuredDataBuilder evenData(int32_t n, int32_t videoStart) {
    MeasuredDataBuilder data(n);
    // At 25 m/s, 40 ms covers 1 m, one record.
    data.videoTimeMs([videoStart](int32_t i) { return videoStart + 40 * i; }).speed([](int32_t) {
        return 25.0;
    });
    return data;
}

}  // namespace ralvio::test
