#pragma once
// A record of bytes from outside together with where it ends. A field that would pass the end has no
// value, or reads as zero where a short record is taken as far as it holds; nothing reads past it.
#include "platform/base/byte_fields.h"

#include <cstddef>
#include <optional>

class BoundedBytes {
public:
    BoundedBytes() = default;
    BoundedBytes(const void* data, size_t size)
        : m_data(static_cast<const unsigned char*>(data)), m_size(data != nullptr ? size : 0) {}

    const unsigned char* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    // Whether size bytes from the offset on lie within the record.
    bool Holds(size_t offset, size_t size) const { return offset <= m_size && m_size - offset >= size; }

    template <typename T> std::optional<T> Read(size_t offset) const {
        if (m_data == nullptr)
            return std::nullopt;
        return ReadFieldWithin<T>(m_data, m_size, offset);
    }
    template <typename T> T Field(size_t offset) const { return Read<T>(offset).value_or(T{}); }
    // The record of size bytes at the offset, cut where this one ends; none when the offset reaches
    // the end.
    BoundedBytes Part(size_t offset, size_t size) const {
        if (offset >= m_size)
            return BoundedBytes();
        return BoundedBytes(m_data + offset, m_size - offset < size ? m_size - offset : size);
    }

private:
    const unsigned char* m_data = nullptr;
    size_t m_size = 0;
};
