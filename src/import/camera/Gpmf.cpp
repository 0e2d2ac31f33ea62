/*
 * Walks the nested KLVs of one payload and turns its GPS samples into track points. PayloadReader
 * recurses through the nests, carrying the properties that apply to the data after them, and
 * gathers streams, samples and clock stamps. When the whole walk succeeds, parseGpmf chooses GPS9
 * or GPS5 samples, leaves out those without a fix and spreads the rest over the payload's
 * duration. Damage stops the walk at once with an error, before points are made.
 */
#include "import/camera/Gpmf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "import/camera/GpmfValues.h"
#include "import/camera/Median.h"

namespace ralvio::Import {

namespace {

using namespace Gpmf;

// What the KLVs before a sample say about it, within one nest (and the nests inside it).
struct NestState {
    // Empty until a readable SCAL is met; readGps refuses samples in that state.
    std::vector<double> scale;
    std::string typeText;
    std::string name;
    int64_t fix = -1;  // GPSF; -1 when the stream does not say
    int64_t gpsuMs = kNoTime;
    double stampMs = kMissing;  // STMP
};

// One sample with its SCAL divisors already applied. Only GPS9 samples carry a time of their own;
// for GPS5 ones `utcMs` stays kNoTime.
struct GpsSample {
    double latitude, longitude, altitude, speed;
    int64_t fix;  // 0 none, 2 2D, 3 3D; -1 not given
    int64_t utcMs;
};

// Keys that describe the data after them rather than being data themselves.
bool isPropertyKey(std::string_view key) {
    // A key missing here counts as sample data, and inside a STRM it would then replace the
    // stream's real data key in noteData.
    static constexpr std::array<std::string_view, 23> kProperties = {
        "DVID", "DVNM", "STNM", "RMRK", "SCAL", "SIUN", "UNIT", "TYPE", "TSMP", "TIMO", "EMPT", "TICK",
        "TOCK", "STMP", "ORIN", "ORIO", "MTRX", "TMPC", "GPSF", "GPSU", "GPSP", "VPTS", "FWVS"};
    return std::find(kProperties.begin(), kProperties.end(), key) != kProperties.end();
}

// Cuts at the first NUL, so zero-filled text fields compare and print as their visible part.
std::string text(const uint8_t* p, std::size_t size) {
    std::string s(reinterpret_cast<const char*>(p), size);
    const std::size_t end = s.find('\0');
    if (end != std::string::npos) s.resize(end);
    return s;
}

// A fix state as a whole number; -1 for one that is none.
int64_t fixState(double v) {
    // The clamp comes first because rounding a value outside the range of int64_t has no defined
    // result.
    return std::isfinite(v) ? std::llround(std::clamp(v, -1.0, 1e6)) : -1;
}

std::string quotedKey(const KlvHeader& h) {
    return "'" + std::string(h.keyText()) + "'";
}

// Serves one payload and one call of run(), since its results add up in the public fields and in
// `out`. It keeps only a view of the bytes and a reference to `out`, so both must outlive it.
class PayloadReader {
public:
    PayloadReader(std::span<const uint8_t> bytes, GpmfPayload& out) : bytes_(bytes), out_(out) {}

    // The top level is not a stream: data KLVs lying there are not listed, though their GPS
    // samples are still read.
    bool run() { return walk(0, bytes_.size(), 0, NestState{}, false); }

    // The GPS samples of the payload, and the GPSU that goes with GPS5 ones.
    std::vector<GpsSample> gps5, gps9;
    int64_t gps5Utc = kNoTime;
    double gps5Stamp = kMissing, gps9Stamp = kMissing;

private:
    // Returns false so that callers can pass it straight up; each level of walk then stops, and
    // the first error is the one kept.
    bool fail(std::size_t at, const std::string& what) {
        out_.error = what + " (byte " + std::to_string(at) + ")";
        return false;
    }

    bool zeroFrom(std::size_t at, std::size_t end) const {
        return std::all_of(bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                           bytes_.begin() + static_cast<std::ptrdiff_t>(end),
                           [](uint8_t b) { return b == 0; });
    }

