#pragma once
// The real GPS logs of real devices that lie beside the project (shared/tracks).
// A test that needs one fails in CI when it is missing and is skipped elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ralvio::test {

// The folder of the logs: $RALVIO_TRACKS_DIR, else shared/tracks beside the checkout.
inline std::string sharedTracksFolder() {
    if (const char* dir = std::getenv("RALVIO_TRACKS_DIR"); dir && *dir) return dir;
    return std::string(RALVIO_SOURCE_DIR) + "/../shared/tracks";
}

inline bool runningInCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

}  // namespace ralvio::test

// The path of one log in `var`; fails under CI and skips elsewhere when it is missing.
#define RALVIO_SHARED_TRACK(var, name)                                           \
    const std::string var = ::ralvio::test::sharedTracksFolder() + "/" + (name); \
    if (!std::filesystem::exists(var)) {                                         \
        if (::ralvio::test::runningInCi()) FAIL() << "missing real log " << var; \
        GTEST_SKIP() << "missing real log " << var;                              \
    }
