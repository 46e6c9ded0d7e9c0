#pragma once
// The account service's answers as they come back on a quote connection: the quote-channel packet
// (type 0x0C0A, the requester at 4, the body's length at 16, the body from 20), an optional "2003"
// length prefix, and the framed account record whose head check must hold.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>
#include <optional>

struct AccountAnswer {
    // The record behind the frame head (at least its 19-byte head), as far as the bytes came.
    const BYTE* record = nullptr;
    size_t size = 0;
    // A length prefix was there and did not give the length of what followed it.
    bool prefixDisagrees = false;
};

// The account record of a packet of size bytes answering that requester; nothing when the packet
// is another one, or too short, or its frame check fails.
std::optional<AccountAnswer> ReadAccountAnswer(const BYTE* packet, size_t size, DWORD requester);

// The account service's own status answer, whose error text lies further in than the others'.
inline constexpr WORD kAccountStatusFunction = 35536;
inline constexpr size_t kAccountStatusTextAt = 547;
// The text of a record of size bytes from offset to its first zero byte or its end, read only within
// the record; empty for an offset at or past the end.
CString AccountRecordText(const BYTE* record, size_t size, size_t offset);

// The information service's login answer, pushed to no requester after the quote login, carries
// the same framed record.
inline constexpr WORD kInfoServiceLoginType = 0x0D04;
std::optional<AccountAnswer> ReadInfoServiceLoginAnswer(const BYTE* packet, size_t size);