    // Handles the KLVs in [begin, end). `state` is passed by value, so a nest inherits what was
    // said before it, while its own SCAL or GPSF does not leak out to the streams after it.
    bool walk(std::size_t begin, std::size_t end, int depth, NestState state, bool isStream) {
        std::optional<GpmfStream> data;
        std::size_t at = begin;
        while (at < end) {
            // Writers may pad a payload with zeros after its last KLV.
            if (end - at < kHeaderSize) {
                if (zeroFrom(at, end)) break;
                return fail(at, "the data ends inside a KLV header");
            }
            const KlvHeader h = readHeader(bytes_.data() + at);
            if (!isPrintableKey(h)) {
                if (zeroFrom(at, end)) break;
                return fail(at, "no GPMF key where one should start");
            }
            const std::size_t dataAt = at + kHeaderSize;
            const std::size_t left = end - dataAt;
            // The header check above guarantees that `left` did not wrap around. From here on,
            // every read of this KLV's data lies inside its container.
            if (h.dataSize() > left)
                return fail(at, quotedKey(h) + " needs " + std::to_string(h.dataSize()) +
                                    " bytes, its container has " + std::to_string(left) + " left");
            // The last KLV may come without its padding: 6 data bytes want 8, but with only 6 left
            // the step is 6, which ends the loop exactly at `end`.
            const std::size_t next = dataAt + std::min(h.paddedSize(), left);
            if (h.type == 0) {
                // Bounds the recursion, so that deeply nested bytes cannot exhaust the stack.
                if (depth + 1 > kMaxGpmfDepth)
                    return fail(at, "nested deeper than " + std::to_string(kMaxGpmfDepth) + " levels");
                if (!walk(dataAt, dataAt + h.dataSize(), depth + 1, state, h.isKey("STRM"))) return false;
            } else if (!readProperty(h, dataAt, state)) {
                if ((h.isKey("GPS5") || h.isKey("GPS9")) && !readGps(h, at, dataAt, state)) return false;
                if (isStream) noteData(h, state, data);
            }
            at = next;
        }
        // Reached only when the nest was read to its end, so a stream broken in the middle is not
        // listed.
        if (data) out_.streams.push_back(std::move(*data));
        return true;
    }

    // Keeps one entry a stream. Two KLVs of the same key with 100 samples each give 200; a
    // different key replaces the entry, so the last kind of data describes the stream.
    static void noteData(const KlvHeader& h, const NestState& state, std::optional<GpmfStream>& data) {
        if (data && data->key == h.keyText()) {
            data->samples += h.repeat;
            return;
        }
        data = GpmfStream{std::string(h.keyText()), state.name, h.type, h.sampleSize, h.repeat, state.scale};
    }

    // Takes in what a property says; false for a data KLV.
    bool readProperty(const KlvHeader& h, std::size_t dataAt, NestState& state) {
        if (!isPropertyKey(h.keyText())) return false;
        const uint8_t* p = bytes_.data() + dataAt;
        const int size = valueSize(h.type);
        // Requires one whole value before readNumber may run. A numeric type also has a size above
        // 0, which keeps the SCAL loop moving.
        const bool number = isNumeric(h.type) && h.dataSize() >= std::size_t(size);
        if (h.isKey("SCAL")) {
            // Cleared even when the new SCAL is unreadable, so old divisors are not applied to
            // data they do not belong to.
            state.scale.clear();
            if (number)
                for (std::size_t k = 0; k + size <= h.dataSize(); k += size)
                    state.scale.push_back(readNumber(h.type, p + k));
        } else if (h.isKey("TYPE")) {
            state.typeText = h.type == 'c' ? text(p, h.dataSize()) : std::string();
        } else if (h.isKey("STNM")) {
            if (h.type == 'c') state.name = text(p, h.dataSize());
        } else if (h.isKey("DVNM")) {
            if (h.type == 'c' && out_.device.empty()) out_.device = text(p, h.dataSize());
        } else if (h.isKey("GPSF")) {
            state.fix = number ? fixState(readNumber(h.type, p)) : -1;
        } else if (h.isKey("STMP")) {
            // STMP counts microseconds; the stamp is kept in ms.
            state.stampMs = number ? readNumber(h.type, p) / 1000.0 : kMissing;
        } else if (h.isKey("GPSU")) {
            const auto utc = h.dataSize() >= 16
                                 ? parseGpsUtc(std::string_view(reinterpret_cast<const char*>(p), 16))
                                 : std::nullopt;
            state.gpsuMs = utc.value_or(kNoTime);
        }
        // Properties without a branch above, such as UNIT, are consumed as well, so they are not
        // noted as data.
        return true;
    }

