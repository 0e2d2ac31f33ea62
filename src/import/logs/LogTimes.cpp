/*
 * Reads dates and times by hand, moving one Cursor over the text from left to right. Each step
 * returns nothing as soon as the text does not fit, and the public functions also refuse text left
 * over at the end. Date, clock and zone are worked out separately in milliseconds and then summed.
 * DayCounter is apart from the parsing: it keeps the last time of day and has to be given the
 * times in the order of the log.
 */
#include "import/logs/LogTimes.h"

#include <chrono>

namespace ralvio::Import {

namespace {

class Cursor {
public:
    explicit Cursor(std::string_view t) : t_(t) {}
    bool atEnd() const { return i_ == t_.size(); }
    // The '\0' at the end matches no digit or separator, so the reading methods need no bounds
    // check of their own.
    char peek() const { return atEnd() ? '\0' : t_[i_]; }
    bool take(char c) {
        if (peek() != c) return false;
        ++i_;
        return true;
    }
    // Exactly n digits.
    std::optional<int> digits(int n) {
        int v = 0;
        for (int k = 0; k < n; ++k) {
            const char c = peek();
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
            ++i_;
        }
        return v;
    }
    // ".ddd…" or ",ddd…" as ms, rounded; 0 without a fraction; nothing for a point without digits.
    std::optional<int64_t> fractionMs() {
        if (peek() != '.' && peek() != ',') return 0;
        ++i_;
        int64_t scaled = 0;  // the first four digits, in 1/10000 s
        int count = 0;
        while (peek() >= '0' && peek() <= '9') {
            if (count < 4) scaled = scaled * 10 + (peek() - '0');
            ++count, ++i_;
        }
        if (count == 0) return std::nullopt;
        for (int k = count; k < 4; ++k) scaled *= 10;
        // The fourth digit does the rounding: ".1256" gives 1256, then 1261 / 10 = 126 ms, and
        // ".5" is first filled up to 5000 and gives 500. ".9996" gives 1000 ms, which carries into
        // the next second when it is added. Later digits are counted but not stored, so a long
        // fraction cannot overflow.
        return (scaled + 5) / 10;
    }

private:
    std::string_view t_;
    std::size_t i_ = 0;
};

// "hh:mm[:ss[.f]]" as ms since midnight; an hour of 24 only as 24:00:00.
std::optional<int64_t> clockMs(Cursor& c) {
    const auto hour = c.digits(2);
    if (!hour || !c.take(':')) return std::nullopt;
    const auto minute = c.digits(2);
    if (!minute) return std::nullopt;
    int second = 0;
    int64_t fraction = 0;
    if (c.take(':')) {
        const auto s = c.digits(2);
        const auto f = s ? c.fractionMs() : std::nullopt;
        if (!s || !f) return std::nullopt;
        second = *s, fraction = *f;
    }
    // A leap second (:60) counts on into the next minute.
    if (*hour > 24 || *minute > 59 || second > 60) return std::nullopt;
    // 24:00:00 gives 86,400,000 ms, a full day, which added to a date is midnight of the next one.
    if (*hour == 24 && (*minute != 0 || second != 0 || fraction != 0)) return std::nullopt;
    return ((*hour * 60LL + *minute) * 60 + second) * 1000 + fraction;
}

// "Z", "±hh:mm", "±hhmm", "±hh" as ms east of UTC; 0 when no zone is given.
std::optional<int64_t> zoneMs(Cursor& c) {
    if (c.take('Z') || c.take('z')) return 0;
    const char sign = c.peek();
    // Other text is not refused here but left unread, and the caller's atEnd() test then turns it
    // down.
    if (sign != '+' && sign != '-') return 0;
    c.take(sign);
    const auto hours = c.digits(2);
    if (!hours) return std::nullopt;
    int minutes = 0;
    if (!c.atEnd()) {
        // The colon is optional, so "+02:00" and "+0200" both give 7,200,000 ms; minutes must
        // follow if any text is left.
        c.take(':');
        const auto m = c.digits(2);
        if (!m) return std::nullopt;
        minutes = *m;
    }
    if (*hours > 23 || minutes > 59) return std::nullopt;
    const int64_t ms = (*hours * 60LL + minutes) * 60'000;
    return sign == '-' ? -ms : ms;
}

}  // namespace

std::optional<int64_t> midnightMs(int year, int month, int day) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // ok() refuses dates such as 30 February, which would otherwise be converted to some other
    // day.
    if (!date.ok()) return std::nullopt;
    return duration_cast<milliseconds>(sys_days{date}.time_since_epoch()).count();
}

std::optional<int64_t> parseIsoDateTimeMs(std::string_view text) {
    Cursor c(text);
    const auto year = c.digits(4);
    if (!year || !c.take('-')) return std::nullopt;
    const auto month = c.digits(2);
    if (!month || !c.take('-')) return std::nullopt;
    const auto day = c.digits(2);
    if (!day || !(c.take('T') || c.take('t') || c.take(' '))) return std::nullopt;
    const auto midnight = midnightMs(*year, *month, *day);
    // Each step runs only if the one before it gave a value, so testing zone alone below covers
    // all three.
    const auto clock = midnight ? clockMs(c) : std::nullopt;
    const auto zone = clock ? zoneMs(c) : std::nullopt;
    if (!zone || !c.atEnd()) return std::nullopt;
    // A zone east of UTC is ahead of it, so its offset is taken off: 14:53:58+02:00 becomes
    // 12:53:58 UTC.
    return *midnight + *clock - *zone;
}

std::optional<int64_t> parseTimeOfDayMs(std::string_view text) {
    Cursor c(text);
    const auto clock = clockMs(c);
    if (!clock) return std::nullopt;
    (void)(c.take('Z') || c.take('z'));
    if (!c.atEnd()) return std::nullopt;
    return *clock;
}

int64_t DayCounter::fromFirstMidnight(int64_t timeOfDayMs) {
    // After 23:59:50 (86,390,000) a time of 00:00:05 (5,000) is below 43,190,000, so the day goes
    // up and the result is 86,405,000. A small step back, from 10:00:05 to 10:00:03, stays on the
    // same day and gives a smaller result than before. A last_ of -1 means no time has been seen
    // yet.
    if (last_ >= 0 && timeOfDayMs < last_ - kDayMs / 2) ++day_;
    last_ = timeOfDayMs;
    return day_ * kDayMs + timeOfDayMs;
}

}  // namespace ralvio::Import
