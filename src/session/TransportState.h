#pragma once
// Where the playback stands: the play button's state, the current record and
// the WRC-pace clock.
#include <cstdint>

namespace ralvio {

// The play button's three states; its caption is derived from the state.
enum class PlayState {
    Play,    // "&Play": stage chosen, first picture shown, not started
    Pause,   // "P&ause": playing
    Resume,  // "&Resume": paused
};

inline const char* playButtonCaption(PlayState s) {
    switch (s) {
        case PlayState::Play:
            return "&Play";
        case PlayState::Pause:
            return "P&ause";
        case PlayState::Resume:
            return "&Resume";
    }
    return "&Play";
}

struct TransportState {
    static constexpr int32_t kNoData = -99;

    PlayState playState = PlayState::Play;
    int32_t dataIndex = kNoData;  // current record; -99 while the stage has no measured data
    int32_t tableTimeMs = 0;      // time table entry last read
    uint32_t tickOrigin = 0;      // tick count at which the WRC-pace clock stood at 0
    int32_t lastTickIndex = 0;    // dataIndex at the end of the previous tick
    int32_t flyingFinishIndex = 0;
    bool wrcPaceOn = false;     // the record follows the time table, the video follows the record
    int32_t syncOffsetMs = 0;   // ScrollBarSync: -10000..10000, 0 outside the sync tools
    bool startPending = false;  // the remembered stage is not opened yet after start-up

    bool hasData() const { return dataIndex >= 0; }
};

}  // namespace ralvio
