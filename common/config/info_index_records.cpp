#include "common/config/info_index_records.h"

#include <cstring>
#include <string_view>

#include "common/config/comm_notify_record.h"
#include "common/config/info_provider.h"
#include "common/stock/fixed_text.h"
#include "common/stock/market_words.h"
#include "platform/base/cstring.h"

namespace {

constexpr size_t kRecordSize = sizeof(InfoIndex);
constexpr size_t kBlockHeaderSize = 16;
constexpr WORD kIndexAnswer = 0x501;
constexpr WORD kIndexAnswer2 = 0x502;
constexpr size_t kInfoAnswerCodeOffset = 8;
constexpr WORD kNamedStockClass = 0x1000;
constexpr int kGroupTitleLimit = 62;

bool startsWith(const BYTE* block, size_t length, std::string_view tag) {
    return length >= tag.size() && memcmp(block, tag.data(), tag.size()) == 0;
}

bool hasHeaderTag(const BYTE* block, size_t length) {
    return startsWith(block, length, "uoinfo") || startsWith(block, length, "MORVELIX") ||
           startsWith(block, length, "NewsSend");
}

CString titleOf(const InfoIndex& record) {
    return FixedFieldText(record.szTitle, sizeof(record.szTitle));
}

// The key pattern a page kind asks with.
const char* patternOfPage(int nPageKind) {
    switch (nPageKind) {
    case kInfoPageF10:
        return "%sF10资讯路径";
    case kInfoPageIntraday:
        return "%s分时资讯路径";
    case kInfoPageFeatured:
        return "%s特色资讯路径";
    case kInfoPageAfterClose:
        return "%s盘后资讯路径";
    default:
        return nullptr;
    }
}

bool stopped(const std::atomic<int>* pState) {
    return pState && pState->load() == kInfoSearchStopped;
}

template <typename Match>
int filterRecords(const InfoIndex* pRecords, int nCount, CPtrArray& arrHits, const std::atomic<int>* pState,
                  Match match) {
    for (int i = 0; i < nCount && !stopped(pState); ++i)
        if (match(pRecords[i]))
            arrHits.Add(const_cast<InfoIndex*>(&pRecords[i]));
    return static_cast<int>(arrHits.GetSize());
}

void fillGroups(const InfoIndex* records, int count, InfoIndexSubArray& groups) {
    int32_t previous = 0;
    for (int i = 0; i < count; ++i) {
        if (records[i].lGroupKey == 0)
            continue;
        auto copy = new InfoIndex(records[i]);
        if (strnlen(copy->szTitle, sizeof(copy->szTitle)) > static_cast<size_t>(kGroupTitleLimit))
            memset(copy->szTitle + kGroupTitleLimit, 0, sizeof(copy->szTitle) - kGroupTitleLimit);
        if (groups.GetSize() == 0 || records[i].lGroupKey != previous) {
            auto group = new InfoIndexSub();
            group->lGroupKey = records[i].lGroupKey;
            groups.Add(group);
            previous = records[i].lGroupKey;
        }
        groups[groups.GetSize() - 1]->arrRecords.Add(copy);
    }
}

} // namespace

const InfoIndex* GetInfoRecords(const BYTE* pBlock, size_t nLength, int& nCount) {
    nCount = 0;
    if (!pBlock)
        return nullptr;
    size_t start = 0;
    if (hasHeaderTag(pBlock, nLength)) {
        if (nLength < kBlockHeaderSize || (nLength - kBlockHeaderSize) % kRecordSize != 0)
            return nullptr;
        start = kBlockHeaderSize;
    } else if (nLength % kRecordSize == kBlockHeaderSize) {
        start = kBlockHeaderSize;
    } else if (nLength % kRecordSize != 0) {
        return nullptr;
    }
    nCount = static_cast<int>((nLength - start) / kRecordSize);
    return reinterpret_cast<const InfoIndex*>(pBlock + start);
}

