#pragma once
// Small process-wide services beside the local store: the after-close data root, the instrument
// manager, the one zip-library object, a zero-ended packet buffer, two market-word classes the
// chart drawings use for night-trading futures, and the last weekday of a month.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CStockManager;
class CZovZipApi;

// A copy of the after-close data root.
CString GetDataRoot();
CStockManager* GetStockManager();
// Made (and bound) on the first call; later calls give the same object, bound or not.
CZovZipApi* GetZipApi();
// At exit: deletes the zip-library object, if any.
void ReleaseZipApi();

// An owned block one byte longer than its length, ending in a zero byte.
struct PacketBuffer {
    BYTE* data = nullptr;
    int length = 0;

    PacketBuffer() = default;
    ~PacketBuffer() { Free(); }
    PacketBuffer(const PacketBuffer&) = delete;
    PacketBuffer& operator=(const PacketBuffer&) = delete;

    // Forgets the block without freeing it (for a buffer that was never used).
    void Clear();
    // Frees the old block; n > 0 gives n + 1 zero bytes and length n.
    void Alloc(int n);
    void Free();
};

BOOL IsSpecialMarketCode(const CodeInfo* code);
BOOL IsOtherSpecialMarketCode(const CodeInfo* code);
// The day of the month's last day that is not a Saturday or Sunday; 0 for a month outside 1-12.
int LastWeekdayOfMonth(int year, int month);
