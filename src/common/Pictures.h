#pragma once
// The main window's pictures, drawn at run time: icon bar icons and the maker's
// logo. The playback controls' pictures (flags, lamps, trip meter) are in
// views/PlaybackPictures.
#include <QImage>

namespace ralvio::Pictures {

inline constexpr int kIconSize = 32;
// The face of the texts drawn into the pictures.
inline constexpr const char* kTextFont = "DejaVu Sans";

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

QImage logo();  // 109x57

}  // namespace ralvio::Pictures
