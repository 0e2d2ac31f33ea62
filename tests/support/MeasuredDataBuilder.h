#pragma once
// Writes measured data files for tests: a number of records, then fields set
// from per-record functions or lists, then written straight to disk (not
// through MeasuredDataFile, so that class can be tested against it).
//
//   MeasuredDataBuilder(500)
//       .speed([](int i) { return 20.0; })
//       .videoTimeMs([](int i) { return i * 40; })
//       .write(folder.file("SS1.twV"));
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/MeasuredDataRecord.h"

namespace ralvio::test {

class MeasuredDataBuilder {
public:
    explicit MeasuredDataBuilder(int32_t count = 0);
    explicit MeasuredDataBuilder(std::vector<MeasuredDataRecord> records);

    // Grows or shrinks the file to n records (new ones zero).
    MeasuredDataBuilder& resize(int32_t n);
    int32_t count() const { return static_cast<int32_t>(records_.size()); }

    // Per-record functions, applied to every record there is now.
    MeasuredDataBuilder& speed(const std::function<double(int32_t)>& f);
    MeasuredDataBuilder& curvature(const std::function<double(int32_t)>& f);
    MeasuredDataBuilder& throttleState(const std::function<int32_t(int32_t)>& f);
    MeasuredDataBuilder& videoTimeMs(const std::function<int32_t(int32_t)>& f);
    MeasuredDataBuilder& dataTimeMs(const std::function<int32_t(int32_t)>& f);
    MeasuredDataBuilder& altitude(const std::function<double(int32_t)>& f);
    MeasuredDataBuilder& position(const std::function<double(int32_t)>& longitude,
                                  const std::function<double(int32_t)>& latitude);
    MeasuredDataBuilder& gpsText(const std::function<std::string(int32_t)>& f);
    // Anything else: edit each record in place.
    MeasuredDataBuilder& each(const std::function<void(int32_t, MeasuredDataRecord&)>& f);

    // Lists set records 0.. in order and grow the file to the list's length.
    MeasuredDataBuilder& speeds(std::initializer_list<double> values);
    MeasuredDataBuilder& curvatures(std::initializer_list<double> values);
    MeasuredDataBuilder& videoTimes(std::initializer_list<int32_t> values);

    // Bytes written after the last whole record (a partial record).
    MeasuredDataBuilder& trailingBytes(std::size_t n);

    MeasuredDataRecord& record(int32_t i) { return records_.at(static_cast<std::size_t>(i)); }
    const std::vector<MeasuredDataRecord>& records() const { return records_; }

    std::string bytes() const;
    // Throws std::runtime_error when the file cannot be written.
    void write(const std::string& path) const;
    // Writes the stage's file beside its video (video base + "twV") and returns its path.
    std::string writeBesideVideo(const std::string& videoFile) const;

private:
    void growTo(std::size_t n);

    std::vector<MeasuredDataRecord> records_;
    std::size_t trailing_ = 0;
};

}  // namespace ralvio::test
