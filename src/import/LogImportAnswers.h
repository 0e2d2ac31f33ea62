#pragma once
// The answers a user types for the import of a video with its GPS log (in the
// window's boxes or on the command line), read leniently: blanks, a unit
// after the number and a decimal comma are fine; what makes no sense is
// refused with a message saying what is expected.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "import/logs/CsvColumns.h"

namespace ralvio::Import {

inline constexpr const char* kDxRefused =
    "dx must be a number of metres above 0, such as 1 or 0.5. Not imported";
inline constexpr const char* kOffsetRefused =
    "The offset must be a whole number of milliseconds, such as 0, 1500 or -2000. Not imported";

// Metres between records: "1", "0.5", "0,5", " 2 m". Nothing for text that is
// no number, and for 0, negative, infinite or NaN values.
std::optional<double> readDxAnswer(std::string_view text);

// Milliseconds: "-1500", "+200", "1 500 ms", "" (0). Nothing for a fraction
// ("1.5" may mean seconds), for text that is no whole number and for more
// than 24 days either way.
std::optional<int64_t> readOffsetAnswer(std::string_view text);

// A metre position along the track ("2500", "2500.5 m"); nothing when it is no
// number or negative.
std::optional<double> readMetresAnswer(std::string_view text);

// A CSV column map as "latitude=Lat, longitude=Lon, time=Time (s)": roles by
// their names (or lat, lon, lng, alt), entries between commas or semicolons,
// header names without letter case. Empty text is the empty map (every column
// recognised by its usual name). `message` says what is wrong otherwise.
struct ColumnMapAnswer {
    std::optional<CsvColumnMap> map;
    std::string message;
};
ColumnMapAnswer readColumnMap(std::string_view text);

// The stage name a video suggests: its file name without the extension.
std::string stageNameOfVideo(std::string_view videoPath);

}  // namespace ralvio::Import
