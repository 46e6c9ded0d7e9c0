#pragma once
// The real-time commentary the servers push (answer type 0x0A08): after the 16-byte answer head, the
// commentary kind and the item count, then the items one after the other. Each item is its date and
// time, a 64-byte title, a "more" flag (the full text lies in the favourites), the text's length with
// its terminating zero, and the text; an item with length 0 carries one zero byte.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

inline constexpr WORD kCommentaryAnswer = 0x0A08;

struct CommentaryPacketItem {
    int32_t date = 0;
    int32_t time = 0;
    CString title;
    WORD more = 0;
    CString text;
};

struct CommentaryPacket {
    WORD kind = 0;
    SHORT count = 0;
    std::vector<CommentaryPacketItem> items;
};

// False when the packet is shorter than its head and counts. Items are read within the packet and
// within their own stated lengths; the first that breaks them ends the reading.
bool ReadCommentaryPacket(const BYTE* packet, size_t length, CommentaryPacket* out);
