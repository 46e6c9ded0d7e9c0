#include "common/config/named_pointer_record.h"

#include "common/config/whole_characters.h"

#include <cstring>

void NamedPointerRecord::SetText(const char* value) {
    if (value == nullptr)
        return;
    std::memset(text, 0, sizeof text);
    // A name cut inside a two-byte character would show half a character.
    const CString kept = LeftWholeCharacters(value, kTextSize - 1);
    std::memcpy(text, kept.GetString(), static_cast<size_t>(kept.GetLength()));
}
