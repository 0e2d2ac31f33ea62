#pragma once
// The open measured data file of the current stage: random access to 216-byte
// records, read and written in place. A partial record at the end is ignored.
#include <cstdint>
#include <memory>
#include <string>

#include "data/MeasuredDataRecord.h"

namespace ralvio {

class MeasuredDataFile {
public:
    MeasuredDataFile();
    ~MeasuredDataFile();
    MeasuredDataFile(const MeasuredDataFile&) = delete;
    MeasuredDataFile& operator=(const MeasuredDataFile&) = delete;

    // Opens an existing file for reading and writing; false with *error set on failure.
    bool open(const std::string& path, std::string* error = nullptr);
    void close();
    bool isOpen() const;
    const std::string& path() const;

    // Number of whole records.
    int32_t count() const;
    // False (record untouched) when i is outside 0..count()-1 or the file is not open.
    bool read(int32_t i, MeasuredDataRecord& record) const;
    bool write(int32_t i, const MeasuredDataRecord& record);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace ralvio
