/*
 * Carries out the menu tools that change a stage or its event, and runs the one text editor shared
 * by the stage file and the descriptions. A value tool reads the selected stage from the file into
 * the application state, changes a copy, and saves that copy; the state takes it over only after
 * the file has. The editor is a small state machine around editing_: opening sets it, ending asks
 * about saving, writes, closes and clears it. Stage texts are held in Windows-1252 and converted
 * on their way to and from the dialogs.
 */
#include "stagetools/StageToolsCommands.h"

#include <QString>

#include "catalogue/StageCaptions.h"
#include "catalogue/StageFile.h"
#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "common/Numbers.h"
#include "common/TextLines.h"
#include "data/TripRules.h"
#include "platform/TextCodec.h"
#include "platform/UserDialogs.h"
#include "playback/MainWindowView.h"
#include "playback/StageLoader.h"
#include "session/AppState.h"

namespace ralvio {

namespace {

std::string fromFileText(const std::string& bytes) {
    return TextCodec::fromWindows1252(bytes).toStdString();
}

std::string toFileText(const std::string& text) {
    return TextCodec::toWindows1252(QString::fromStdString(text));
}

}  // namespace

// The handlers capture this object, so it must outlive the controls' use of them. Positions and
// flags share one method each, with the bound value telling which field is meant.
StageToolsCommands::StageToolsCommands(CommandHost& host, StageLoader& loader)
    : host_(host), loader_(loader) {
    using M = MenuItem;
    using P = StageEdits::Position;
    using F = StageEdits::FlagOption;
    host.bind(M::EditEventName, [this] { editNameOfEvent(); });
    host.bind(M::EditStageName, [this] { editNameOfStage(); });
    host.bind(M::PosForStartOfData, [this] { setPosition(P::StartOfData); });
    host.bind(M::PosForStartOfStage, [this] { setPosition(P::StartOfStage); });
    host.bind(M::PosForFlyingFinish, [this] { setPosition(P::FlyingFinish); });
    host.bind(M::HideFlyingFinishFlag, [this] { toggleFlag(F::FlyingFinish); });
    host.bind(M::HideStartFlag, [this] { toggleFlag(F::Start); });
    host.bind(M::SetDx, [this] { setDx(); });
    host.bind(M::SetLowerPartOfVideoToHide, [this] { setLowerPartOfVideoToHide(); });
    host.bind(M::InsertNewDescription, [this] { insertNewDescription(); });
    host.bind(M::DeleteAllSearchPaths, [this] { deleteSearchPaths(); });
    host.bind(M::EditStageDefinitionFile, [this] { editStageDefinitionFile(); });
    host.bind(WindowControl::DescriptionList, [this] { descriptionListClicked(); });
    host.bind(WindowControl::EditorSaveButton, [this] { saveButtonClicked(); });
}

// --- Helpers -----------------------------------------------------------------------

const std::string& StageToolsCommands::folder() const {
    return host_.state().stage.eventFolder;
}

void StageToolsCommands::showMessage(const std::string& text) {
    host_.dialogs().showMessage(text);
}

// Takes and returns text in the file's encoding, so a caller can pass a stored field in and put
// the answer straight back. Only the dialog in between sees the converted text.
std::string StageToolsCommands::ask(const std::string& caption, const std::string& prompt,
                                    const std::string& fileText) {
    return toFileText(host_.dialogs().inputBox(caption, prompt, fromFileText(fileText)));
}

// Refreshes the record in the state from the file, so an edit starts from what the file holds now.
// On false the user has already been told why, and the caller just stops.
bool StageToolsCommands::readSelectedStage() {
    AppState& state = host_.state();
    if (state.selection.index == StageSelection::kNone) {
        showMessage(StageEdits::kNoStageSelected);
        return false;
    }
    const StageFile::Result read =
        StageFile::readStageRecord(folder(), state.selection.index, state.stage.record);
    if (!read.ok) showMessage(read.message);
    return read.ok;
}

// The file is written first: if that fails, the state keeps the record as it was read and still
// agrees with the file. The message is shown here, which is why the tools can ignore the result.
bool StageToolsCommands::saveSelectedStage(const StageRecord& changed) {
    AppState& state = host_.state();
    const StageFile::Result saved = StageFile::saveStageRecord(folder(), state.selection.index, changed);
    if (!saved.ok) {
        showMessage(saved.message);
        return false;
    }
    state.stage.record = changed;
    // The flag passes the flying finish where the stage now has it.
    state.transport.flyingFinishIndex = FlyingFinishIndex(changed);
    return true;
}

void StageToolsCommands::refreshCaptions() {
    host_.view().showStageCaptions();
}

// A click has already toggled the item's own tick, so the ticks are set again from the record,
// which decides.
void StageToolsCommands::showFlagTicks() {
    const StageRecord& stage = host_.state().stage.record;
    host_.setChecked(MenuItem::HideStartFlag, stage.hideStartFlag());
    host_.setChecked(MenuItem::HideFlyingFinishFlag, stage.hideFlyingFinishFlag());
}

// A description that already exists is preferred, wherever the search finds it; otherwise the
// result is the local path where a new one would go. An empty result means the record yields no
// description name, and callers must test for it.
std::string StageToolsCommands::descriptionFile() const {
    const std::string name =
        Companion::companionFile(host_.state().stage.record.videoFile, Companion::kDescription);
    if (name.empty()) return {};
    const std::string found = Companion::locate(name, folder());
    return found.empty() ? Companion::localPath(name, folder()) : found;
}

// --- The stage's values ------------------------------------------------------------------

void StageToolsCommands::editNameOfEvent() {
    // The event name belongs to the whole file, so this tool needs no selected stage and reads the
    // catalogue for the current name.
    StageFile::Catalogue catalogue;
    if (const StageFile::Result read = StageFile::readCatalogue(folder(), catalogue); !read.ok) {
        showMessage(read.message);
        return;
    }
    const std::string name = ask(StageEdits::kEventNameCaption, "", catalogue.eventName);
    if (const StageFile::Result saved = StageFile::setEventName(folder(), name); !saved.ok)
        showMessage(saved.message);
    refreshCaptions();
}

void StageToolsCommands::editNameOfStage() {
    if (!readSelectedStage()) return;
    StageRecord stage = host_.state().stage.record;
    // The answer is in Windows-1252, one byte a character, so cutting it to the maximum length
    // cannot split a character.
    stage.stageName = StageEdits::stageName(ask(StageEdits::kStageNameCaption, "", stage.stageName));
    saveSelectedStage(stage);
    refreshCaptions();
}

void StageToolsCommands::setPosition(StageEdits::Position position) {
    if (!readSelectedStage()) return;
    StageRecord stage = host_.state().stage.record;
    const std::string answer =
        ask(StageEdits::caption(position), "", StageEdits::shownPosition(stage, position));
    // The answer is compared with the text offered above, so it must be worked out while the copy
    // still holds the old position; the argument is evaluated before setValue changes it.
    StageEdits::setValue(stage, position, StageEdits::answeredPosition(stage, position, answer));
    saveSelectedStage(stage);
    refreshCaptions();
}

void StageToolsCommands::toggleFlag(StageEdits::FlagOption flag) {
    if (readSelectedStage()) {
        StageRecord stage = host_.state().stage.record;
        stage.stageFlags = StageEdits::toggledFlag(stage.stageFlags, flag);
        saveSelectedStage(stage);
        refreshCaptions();
    }
    // Also needed when the read or the save failed: the clicked item has changed its tick although
    // the flag has not.
    showFlagTicks();
}

void StageToolsCommands::setDx() {
    if (!readSelectedStage()) return;
    UserDialogs& dialogs = host_.dialogs();
    const int32_t calibration =
        DigitsToInt(dialogs.inputBox(StageEdits::kCalibrationCaption, "", StageEdits::kCalibrationDefault));
    const int32_t scale =
        DigitsToInt(dialogs.inputBox(StageEdits::kScaleCaption, "", StageEdits::kScaleDefault));
    // Both questions are asked before the calibration is checked. Accepting both defaults gives
    // 10000 / 10000 * 1, a dx of 1.
    const std::optional<double> dx = StageEdits::calibratedDx(calibration, scale);
    if (!dx) {
        showMessage(StageEdits::kZeroCalibrationMessage);
        return;
    }
    StageRecord stage = host_.state().stage.record;
    stage.dx = *dx;
    saveSelectedStage(stage);
    refreshCaptions();
}

void StageToolsCommands::setLowerPartOfVideoToHide() {
    // Read first like every other tool, so the share is saved with the
    // selected stage's own values.
    if (!readSelectedStage()) return;
    StageRecord stage = host_.state().stage.record;
    // The item's caption follows the record just read, so it agrees with the percentage the input
    // box is about to offer.
    host_.setCaption(MenuItem::SetLowerPartOfVideoToHide,
                     StageCaptions::forStage(stage).setLowerPartOfVideoToHide);
    const std::string answer =
        host_.dialogs().inputBox(StageEdits::kHiddenShareCaption, StageEdits::kHiddenSharePrompt,
                                 std::to_string(stage.hideLowerPercent));
    // A number outside the range arrives here already limited and is saved; only an answer that is
    // no whole number takes the message branch.
    if (const std::optional<int32_t> share = StageEdits::hiddenShare(answer)) {
        stage.hideLowerPercent = *share;
        saveSelectedStage(stage);
    } else {
        showMessage(StageEdits::kIntegerExpected);
    }
    refreshCaptions();
}

// --- Description and search paths ------------------------------------------------------------

void StageToolsCommands::insertNewDescription() {
    const std::string path = descriptionFile();
    if (path.empty()) {
        showMessage(StageEdits::kNoStageSelected);
        return;
    }
    // The path is that of an existing description if one was found, so the first content is then
    // written to that file and not to a second one beside it.
    const IoResult written =
        TextLines::writeFile(path, StageEdits::newDescription(host_.state().stage.record.videoFile));
    if (!written) {
        showMessage(written.message);
        return;
    }
    loader_.loadStageDescription();
}

void StageToolsCommands::deleteSearchPaths() {
    // The view is reset before the file changes, and the stage is loaded again afterwards even if
    // the deletion failed, so the window is not left without its stage.
    loader_.resetStageView();
    if (const StageFile::Result r = StageFile::deleteSearchPaths(folder()); !r.ok) showMessage(r.message);
    // The current StageRecord is the selected stage again, with its new path.
    loader_.reloadStage();
}

// --- The text editor ----------------------------------------------------------------------------

void StageToolsCommands::editStageDefinitionFile() {
    openTextEditor(Editing::StageFile);
}

void StageToolsCommands::descriptionListClicked() {
    host_.view().setDescriptionListHeight(std::nullopt);
    openTextEditor(Editing::Description);
}

void StageToolsCommands::saveButtonClicked() {
    // Only the description changed the list's height when it opened. This has to come before
    // endEditing, which clears the state tested here.
    if (editing_ == Editing::Description) host_.view().setDescriptionListHeight(kDescriptionListHeight);
    if (editing_ != Editing::Nothing) endEditing();
}

// There is one editor, so a request while it is open ends the current edit and opens nothing; the
// new text needs another request. The state changes only after the text was read, so a failed
// opening leaves no edit pending.
void StageToolsCommands::openTextEditor(Editing what) {
    if (editing_ != Editing::Nothing) {
        endEditing();
        return;
    }
    std::string path;
    if (what == Editing::StageFile) {
        path = EventFiles::path(folder(), EventFiles::kStagesDef);
    } else {
        path = descriptionFile();
        if (path.empty()) {
            showMessage(StageEdits::kNoStageToDescribe);
            return;
        }
    }
    std::vector<std::string> lines;
    // A description not written yet opens empty; saving creates it.
    const bool missing = what == Editing::Description && Companion::findExisting(path).empty();
    if (!missing) {
        if (const IoResult read = TextLines::readFile(path, lines); !read) {
            showMessage(read.message);
            return;
        }
    }
    editing_ = what;
    // The description's path is fixed here, so saving goes to the file that was opened even if the
    // selection changes meanwhile. The stage file is replaced through its folder and needs no
    // path.
    editedFile_ = what == Editing::Description ? path : std::string();
    host_.view().openTextEditor(lines,
                                what == Editing::StageFile ? kSaveStageDefCaption : kSaveDescriptionCaption);
}

// A save that fails keeps the editor open with the text, so nothing typed is lost.
void StageToolsCommands::endEditing() {
    // Kept in a local because editing_ is cleared before the last step, which still has to know
    // what was edited.
    const Editing edited = editing_;
    const bool save = host_.dialogs().confirm(kSaveChangesQuestion);
    // Nothing is written when the user declines; the editor then closes and its text is dropped.
    if (save && !(edited == Editing::StageFile ? writeStageFileText() : writeDescriptionText())) return;
    host_.view().closeTextEditor();
    editing_ = Editing::Nothing;
    editedFile_.clear();
    // Without a save the files are unchanged, so there is nothing to load again.
    if (!save) return;
    if (edited == Editing::StageFile)
        readStageFileAgain();
    else
        loader_.loadStageDescription();
}

bool StageToolsCommands::writeStageFileText() {
    const StageFile::Result saved = StageFile::replaceStageFile(folder(), host_.view().textEditorLines());
    if (!saved.ok) showMessage(saved.message);
    return saved.ok;
}

// Reads the lines from the editor, so it must run before the editor is closed.
bool StageToolsCommands::writeDescriptionText() {
    const IoResult written = TextLines::writeFile(editedFile_, host_.view().textEditorLines());
    if (!written) showMessage(written.message);
    return written.ok;
}

void StageToolsCommands::readStageFileAgain() {
    AppState& state = host_.state();
    refreshCaptions();
    // Read into a local record, because the state must still hold the open stage's video for the
    // comparison below. If the edit put another stage's lines at the selected index, the two names
    // differ and the view is reset before the reload.
    StageRecord selected;
    const StageFile::Result read = StageFile::readStageRecord(folder(), state.selection.index, selected);
    // Another video under the selected place: the open stage is not this one any more.
    if (read.ok && state.selection.index != StageSelection::kNone &&
        selected.videoFile != state.stage.record.videoFile)
        loader_.resetStageView();
    loader_.reloadStage();
}

}  // namespace ralvio
