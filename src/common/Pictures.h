#pragma once
// The program's pictures, drawn at run time: icon bar icons, throttle lamps,
// flags, WRC-pace toggle, the trip meter face and the maker's logo.
#include <QImage>

namespace ralvio::Pictures {

inline constexpr int kIconSize = 32;

// The icon bar's slots, left to right.
enum class Icon {
    OverView,
    StageMap,
    NotesSound,
    ShowNotes,
    GPS,
    RoadBook,
    PrintedNotes,
    SpeedProfile,
    AltPlot,
    Google,
    GoToGoogle,
};
inline constexpr int kIconCount = 11;

// 32x32; the unavailable look is greyed and struck through.
QImage icon(Icon which, bool available);
// The third picture of the notes-sound slot: no sounds for this stage.
QImage notesSoundNotPresent();

enum class Lamp { Red, Yellow, Green };
QImage throttleLamp(Lamp lamp);  // 30x30

QImage startFlag();         // 134x134
QImage flyingFinishFlag();  // 134x134
QImage wrcPace(bool on);    // 80x25
QImage advanceBar();        // 100x25
QImage logo();              // 109x57
QImage tripMeterFace();     // 174x104

}  // namespace ralvio::Pictures
