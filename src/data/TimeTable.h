#pragma once
// Estimated time of a WRC from the stage start to every record, rebuilt at every
// stage start into "tider.twr" in the working folder (i32 little-endian entries).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ralvio {

class MeasuredDataFile;
struct StageRecord;

class TimeTable {
public:
    static constexpr const char* kIllegalStartMessage = "Illegal start position. Set to 0";

    // Rebuilds the table from the data file and the stage; `message` receives
    // "Illegal start position. Set to 0" when the stage start lies before the data.
    // False with *error set when the file cannot be written; the entries built
    // are kept in memory all the same. A stage start at or beyond the last
    // record gives an empty table; a dx of 0 starts the table at record 0.
    bool build(const MeasuredDataFile& data, const StageRecord& stage, const std::string& path,
               const std::function<void(const std::string&)>& message, std::string* error = nullptr);

    int32_t count() const;
    // Entry i; 0 when i lies outside the table.
    int32_t entry(int32_t i) const;

private:
    std::vector<int32_t> entries_;
};

}  // namespace ralvio
