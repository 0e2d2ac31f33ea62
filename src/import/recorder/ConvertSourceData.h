#pragma once
// The new stage's measured data file (video base + "twV") written from the
// recording program's raw data file: the program path of pnProj.ini followed
// by "rnd.tw". The file is written whole or not at all: a failure or a cancel
// leaves no new file, and an older one byte for byte.
#include <string>

namespace ralvio {
class MediaPlayer;
class UserDialogs;
}  // namespace ralvio

namespace ralvio::Import {

class ImportProgress;

inline constexpr const char* kConvertingLabel = "Converting the measured data from Kadex3";

struct SourceConversion {
    UserDialogs& dialogs;
    // The main video player: the new video is opened in it for its length.
    MediaPlayer& player;
    ImportProgress& progress;
    std::string eventFolder;           // of relative video paths; "" the current folder
    bool noSyncOfDataToVideo = false;  // the tick "No sync of data to video at import"
};

enum class ConversionOutcome {
    Written,    // the data file is there
    NoRawData,  // no raw data file (the user was told); no data file written
    Cancelled,  // the user cancelled; nothing written
    Failed,     // a file could not be read or written (the user was told); nothing written
};

// `videoFile` as Stages.def holds it (Windows-1252, either separator).
ConversionOutcome ConvertSourceData(const std::string& videoFile, const SourceConversion& conversion);

// "Measured data file " + path + " from Kadex3 missing".
std::string rawDataMissingMessage(const std::string& rawPath);

}  // namespace ralvio::Import
