#include "import/track/RecordSink.h"

#include <string_view>

namespace ralvio::Import {

MeasuredDataFileSink::MeasuredDataFileSink(std::string path) : writer_(std::move(path)) {}

IoResult MeasuredDataFileSink::open() {
    return writer_.open();
}

IoResult MeasuredDataFileSink::write(std::span<const MeasuredDataRecord> records) {
    // The struct is the file's layout, every byte of it a field.
    return writer_.write(
        std::string_view(reinterpret_cast<const char*>(records.data()), records.size_bytes()));
}

IoResult MeasuredDataFileSink::commit() {
    return writer_.commit();
}

void MeasuredDataFileSink::discard() {
    writer_.discard();
}

}  // namespace ralvio::Import
