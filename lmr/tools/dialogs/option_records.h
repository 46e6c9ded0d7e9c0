#pragma once
// The Hong Kong option records the option quote report shows: packed 83-byte records back to back,
// grouped into contract months by their contract key.
#include "platform/base/win_types.h"

#include <cstddef>
#include <vector>

#pragma pack(push, 1)
struct UOQQStockRealTime {
    // Its decimal text begins with the contract year and month; equal keys share a strike row.
    LONG key;
    BYTE unread1[10];
    // 'P' a put, anything else a call.
    char type;
    float strike;
    float unread2;
    float measure23;
    float measure27;
    float measure31;
    float unread3;
    float measure39;
    float bidPrice;
    float askPrice;
    float bidSize;
    float askSize;
    float measure59;
    BYTE unread4[20];
};
#pragma pack(pop)
static_assert(sizeof(UOQQStockRealTime) == 83);

// One contract month: the key of its first record and its records' index range, last included.
struct tagUOQQsrtDateInfo {
    LONG key;
    int first;
    int last;
};

// The whole records of the bytes (trailing bytes ignored) and their months, a new month where
// key / 100 changes between neighbours; false, with both emptied, when not one record fits.
bool ReadOptionRecords(const BYTE* bytes, size_t length, std::vector<UOQQStockRealTime>& records,
                       std::vector<tagUOQQsrtDateInfo>& months);
