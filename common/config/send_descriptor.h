#pragma once
// The send record handed to the communication library's send entry.
#include "platform/base/win_types.h"

// It lives only in memory and carries a native pointer, so it is larger than the 15 bytes its size
// field names; the field keeps the value 15, which the library checks.
struct SendDescriptor {
    DWORD dwSize;
    const void* pData;
    DWORD dwLength;
    BYTE byReserved[3];
};

constexpr DWORD kSendDescriptorSize = 15;

// Zero-fills the record and sets its size field to 15.
SendDescriptor& InitSendRecord(SendDescriptor& record);
