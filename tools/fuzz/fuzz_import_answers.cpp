// The answers typed for the import of a video with its GPS log: dx, the offset,
// metres along the track and a CSV's column map are either read into values
// that make sense or refused with a message, and a whole number of milliseconds
// reads as strtoll reads it. Input: any text.
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "FuzzCheck.h"
#include "import/LogImportAnswers.h"

using namespace ralvio::Import;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto dx = readDxAnswer(text);
    if (dx) FUZZ_CHECK(std::isfinite(*dx) && *dx > 0.0);
    const auto metres = readMetresAnswer(text);
    if (metres) FUZZ_CHECK(std::isfinite(*metres) && *metres >= 0.0);
    if (dx) FUZZ_CHECK(metres && *metres == *dx);

    const auto offset = readOffsetAnswer(text);
    constexpr long long kDays24 = 24LL * 86'400'000;
    if (offset) FUZZ_CHECK(*offset >= -kDays24 && *offset <= kDays24);
    // Plain digits with a sign at most: what strtoll reads, when within 24 days.
    bool plain = !text.empty() && text.find('\0') == std::string_view::npos;
    for (std::size_t i = 0; plain && i < text.size(); ++i)
        plain = (text[i] >= '0' && text[i] <= '9') ||
                (i == 0 && text.size() > 1 && (text[i] == '-' || text[i] == '+'));
    if (plain) {
        const std::string s(text);
        errno = 0;
        const long long v = std::strtoll(s.c_str(), nullptr, 10);
        if (errno != ERANGE && v >= -kDays24 && v <= kDays24)
            FUZZ_CHECK(offset && *offset == v);
        else
            FUZZ_CHECK(!offset);
    }

    const ColumnMapAnswer map = readColumnMap(text);
    FUZZ_CHECK(map.map.has_value() == map.message.empty());
    if (map.map) {
        for (const std::string& name : map.map->names) {
            FUZZ_CHECK(name.find_first_of(",;") == std::string::npos);
            if (!name.empty()) FUZZ_CHECK(name.front() != ' ' && name.back() != ' ');
        }
    } else {
        FUZZ_CHECK(map.message.find("Not imported") != std::string::npos);
    }

    FUZZ_CHECK(stageNameOfVideo(text).find_first_of("/\\") == std::string::npos);
    return 0;
}
