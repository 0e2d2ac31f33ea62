#include "data/TimeTable.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "catalogue/StageRecord.h"
#include "common/Numbers.h"
#include "data/MeasuredDataFile.h"
#include "data/TripRules.h"

namespace ralvio {

namespace {

// Below this a record counts as standing still and costs no time.
constexpr double kMovingSpeed = 0.1;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

bool TimeTable::build(const MeasuredDataFile& data, const StageRecord& stage, const std::string& path,
                      const std::function<void(const std::string&)>& message, std::string* error) {
    entries_.clear();

    int32_t start = RecordOfTrip(stage.tripAtStartOfStage, stage);
    if (start < 0) {
        if (message) message(kIllegalStartMessage);
        start = 0;
    }

    const int32_t n = data.count();
    std::string readError;
    if (start < n) {
        entries_.assign(static_cast<std::size_t>(n), 0);
        double sum = 0.0;
        MeasuredDataRecord record;
        for (int32_t i = start; i < n; ++i) {
            entries_[static_cast<std::size_t>(i)] = Round(sum);
            if (!data.read(i, record)) {
                // The file shrank under us: keep what was built up to here.
                entries_.resize(static_cast<std::size_t>(i) + 1);
                readError = "Read beyond end of file " + data.path();
                break;
            }
            if (record.speed > kMovingSpeed) sum += 1000.0 / record.speed * stage.dx;
        }
    }

    // The file holds the same entries; those before the start read as 0.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        setError(error, "Cannot create " + path + ": " + std::strerror(errno));
        return false;
    }
    std::size_t written =
        entries_.empty() ? 0 : std::fwrite(entries_.data(), sizeof(int32_t), entries_.size(), f);
    bool ok = written == entries_.size();
    int savedErrno = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        setError(error, "Cannot write " + path + ": " + std::strerror(savedErrno));
        return false;
    }
    if (!readError.empty()) {
        setError(error, readError);
        return false;
    }
    return true;
}

int32_t TimeTable::count() const {
    return static_cast<int32_t>(entries_.size());
}

int32_t TimeTable::entry(int32_t i) const {
    if (i < 0 || i >= count()) return 0;
    return entries_[static_cast<std::size_t>(i)];
}

}  // namespace ralvio
