#pragma once
// "Check for missing sound definitions": MissingSounds.txt in the working
// folder lists every note of the stage whose word the notes definitions lack,
// one line each, "1520 430 <120>".
#include <string>

namespace ralvio {

struct AppState;
class SoundLibrary;
class UserDialogs;

namespace MissingSounds {

inline constexpr const char* kSomeMissingMessage = "Check file \"MissingSounds.txt\" for missing items";
inline constexpr const char* kNoneMissingMessage = "No missing items";

// Writes the report for the current stage and tells the user the outcome.
void check(const AppState& state, SoundLibrary& library, UserDialogs& dialogs);

}  // namespace MissingSounds
}  // namespace ralvio