bool ReadInfoIndexAnswer(const BYTE* answer, size_t length, InfoIndexAnswer* out) {
    if (!answer || !out || length < kInfoAnswerBlockOffset)
        return false;
    WORD type = 0;
    memcpy(&type, answer, sizeof(type));
    if (type != kIndexAnswer && type != kIndexAnswer2)
        return false;
    uint32_t blockLength = 0;
    memcpy(&blockLength, answer + kInfoAnswerBlockLengthOffset, sizeof(blockLength));
    if (blockLength > length - kInfoAnswerBlockOffset)
        return false;
    const char* descriptorText = reinterpret_cast<const char*>(answer + kInfoAnswerDescriptorOffset);
    const CString descriptor(descriptorText,
                             static_cast<int>(strnlen(descriptorText, kInfoAnswerBlockLengthOffset -
                                                                          kInfoAnswerDescriptorOffset)));
    ParseInfoPathEntry(descriptor, out->pattern, out->section, out->key, out->iniFile);
    memcpy(&out->code, answer + kInfoAnswerCodeOffset, sizeof(out->code));
    out->data = answer + kInfoAnswerBlockOffset;
    out->dataLength = blockLength;
    out->records = GetInfoRecords(out->data, blockLength, out->count);
    return true;
}

void KeepEntriesNamingStock(const CodeInfo& code, InfoIndexArray& entries) {
    if (MarketClassOf(code.market) != kNamedStockClass)
        return;
    const CString codeText = CodeInfoToText(&code);
    for (INT_PTR i = entries.GetSize() - 1; i >= 0; --i)
        if (titleOf(*entries[i]).Find(codeText) < 0) {
            delete entries[i];
            entries.RemoveAt(i);
        }
}

int ParseInfoIndexAnswer(int nPageKind, const CommNotifyRecord* pNotify, InfoIndexArray* pRecords,
                         InfoIndexSubArray* pGroups, BOOL bCheckOnly) {
    if ((!pRecords && !pGroups && !bCheckOnly) || !pNotify || pNotify->dwDataKind != kCommDataWholePacket ||
        !pNotify->pData)
        return 0;
    InfoIndexAnswer answer;
    if (!ReadInfoIndexAnswer(static_cast<const BYTE*>(pNotify->pData), pNotify->dwDataLength, &answer))
        return 0;
    const char* wanted = patternOfPage(nPageKind);
    if (answer.pattern.IsEmpty() || !wanted || answer.pattern.CompareNoCase(wanted) != 0 || !answer.records)
        return 0;
    if (pRecords) {
        DeleteInfoRecords(*pRecords);
        for (int i = 0; i < answer.count; ++i)
            pRecords->Add(new InfoIndex(answer.records[i]));
    }
    if (pGroups)
        fillGroups(answer.records, answer.count, *pGroups);
    return 1;
}

int FilterInfoByWords(const InfoIndex* pRecords, int nCount, CPtrArray& arrHits, const CStringArray& arrWords,
                      HWND, const std::atomic<int>* pState) {
    arrHits.RemoveAll();
    if (!pRecords || nCount < 1 || arrWords.GetSize() == 0)
        return 0;
    return filterRecords(pRecords, nCount, arrHits, pState, [&](const InfoIndex& record) {
        const CString title = titleOf(record);
        for (INT_PTR w = 0; w < arrWords.GetSize(); ++w)
            if (title.Find(arrWords[w]) < 0)
                return false;
        return true;
    });
}

int FilterInfoByRange(const InfoIndex* pRecords, int nCount, CPtrArray& arrHits, int32_t lLow, int32_t lHigh,
                      HWND, const std::atomic<int>* pState) {
    arrHits.RemoveAll();
    if (!pRecords || nCount < 1 || (lLow == 0 && lHigh == 0))
        return 0;
    return filterRecords(pRecords, nCount, arrHits, pState, [&](const InfoIndex& record) {
        return record.lGroupKey >= lLow && record.lGroupKey <= lHigh;
    });
}
