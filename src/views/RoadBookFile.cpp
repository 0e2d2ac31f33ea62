/*
 * Turns the text of a road book into a list of trips with their pictures. Both parse overloads end
 * in the same loop over string views, which only borrow the caller's text; the names are copied,
 * so a Book may outlive it. No error is reported from here: text without a usable pair of lines
 * gives a Book with no entries.
 */
#include "views/RoadBookFile.h"

#include <limits>
#include <optional>

#include "common/TextLines.h"
#include "playback/Readouts.h"

namespace ralvio::RoadBook {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isBlankLine(std::string_view line) {
    for (char c : line)
        if (!isBlank(c) && c != '\r') return false;
    return true;
}

// The number at the start of a trip line; nullopt when there is none or it is
// beyond any trip.
std::optional<int32_t> leadingTrip(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
    const std::size_t firstDigit = i;
    int64_t value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        // Tested after each digit, so the 64-bit value never overflows however long the number:
        // 2147483647 passes, 2147483648 gives nullopt, with a minus sign too.
        if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    }
    // A sign alone is no number either. "12.045" is read as 12, since the dot ends the digits.
    if (i == firstDigit) return std::nullopt;
    return static_cast<int32_t>(negative ? -value : value);
}

std::string pictureName(std::string_view line) {
    std::size_t end = line.size();
    while (end > 0 && (isBlank(line[end - 1]) || line[end - 1] == '\r')) --end;
    return std::string(line.substr(0, end));
}

Book parseViews(const std::vector<std::string_view>& lines) {
    Book book;
    std::size_t next = 2;  // the two free lines
    std::size_t afterLastEntry = next;
    for (;;) {
        while (next < lines.size() && isBlankLine(lines[next])) ++next;
        if (next >= lines.size()) break;
        const std::optional<int32_t> trip = leadingTrip(lines[next]);
        if (!trip || next + 1 >= lines.size()) break;
        book.entries.push_back({*trip, pictureName(lines[next + 1])});
        next += 2;
        afterLastEntry = next;
    }
    book.linesAfterLastEntry = !book.entries.empty() && afterLastEntry < lines.size();
    return book;
}

}  // namespace

Book parse(std::string_view bytes) {
    return parseViews(TextLines::splitViews(bytes));
}

Book parse(const std::vector<std::string>& lines) {
    return parseViews(std::vector<std::string_view>(lines.begin(), lines.end()));
}

std::string FormatRoadBookTrip(int32_t trip) {
    return formatTrip(trip);
}

}  // namespace ralvio::RoadBook
