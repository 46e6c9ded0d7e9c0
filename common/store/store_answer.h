#pragma once
// Files received answers into the local store, so the local answers can serve the same requests
// again without a server.
#include "platform/base/win_types.h"

constexpr WORD kStoreRecordKind = 0x0C11;
constexpr int kStoreRecordSize = 18;

// The 18-byte record a sender hands the local store: its kind at 0, the length of the data it points
// to at 6, the data's address as a token of this process at 10, and a flag at 14 (the length again
// in a record of kStoreRecordKind).
struct StoreSendRecord {
    WORD kind = 0;
    LONG length = 0;
    DWORD token = 0;
    LONG flag = 0;
};
// The fields of the kStoreRecordSize bytes at record.
StoreSendRecord ReadStoreSendRecord(const BYTE* record);

// One answer of length bytes; types the store does not keep are ignored.
void StoreAnswer(const BYTE* answer, int length);
// The trend part of a trend, minute-field or recent-tick answer; 0 when its code has no instrument.
int StoreTrendAnswer(const BYTE* answer, int length);
