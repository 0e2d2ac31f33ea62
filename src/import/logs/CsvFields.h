#pragma once
// The fields of one CSV record: a separator, fields in double quotes that may
// hold separators, line ends and doubled quotes ("a ""b""").
#include <string>
#include <string_view>
#include <vector>

namespace ralvio::Import {

enum class CsvSplit {
    Complete,
    OpenQuote,  // a quoted field goes on past the end: the record goes on on the next line
};

// Splits `record` into `fields` (reusing their storage).
CsvSplit splitCsvRecord(std::string_view record, char separator, std::vector<std::string>& fields);

}  // namespace ralvio::Import
