#pragma once
// GPMF telemetry payloads written the way action cameras write them: KLVs of a
// four-character key, a type, a sample size and a repeat count, big-endian
// values padded to 32 bits, DEVC > STRM nests. Tests and fuzz seeds build
// whole and damaged payloads from these.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ralvio::test::gpmf {

inline std::string bigEndian(uint64_t v, int bytes) {
    std::string out(std::size_t(bytes), '\0');
    for (int i = bytes - 1; i >= 0; --i, v >>= 8) out[std::size_t(i)] = static_cast<char>(v & 0xFF);
    return out;
}

// One KLV with its data padded to 32 bits.
inline std::string klv(std::string_view key, char type, uint8_t sampleSize, uint16_t repeat,
                       std::string data) {
    std::string out(key.substr(0, 4));
    out += type;
    out += static_cast<char>(sampleSize);
    out += bigEndian(repeat, 2);
    data.resize((data.size() + 3) & ~std::size_t(3), '\0');
    return out + data;
}

// A nest (DEVC, STRM) holding the KLVs in `children`, sized as cameras size it.
inline std::string nest(std::string_view key, const std::string& children) {
    std::string out(key.substr(0, 4));
    out += '\0';
    out += '\1';
    out += bigEndian(children.size(), 2);
    return out + children;
}

inline std::string text(std::string_view key, std::string_view value) {
    return klv(key, 'c', 1, static_cast<uint16_t>(value.size()), std::string(value));
}

inline std::string u32(std::string_view key, uint32_t value) {
    return klv(key, 'L', 4, 1, bigEndian(value, 4));
}

// SCAL as signed 32-bit divisors, one a field (or one for all).
inline std::string scal(const std::vector<int32_t>& divisors) {
    std::string data;
    for (int32_t d : divisors) data += bigEndian(static_cast<uint32_t>(d), 4);
    return klv("SCAL", 'l', 4, static_cast<uint16_t>(divisors.size()), data);
}

inline std::string gpsu(std::string_view utc) {
    return klv("GPSU", 'U', 16, 1, std::string(utc));
}

struct Fix {
    double latitude = 0, longitude = 0, altitude = 0, speed2d = 0, speed3d = 0;
    // GPS9 only: its own time and fix.
    int32_t daysSince2000 = 0;
    double secondsOfDay = 0;
    uint16_t fix = 3;
};

inline int32_t scaled(double v, double divisor) {
    return static_cast<int32_t>(std::llround(v * divisor));
}

inline const std::vector<int32_t>& gps5Scale() {
    static const std::vector<int32_t> kScale = {10000000, 10000000, 1000, 1000, 100};
    return kScale;
}

// GPS5 samples of 20 bytes, scaled by gps5Scale().
inline std::string gps5(const std::vector<Fix>& fixes) {
    std::string data;
    const auto& s = gps5Scale();
    for (const Fix& f : fixes)
        for (double v :
             {f.latitude * s[0], f.longitude * s[1], f.altitude * s[2], f.speed2d * s[3], f.speed3d * s[4]})
            data += bigEndian(static_cast<uint32_t>(static_cast<int32_t>(std::llround(v))), 4);
    return klv("GPS5", 'l', 20, static_cast<uint16_t>(fixes.size()), data);
}

// A camera's GPS stream with GPS5 samples: fix, UTC, precision, scale, samples.
inline std::string gps5Stream(const std::vector<Fix>& fixes, uint32_t fix = 3,
                              std::string_view utc = "191118234514.000") {
    return nest("STRM", u32("TSMP", uint32_t(fixes.size())) +
                            text("STNM", "GPS (Lat., Long., Alt., 2D speed, 3D speed)") + u32("GPSF", fix) +
                            gpsu(utc) + klv("GPSP", 'S', 2, 1, bigEndian(154, 2)) + scal(gps5Scale()) +
                            gps5(fixes));
}

// A GPS9 stream: complex samples "lllllllSS" of 32 bytes with their own time and fix.
inline std::string gps9Stream(const std::vector<Fix>& fixes) {
    const std::vector<int32_t> scale = {10000000, 10000000, 1000, 1000, 100, 1, 1000, 100, 1};
    std::string data;
    for (const Fix& f : fixes) {
        for (double v :
             {f.latitude * 1e7, f.longitude * 1e7, f.altitude * 1e3, f.speed2d * 1e3, f.speed3d * 1e2})
            data += bigEndian(static_cast<uint32_t>(static_cast<int32_t>(std::llround(v))), 4);
        data += bigEndian(static_cast<uint32_t>(f.daysSince2000), 4);
        data += bigEndian(static_cast<uint32_t>(std::llround(f.secondsOfDay * 1000)), 4);
        data += bigEndian(150, 2);
        data += bigEndian(f.fix, 2);
    }
    return nest("STRM", text("STNM", "GPS (Lat., Long., Alt., 2D, 3D, days, secs, DOP, fix)") +
                            text("TYPE", "lllllllSS") + scal(scale) +
                            klv("GPS9", '?', 32, static_cast<uint16_t>(fixes.size()), data));
}

// An accelerometer stream, for payloads with more than GPS in them.
inline std::string accelerometerStream(int samples) {
    std::string data;
    for (int i = 0; i < samples; ++i)
        for (int axis = 0; axis < 3; ++axis) data += bigEndian(static_cast<uint16_t>(4000 + i + axis), 2);
    return nest("STRM", text("STNM", "Accelerometer") + klv("SCAL", 's', 2, 1, bigEndian(418, 2)) +
                            klv("ACCL", 's', 6, static_cast<uint16_t>(samples), data));
}

// A whole payload: one camera device with the given streams.
inline std::string payload(const std::string& streams, std::string_view device = "Test Camera") {
    return nest("DEVC", u32("DVID", 1) + text("DVNM", device) + streams);
}

// `count` fixes of a walk north-east from a point, one a tenth of a metre on.
inline std::vector<Fix> walk(int count, double latitude = 45.0, double longitude = 7.0,
                             double altitude = 300) {
    std::vector<Fix> fixes;
    for (int i = 0; i < count; ++i) {
        Fix f;
        f.latitude = latitude + i * 1e-6;
        f.longitude = longitude + i * 1e-6;
        f.altitude = altitude + i * 0.01;
        f.speed2d = 1.4;
        f.speed3d = 1.4;
        fixes.push_back(f);
    }
    return fixes;
}

}  // namespace ralvio::test::gpmf
