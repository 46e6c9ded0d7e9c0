#pragma once
// Blocks of information index records, as the information server answers an index request and as
// index files keep them: taking the records out of a block, turning an answer into record lists
// and groups, and filtering records by title words or by a range of group keys.
#include <atomic>

#include "common/config/info_index.h"
#include "common/stock/code_info.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

struct CommNotifyRecord;

// Layout of an index answer.
constexpr size_t kInfoAnswerDescriptorOffset = 32;
constexpr size_t kInfoAnswerBlockLengthOffset = 416;
constexpr size_t kInfoAnswerBlockOffset = 420;

// Page kinds that ask for information indexes.
constexpr int kInfoPageF10 = 80;
constexpr int kInfoPageIntraday = 96;
constexpr int kInfoPageFeatured = 101;
constexpr int kInfoPageAfterClose = 105;

// A search or filter stops when its state reads this (or, for a folder search, kInfoSearchClosed).
constexpr int kInfoSearchStopped = 3;
constexpr int kInfoSearchClosed = 4;

// The records of a block (after its 16-byte header when it has one) and their count; null when
// the length does not fit the layout.
const InfoIndex* GetInfoRecords(const BYTE* pBlock, size_t nLength, int& nCount);
// What an index answer (0x0501, 0x0502) carries: the four fields of the path entry it answers (the
// descriptor at 32), its instrument, its data block and the records the block holds, which point
// into the answer. A block that is not a list of records (a text) holds none.
struct InfoIndexAnswer {
    CString pattern;
    CString section;
    CString key;
    CString iniFile;
    CodeInfo code{};
    const BYTE* data = nullptr;
    size_t dataLength = 0;
    const InfoIndex* records = nullptr;
    int count = 0;
};
// False when the bytes are no index answer or its block does not lie within the length.
bool ReadInfoIndexAnswer(const BYTE* answer, size_t length, InfoIndexAnswer* out);
// The records of a stock's list name the stock: for an instrument of the stock class, those whose
// title lacks its code text go; other lists are kept whole.
void KeepEntriesNamingStock(const CodeInfo& code, InfoIndexArray& entries);
// 1 when the answer belongs to the page kind and holds records. The record array gets a copy of
// every record; the group array a group per run of equal non-zero group keys, titles cut to 62
// characters.
int ParseInfoIndexAnswer(int nPageKind, const CommNotifyRecord* pNotify, InfoIndexArray* pRecords,
                         InfoIndexSubArray* pGroups, BOOL bCheckOnly);
// The records whose title holds every word (letter case counts); pointers into the block.
int FilterInfoByWords(const InfoIndex* pRecords, int nCount, CPtrArray& arrHits, const CStringArray& arrWords,
                      HWND hStatusWindow, const std::atomic<int>* pState);
// The records whose group key lies in [lLow, lHigh].
int FilterInfoByRange(const InfoIndex* pRecords, int nCount, CPtrArray& arrHits, int32_t lLow, int32_t lHigh,
                      HWND hStatusWindow, const std::atomic<int>* pState);
