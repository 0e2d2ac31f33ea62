#pragma once
// The profiles' mapping between the stage and the window: record index and
// value to client pixel, and back from a click to a record. One pair of
// functions, so drawing and click-to-seek invert each other.
#include <QPoint>
#include <cstdint>
#include <string>

namespace ralvio {

struct MeasuredDataRecord;

enum class ProfileKind { Speed, Altitude };

// The value plotted: speed (m/s) or altitude (m).
double profileValue(ProfileKind kind, const MeasuredDataRecord& record);
// The pixel cached in the record for this profile (speedPlotX/Y or altPlotX/Y).
QPoint cachedProfilePoint(ProfileKind kind, const MeasuredDataRecord& record);
void storeProfilePoint(ProfileKind kind, MeasuredDataRecord& record, QPoint point);

// The vertical range over the stage: speed from a fixed 0 up to the largest
// value; altitude from the smallest to the largest.
struct ProfileRange {
    double lo;
    double hi;
    static ProfileRange empty(ProfileKind kind);
    void add(ProfileKind kind, double v);
};

// Horizontal: x = Round(W (i - S) / (E + S)). The denominator is the sum, so
// with S > 0 the profile ends short of the right edge; the inverse below
// undoes exactly this. W = 0 or E + S = 0 puts everything at x 0.
int32_t profileX(int32_t i, int32_t width, int32_t s, int32_t e);
// The record under client x: Round(X (E + S) / W + S), limited to 0..lastRecord
// (a click right of a profile that ends short would name records past the data).
int32_t profileRecordAt(int32_t x, int32_t width, int32_t s, int32_t e, int32_t lastRecord);

// One layout of a profile window (client W x H) over records S..E.
class ProfileScale {
public:
    ProfileScale(int32_t width, int32_t height, int32_t s, int32_t e, ProfileRange range);

    // A profile can be drawn: some distance (E > S) and some spread (hi > lo).
    static bool drawable(int32_t s, int32_t e, ProfileRange range);

    // C = (H - 5) / (hi - lo): lo lands about 2.5 pixels above the bottom edge,
    double pixelsPerUnit() const { return c_; }
    // D = (hi + lo) / 2 - H / C / 2: hi about 2.5 pixels below the top.
    double offset() const { return d_; }
    int32_t x(int32_t i) const { return profileX(i, width_, s_, e_); }
    // y = H - Round(C (v - D)).
    int32_t y(double v) const;
    QPoint point(int32_t i, double v) const { return {x(i), y(v)}; }

private:
    int32_t width_, height_, s_, e_;
    double c_, d_;
};

// "Speed interval: 0 to 99 km/h.", "... MPH."; "Altitude interval: 120 to 346 m.",
// in miles the bounds in feet: "... ft.". unitFactor exactly 1.0 is metric.
std::string profileCaption(ProfileKind kind, ProfileRange range, double unitFactor);

}  // namespace ralvio
