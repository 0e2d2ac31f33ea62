#pragma once
// The steps of the start-up sequence that need no window: the command line
// into the settings, and Stages.def made, converted and read. Questions and
// messages go through the dialogs the program is given.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/StageFile.h"

namespace ralvio {

class UserDialogs;

namespace StartUpSteps {

inline constexpr const char* kEventNameCaption = "Input name of event";
inline constexpr const char* kDefaultEventName = "Rally";

// First argument: a stage number from 1 (Video/ItemIndex one less); second: a
// trip position to jump to (Video/Position). Anything but a whole number is
// ignored, and so is a stage number below 1.
void applyCommandLine(const std::vector<std::string>& arguments);

// Stages.def of the event folder: made when missing, with the event name the
// user gives (the default when cancelled), converted to 14 lines a stage when
// it has another layout, then read. nullopt once a step failed and its
// message was shown: the start-up ends there.
std::optional<StageFile::Catalogue> openStageFile(const std::string& eventFolder, UserDialogs& dialogs);

}  // namespace StartUpSteps
}  // namespace ralvio
