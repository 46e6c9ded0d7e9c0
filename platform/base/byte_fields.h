#pragma once
// Little-endian fields at byte offsets of records and packets, read and written without
// alignment assumptions.
#include <cstddef>
#include <cstring>
#include <optional>

template <typename T> T ReadField(const void* data, size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(data) + offset, sizeof value);
    return value;
}

// A field of bytes from outside (size of them at data): no value when they end before the field does,
// so the caller waits for more or refuses them.
template <typename T> std::optional<T> ReadFieldWithin(const void* data, size_t size, size_t offset) {
    if (offset > size || size - offset < sizeof(T))
        return std::nullopt;
    return ReadField<T>(data, offset);
}

template <typename T> void WriteField(void* data, size_t offset, T value) {
    std::memcpy(static_cast<unsigned char*>(data) + offset, &value, sizeof value);
}
