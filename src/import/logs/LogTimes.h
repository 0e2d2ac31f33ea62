#pragma once
// Times as logs write them. ISO 8601 is read here rather than by QDateTime:
// QDateTime takes a time without zone as the machine's local time, so the same
// log would read differently on another machine, and it refuses such a time in
// the hour a daylight-saving change skips.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ralvio::Import {

// "2012-04-12T12:53:58Z", "2012-04-12T14:53:58.125+02:00", "...+0200", "...+02",
// a blank for the T, a fraction of any length (rounded to the millisecond),
// minutes without seconds; without a zone the time is UTC (as GPX defines its
// times). Gives ms since 1970-01-01T00:00Z, or nothing for any other text.
std::optional<int64_t> parseIsoDateTimeMs(std::string_view text);

// A time of day without a date, "12:53:58", "12:53:58.5", "12:53:58Z":
// ms since midnight.
std::optional<int64_t> parseTimeOfDayMs(std::string_view text);

// ms since 1970 of midnight UTC of a calendar date; nothing for a date that does not exist.
std::optional<int64_t> midnightMs(int year, int month, int day);

inline constexpr int64_t kDayMs = 86'400'000;

// The days of a log whose times of day have no date: a time of day more than
// 12 hours before the one before it is taken as the next day's.
class DayCounter {
public:
    // ms from midnight of the log's first day.
    int64_t fromFirstMidnight(int64_t timeOfDayMs);
    int day() const { return day_; }

private:
    int day_ = 0;
    int64_t last_ = -1;
};

}  // namespace ralvio::Import
