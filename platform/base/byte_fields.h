#pragma once
// Little-endian fields at byte offsets of records and packets, read and written without
// alignment assumptions.
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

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

// The same over a file or record held whole as bytes, for readers that test one field after
// another: false, and value as it was, when the bytes end before the field does.
template <typename T> bool ReadFieldInto(std::string_view bytes, size_t offset, T& value) {
    const std::optional<T> field = ReadFieldWithin<T>(bytes.data(), bytes.size(), offset);
    if (field)
        value = *field;
    return field.has_value();
}

// The value itself goes into the bytes: an array handed in would decay to its address, and an address
// means nothing to the reader of a record or a packet.
template <typename T> void WriteField(void* data, size_t offset, T value) {
    static_assert(!std::is_pointer_v<T>, "a field holds a value, not where one lies");
    std::memcpy(static_cast<unsigned char*>(data) + offset, &value, sizeof value);
}

// The value's bytes appended, for a record or a packet written from its first field to its last.
template <typename T> void AppendField(std::string& bytes, T value) {
    static_assert(!std::is_pointer_v<T>, "a field holds a value, not where one lies");
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}
