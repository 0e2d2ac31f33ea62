#pragma once
// The road book: a stage's video base + "RBK", a text file of two free lines,
// then pairs of lines, a trip (display units) and a picture's file name
// relative to the video's folder. Read as the program always read it: blank
// lines before a trip line are passed over, leading blanks and whatever follows
// the number on its line are ignored, and the book ends at the first trip line
// that holds no number or has no picture line after it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ralvio::RoadBook {

// The window's caption when it opens on the book's first entry; jumps and ticks
// caption with roadBookCaption (playback/Readouts.h).
inline constexpr const char* kOpeningPrefix = "Information at trip: ";

struct Entry {
    int32_t trip = 0;
    std::string picture;  // as written (Windows-1252), trailing blanks removed
    bool operator==(const Entry&) const = default;
};

struct Book {
    std::vector<Entry> entries;
    // Lines follow the last entry's picture line: the book is only known to be
    // at its end once the next trip is looked for.
    bool linesAfterLastEntry = false;
};

Book parse(std::string_view bytes);
Book parse(const std::vector<std::string>& lines);

// 12045 -> "12.045", 1000 -> "1.000", 999 -> "999": as the trip meter writes a trip.
std::string FormatRoadBookTrip(int32_t trip);

}  // namespace ralvio::RoadBook
