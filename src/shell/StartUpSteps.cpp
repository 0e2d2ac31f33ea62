/*
 * Turns the command line into stored settings and brings the event's stage file into a state from
 * which a catalogue can be read. The catalogue step has a fixed order: create, check the layout,
 * convert, read, each working on the file as the one before left it. The first failure is shown
 * through the dialogs and ends the step.
 */
#include "shell/StartUpSteps.h"

#include "common/Numbers.h"
#include "common/SettingsKeys.h"
#include "platform/TextCodec.h"
#include "platform/UserDialogs.h"

namespace ralvio::StartUpSteps {

void applyCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.size() >= 1) {
        const auto stage = ParseWholeNumber(arguments[0]);
        // The argument counts from 1 and the setting from 0: "3" stores 2, while "0" leaves the
        // earlier value.
        if (stage && *stage > 0) Settings::write(Settings::kItemIndex, *stage - 1);
    }
    if (arguments.size() >= 2) {
        const auto position = ParseWholeNumber(arguments[1]);
        if (position) Settings::write(Settings::kPosition, *position);
    }
}

std::optional<StageFile::Catalogue> openStageFile(const std::string& eventFolder, UserDialogs& dialogs) {
    auto failed = [&dialogs](const std::string& message) {
        dialogs.showMessage(message);
        return std::nullopt;
    };
    if (!StageFile::exists(eventFolder)) {
        // The answer is the user's text; Stages.def holds Windows-1252.
        const std::string name = dialogs.inputBox(kEventNameCaption, "", kDefaultEventName);
        const auto created =
            StageFile::createStageFile(eventFolder, TextCodec::toWindows1252(QString::fromStdString(name)));
        if (!created.ok) return failed(created.message);
    }
    StageFile::Result checked;
    const bool convert = StageFile::needsNormalising(eventFolder, &checked);
    // The layout answer counts only once the check itself has succeeded.
    if (!checked.ok) return failed(checked.message);
    if (convert) {
        const auto converted = StageFile::normaliseStageFile(eventFolder);
        if (!converted.ok) return failed(converted.message);
    }
    StageFile::Catalogue catalogue;
    const auto read = StageFile::readCatalogue(eventFolder, catalogue);
    if (!read.ok) return failed(read.message);
    return catalogue;
}

}  // namespace ralvio::StartUpSteps
