#pragma once
// What the tests of the log readers share: a reader run on bytes in memory,
// NMEA sentences with their checksums, and the check every track must pass.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <cmath>
#include <cstdio>
#include <string>

#include "import/TrackPoint.h"
#include "platform/IoResult.h"

namespace ralvio::test {

// Runs reader(device, settings, track) on `bytes`, the track named `file`.
template <class Reader, class Settings>
IoResult readBytes(Reader reader, const Settings& settings, const std::string& bytes, Import::Track& track,
                   const std::string& file = "log") {
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    track = Import::Track{};
    track.file = file;
    return reader(buffer, settings, track);
}

// "$<body>*<checksum>".
inline std::string nmea(const std::string& body) {
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "$" + body + tail;
}

// Every value either NaN or finite, origins in order.
inline void expectSoundPoints(const Import::Track& track) {
    int64_t origin = 0;
    for (const Import::TrackPoint& p : track.points) {
        for (double v : {p.latitude, p.longitude, p.altitude, p.speed, p.distance, p.throttle, p.brake})
            EXPECT_TRUE(std::isnan(v) || std::isfinite(v));
        EXPECT_GE(p.origin, origin);
        origin = p.origin;
    }
}

}  // namespace ralvio::test
