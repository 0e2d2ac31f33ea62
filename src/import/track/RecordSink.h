#pragma once
// Where a stage's records go as they are made: the measured data file (through
// an atomic replacement, so a failed or cancelled import leaves nothing behind),
// or anything else that takes them in order (a test, a benchmark).
#include <span>
#include <string>

#include "data/MeasuredDataRecord.h"
#include "platform/AtomicFile.h"
#include "platform/IoResult.h"

namespace ralvio::Import {

class RecordSink {
public:
    virtual ~RecordSink() = default;
    // The next records, in order; a failure ends the import with its message.
    virtual IoResult write(std::span<const MeasuredDataRecord> records) = 0;
};

// Streams the records into a new measured data file for `path`. Nothing named
// `path` changes before commit(); destroyed without a commit, the sink removes
// what it wrote.
class MeasuredDataFileSink final : public RecordSink {
public:
    explicit MeasuredDataFileSink(std::string path);
    IoResult open();
    IoResult write(std::span<const MeasuredDataRecord> records) override;
    IoResult commit();
    void discard();

private:
    AtomicFile::Writer writer_;
};

}  // namespace ralvio::Import
