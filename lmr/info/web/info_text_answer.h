#pragma once
// An information answer of the server as the information text view reads it: a 16-bit type, the
// request serial in byte 2, a 32-bit key at offset 4, and a text whose byte count stands at offset
// 416 and whose bytes follow from offset 420.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// Answer types.
inline constexpr WORD kInfoTextAnswer = 0x502;
inline constexpr WORD kInfoTextPageAnswer = 0x503;
inline constexpr WORD kInfoTextPlainAnswer = 0x504;

struct InfoTextAnswer {
    WORD type = 0;
    BYTE serial = 0;
    DWORD key = 0;
    CString text;
};

// Reads the answer; false when the packet ends before its text begins. A count larger
// than the bytes behind it is the sender's fault: only the bytes the packet holds are taken.
bool ReadInfoTextAnswer(const BYTE* packet, int length, InfoTextAnswer* answer);
