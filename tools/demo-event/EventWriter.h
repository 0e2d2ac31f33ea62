#pragma once
// Writes the whole demo event folder.
#include <cstdint>
#include <string>

namespace demo {

struct EventOptions {
    uint64_t seed = 1;
    bool shortRoads = false;
    int threads = 4;
};

// Throws std::runtime_error on the first file that cannot be written.
void writeEvent(const std::string& folder, const EventOptions& options);

}  // namespace demo
