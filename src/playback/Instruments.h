#pragma once
// The registered instruments, called in the order they were added. The order
// is the playback's: second camera, trip meter, road ahead, stage map,
// altitude plot, speed profile, GPS, notes window, note calls, road book.
#include <vector>

#include "playback/Instrument.h"

namespace ralvio {

class Instruments {
public:
    void add(Instrument& instrument) { all_.push_back(&instrument); }

    void stagePicked() { each(&Instrument::stagePicked); }
    void stageClosed() { each(&Instrument::stageClosed); }
    void stageOpening() { each(&Instrument::stageOpening); }
    void dataOpened(const PlaybackPosition* p) { each(&Instrument::dataOpened, p); }
    void notesOpened(int32_t trip, bool atPlay) { each(&Instrument::notesOpened, trip, atPlay); }
    void videoPositionShown(int64_t ms) { each(&Instrument::videoPositionShown, ms); }
    void tripShown(const std::string& reading) { each(&Instrument::tripShown, reading); }
    void ticked(const PlaybackPosition& p) { each(&Instrument::ticked, p); }
    void jumped(const PlaybackPosition& p) { each(&Instrument::jumped, p); }
    void cursorsRestarted(const PlaybackPosition& p) { each(&Instrument::cursorsRestarted, p); }
    void recordMatched(const PlaybackPosition& p) { each(&Instrument::recordMatched, p); }
    void recordsRewritten(const PlaybackPosition& p) { each(&Instrument::recordsRewritten, p); }

private:
    template <typename Hook, typename... Args>
    void each(Hook hook, const Args&... args) {
        for (Instrument* i : all_) (i->*hook)(args...);
    }
    std::vector<Instrument*> all_;
};

}  // namespace ralvio