    // Checks the field layout and all divisors before the first sample is stored, so a refused KLV
    // adds none. Relies on walk having checked that the data lies within the payload.
    bool readGps(const KlvHeader& h, std::size_t at, std::size_t dataAt, const NestState& state) {
        const bool nine = h.isKey("GPS9");
        const std::size_t used = nine ? 9 : 5;  // lat, lon, alt, 2D, 3D speed (+ days, seconds, DOP, fix)
        const std::string fields = sampleFields(h.type, h.sampleSize, state.typeText);
        if (fields.size() < used || !std::all_of(fields.begin(), fields.begin() + used, isNumeric))
            return fail(at, quotedKey(h) + " samples of " + std::to_string(h.sampleSize) +
                                (h.sampleSize == 1 ? " byte" : " bytes") + " (type '" +
                                std::string(1, h.type) + "') do not hold its fields");
        if (state.scale.empty()) return fail(at, quotedKey(h) + " comes without its SCAL");
        // A single divisor serves all fields; otherwise each field used needs its own.
        if (state.scale.size() != 1 && state.scale.size() < used)
            return fail(at, "SCAL gives " + std::to_string(state.scale.size()) + " divisors for " +
                                std::to_string(used) + " fields of " + quotedKey(h));
        std::array<double, 9> divisor{};
        std::array<std::size_t, 9> offset{};
        for (std::size_t k = 0, bytes = 0; k < used; ++k) {
            divisor[k] = state.scale.size() == 1 ? state.scale[0] : state.scale[k];
            if (!std::isfinite(divisor[k]) || divisor[k] == 0)
                return fail(at, "SCAL of " + quotedKey(h) + " divides by 0");
            // Fields may differ in width, so offsets are summed: for the types "lllllllSS" the
            // eighth field starts at byte 28 and the ninth at 30.
            offset[k] = bytes;
            bytes += std::size_t(valueSize(fields[k]));
        }
        // The first GPSU not marked as lacking a fix is kept. A stream that does not give its fix
        // state (-1) is accepted too.
        if (!nine && gps5Utc == kNoTime && state.fix != 0) gps5Utc = state.gpsuMs;
        double& stamp = nine ? gps9Stamp : gps5Stamp;
        // NaN means not set yet, so the stamp of the first GPS KLV stays when more follow.
        if (std::isnan(stamp)) stamp = state.stampMs;
        for (std::size_t r = 0; r < h.repeat; ++r) {
            const uint8_t* sample = bytes_.data() + dataAt + r * h.sampleSize;
            std::array<double, 9> v{};
            for (std::size_t k = 0; k < used; ++k)
                v[k] = readNumber(fields[k], sample + offset[k]) / divisor[k];
            if (nine) {
                // The 3D speed (v[4]) and the DOP (v[7]) are not carried over.
                gps9.push_back({v[0], v[1], v[2], v[3], fixState(v[8]),
                                utcFromDaysAndSeconds(v[5], v[6]).value_or(kNoTime)});
            } else {
                gps5.push_back({v[0], v[1], v[2], v[3], state.fix, kNoTime});
            }
        }
        return true;
    }

    std::span<const uint8_t> bytes_;
    GpmfPayload& out_;
};

}  // namespace

// Four samples from 2000 ms over 1000 ms are placed at 2000, 2250, 2500 and 2750 ms; with
// `firstSample` 19 their origins are 19 to 22.
GpmfPayload parseGpmf(std::span<const uint8_t> bytes, double startMs, double durationMs,
                      int64_t firstSample) {
    GpmfPayload out;
    // Times beyond a few thousand years are no video's; they would overflow the rounding.
    constexpr double kLongest = 1e14;
    if (!std::isfinite(startMs) || std::fabs(startMs) > kLongest) {
        out.error = "the payload has no time";
        return out;
    }
    // Without a usable duration all samples fall on the payload's start time.
    if (!std::isfinite(durationMs) || durationMs < 0) durationMs = 0;
    durationMs = std::min(durationMs, kLongest);

    PayloadReader reader(bytes, out);
    // The device name, the finished streams and the error are already in `out`; the points stay
    // empty.
    if (!reader.run()) return out;

    // A payload with GPS9 may repeat its fixes as GPS5 for older readers.
    const bool nine = !reader.gps9.empty();
    const std::vector<GpsSample>& samples = nine ? reader.gps9 : reader.gps5;
    out.gpsSamples = static_cast<int>(samples.size());
    out.firstSampleStampMs = nine ? reader.gps9Stamp : reader.gps5Stamp;
    const double step = samples.empty() ? 0.0 : durationMs / double(samples.size());
    std::vector<int64_t> utcAtStart;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const GpsSample& s = samples[i];
        if (s.fix == 0) {
            ++out.droppedWithoutFix;
            // A dropped sample still uses up its index, so the times and origins of those after it
            // do not shift.
            continue;
        }
        const double offset = double(i) * step;
        TrackPoint point;
        point.latitude = s.latitude;
        point.longitude = s.longitude;
        // A 2D fix holds the height at a guess; only a 3D fix measures it. The
        // height is the camera's: above the WGS 84 ellipsoid, not the sea.
        point.altitude = s.fix == 2 ? kMissing : s.altitude;
        point.speed = s.speed;
        point.timeMs = std::llround(startMs + offset);
        point.origin = firstSample + static_cast<int64_t>(i);
        out.points.push_back(point);
        // Each fix gives its own estimate of the start: a sample 500 ms into the payload has 500
        // ms taken off its UTC. The median of them keeps a few odd clock values from moving the
        // result.
        if (s.utcMs != kNoTime) utcAtStart.push_back(s.utcMs - std::llround(offset));
    }
    if (nine) {
        if (!utcAtStart.empty()) out.utcAtStartMs = median(std::move(utcAtStart));
    } else if (!out.points.empty()) {
        out.utcAtStartMs = reader.gps5Utc;
    }
    return out;
}

}  // namespace ralvio::Import
