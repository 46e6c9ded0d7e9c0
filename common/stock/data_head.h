#pragma once
// The heads of request and answer records. Every request that a pane or grid builds and every
// answer of a quote server or of the local data store starts with one of them.
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

#pragma pack(push, 1)
struct AskDataHead {
    WORD type;
    // Request serial; the answer echoes it so the requester recognises its own answer.
    BYTE serial;
    // The channel sits in bits 2 to 7; bits 0 and 1 belong to the requester.
    BYTE channel;
    // Names the requester; some local-store requests carry an indicator-data kind or a window here.
    DWORD key;
    CodeInfo code;
    // Above 0 the number of 8-byte codes after the head, below 0 minus the body length in bytes.
    SHORT count;
    WORD option;

    // Channel numbers: 1 quotes, 2 futures, 3 information, 4 foreign exchange, 5 Hong Kong, 6 outer markets.
    BYTE GetChannel() const { return channel >> 2; }
    // Replaces the channel and keeps the requester's two low bits.
    void SetChannel(BYTE number) { channel = static_cast<BYTE>((number << 2) | (channel & 0x03)); }
};

struct AnsDataHead {
    WORD type;
    // The two bytes at offsets 2 and 3 of the request, copied unchanged.
    BYTE serial;
    BYTE channel;
    DWORD key;
    CodeInfo code;
};
#pragma pack(pop)
static_assert(sizeof(AskDataHead) == 20);
static_assert(sizeof(AnsDataHead) == 16);
