/*
 * Connects the raw record type to the shared FixedRecords helpers. Whole records are passed as the
 * struct itself, so a change to its fields changes what these functions read and write.
 */
#include "data/SourceDataRecord.h"

#include "common/FixedRecords.h"

namespace ralvio {

std::string SourceDataRecord::gpsText() const {
    return FixedRecords::getString(gpsTextLength, gpsTextChars, kGpsTextCapacity);
}

void SourceDataRecord::setGpsText(std::string_view text) {
    FixedRecords::setString(gpsTextLength, gpsTextChars, kGpsTextCapacity, text);
}

std::optional<SourceDataRecord> SourceDataRecord::decode(std::string_view bytes) {
    return FixedRecords::decode<SourceDataRecord>(bytes);
}

std::string SourceDataRecord::encode() const {
    return FixedRecords::encode(*this);
}

// A failure comes back only as false; no error text reaches the caller.
bool readSourceDataRecords(const std::string& path, std::vector<SourceDataRecord>& records) {
    return FixedRecords::readAll(path, records);
}

bool writeSourceDataRecords(const std::string& path, const std::vector<SourceDataRecord>& records) {
    return FixedRecords::writeAll(path, records);
}

}  // namespace ralvio
