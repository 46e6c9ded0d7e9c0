#pragma once
// Positions in formula source: the engine counts bytes of the GBK text, the source view counts
// characters, a byte of 0x80 or above starting a two-byte character.
#include "platform/base/win_types.h"

// The number of characters in the first byteOffset bytes of text (the whole text when it is shorter).
int CharacterPosition(LPCSTR text, int byteOffset);
