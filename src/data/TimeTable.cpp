/*
 * Sums up the travel time from record to record in milliseconds, keeps the rounded running totals
 * in memory and writes them to a file as raw int32_t values. Each entry is the time on reaching
 * its record, so the record's own speed counts only towards the next one. The file is written even
 * when the data could be read only in part, and build() then still returns false.
 */
#include "data/TimeTable.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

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
    // Cleared first, so no entries of an earlier stage survive a failed build.
    entries_.clear();

    int32_t start = RecordOfTrip(stage.tripAtStartOfStage, stage);
    if (start < 0) {
        if (message) message(kIllegalStartMessage);
        start = 0;
    }

    const int32_t n = data.count();
    std::string readError;
    if (start < n) {
        // Sized for all records, so that indexes match those of the data file even when the stage
        // starts later.
        entries_.assign(static_cast<std::size_t>(n), 0);
        double sum = 0.0;
        // Read in blocks: a record at a time costs a system call per record,
        // 12 s for a 2 GB file.
        constexpr int32_t kBlock = 4096;
        std::vector<MeasuredDataRecord> block(static_cast<std::size_t>(std::min(kBlock, n - start)));
        for (int32_t first = start; first < n; first += static_cast<int32_t>(block.size())) {
            // The last block may be shorter: 10000 records from 0 are read as 4096, 4096 and 1808.
            const int32_t count = std::min(static_cast<int32_t>(block.size()), n - first);
            if (!data.readRange(first, count, block.data())) {
                // The file shrank under us: keep what can still be read, record by record.
                int32_t i = first;
                for (; i < first + count && data.read(i, block[0]); ++i) {
                    entries_[static_cast<std::size_t>(i)] = Round(sum);
                    if (block[0].speed > kMovingSpeed) sum += 1000.0 / block[0].speed * stage.dx;
                }
                // Keeps one entry past the last readable record, as the time up to there is known:
                // if record 5000 is the first to fail, entries 0 to 5000 remain.
                entries_.resize(static_cast<std::size_t>(i) + 1);
                entries_[static_cast<std::size_t>(i)] = Round(sum);
                readError = "Read beyond end of file " + data.path();
                break;
            }
            for (int32_t k = 0; k < count; ++k) {
                entries_[static_cast<std::size_t>(first + k)] = Round(sum);
                const double speed = block[static_cast<std::size_t>(k)].speed;
                // At 20 m/s and a dx of 2 this adds 100. The sum stays unrounded, so rounding
                // errors do not pile up. Zero, negative and NaN speeds fail the test and never
                // reach the division.
                if (speed > kMovingSpeed) sum += 1000.0 / speed * stage.dx;
            }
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
    // Saved before fclose, which may overwrite errno; the first failure is the one reported.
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

// A 0 may also be a real entry, so callers that must tell the two apart need count().
int32_t TimeTable::entry(int32_t i) const {
    if (i < 0 || i >= count()) return 0;
    return entries_[static_cast<std::size_t>(i)];
}

}  // namespace ralvio
