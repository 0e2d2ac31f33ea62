#pragma once
// What the fuzz targets of the log readers share: a device that hands out its
// bytes a few at a time (as a pipe or a slow disk may), and the properties
// every track must have.
#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "FuzzCheck.h"
#include "import/TrackPoint.h"
#include "platform/IoResult.h"

namespace ralvio::fuzz {

class TricklingDevice : public QIODevice {
public:
    TricklingDevice(QByteArray bytes, qint64 step)
        : bytes_(std::move(bytes)), step_(std::max<qint64>(1, step)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return bytes_.size() - at_ + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 max) override {
        const qint64 n = std::min({max, step_, bytes_.size() - at_});
        std::memcpy(data, bytes_.constData() + at_, static_cast<std::size_t>(n));
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 step_;
    qint64 at_ = 0;
};

inline bool sameValue(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

inline bool samePoints(const Import::Track& a, const Import::Track& b) {
    if (a.points.size() != b.points.size() || a.notes != b.notes || a.timesAbsolute != b.timesAbsolute ||
        a.timesOfDay != b.timesOfDay)
        return false;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        const Import::TrackPoint &p = a.points[i], &q = b.points[i];
        if (!sameValue(p.latitude, q.latitude) || !sameValue(p.longitude, q.longitude) ||
            !sameValue(p.altitude, q.altitude) || !sameValue(p.speed, q.speed) ||
            !sameValue(p.distance, q.distance) || !sameValue(p.throttle, q.throttle) ||
            !sameValue(p.brake, q.brake) || p.timeMs != q.timeMs || p.origin != q.origin)
            return false;
    }
    return true;
}

// A failure says what and where, naming the file; every value is NaN or
// finite; origins go forward (strictly, unless several points may share a line).
inline void checkTrack(const IoResult& result, const Import::Track& track, bool strictOrigins,
                       std::size_t maxPoints) {
    if (!result.ok) {
        FUZZ_CHECK(!result.message.empty());
        FUZZ_CHECK(result.message.find("\"" + track.file + "\"") != std::string::npos);
    }
    FUZZ_CHECK(track.points.size() <= maxPoints);
    int64_t last = 0;
    for (const Import::TrackPoint& p : track.points) {
        for (double v : {p.latitude, p.longitude, p.altitude, p.speed, p.distance, p.throttle, p.brake})
            FUZZ_CHECK(std::isnan(v) || std::isfinite(v));
        FUZZ_CHECK(strictOrigins ? p.origin > last : p.origin >= last);
        FUZZ_CHECK(p.origin >= 1);
        last = p.origin;
    }
    FUZZ_CHECK(!(track.timesOfDay && track.timesAbsolute));
}

}  // namespace ralvio::fuzz
