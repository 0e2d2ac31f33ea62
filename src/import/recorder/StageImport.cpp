/*
 * Adds a stage for a chosen video to the event's stage file, or gives the current stage the
 * co-driver program's notes. For a new stage, one of two branches fills a local record, from the
 * recorder's files or from the user's answers, and the notes and hidden share complete it before
 * it is appended. Only then are the stage list and the view brought up to date, so an import that
 * stops earlier leaves no new entry. Refusals that can be known beforehand are checked before
 * files are copied or converted.
 */
#include "import/recorder/StageImport.h"

#include <QString>
#include <algorithm>
#include <filesystem>

#include "catalogue/StageFile.h"
#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "common/FileCopy.h"
#include "common/Numbers.h"
#include "common/SettingsKeys.h"
#include "import/recorder/ConvertSourceData.h"
#include "import/recorder/LastSourceFile.h"
#include "import/recorder/RecorderSettings.h"
#include "import/recorder/StageImportHost.h"
#include "platform/TextCodec.h"
#include "platform/UserDialogs.h"
#include "session/StageSession.h"

namespace ralvio::Import {

namespace {

namespace fs = std::filesystem;

std::string cut(std::string s) {
    if (s.size() > StageRecord::kMaxStringLength) s.resize(StageRecord::kMaxStringLength);
    return s;
}

// A stage file named after the video: the existing one of any letter case,
// else the name to create.
std::string stagePath(const std::string& name, const std::string& eventFolder) {
    const std::string found = Companion::locate(name, eventFolder);
    return found.empty() ? Companion::localPath(name, eventFolder) : found;
}

// The new stage's lines: the map alignment is not set yet and is written as
// the integer 0, the rest in the usual forms.
std::vector<std::string> newStageLines(const StageRecord& s) {
    std::vector<std::string> lines = StageFile::stageLines(s);
    // Relies on stageLines giving at least twelve lines; 7 to 11, counted from 0, are the
    // alignment's five.
    for (std::size_t i = 7; i <= 11; ++i) lines[i] = "0";
    return lines;
}

bool backupPresent(const std::string& eventFolder) {
    return !EventFiles::existing(eventFolder, EventFiles::kStagesBak).empty();
}

}  // namespace

StageImport::StageImport(StageSession& stage, StageImportHost& host, UserDialogs& dialogs, MediaPlayer& video,
                         ImportProgress& progress)
    : stage_(stage), host_(host), dialogs_(dialogs), video_(video), progress_(progress) {}

std::optional<std::string> StageImport::storedVideoPath(const std::string& chosen,
                                                        const std::string& eventFolder,
                                                        std::string* message) {
    const QString text = QString::fromStdString(chosen);
    const std::string bytes = TextCodec::toWindows1252(text);
    // A character that Windows-1252 lacks does not survive the way there and back, so the
    // comparison finds it. A line break would spread the path over two of the stage's lines.
    if (TextCodec::fromWindows1252(bytes) != text || bytes.find_first_of("\r\n") != std::string::npos) {
        if (message)
            *message = "The path " + chosen + " holds characters Stages.def cannot store. Not imported";
        return std::nullopt;
    }
    // The limit counts Windows-1252 bytes, one for a character: "é" takes one here, though two in
    // the UTF-8 of `chosen`.
    if (bytes.size() <= StageRecord::kMaxStringLength) return bytes;

    // Inside the event folder the path may be stored relative to it.
    std::error_code ec;
    fs::path folder =
        fs::absolute(eventFolder.empty() ? fs::path(".") : fs::path(eventFolder), ec).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "/event/." gives "/event/"
    // From folder "/event", "/event/videos/a.mpg" gives "videos/a.mpg", while "/other/a.mpg" gives
    // "../other/a.mpg", which the ".." test below turns down. Both sides are normalised first,
    // since the comparison goes by the names alone and does not look at the disk.
    const fs::path relative = fs::path(chosen).lexically_normal().lexically_relative(folder);
    const std::string inside = relative.generic_string();
    if (!ec && !relative.empty() && inside.rfind("..", 0) != 0) {
        const std::string stored = TextCodec::toWindows1252(QString::fromStdString(inside));
        if (stored.size() <= StageRecord::kMaxStringLength) return stored;
    }
    if (message) {
        *message = "The path " + chosen + " is longer than " + std::to_string(StageRecord::kMaxStringLength) +
                   " characters, more than Stages.def can store. Not imported";
    }
    return std::nullopt;
}

void StageImport::insertNewVideo() {
    const std::optional<std::string> chosen = host_.chooseVideoFile(videoFileRequest());
    if (!chosen) return;
    // Refused before any question, so no answer and no file is wasted.
    if (backupPresent(stage_.eventFolder)) {
        dialogs_.showMessage(StageFile::kBackupPresentMessage);
        return;
    }
    std::string message;
    const std::optional<std::string> videoFile = storedVideoPath(*chosen, stage_.eventFolder, &message);
    if (!videoFile) {
        dialogs_.showMessage(message);
        return;
    }
    // The full chosen path is written, not the stored form, which may be relative to the event
    // folder.
    RecorderSettings::write(RecorderSettings::kImportedVideo, *chosen);

    StageRecord s;
    s.videoFile = *videoFile;
    const bool taken = dialogs_.confirm(kIncludeDataQuestion) ? takeMeasuredData(s) : takeVideoOnly(s);
    if (!taken) return;

    // The notes are copied only after a yes, and the race-mode flags are given only when the copy
    // succeeded. Otherwise the import goes on with the plain flags.
    s.stageFlags =
        dialogs_.confirm(kNotesQuestion) && copyRaceModeNotes(s.videoFile) ? kRaceModeFlags : kPlainFlags;
    s.hideLowerPercent = askHiddenShare();

    int index = 0;
    // `index` is filled in by the append and names the new entry in the setting and the stage list
    // below.
    if (StageFile::Result r = StageFile::appendStage(stage_.eventFolder, newStageLines(s), &index); !r.ok) {
        dialogs_.showMessage(r.message);
        return;
    }
    Settings::write(Settings::kItemIndex, index);
    host_.addStageToList(s.stageName, index);
    // Comes after the new entry is selected in the list, because the reload works on the selected
    // stage.
    host_.reloadStage();
    if (host_.deleteSearchPathsAfterImport()) deleteSearchPaths();
    host_.playComplete();
    dialogs_.showMessage(kDoneMessage);
}

bool StageImport::takeMeasuredData(StageRecord& s) {
    s.stageName = cut(dialogs_.inputBox(kNameCaption, "", ReadDefaultVideoName(dialogs_)));
    s.tripAtFF = ReadProjectTrip("tripAtFF", dialogs_);
    s.unitFactor = ReadUnitFactor(dialogs_);
    // Empty only for a calibration constant of 0; a missing file or marker gives 1.0 and the
    // import goes on.
    const std::optional<double> dx = ReadCalibratedDx(dialogs_);
    if (!dx) {
        dialogs_.showMessage(kZeroCalibrationMessage);
        return false;
    }
    s.dx = *dx;
    s.tripAtSOM = ReadProjectTrip("tripAtSOM", dialogs_);
    s.tripAtStartOfStage = ReadProjectTrip("tripAtStartOfStage", dialogs_);

    // The new video goes into the main player for its length: nothing may go
    // on playing the old stage meanwhile.
    host_.resetStageView();
    const SourceConversion conversion{dialogs_, video_, progress_, stage_.eventFolder,
                                      host_.noSyncOfDataToVideo()};
    const ConversionOutcome outcome = ConvertSourceData(s.videoFile, conversion);
    // A recording without raw data still gives a stage, with the trips and scale read above; any
    // other outcome stops the import.
    return outcome == ConversionOutcome::Written || outcome == ConversionOutcome::NoRawData;
}

bool StageImport::takeVideoOnly(StageRecord& s) {
    s.stageName = cut(dialogs_.inputBox(kNameCaption, "", stage_.record.stageName));
    s.tripAtFF = 0;
    s.unitFactor = dialogs_.confirm(kMetricQuestion) ? 1.0 : kMilesUnitFactor;
    const int32_t calibration = DigitsToInt(dialogs_.inputBox(kCalibrationCaption, "", "10000"));
    const int32_t scale = DigitsToInt(dialogs_.inputBox(kScaleCaption, "", "1"));
    // Checked before the division below; the user has answered both questions by then.
    if (calibration == 0) {
        dialogs_.showMessage(kZeroCalibrationMessage);
        return false;
    }
    // Calibration 8000 with scale 2 gives 1.25 * 2 = 2.5; the offered answers 10000 and 1 give
    // 1.0. The 10000.0 keeps the division from dropping the fraction.
    s.dx = 10000.0 / calibration * scale;
    s.tripAtSOM = 0;
    s.tripAtStartOfStage = 0;
    return true;
}

bool StageImport::copyRaceModeNotes(const std::string& videoFile) {
    const std::string notes =
        RecorderSettings::localPath(RecorderSettings::read(RecorderSettings::kRaceModeNotes));
    std::error_code ec;
    // With `ec` given, a path that cannot be examined counts as no file instead of throwing.
    if (notes.empty() || !fs::is_regular_file(notes, ec)) return false;
    const std::string target = Companion::companionFile(videoFile, Companion::kNotes);
    if (target.empty()) return false;
    if (IoResult r = CopyWholeFile(notes, stagePath(target, stage_.eventFolder)); !r.ok) {
        dialogs_.showMessage(r.message);
        return false;
    }
    return true;
}

int32_t StageImport::askHiddenShare() {
    const std::string answer = dialogs_.inputBox(kHideCaption, kHidePrompt, "0");
    // An answer that is no whole number gives 0, and 95 gives 90.
    return std::clamp(ParseWholeNumber(answer).value_or(0), 0, kMaxHiddenPercent);
}

void StageImport::deleteSearchPaths() {
    host_.resetStageView();
    // A failed deletion is reported but does not end the method: the view has been reset, so the
    // stage has to be reloaded either way.
    if (StageFile::Result r = StageFile::deleteSearchPaths(stage_.eventFolder); !r.ok)
        dialogs_.showMessage(r.message);
    // The stage list still selects the new stage: its record is read again.
    host_.reloadStage();
}

void StageImport::importRaceModeNotesFromRumi() {
    const std::string notes =
        RecorderSettings::localPath(RecorderSettings::read(RecorderSettings::kRaceModeNotes));
    std::error_code ec;
    if (notes.empty() || !fs::is_regular_file(notes, ec)) return;
    // A reference into the session, so the flags set below change the current stage's record as
    // well as what is saved.
    StageRecord& s = stage_.record;
    const std::string target = Companion::companionFile(s.videoFile, Companion::kNotes);
    const int index = host_.selectedStageIndex();
    // Refusals the save would give come first, so a refused import copies nothing.
    if (backupPresent(stage_.eventFolder)) {
        dialogs_.showMessage(StageFile::kBackupPresentMessage);
        return;
    }
    if (index < 0 || target.empty()) {
        dialogs_.showMessage("No stage is selected. Not saved");
        return;
    }
    if (IoResult r = CopyWholeFile(notes, stagePath(target, stage_.eventFolder)); !r.ok) {
        dialogs_.showMessage(r.message);
        return;
    }
    // Flags of any other length are replaced as a whole, so that position 0 exists and the saved
    // string has its full length.
    if (s.stageFlags.size() != StageRecord::kFlagsLength) s.stageFlags = kPlainFlags;
    // Marks race mode in the first flag only; the others keep their values.
    s.stageFlags[0] = '2';
    if (StageFile::Result r = StageFile::saveStageRecord(stage_.eventFolder, index, s); !r.ok) {
        dialogs_.showMessage(r.message);
        return;
    }
    host_.playComplete();
    dialogs_.showMessage(kDoneMessage);
}

}  // namespace ralvio::Import
