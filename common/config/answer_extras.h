#pragma once
// The optional blocks at the end of a server answer, the per-day mark chains of the K-line chart and
// the request types of the chart and report panes.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct CommNotifyRecord;

// Flags of the word at offset 10 of an answer, each announcing one trailing block.
constexpr WORD kAnswerExtra78 = 0x0200;
constexpr WORD kAnswerExtra24 = 0x0800;
constexpr WORD kAnswerExtra14 = 0x8000;

// Zero-fills the three outs (the 14-byte block's second 32-bit field becomes -1) and copies each block
// whose flag is set and whose bytes lie inside the notified length, in flag order from offset
// 24 + N (N the 32-bit length at offset 20). The address of the flag word, null when the packet is too
// short to hold it.
const WORD* ReadAnswerExtras(const BYTE* answer, const CommNotifyRecord* notify, BYTE* out78, BYTE* out24,
                             BYTE* out14);

// A day's chain of four nodes, each a value and the link to the next; deleting the head deletes the
// chain.
struct StockDayMark {
    LONG value = 0;
    StockDayMark* next = nullptr;

    StockDayMark() = default;
    ~StockDayMark() { delete next; }
    StockDayMark(const StockDayMark&) = delete;
    StockDayMark& operator=(const StockDayMark&) = delete;
};

// One chain per day; clearing it deletes every chain.
class StockDayMarkArray : public CArray<StockDayMark*, StockDayMark*> {
public:
    ~StockDayMarkArray() { Clear(); }
    void Clear();
};

// Appends a new chain of four zero nodes and returns its head.
StockDayMark* AddDayMark(StockDayMarkArray& marks);
// Node k + 1 after the head (k 0 to 2), null beyond the chain.
StockDayMark* GetDayMarkNode(StockDayMark* head, int k);

// The text followed by blanks up to length; a longer text whole.
CString PadRight(const CString& text, int length);

inline WORD GetAskTypeE05() {
    return 0x0E05;
}
// Trend and right-hand table answers.
inline WORD GetAskTypeE06() {
    return 0x0E06;
}
// K-line pane answers.
inline WORD GetAskTypeE07() {
    return 0x0E07;
}
