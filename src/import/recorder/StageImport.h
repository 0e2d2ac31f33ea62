#pragma once
// The two import commands of the Tools menu: "Insert new video" (a new stage
// from a video, with the recording program's measured data or without, and
// optionally the co-driver program's race-mode notes) and "Import race mode
// notes from Rumi" (those notes for the current stage).
#include <cstdint>
#include <optional>
#include <string>

namespace ralvio {
class MediaPlayer;
class UserDialogs;
struct StageRecord;
struct StageSession;
}  // namespace ralvio

namespace ralvio::Import {

class ImportProgress;
class StageImportHost;

class StageImport {
public:
    static constexpr const char* kIncludeDataQuestion = "Include measured data?";
    static constexpr const char* kNameCaption = "Name of video";
    static constexpr const char* kMetricQuestion = "Metric units for distance?";
    static constexpr const char* kCalibrationCaption = "Input trip calibration for data";
    static constexpr const char* kScaleCaption = "Input scale factor (dx)";
    static constexpr const char* kNotesQuestion = "Include last used pace notes from Rumi?";
    static constexpr const char* kHideCaption = "Input % of lower part of video to hide";
    static constexpr const char* kHidePrompt = "(0-90)";
    static constexpr const char* kZeroCalibrationMessage = "Trip calibration must not be 0. Not saved";
    static constexpr const char* kDoneMessage = "Done";
    static constexpr const char* kRaceModeFlags = "2000000000";
    static constexpr const char* kPlainFlags = "1000000000";
    static constexpr double kMilesUnitFactor = 1.6093;
    static constexpr int32_t kMaxHiddenPercent = 90;

    // `video` is the main video player; `progress` shows the conversion.
    StageImport(StageSession& stage, StageImportHost& host, UserDialogs& dialogs, MediaPlayer& video,
                ImportProgress& progress);

    // InsertNewVideoClick. Nothing is appended when the user cancels the file
    // dialog or the conversion, or when a file cannot be read or written.
    void insertNewVideo();
    // ImportRaceModeNotesFromRumiClick.
    void importRaceModeNotesFromRumi();

    // The chosen path as Stages.def can hold it: Windows-1252, at most 100
    // characters (a longer one inside the event folder is stored relative to
    // it). nullopt, with *message, when it cannot be stored.
    static std::optional<std::string> storedVideoPath(const std::string& chosen,
                                                      const std::string& eventFolder, std::string* message);

private:
    // The branch with the recording program's data; false: the import stops.
    bool takeMeasuredData(StageRecord& stage);
    bool takeVideoOnly(StageRecord& stage);
    // Copies Rumi's race-mode notes to the stage's notes file; false when
    // there are none or they could not be copied (the user was told).
    bool copyRaceModeNotes(const std::string& videoFile);
    int32_t askHiddenShare();
    void deleteSearchPaths();

    StageSession& stage_;
    StageImportHost& host_;
    UserDialogs& dialogs_;
    MediaPlayer& video_;
    ImportProgress& progress_;
};

}  // namespace ralvio::Import
