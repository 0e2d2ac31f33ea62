// Stages.def: the readers, the start-up conversion and the save, on any file.
// Input: the file's bytes, then "\n--record--\n" and the stage to save (its 14
// fields one a line; numbers as strtod reads them, so NaN and infinities too),
// then "\n--index--\n" and the index to save at.
// Properties: nothing crashes; a conversion that succeeds is not repeated by a
// second one; a failed conversion or save leaves the file byte for byte and no
// Stages.bak; a save that succeeds reads back as written and leaves every other
// stage line as it was.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "FuzzCheck.h"
#include "catalogue/StageFile.h"
#include "common/TextLines.h"

using namespace ralvio;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeAll(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int32_t integer(const std::string& line) {
    const long long v = std::strtoll(line.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, v)));
}

StageRecord recordFrom(std::string_view text) {
    std::vector<std::string> f = TextLines::split(text);
    f.resize(14);
    StageRecord s;
    s.videoFile = f[0];
    s.stageName = f[1];
    s.tripAtFF = integer(f[2]);
    s.unitFactor = std::strtod(f[3].c_str(), nullptr);
    s.dx = std::strtod(f[4].c_str(), nullptr);
    s.tripAtSOM = integer(f[5]);
    s.tripAtStartOfStage = integer(f[6]);
    s.mapOffsetX = std::strtod(f[7].c_str(), nullptr);
    s.mapOffsetY = std::strtod(f[8].c_str(), nullptr);
    s.mapScaleX = std::strtod(f[9].c_str(), nullptr);
    s.mapScaleY = std::strtod(f[10].c_str(), nullptr);
    s.mapRotation = std::strtod(f[11].c_str(), nullptr);
    s.stageFlags = f[12];
    s.hideLowerPercent = integer(f[13]);
    return s;
}

// What a save writes, as a read gives it back: strings on one line, cut to 100.
std::vector<std::string> asReadBack(const StageRecord& s) {
    std::vector<std::string> lines = StageFile::stageLines(s);
    for (int i : {0, 1})
        if (lines[i].size() > StageRecord::kMaxStringLength) lines[i].resize(StageRecord::kMaxStringLength);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view afterFile, afterRecord;
    const std::string_view file = fuzz::before(input, "\n--record--\n", &afterFile);
    const std::string_view recordText = fuzz::before(afterFile, "\n--index--\n", &afterRecord);
    const int index = afterRecord.empty() ? 0 : std::atoi(std::string(afterRecord.substr(0, 12)).c_str());
    const StageRecord record = recordFrom(recordText);

    const std::string& dir = fuzz::scratch();
    fuzz::clear(dir);
    const std::string path = dir + "/Stages.def";
    const std::string backup = dir + "/Stages.bak";
    writeAll(path, file);

    // Readers: whatever the file, an answer and no crash.
    StageFile::Catalogue catalogue;
    StageFile::readCatalogue(dir, catalogue);
    StageRecord read;
    for (int n : {-1, 0, 1, index, 100000}) StageFile::readStageRecord(dir, n, read);

    // The conversion.
    StageFile::Result checked;
    if (StageFile::needsNormalising(dir, &checked)) {
        const std::string before = readAll(path);
        const StageFile::Result converted = StageFile::normaliseStageFile(dir);
        FUZZ_CHECK(!std::filesystem::exists(backup));
        if (converted.ok) {
            const std::string once = readAll(path);
            FUZZ_CHECK(StageFile::normaliseStageFile(dir).ok);
            FUZZ_CHECK(readAll(path) == once);
            FUZZ_CHECK(StageFile::readCatalogue(dir, catalogue).ok);
        } else {
            FUZZ_CHECK(readAll(path) == before);
        }
    }

    // The save.
    const std::string before = readAll(path);
    const StageFile::Result saved = StageFile::saveStageRecord(dir, index, record);
    FUZZ_CHECK(!std::filesystem::exists(backup));
    const std::string after = readAll(path);
    if (!saved.ok) {
        FUZZ_CHECK(after == before);
        return 0;
    }
    StageRecord back;
    FUZZ_CHECK(StageFile::readStageRecord(dir, index, back).ok);
    FUZZ_CHECK(StageFile::stageLines(back) == asReadBack(record));
    // Every line outside the saved block as it was (lines 1 and 2 become plain numbers).
    const std::vector<std::string> a = TextLines::split(before), b = TextLines::split(after);
    StageFile::Catalogue c;
    FUZZ_CHECK(StageFile::readCatalogue(dir, c).ok);
    const long long start = c.headerLines > 2 ? c.headerLines : 2;
    for (long long i = 2; i < static_cast<long long>(std::min(a.size(), b.size())); ++i) {
        if (i >= start + 14LL * index && i < start + 14LL * (index + 1)) continue;
        FUZZ_CHECK(a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(i)]);
    }
    return 0;
}
