#pragma once
// Settings files (Ralvio.ini and the recording programs' ini files), opened,
// read or written and closed again at every call, so the recording programs
// and a text editor may change them while Ralvio runs. A bare file name lives
// in the per-user config folder (Folders.h).
// Sections and keys are case-insensitive and may hold blanks and parentheses.
#include <cstdint>
#include <string>

namespace ralvio::ProfileFile {

std::string readString(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& defaultValue);
// A value that is not a whole number gives the default.
int32_t readInt(const std::string& file, const std::string& section, const std::string& key,
                int32_t defaultValue);
// Any integer other than 0 is true; a non-number gives the default.
bool readBool(const std::string& file, const std::string& section, const std::string& key, bool defaultValue);

// Each write reaches the file at once; false when it could not be written.
bool writeString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value);
bool writeInt(const std::string& file, const std::string& section, const std::string& key, int32_t value);
bool writeBool(const std::string& file, const std::string& section, const std::string& key, bool value);

// Full path of a settings file named by bare name (or the path itself when it has a folder).
std::string pathOf(const std::string& file);

}  // namespace ralvio::ProfileFile

namespace ralvio {
inline constexpr const char* kRalvioIni = "Ralvio.ini";
}
