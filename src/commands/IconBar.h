#pragma once
// The icon bar's slots as the user meets them: each slot's name ("Img" + name
// is its available picture, that + "No" the other) and each picture's own
// hint. A command class that changes a hint while its window is open sets the
// slot's own one back from here when the window closes.
#include "common/Pictures.h"

namespace ralvio {

struct IconSlotText {
    const char* name;
    const char* hint;    // of the available picture
    const char* noHint;  // of the not-available one
};

// The no-notes pictures' hint; the missing-sounds check says the same of a stage without notes.
inline constexpr const char* kNoNotesText = "No notes available for this stage";
// The notes-sound slot's third picture.
inline constexpr const char* kNotesSoundNotPresentHint = "No notes sound present";

inline constexpr IconSlotText kIconSlots[Pictures::kIconCount] = {
    {"OverView", "Over view map for all stages", "No over view map of stages available for this event"},
    {"StageMap", "Click to se a map for current stage", "No map available for this stage"},
    {"NotesSound", "Toggle sound for notes ON", "Toggle sound for notes OFF"},
    {"ShowNotes", "View notes from Torva Inertia Based Notes System for stage", kNoNotesText},
    {"GPS", "View GPS data for current position", "No GPS data available for current position"},
    {"RoadBook", "Show road book information for stage", "No road book information available for this stage"},
    {"ShowPrintedNotes", "View notes  from Torva Inertia Based Notes System", kNoNotesText},
    {"SpeedProfile", "Show speed profile", "No speed profile available"},
    {"Altplot", "View altitude plot of stage", "No altitude plot of stage available"},
    {"Google", "Open Google Earth trace , color coded for speed", "No Google Earth trace  available"},
    {"GoToGoogle", "Go to current location in Google Earth", "No Google Earth coordinates available"},
};

constexpr const IconSlotText& iconSlot(Pictures::Icon icon) {
    return kIconSlots[static_cast<int>(icon)];
}

}  // namespace ralvio
