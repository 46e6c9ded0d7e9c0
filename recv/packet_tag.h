#pragma once
// The tag that begins every frame header: the first four of its five bytes go on the wire.
#include "platform/base/win_types.h"

struct PacketTag {
    char text[5] = {'0', '4', '1', '9', '\0'};

    // Zero-fills the field and copies up to five characters.
    void SetTag(LPCSTR lpszTag);
    // Numbers below 1 keep the tag; others become their "%04i" form, cut to five characters.
    void SetTagNumber(LONG number);
};
