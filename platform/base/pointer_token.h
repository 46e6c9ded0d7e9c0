#pragma once
// Tokens for pointers that must travel in a 32-bit field of a record that is also stored or sent
// (the connect record's handle slot, for one): the field holds a random positive 31-bit number that
// this table, shared by every module of the process, turns back into the pointer. A truncated
// pointer would be wrong on 64-bit systems, and a stored token from an earlier run resolves to
// nothing. Tokens are drawn at random so that one seen in a record tells nothing of the others.
#include "platform/base/win_types.h"

namespace platform {

// The token of a pointer, the same one for as long as the pointer stays registered; 0 for null.
DWORD PointerToken(void* pointer);
// The pointer of a token; null for 0 and for a token that is not (or no longer) registered.
void* PointerFromToken(DWORD token);
// Forgets the token; its pointer gets a new token when it is registered again.
void ReleasePointerToken(DWORD token);

} // namespace platform
