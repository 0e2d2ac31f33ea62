/*
 * Reads a date text in one pass and turns it into UTC milliseconds. The ends are trimmed, then a
 * cursor consumes fixed-width fields, an optional fraction and an optional zone. Only after that
 * are the ranges checked and the calendar date turned into days. The cursor's position is the only
 * state, so the order of the reads is the accepted grammar.
 */
#include "import/camera/CreationTime.h"

#include <chrono>

namespace ralvio::Import {

namespace {

// Reads the text from left to right, a fixed number of digits at a time.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // On failure the digits read so far stay consumed and `value` holds part of a number, so
    // callers must give up.
    bool digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (at_ >= text_.size() || text_[at_] < '0' || text_[at_] > '9') return false;
            value = value * 10 + (text_[at_++] - '0');
        }
        return true;
    }
    // A failed take does not move, so alternatives can be tried one after another.
    bool take(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool isDigit() const { return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; }
    bool done() const { return at_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<int64_t> parseCreationTime(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    Cursor c(text);
    int year, month, day, hour, minute, second;
    if (!c.digits(4, year) || !c.take('-') || !c.digits(2, month) || !c.take('-') || !c.digits(2, day))
        return std::nullopt;
    if (!c.take('T') && !c.take('t') && !c.take(' ')) return std::nullopt;
    if (!c.digits(2, hour) || !c.take(':') || !c.digits(2, minute) || !c.take(':') || !c.digits(2, second))
        return std::nullopt;
    int ms = 0;
    if (c.take('.')) {
        // Fractions come with up to nine digits; the ms are the first three.
        int digit, count = 0;
        while (c.isDigit()) {
            c.digits(1, digit);
            // Further digits are cut, not rounded: ".1239" gives 123, while ".5" gives 5 and is
            // scaled to 500 below.
            if (count < 3) ms = ms * 10 + digit;
            ++count;
        }
        if (count == 0) return std::nullopt;
        for (; count < 3; ++count) ms *= 10;
    }
    int offsetMinutes = 0;
    if (!c.take('Z') && !c.take('z')) {
        const bool east = c.take('+');
        if (east || c.take('-')) {
            int zoneHours, zoneMinutes = 0;
            if (!c.digits(2, zoneHours)) return std::nullopt;
            const bool colon = c.take(':');
            // After a colon the minutes are required; without one, both "+0200" and "+02" pass.
            if ((colon || c.isDigit()) && !c.digits(2, zoneMinutes)) return std::nullopt;
            if (zoneHours > 14 || zoneMinutes > 59) return std::nullopt;
            // East of Greenwich is ahead of UTC, so the offset is subtracted below: 15:45+02:00
            // gives 120 minutes and 13:45 UTC.
            offsetMinutes = (east ? 1 : -1) * (zoneHours * 60 + zoneMinutes);
        }
    }
    // Second 60 admits a leap second, which counts into the next minute.
    if (!c.done() || hour > 23 || minute > 59 || second > 60) return std::nullopt;

    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                              std::chrono::day(unsigned(day))};
    if (!date.ok()) return std::nullopt;
    const int64_t days = sys_days(date).time_since_epoch().count();
    const int64_t utcMs =
        ((days * 24 + hour) * 60 + minute - offsetMinutes) * 60'000LL + second * 1000LL + ms;
    if (utcMs <= 0) return std::nullopt;
    return utcMs;
}

}  // namespace ralvio::Import
