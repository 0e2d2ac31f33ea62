/*
 * Makes a stage from a video and a GPS log through one chain of dialogs. The constructor binds the
 * menu item to insertNewVideoWithGpsLog, which picks the video, settles where the track comes
 * from, collects the choices and hands them to LogImport::write. A declined pick or a refused
 * answer ends the run before the stage view is reset or anything is written. Once the view has
 * been reset, both outcomes load a stage again: showNewStage the new one on success, the failure
 * branch the one that was open.
 */
#include "import/LogImportCommands.h"

#include "catalogue/StageFile.h"
#include "common/CompanionFiles.h"
#include "common/SettingsKeys.h"
#include "import/LogImport.h"
#include "import/LogImportAnswers.h"
#include "import/recorder/VideoFileFilter.h"
#include "notes/SoundLibrary.h"
#include "platform/UserDialogs.h"
#include "playback/MainWindowView.h"
#include "playback/StageLoader.h"
#include "session/AppState.h"

namespace ralvio {

LogImportCommands::LogImportCommands(CommandHost& host, StageLoader& loader, SoundLibrary& sounds,
                                     Import::ImportProgress& progress)
    : host_(host), loader_(loader), sounds_(sounds), progress_(progress) {
    // The bound lambda holds `this`, so this object must live as long as the host can still run
    // the menu item.
    host.bind(MenuItem::InsertNewVideoWithGpsLog, [this] { insertNewVideoWithGpsLog(); });
}

std::string LogImportCommands::replaceDataQuestion(const std::string& dataFile) {
    return dataFile + " holds the measured data of an earlier import of this video. Replace it?";
}

namespace {

// The choices a user makes after the files: nullopt when an answer is refused (the user was told).
std::optional<Import::LogStageChoices> askChoices(const Import::LogImport& import, UserDialogs& dialogs) {
    Import::LogStageChoices choices;
    // Asked only when the track offers a speed; otherwise useLoggedSpeed keeps its default of
    // false.
    if (import.offersLoggedSpeed())
        choices.useLoggedSpeed = dialogs.confirm(LogImportCommands::kLoggedSpeedQuestion);
    // Not checked here: an empty name is a valid choice and stands for the video's file name.
    choices.stageName = dialogs.inputBox(LogImportCommands::kNameCaption, "", import.suggestedStageName());
    const std::optional<double> dx = Import::readDxAnswer(
        dialogs.inputBox(LogImportCommands::kDxCaption, LogImportCommands::kDxPrompt, "1"));
    if (!dx) {
        dialogs.showMessage(Import::kDxRefused);
        return std::nullopt;
    }
    choices.dx = *dx;
    const std::optional<int64_t> offset = Import::readOffsetAnswer(
        dialogs.inputBox(LogImportCommands::kOffsetCaption, LogImportCommands::kOffsetPrompt, "0"));
    if (!offset) {
        dialogs.showMessage(Import::kOffsetRefused);
        return std::nullopt;
    }
    choices.offsetMs = *offset;
    return choices;
}

}  // namespace

void LogImportCommands::insertNewVideoWithGpsLog() {
    UserDialogs& dialogs = host_.dialogs();
    const std::string eventFolder = host_.state().stage.eventFolder;

    const Import::VideoFileRequest request = Import::videoFileRequest();
    FilePick videoPick;
    // Without a suggested folder the pick keeps its own default.
    if (!request.initialFolder.empty()) videoPick.folder = request.initialFolder;
    videoPick.filter = request.filter;
    videoPick.defaultExtension = request.defaultSuffix;
    videoPick.caption = kVideoCaption;
    const std::optional<std::string> video = host_.pickFile(videoPick);
    if (!video) return;

    Import::LogImport import(eventFolder);
    // Refused before any question, so no answer is wasted.
    IoResult step = import.checkEvent();
    // Runs only if the event check passed, so `step` holds the first failure and a single message
    // covers both steps.
    if (step) step = import.openVideo(*video);
    if (!step) {
        dialogs.showMessage(step.message);
        return;
    }

    // To readTrack an empty `log` means the video's own GPS. A cancelled file dialog therefore has
    // to return below; falling through would import a track the user had just declined or that
    // does not exist.
    std::optional<std::string> log;
    if (!import.videoHasGpsTrack() || !dialogs.confirm(kUseVideoGpsQuestion)) {
        FilePick logPick;
        logPick.folder = Companion::folderOf(*video);
        logPick.filter = Import::logFileFilter();
        logPick.caption = kLogCaption;
        log = host_.pickFile(logPick);
        if (!log) return;
    }
    Import::LogOptions options;
    // Only a CSV has columns to map; for other formats and for the video's own track the default
    // options stand.
    if (log && Import::logFormatOf(*log) == Import::LogFormat::Csv) {
        const Import::ColumnMapAnswer map =
            Import::readColumnMap(dialogs.inputBox(kColumnsCaption, kColumnsPrompt, ""));
        if (!map.map) {
            dialogs.showMessage(map.message);
            return;
        }
        options.csvColumns = *map.map;
    }
    // Must come before askChoices, since whether a logged speed can be offered depends on the
    // track read here.
    if (IoResult r = import.readTrack(log, options); !r) {
        dialogs.showMessage(r.message);
        return;
    }

    std::optional<Import::LogStageChoices> choices = askChoices(import, dialogs);
    if (!choices) return;
    // Without replaceData, write refuses when a data file exists, so the flag is set only after
    // the user has agreed.
    if (import.dataFileExists()) {
        if (!dialogs.confirm(replaceDataQuestion(import.dataFile()))) return;
        choices->replaceData = true;
    }

    // The data file replaced may be the open stage's: nothing may go on playing meanwhile.
    loader_.resetStageView();
    const Import::LogImportResult result = import.write(*choices, progress_);
    if (!result.ok) {
        // A cancel was the user's own doing and leaves nothing to tell.
        if (!result.cancelled) dialogs.showMessage(result.message);
        // The view was reset before the write, so the open stage has to be loaded again after a
        // cancel as well as after an error.
        loader_.reloadStage();
        return;
    }
    showNewStage(result);
}

// The new stage listed, selected, remembered and loaded, as every import leaves it.
void LogImportCommands::showNewStage(const Import::LogImportResult& result) {
    UserDialogs& dialogs = host_.dialogs();
    // The index comes from the write result, which is valid only when ok; on failure it would be
    // -1.
    Settings::write(Settings::kItemIndex, result.index);
    host_.view().showStageCaptions();
    host_.state().selection.select(result.index);
    host_.view().showSelectedStage(result.index);
    loader_.reloadStage();
    if (host_.isChecked(MenuItem::AutoDeleteSearchPaths)) {
        loader_.resetStageView();
        // A failed deletion is reported but does not undo the import: the stage is loaded again
        // and the closing message still appears.
        if (StageFile::Result r = StageFile::deleteSearchPaths(host_.state().stage.eventFolder); !r.ok)
            dialogs.showMessage(r.message);
        loader_.reloadStage();
    }
    sounds_.callNoteWord(0, SoundLibrary::kComplete, Definitions::System, false);
    std::string text;
    // The newline goes in front of each line but the first, so the message does not end in an
    // empty line.
    for (const std::string& line : Import::resultLines(result)) text += (text.empty() ? "" : "\n") + line;
    dialogs.showMessage(text);
}

}  // namespace ralvio
