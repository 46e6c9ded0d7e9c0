#pragma once
// Little-endian fields at byte offsets of records and packets, read and written without
// alignment assumptions.
#include <cstddef>
#include <cstring>

template <typename T> T ReadField(const void* data, size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(data) + offset, sizeof value);
    return value;
}

template <typename T> void WriteField(void* data, size_t offset, T value) {
    std::memcpy(static_cast<unsigned char*>(data) + offset, &value, sizeof value);
}
