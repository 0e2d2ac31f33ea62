#pragma once
// The creation date a video's metadata gives, as libavformat spells it
// ("2019-11-18T15:45:32.000000Z"; older writers leave out the T or the zone,
// some add an offset such as "+02:00").
#include <cstdint>
#include <optional>
#include <string_view>

namespace ralvio::Import {

// Ms since 1970 UTC; a time without a zone is UTC, as the containers store it.
// Nothing for an empty, malformed or impossible date, and for a zero date
// (1970-01-01T00:00:00 or earlier, such as the 1904 of an MP4 written with 0).
std::optional<int64_t> parseCreationTime(std::string_view text);

}  // namespace ralvio::Import
