/*
 * Splits one CSV record into fields in a single pass, undoing the quotes; after OpenQuote the
 * caller appends the next line and splits the whole record again.
 */
#include "import/logs/CsvFields.h"

namespace ralvio::Import {

CsvSplit splitCsvRecord(std::string_view record, char separator, std::vector<std::string>& fields) {
    std::size_t count = 0;
    std::size_t i = 0;
    for (;;) {
        // Strings left from an earlier record are reused; the resize at both exits drops surplus
        // ones.
        if (fields.size() <= count) fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        // Blanks before an opening quote belong to no field.
        std::size_t k = i;
        while (k < record.size() && record[k] == ' ') ++k;
        // i moves past the blanks for a quoted field alone; an unquoted one keeps them.
        if (k < record.size() && record[k] == '"') {
            i = k + 1;
            for (;;) {
                const std::size_t quote = record.find('"', i);
                if (quote == std::string_view::npos) {
                    fields.resize(count);
                    return CsvSplit::OpenQuote;
                }
                field.append(record.substr(i, quote - i));
                i = quote + 1;
                // A doubled quote stands for one: "a ""b""" gives a "b".
                if (i < record.size() && record[i] == '"') {
                    field += '"';
                    ++i;
                } else {
                    break;
                }
            }
            // Anything between the closing quote and the separator is kept, as spreadsheets do.
        }
        const std::size_t end = record.find(separator, i);
        field.append(record.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
        if (end == std::string_view::npos) break;
        i = end + 1;
    }
    fields.resize(count);
    return CsvSplit::Complete;
}

}  // namespace ralvio::Import
