#include "formix/sprite/keyboard_sprite_shared.h"

#include "common/stock/fixed_text.h"

#include <cstddef>
#include <cstring>

namespace {

// The pending text fills the placement's last seven bytes, from its fourth value on.
constexpr size_t kPendingTextBytes = sizeof(int) + sizeof(WORD) + sizeof(BYTE);

} // namespace

KeyboardSpriteShared& KeyboardShared() {
    static KeyboardSpriteShared shared;
    return shared;
}

CString TakePendingPlacementText() {
    auto* pending = reinterpret_cast<char*>(&KeyboardShared().placement.values[3]);
    static_assert(offsetof(ExpressWindowPos, byte) + 1 - offsetof(ExpressWindowPos, values[3]) ==
                  kPendingTextBytes);
    const CString text = FixedFieldText(pending, kPendingTextBytes);
    std::memset(pending, 0, kPendingTextBytes);
    return text;
}
