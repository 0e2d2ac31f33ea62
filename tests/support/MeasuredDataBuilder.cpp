/*
 * Builds an array of measured data records in memory and turns it into the bytes of a file. The
 * setters change the records at once and return the builder, so calls chain and their order
 * counts: a per-record function reaches only the records that exist when it is called. Writing
 * goes through bytes(), which adds the partial record at the end, and leaves the builder
 * unchanged, so it can be edited and written again.
 */
#include "support/MeasuredDataBuilder.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "data/MeasuredDataFile.h"

namespace ralvio::test {

MeasuredDataBuilder::MeasuredDataBuilder(int32_t count) {
    resize(count);
}

MeasuredDataBuilder::MeasuredDataBuilder(std::vector<MeasuredDataRecord> records)
    : records_(std::move(records)) {}

// Zero and negative counts both empty the file, since a negative number cast to size_t would ask
// for a huge one.
MeasuredDataBuilder& MeasuredDataBuilder::resize(int32_t n) {
    records_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return *this;
}

// Never shrinks, so a list shorter than the file leaves the later records as they were.
void MeasuredDataBuilder::growTo(std::size_t n) {
    if (records_.size() < n) records_.resize(n);
}

MeasuredDataBuilder& MeasuredDataBuilder::each(const std::function<void(int32_t, MeasuredDataRecord&)>& f) {
    for (std::size_t i = 0; i < records_.size(); ++i) f(static_cast<int32_t>(i), records_[i]);
    return *this;
}

MeasuredDataBuilder& MeasuredDataBuilder::speed(const std::function<double(int32_t)>& f) {
    return each([&](int32_t i, MeasuredDataRecord& r) { r.speed = f(i); });
}

MeasuredDataBuilder& MeasuredDataBuilder::curvature(const std::function<double(int32_t)>& f) {
    return each([&](int32_t i, MeasuredDataRecord& r) { r.curvature = f(i); });
}

MeasuredDataBuilder& MeasuredDataBuilder::throttleState(const std::function<int32_t(int32_t)>& f) {
    return each([&](int32_t i, MeasuredDataRecord& r) { r.throttleState = f(i); });
}

MeasuredDataBuilder& MeasuredDataBuilder::videoTimeMs(const std::function<int32_t(int32_t)>& f) {
    return each([&](int32_t i, MeasuredDataRecord& r) { r.videoTimeMs = f(i); });
}

MeasuredDataBuilder& MeasuredDataBuilder::dataTimeMs(const std::function<int32_t(int32_t)>& f) {
    return each([&](int32_t i, MeasuredDataRecord& r) { r.dataTimeMs = f(i); });
}

MeasuredDataBuilder& MeasuredDataBuilder::altitude(const std::function<double(int32_t)>& f) {
    return each([&](int32_t i, MeasuredDataRecord& r) { r.altitude = f(i); });
}

MeasuredDataBuilder& MeasuredDataBuilder::position(const std::function<double(int32_t)>& longitude,
                                                   const std::function<double(int32_t)>& latitude) {
    return each([&](int32_t i, MeasuredDataRecord& r) {
        r.longitude = longitude(i);
        r.latitude = latitude(i);
    });
}

MeasuredDataBuilder& MeasuredDataBuilder::gpsText(const std::function<std::string(int32_t)>& f) {
    return each([&](int32_t i, MeasuredDataRecord& r) { r.setGpsText(f(i)); });
}

// With four records, speeds({5, 6}) sets records 0 and 1 and leaves 2 and 3 alone; with none, it
// first creates two.
MeasuredDataBuilder& MeasuredDataBuilder::speeds(std::initializer_list<double> values) {
    growTo(values.size());
    std::size_t i = 0;
    for (double v : values) records_[i++].speed = v;
    return *this;
}

MeasuredDataBuilder& MeasuredDataBuilder::curvatures(std::initializer_list<double> values) {
    growTo(values.size());
    std::size_t i = 0;
    for (double v : values) records_[i++].curvature = v;
    return *this;
}

MeasuredDataBuilder& MeasuredDataBuilder::videoTimes(std::initializer_list<int32_t> values) {
    growTo(values.size());
    std::size_t i = 0;
    for (int32_t v : values) records_[i++].videoTimeMs = v;
    return *this;
}

MeasuredDataBuilder& MeasuredDataBuilder::trailingBytes(std::size_t n) {
    trailing_ = n;
    return *this;
}

// The records are copied as they lie in memory, which needs a record to take exactly kSize bytes
// there. Two records and trailingBytes(3) give 2 * kSize + 3 bytes, the last three being 0x5A.
std::string MeasuredDataBuilder::bytes() const {
    std::string out(records_.size() * MeasuredDataRecord::kSize + trailing_, '\0');
    // An empty vector may hand out a null pointer, which memcpy must not get even for zero bytes.
    if (!records_.empty())
        std::memcpy(out.data(), records_.data(), records_.size() * MeasuredDataRecord::kSize);
    // The partial record is recognisable, not zeros that could pass for data.
    for (std::size_t i = 0; i < trailing_; ++i) out[records_.size() * MeasuredDataRecord::kSize + i] = '\x5A';
    return out;
}

void MeasuredDataBuilder::write(const std::string& path) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    std::string b = bytes();
    f.write(b.data(), static_cast<std::streamsize>(b.size()));
    f.close();
    // The stream is tested after close() because buffered data may reach the disk only then; a
    // failed open or write still shows here too.
    if (!f) throw std::runtime_error("cannot write measured data file " + path);
}

std::string MeasuredDataBuilder::writeBesideVideo(const std::string& videoFile) const {
    // Only the name comes from MeasuredDataFile; an empty one is refused here, before anything is
    // written.
    std::string path = MeasuredDataFile::pathForVideo(videoFile);
    if (path.empty()) throw std::runtime_error("no measured data file name for video " + videoFile);
    write(path);
    return path;
}

}  // namespace ralvio::test
