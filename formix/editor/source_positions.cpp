/*
 * Steps through whole characters, so an offset inside a two-byte character counts that character
 * too.
 */
#include "formix/editor/source_positions.h"

int CharacterPosition(LPCSTR text, int byteOffset) {
    if (!text)
        return 0;
    int characters = 0;
    for (int i = 0; i < byteOffset && text[i]; ++characters)
        i += static_cast<unsigned char>(text[i]) >= 0x80 && text[i + 1] ? 2 : 1;
    return characters;
}
