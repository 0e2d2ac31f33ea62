#pragma once
// Passes over a run of records of the open measured data file, a block at a
// time: a layout pass over a long stage costs a few reads, not one a record.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/MeasuredDataFile.h"

namespace ralvio::RecordPasses {

inline constexpr int32_t kBlock = 4096;

// Calls visit(i, record) for every record first..last (inclusive) in order;
// false when a block could not be read (the records before it were visited).
template <typename Visit>
bool read(const MeasuredDataFile& data, int32_t first, int32_t last, Visit&& visit) {
    if (first > last) return true;
    std::vector<MeasuredDataRecord> block(static_cast<std::size_t>(std::min(kBlock, last - first + 1)));
    for (int32_t begin = first; begin <= last; begin += kBlock) {
        const int32_t n = std::min(kBlock, last - begin + 1);
        if (!data.readRange(begin, n, block.data())) return false;
        for (int32_t k = 0; k < n; ++k) visit(begin + k, static_cast<const MeasuredDataRecord&>(block[k]));
    }
    return true;
}

// The same, with change(i, record) editing each record, which is then written
// back in place; false when a block could not be read or written.
template <typename Change>
bool update(MeasuredDataFile& data, int32_t first, int32_t last, Change&& change) {
    if (first > last) return true;
    std::vector<MeasuredDataRecord> block(static_cast<std::size_t>(std::min(kBlock, last - first + 1)));
    for (int32_t begin = first; begin <= last; begin += kBlock) {
        const int32_t n = std::min(kBlock, last - begin + 1);
        if (!data.readRange(begin, n, block.data())) return false;
        for (int32_t k = 0; k < n; ++k) change(begin + k, block[k]);
        if (!data.writeRange(begin, n, block.data())) return false;
    }
    return true;
}

}  // namespace ralvio::RecordPasses
