#pragma once
// Points the per-user settings at a generated demo event: Ralvio's sound
// library, and the recording and co-driver programs' settings that the stage
// import reads. Only the keys named here change; everything else stays.
#include <string>

namespace demo {

// Names of the recording program's files inside the event folder.
inline constexpr const char* kRecorderFolder = "Kadex3";
inline constexpr const char* kLastSourceFile = "LastSource.txt";
inline constexpr const char* kSetupFile = "Setup.txt";
inline constexpr const char* kRawDataFile = "rnd.tw";
inline constexpr const char* kCoDriverFolder = "Rumi";
inline constexpr const char* kRaceModeNotesFile = "RaceNotes.twn";
inline constexpr const char* kImportFolder = "Import";
inline constexpr const char* kSoundFolder = "Sounds";

// Throws std::runtime_error when the event folder is missing or a file cannot be written.
void installSettings(const std::string& eventFolder);

}  // namespace demo
