#pragma once
// Files received answers into the local store, so the local answers can serve the same requests
// again without a server.
#include "platform/base/win_types.h"

constexpr WORD kStoreRecordKind = 0x0C11;
constexpr int kStoreRecordSize = 18;

// One answer of length bytes; types the store does not keep are ignored.
void StoreAnswer(const BYTE* answer, int length);
// The trend part of a trend, minute-field or recent-tick answer; 0 when its code has no instrument.
int StoreTrendAnswer(const BYTE* answer, int length);
