#pragma once
// A work record for sorting named objects by name with the record sorts: the object and its name
// in a fixed text field. It lives in memory only, so the pointer is a native one and the record is
// wider than its 68-byte form with a 32-bit pointer.
#include "platform/base/win_types.h"

#include <cstddef>

#pragma pack(push, 1)
struct NamedPointerRecord {
    static constexpr int kTextSize = 64;

    void* pointer = nullptr;
    char text[kTextSize] = {};

    // The field zero-filled and the text copied in, cut to leave its last byte zero; a null text
    // leaves the record as it is.
    void SetText(const char* value);
};
#pragma pack(pop)

static_assert(sizeof(NamedPointerRecord) == sizeof(void*) + NamedPointerRecord::kTextSize);
inline constexpr short kNamedPointerTextOffset = static_cast<short>(offsetof(NamedPointerRecord, text));
