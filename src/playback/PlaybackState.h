#pragma once
// The playback variables every window reads.
#include <cstdint>

namespace ralvio {

// The play button's three states; its caption is derived from the state.
enum class PlayState {
    Play,
    Pause,
    Resume
};  // "&Play" (not started), "P&ause" (playing), "&Resume" (paused)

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

struct PlaybackState {
    static constexpr int32_t kNoData = -99;
    static constexpr int32_t kNothingFurther = 999999;

    PlayState playState = PlayState::Play;
    int32_t dataIndex = kNoData;  // current record; -99 without measured data
    int32_t tableTimeMs = 0;      // time table entry last read
    uint32_t tickOrigin = 0;      // tick count at which the WRC-pace clock stood at 0
    int32_t lastTickIndex = 0;    // dataIndex at the end of the previous tick
    int32_t flyingFinishIndex = 0;
    int32_t currentTrip = 0;  // display units
    int32_t trip1Base = 0;
    int32_t trip2Base = 0;
    bool trip2Selected = true;
    bool tripLabelHeld = false;
    int32_t roadBookNextTrip = kNothingFurther;
    int32_t curveOriginX = 0;
    int32_t curveOriginY = 0;
    int32_t noteAdvanceDistance = 50;
    int32_t noteCallTrip = kNothingFurther;
    int32_t noteCallIndex = 0;
    int32_t notesShownTrip = kNothingFurther;
    int32_t notesShownIndex = 0;
    int32_t offsetAnchorMs = 0;
    bool startPending = false;
    bool wrcPace = false;  // shown by ImgWRCpaceIn
};

}  // namespace ralvio
