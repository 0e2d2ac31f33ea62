// The recording program's files as the import reads them: the last source
// file and the setup file through their text readers (TabField and
// LastSourceText), and the raw data records through their conversion.
// Input: the last source file, "\n--setup--\n", the setup file, "\n--raw--\n",
// then 20 bytes of times (camera delay D as int32, recorded length R and video
// length V as int64) and the raw records' bytes (192 a record; a partial one
// at the end is left out).
// Properties: nothing crashes or loops (a file without its marker lines gives
// the fallbacks); a field holds no TAB and the fields joined are the line; the
// readers' results are finite, and their fallbacks where a marker is missing;
// the conversion gives a record for every raw one, its data time the raw time
// less D saturated to 32 bits, its video time the data time stretched by V / R
// (or the data time), the recorder's bytes copied, the unread bytes 0, and
// every position a raw one or the last one accepted (a finite one stays finite).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "common/TextLines.h"
#include "data/MeasuredDataRecord.h"
#include "data/SourceDataRecord.h"
#include "import/recorder/LastSourceFile.h"
#include "import/recorder/SourceDataConversion.h"

using namespace ralvio;
using namespace ralvio::Import;

namespace {

void checkFields(std::string_view line) {
    const auto tabs = static_cast<int>(std::count(line.begin(), line.end(), '\t'));
    std::string joined;
    for (int n = -1; n <= tabs + 2; ++n) {
        const std::string field = TabField(line, n);
        FUZZ_CHECK(field.find('\t') == std::string::npos);
        if (n <= 1) FUZZ_CHECK(field == TabField(line, 1));
        if (n > tabs + 1) FUZZ_CHECK(field.empty());
        if (n >= 1 && n <= tabs + 1) joined += (n > 1 ? "\t" : "") + field;
    }
    FUZZ_CHECK(joined == line);
}

bool hasLine(const LastSourceText::Lines& lines, bool (*marker)(const std::string&)) {
    return std::any_of(lines.begin(), lines.end(), marker);
}

void checkTextReaders(const LastSourceText::Lines& lines, const LastSourceText::Lines& setup) {
    for (std::size_t i = 0; i < lines.size() && i < 64; ++i) checkFields(lines[i]);
    FUZZ_CHECK(LastSourceText::defaultVideoName(lines) == (lines.empty() ? "" : TabField(lines[0], 7)));
    for (const char* name : {"tripAtFF", "tripAtStop", "tripAtSOM", "tripAtStartOfStage", "tripAtEOM"})
        if (lines.size() < 3) FUZZ_CHECK(LastSourceText::projectTrip(lines, name) == 0);
    FUZZ_CHECK(LastSourceText::projectTrip(lines, "tripAtNowhere") == 0);
    if (lines.size() < 2) FUZZ_CHECK(LastSourceText::recordedLengthMs(lines) == 0);

    const std::optional<double> dx = LastSourceText::calibratedDx(lines);
    FUZZ_CHECK(!dx || std::isfinite(*dx));
    if (!hasLine(lines, [](const std::string& l) { return l.rfind("dx:", 0) == 0; })) FUZZ_CHECK(dx == 1.0);
    // Only a calibration constant of 0 refuses the scale.
    if (!dx) FUZZ_CHECK(hasLine(lines, [](const std::string& l) { return l == "Calconstant:"; }));

    const double unit = LastSourceText::unitFactor(setup);
    FUZZ_CHECK(std::isfinite(unit) && unit != 0.0);
    if (!hasLine(setup, [](const std::string& l) { return l == "unitTrip"; })) FUZZ_CHECK(unit == 1.0);
}

template <typename T>
T take(std::string_view& bytes) {
    T value{};
    const std::size_t n = std::min(sizeof value, bytes.size());
    if (n > 0) std::memcpy(&value, bytes.data(), n);
    bytes.remove_prefix(n);
    return value;
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool allZero(const unsigned char* bytes, std::size_t n) {
    return std::all_of(bytes, bytes + n, [](unsigned char b) { return b == 0; });
}

void checkConversion(std::string_view bytes) {
    ConversionTimes times;
    times.cameraDelayMs = take<int32_t>(bytes);
    times.recordedLengthMs = take<int64_t>(bytes);
    times.videoLengthMs = take<int64_t>(bytes);
    std::vector<SourceDataRecord> raw;
    while (raw.size() < 1000) {
        const std::optional<SourceDataRecord> r = SourceDataRecord::decode(bytes);
        if (!r) {
            FUZZ_CHECK(bytes.size() < SourceDataRecord::kSize);
            break;
        }
        FUZZ_CHECK(r->encode() == bytes.substr(0, SourceDataRecord::kSize));
        raw.push_back(*r);
        bytes.remove_prefix(SourceDataRecord::kSize);
    }

    const std::vector<MeasuredDataRecord> out = ConvertSourceRecords(raw, times);
    FUZZ_CHECK(out.size() == raw.size());
    const bool stretched = times.recordedLengthMs != 0 && times.videoLengthMs > 0;
    for (std::size_t k = 0; k < out.size(); ++k) {
        const SourceDataRecord& in = raw[k];
        const MeasuredDataRecord& m = out[k];
        const int64_t data = static_cast<int64_t>(in.sourceTimeMs) - times.cameraDelayMs;
        FUZZ_CHECK(m.dataTimeMs == std::clamp<int64_t>(data, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
        if (!stretched) {
            FUZZ_CHECK(m.videoTimeMs == m.dataTimeMs);
        } else {
            const double exact = static_cast<double>(m.dataTimeMs) *
                                 static_cast<double>(times.videoLengthMs) /
                                 static_cast<double>(times.recordedLengthMs);
            const double limit = std::numeric_limits<int32_t>::max();
            if (std::isfinite(exact) && std::fabs(exact) < limit - 1.0)
                FUZZ_CHECK(std::fabs(m.videoTimeMs - exact) <= 0.5 + 1e-9 * std::fabs(exact));
            else if (std::isfinite(exact))
                FUZZ_CHECK(std::fabs(static_cast<double>(m.videoTimeMs)) >= limit - 1.0);
        }

        const auto* from = reinterpret_cast<const unsigned char*>(&in);
        const auto* to = reinterpret_cast<const unsigned char*>(&m);
        FUZZ_CHECK(std::memcmp(to, from, 44) == 0 && std::memcmp(to + 48, from + 48, 32) == 0 &&
                   std::memcmp(to + 88, from + 88, 28) == 0);
        FUZZ_CHECK(allZero(to + 44, 4) && allZero(to + 80, 8) && allZero(to + 157, 3) &&
                   allZero(to + 192, 24));
        FUZZ_CHECK(m.gpsText() == in.gpsText());
        FUZZ_CHECK(sameBits(m.altitude, in.altitude));

        const bool own = sameBits(m.longitude, in.longitude) && sameBits(m.latitude, in.latitude);
        const bool held =
            k > 0 && sameBits(m.longitude, out[k - 1].longitude) && sameBits(m.latitude, out[k - 1].latitude);
        FUZZ_CHECK(own || held);
        if (k == 0) FUZZ_CHECK(own);
        if (std::isfinite(in.longitude) && std::isfinite(in.latitude))
            FUZZ_CHECK(std::isfinite(m.longitude) && std::isfinite(m.latitude));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view rest, raw;
    const std::string_view lastSource = fuzz::before(input, "\n--setup--\n", &rest);
    const std::string_view setup = fuzz::before(rest, "\n--raw--\n", &raw);
    checkTextReaders(TextLines::split(lastSource), TextLines::split(setup));
    checkConversion(raw);
    return 0;
}
