#pragma once
// Helpers for the headerless files of fixed-size little-endian records whose
// structs are their own file layout (notes, sound definitions, raw data), and
// for their strings: one length byte, then up to the field's capacity of bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ralvio::FixedRecords {

// A length byte larger than the capacity reads as the capacity.
inline std::string getString(uint8_t length, const char* chars, std::size_t capacity) {
    std::size_t n = length > capacity ? capacity : length;
    return std::string(chars, n);
}

// Longer texts are cut at the capacity; the rest of the field is zeroed.
inline void setString(uint8_t& length, char* chars, std::size_t capacity, std::string_view text) {
    std::size_t n = text.size() > capacity ? capacity : text.size();
    length = static_cast<uint8_t>(n);
    std::memset(chars, 0, capacity);
    std::memcpy(chars, text.data(), n);
}

template <typename T>
std::optional<T> decode(std::string_view bytes) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (bytes.size() < sizeof(T)) return std::nullopt;
    T record;
    std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof(T));
    return record;
}

template <typename T>
std::string encode(const T& record) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::string bytes(sizeof(T), '\0');
    std::memcpy(bytes.data(), static_cast<const void*>(&record), sizeof(T));
    return bytes;
}

// Every whole record of the file; a partial record at the end is ignored.
template <typename T>
bool readAll(const std::string& path, std::vector<T>& records) {
    records.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string bytes(sizeof(T), '\0');
    while (in.read(bytes.data(), static_cast<std::streamsize>(sizeof(T)))) {
        records.push_back(*decode<T>(bytes));
    }
    return in.eof();
}

template <typename T>
bool writeAll(const std::string& path, const std::vector<T>& records) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const T& r : records) {
        std::string bytes = encode(r);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    out.close();
    return static_cast<bool>(out);
}

}  // namespace ralvio::FixedRecords
