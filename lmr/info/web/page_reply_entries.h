#pragma once
// The files a page's request is answered with: the request's type in the low four bits of the
// first word, a count at 16 and the entries from 20, each a 260-byte name, its data's length at 260
// and the data from 264, the next entry 265 bytes plus that length further on. The answer is a
// peer's bytes: an entry is read only while its name, length and data lie within the packet.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>
#include <optional>
#include <vector>

// Files for their paths under the program folder, and files to keep aside and show.
inline constexpr int kPageReplyProgramFiles = 9;
inline constexpr int kPageReplyShownFiles = 8;

struct PageReplyEntry {
    CString name;
    const BYTE* data = nullptr;
    size_t length = 0;
};

struct PageReplyFiles {
    int kind = 0;
    // The entries that lie whole within the packet, up to the count: the reading stops at the first
    // that does not.
    std::vector<PageReplyEntry> entries;
};

// None for a packet too short for its count, and for a negative count.
std::optional<PageReplyFiles> ReadPageReplyFiles(const BYTE* packet, size_t length);
