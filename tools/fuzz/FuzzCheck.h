#pragma once
// What the fuzz targets share: a failed property aborts (libFuzzer keeps the
// input), a scratch folder in memory, and the markers that split an input into
// its parts.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

namespace ralvio::fuzz {

inline std::string scratchPath() {
    namespace fs = std::filesystem;
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return (base / ("ralvio-fuzz-" + std::to_string(::getpid()))).string();
}

// A folder of this process, on tmpfs where there is one; emptied by clear().
inline const std::string& scratch() {
    static const std::string folder = [] {
        std::filesystem::create_directories(scratchPath());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchPath(), ec);
        });
        return scratchPath();
    }();
    return folder;
}

inline void clear(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

// Splits `input` at the first `marker`: the part before, and (into rest) the part after.
inline std::string_view before(std::string_view input, std::string_view marker, std::string_view* rest) {
    const std::size_t at = input.find(marker);
    if (at == std::string_view::npos) {
        *rest = {};
        return input;
    }
    *rest = input.substr(at + marker.size());
    return input.substr(0, at);
}

}  // namespace ralvio::fuzz
