#include "recv/packet_tag.h"

#include <cstdio>
#include <cstring>

void PacketTag::SetTag(LPCSTR lpszTag) {
    std::memset(text, 0, sizeof(text));
    if (lpszTag)
        std::strncpy(text, lpszTag, sizeof(text));
}

void PacketTag::SetTagNumber(LONG number) {
    if (number < 1)
        return;
    char formatted[16];
    std::snprintf(formatted, sizeof(formatted), "%04i", static_cast<int>(number));
    SetTag(formatted);
}
