#pragma once
// The Tools item "Insert new video with GPS log": a new stage from a video and
// a GPS log (or the GPS track inside the video), asked step by step, made by
// LogImport, then listed, selected and loaded like every new stage.
#include <string>

#include "commands/CommandHost.h"

namespace ralvio {

class SoundLibrary;
class StageLoader;

namespace Import {
class ImportProgress;
struct LogImportResult;
}  // namespace Import

class LogImportCommands : public CommandSet {
public:
    static constexpr const char* kUseVideoGpsQuestion =
        "The video holds its own GPS track. Make the stage from it?";
    static constexpr const char* kColumnsCaption = "Input columns of the CSV";
    static constexpr const char* kColumnsPrompt =
        "(such as latitude=Lat, longitude=Lon, time=Time; empty: by their usual names)";
    static constexpr const char* kLoggedSpeedQuestion =
        "The log holds a measured speed. Use it instead of the estimated speed of a WRC?";
    static constexpr const char* kNameCaption = "Name of video";
    static constexpr const char* kDxCaption = "Input distance between records (dx)";
    static constexpr const char* kDxPrompt = "(metres)";
    static constexpr const char* kVideoCaption = "Video of the stage";
    static constexpr const char* kLogCaption = "GPS log of the video";
    static constexpr const char* kOffsetCaption = "Input offset to video (ms)";
    static constexpr const char* kOffsetPrompt = "(positive: each point comes later in the video)";

    // `progress` shows a long import with Cancel.
    LogImportCommands(CommandHost& host, StageLoader& loader, SoundLibrary& sounds,
                      Import::ImportProgress& progress);

    void insertNewVideoWithGpsLog();

    // "... Replace it?" for a data file of an earlier import.
    static std::string replaceDataQuestion(const std::string& dataFile);

private:
    void showNewStage(const Import::LogImportResult& result);

    CommandHost& host_;
    StageLoader& loader_;
    SoundLibrary& sounds_;
    Import::ImportProgress& progress_;
};

}  // namespace ralvio
