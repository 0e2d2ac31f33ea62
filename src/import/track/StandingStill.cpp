#include "import/track/StandingStill.h"

#include <GeographicLib/Math.hpp>
#include <cmath>

namespace ralvio::Import {

namespace {

// Metres between two fixes in the plane tangent at the first: plenty for
// distances of tens of metres, and cheap enough for every fix of a long log.
double metresBetween(const TrackPoint& a, const TrackPoint& b) {
    constexpr double kMetresPerDegree = 111'195.0;  // on the mean earth radius
    const double north = (b.latitude - a.latitude) * kMetresPerDegree;
    const double east = GeographicLib::Math::AngDiff(a.longitude, b.longitude) * kMetresPerDegree *
                        std::cos(a.latitude * M_PI / 180.0);
    return std::hypot(north, east);
}

class Fixes {
public:
    Fixes(const Track& track, const std::vector<std::size_t>& fixes) : track_(track), fixes_(fixes) {}
    std::size_t size() const { return fixes_.size(); }
    const TrackPoint& operator[](std::size_t i) const { return track_.points[fixes_[i]]; }
    double ms(std::size_t i) const { return static_cast<double>((*this)[i].timeMs); }
    // Whether the logger got away from fix `from` slower than `speed` by fix `to`.
    bool slow(std::size_t from, std::size_t to, double speed) const {
        const double seconds = std::fabs(ms(to) - ms(from)) / 1000.0;
        return metresBetween((*this)[from], (*this)[to]) < speed * seconds;
    }

private:
    const Track& track_;
    const std::vector<std::size_t>& fixes_;
};

std::vector<char> standingFixes(const Fixes& fix, bool timed) {
    const std::size_t n = fix.size();
    std::vector<char> stands(n, 0);
    const auto window = static_cast<double>(kStandingWindowMs);
    std::size_t back = 0, ahead = 0;  // the earliest fix within the window before, the latest after
    for (std::size_t i = 0; i < n; ++i) {
        bool judgedBefore = false, judgedAfter = false;
        if (timed) {
            while (fix.ms(back) < fix.ms(i) - window) ++back;
            if (ahead < i) ahead = i;
            while (ahead + 1 < n && fix.ms(ahead + 1) <= fix.ms(i) + window) ++ahead;
            judgedBefore = fix.ms(i) - fix.ms(back) >= window / 2.0;
            judgedAfter = fix.ms(ahead) - fix.ms(i) >= window / 2.0;
        }
        const auto slowerThan = [&](double speed) {
            return (judgedBefore && fix.slow(back, i, speed)) || (judgedAfter && fix.slow(i, ahead, speed));
        };
        const double logged = fix[i].speed;
        bool still = false;
        if (!std::isfinite(logged))
            still = slowerThan(kStandingSpeed);
        else if (logged < kStandingSpeed)
            still = !timed || slowerThan(kWanderSpeed);
        stands[i] = still ? 1 : 0;
    }
    // A logger that pauses while the rider does: a long step that got nowhere.
    for (std::size_t i = 0; timed && i + 1 < n; ++i)
        if (fix.ms(i + 1) - fix.ms(i) >= window / 2.0 && fix.slow(i, i + 1, kStandingSpeed))
            stands[i] = stands[i + 1] = 1;
    return stands;
}

// Positions in metres north and east of one origin fix, in its tangent plane.
struct Offset {
    double north = 0.0, east = 0.0;
};

Offset offsetOf(const TrackPoint& origin, const TrackPoint& p) {
    constexpr double kMetresPerDegree = 111'195.0;
    return {(p.latitude - origin.latitude) * kMetresPerDegree,
            GeographicLib::Math::AngDiff(origin.longitude, p.longitude) * kMetresPerDegree *
                std::cos(origin.latitude * M_PI / 180.0)};
}

// The mean position of the fixes of `run`, from `origin`.
Offset spotOf(const Fixes& fix, const StandingRun& run, const TrackPoint& origin) {
    Offset sum;
    for (std::size_t i = run.first; i <= run.last; ++i) {
        const Offset o = offsetOf(origin, fix[i]);
        sum.north += o.north;
        sum.east += o.east;
    }
    const auto count = static_cast<double>(run.last - run.first + 1);
    return {sum.north / count, sum.east / count};
}

}  // namespace

std::vector<StandingRun> standingRuns(const Track& track, const std::vector<std::size_t>& fixes, bool timed) {
    const Fixes fix(track, fixes);
    const std::size_t n = fix.size();
    const std::vector<char> stands = standingFixes(fix, timed);

    std::vector<StandingRun> runs;
    for (std::size_t i = 0; i < n;) {
        if (!stands[i]) {
            ++i;
            continue;
        }
        // The run grows while each fix lies within the radius of the mean of those before.
        std::size_t j = i;
        Offset sum;
        while (j + 1 < n && stands[j + 1]) {
            const Offset next = offsetOf(fix[i], fix[j + 1]);
            const auto count = static_cast<double>(j - i + 1);
            if (std::hypot(next.north - sum.north / count, next.east - sum.east / count) > kStandingRadius)
                break;
            sum.north += next.north;
            sum.east += next.east;
            ++j;
        }
        if (j > i) runs.push_back({i, j});
        i = j + 1;
    }
    if (!timed) return runs;

    // A short excursion of the fixes between two stands at one spot is wander
    // too; a stand shorter than half the window has no wander to speak of.
    std::vector<StandingRun> merged;
    for (const StandingRun& run : runs) {
        if (!merged.empty()) {
            StandingRun& last = merged.back();
            const bool soon = fix.ms(run.first) - fix.ms(last.last) <= static_cast<double>(kStandingWindowMs);
            if (soon) {
                const Offset a = spotOf(fix, last, fix[last.first]);
                const Offset b = spotOf(fix, run, fix[last.first]);
                if (std::hypot(a.north - b.north, a.east - b.east) <= kStandingRadius) {
                    last.last = run.last;
                    continue;
                }
            }
        }
        merged.push_back(run);
    }
    std::erase_if(merged, [&](const StandingRun& run) {
        return fix.ms(run.last) - fix.ms(run.first) < static_cast<double>(kStandingWindowMs) / 2.0;
    });
    return merged;
}

}  // namespace ralvio::Import
