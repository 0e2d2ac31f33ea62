#pragma once
// The settings files of the recording program (pnProj.ini), the co-driver
// program (Rumi.ini) and the sibling program (Skrivar.ini), opened by bare name
// in the per-user folder like Ralvio.ini. Their paths were written on Windows
// as often as here: either separator, Windows-1252 or UTF-8.
#include <string>

namespace ralvio::Import::RecorderSettings {

inline constexpr const char* kProjectIni = "pnProj.ini";
inline constexpr const char* kCoDriverIni = "Rumi.ini";
inline constexpr const char* kSiblingIni = "Skrivar.ini";

struct Key {
    const char* file;
    const char* section;
    const char* key;
};

inline constexpr Key kLastSourceFile{kProjectIni, "System", "Last source file"};
inline constexpr Key kSetupFile{kProjectIni, "System", "Setup file"};
// The recording program's folder, ending with a separator; its raw data is "rnd.tw" in it.
inline constexpr Key kProgramPath{kProjectIni, "System", "Program path"};
inline constexpr Key kRaceModeNotes{kCoDriverIni, "Files", "RaceModeNotes"};
// Written with the video the import chose; nothing here reads it.
inline constexpr Key kImportedVideo{kSiblingIni, "Video", "Default import video"};

inline constexpr const char* kRawDataName = "rnd.tw";

// The value as UTF-8 text ("" when missing): bytes that are not UTF-8 are
// taken as Windows-1252.
std::string read(const Key& key);
bool write(const Key& key, const std::string& value);

// Bytes as UTF-8 text, by the rule of read().
std::string asUtf8(const std::string& bytes);

// A path from these files as a path to open here ('\' becomes '/'): the file
// itself, else one whose name differs only in letter case, else the path as
// it would be created; "" for an empty value.
std::string localPath(const std::string& value);

}  // namespace ralvio::Import::RecorderSettings
