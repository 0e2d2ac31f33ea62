#pragma once
// An instrument that writes every hook it gets into a log shared with other
// instruments, as "<name> <hook> [values]": "meter trip 1.005", "map ticked 12",
// "map dataOpened none". It also keeps the last trip reading it was shown.
#include <string>
#include <vector>

#include "data/MeasuredDataRecord.h"
#include "playback/Instrument.h"

namespace ralvio::test {

class RecordingInstrument : public Instrument {
public:
    RecordingInstrument(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}

    std::string tripReading;
    // The data opened for the last stage (false when it had none).
    bool dataOpen = false;
    // The record handed over with the last position.
    MeasuredDataRecord lastRecord{};

    void stagePicked() override { note("stagePicked"); }
    void stageClosed() override { note("stageClosed"); }
    void stageOpening() override { note("stageOpening"); }
    void dataOpened(const PlaybackPosition* atStart) override;
    void notesOpened(int32_t currentTrip, bool atPlay) override;
    void videoPositionShown(int64_t ms) override { note("videoPosition " + std::to_string(ms)); }
    void tripShown(const std::string& reading) override;
    void ticked(const PlaybackPosition& at) override { note("ticked", at); }
    void jumped(const PlaybackPosition& at) override { note("jumped", at); }
    void cursorsRestarted(const PlaybackPosition& at) override { note("cursorsRestarted", at); }
    void recordMatched(const PlaybackPosition& at) override { note("recordMatched", at); }
    void recordsRewritten(const PlaybackPosition& at) override { note("recordsRewritten", at); }

private:
    void note(const std::string& what) { log_.push_back(name_ + " " + what); }
    void note(const std::string& what, const PlaybackPosition& at);

    std::string name_;
    std::vector<std::string>& log_;
};

}  // namespace ralvio::test
