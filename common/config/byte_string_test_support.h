#pragma once
// Test support of this folder and those above it: fields of records the tests hold as strings of
// bytes, read and written at byte offsets, and the damaged copies of such bytes.
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

// The bytes of a value as a record written by the test holds it.
template <typename T> std::string ValueBytes(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

// One byte for each value, as a test writes out the bytes a peer sends.
inline std::string Octets(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// The field at offset, or zero when the bytes end before the field does (a short answer fails the
// test's comparison instead of reading past the end).
template <typename T> T BytesFieldAt(const std::string& bytes, size_t offset) {
    return ReadFieldWithin<T>(bytes.data(), bytes.size(), offset).value_or(T{});
}

// Writes the field at offset, growing the bytes with zeros first where they end before it.
template <typename T> void PutBytesField(std::string& bytes, size_t offset, T value) {
    if (bytes.size() < offset + sizeof(T))
        bytes.resize(offset + sizeof(T));
    WriteField(bytes.data(), offset, value);
}

// Every prefix of the bytes, then the bytes with each single bit of their first flippedBytes flipped:
// the damaged forms of a file that a reader of outside files must come through.
inline std::vector<std::string> DamagedCopies(const std::string& good, size_t flippedBytes) {
    std::vector<std::string> damaged;
    for (size_t length = 0; length < good.size(); ++length)
        damaged.push_back(good.substr(0, length));
    for (size_t bit = 0; bit < 8 * std::min(good.size(), flippedBytes); ++bit) {
        std::string flipped = good;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        damaged.push_back(flipped);
    }
    return damaged;
}
