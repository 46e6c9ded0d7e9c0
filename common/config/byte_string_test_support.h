#pragma once
// Test support of this folder and those above it: fields of records the tests hold as strings of
// bytes, read and written at byte offsets.
#include "platform/base/byte_fields.h"

#include <string>

// The bytes of a value as a record written by the test holds it.
template <typename T> std::string ValueBytes(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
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
