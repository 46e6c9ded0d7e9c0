#pragma once
// The record with which a window asks the formula library for one of its services, and the placement
// record that goes with requests that open a pop-up. Both live in memory only.
#include "platform/base/carray.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

struct UOStockPosition;

#pragma pack(push, 1)
struct ExpressRequest {
    // Zeroes the record; the type keeps the low 16 bits of the argument.
    void Init(int requestType);
    void Clear();

    // Request data by type, for example the keys typed.
    void* data;
    // The sender's context, for example its ExpressWindowPos or its frame.
    void* owner;
    int type;
    int args[4];
    // Words some senders reserve behind the arguments; the record always has them.
    int further[3];
};

struct ExpressWindowPos {
    // Bits of flags: keep the left, top, right or bottom edge of rect.
    static constexpr DWORD KeepLeft = 1;
    static constexpr DWORD KeepTop = 2;
    static constexpr DWORD KeepRight = 4;
    static constexpr DWORD KeepBottom = 8;

    void Init();

    // Screen coordinates of the window the request comes from.
    RECT rect;
    void* window;
    DWORD flags;
    int values[4];
    WORD word;
    BYTE byte;
};
#pragma pack(pop)

// What a keyboard-sprite request 0x500 carries in the request's owner field: with the argument
// 0x500 the market tables, otherwise one shortcut entry to add or (with a non-zero int at the
// request's data) remove. In memory only.
struct KeyboardRequestPayload {
    const char* key;
    const char* name;
    const CArray<UOStockPosition*, UOStockPosition*>* markets;
};
