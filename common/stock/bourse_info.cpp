#include "common/stock/bourse_info.h"

#include "common/stock/new_stock_position.h"
#include "platform/base/bounded_bytes.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr UINT kSmallMapSize = 10;
constexpr size_t kKindEntrySize = sizeof(MarketKindEntry);

constexpr size_t kCodeKeyLength = 6;
constexpr size_t kNameKeyLength = 32;
constexpr size_t kAbbreviationKeyLength = 4;

// Deletes the values of a map that owns them and empties it.
template <class Value, class Map> void DeleteValues(Map& map) {
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        CString code;
        Value value = nullptr;
        map.GetNextAssoc(pos, code, value);
        delete value;
    }
    map.RemoveAll();
}

} // namespace

CUOBourseInfo::CUOBourseInfo(WORD m) : BourseInfoHeader{}, key(m) {
    extraData.InitHashTable(kSmallMapSize);
    positionIndex.InitHashTable(kSmallMapSize);
    byName.SetBorrowedValues(TRUE);
    byAbbreviation.SetBorrowedValues(TRUE);
}

CUOBourseInfo::~CUOBourseInfo() {
    ClearStocks();
    DeleteValues<StockInfoData*>(extraData);
}

int CUOBourseInfo::CopyHeaderFrom(const void* record, size_t length) {
    if (record == nullptr || length < kInitHeaderSize)
        return 0;
    const auto* bytes = static_cast<const BYTE*>(record);
    const BoundedBytes header(bytes, kInitHeaderSize);
    std::memcpy(name, bytes, sizeof(name));
    market = header.Field<WORD>(20);
    // A negative count would step the caller backwards over the packet; it means no kinds.
    const int received = std::max<int>(0, header.Field<SHORT>(22));
    tradeDate = header.Field<LONG>(24);
    stamp = header.Field<DWORD>(28);
    kindCount = static_cast<SHORT>(std::min(received, kMaxMarketKinds));
    const size_t held = (length - kInitHeaderSize) / kKindEntrySize;
    for (int i = 0; i < kindCount; ++i) {
        if (static_cast<size_t>(i) < held)
            std::memcpy(&kinds[i], bytes + kInitHeaderSize + kKindEntrySize * i, kKindEntrySize);
        else
            kinds[i] = MarketKindEntry{};
        std::memcpy(kindNames[i], kinds[i].name, sizeof(kindNames[i]));
    }
    return static_cast<int>(kInitHeaderSize + kKindEntrySize * received);
}

std::unique_ptr<StockUserInfo> CUOBourseInfo::NewRecord() const {
    if (key == kBlockMarket)
        return std::make_unique<StockUserBlock>();
    return std::make_unique<StockUserInfo>();
}

void CUOBourseInfo::AppendRecords(int count) {
    if (!stocks)
        stocks = std::make_unique<std::vector<std::unique_ptr<StockUserInfo>>>();
    while (static_cast<int>(stocks->size()) < count)
        stocks->push_back(NewRecord());
}

std::vector<std::unique_ptr<StockUserInfo>>* CUOBourseInfo::SetStockCount(int count) {
    count &= 0xFFFF;
    if (count == 0)
        return nullptr;
    byCode.Init(count);
    byName.Init(count);
    byAbbreviation.Init(count);
    if (count == stockCount && stocks)
        return stocks.get();
    AppendRecords(count);
    stockCount = count;
    return stocks.get();
}

int CUOBourseInfo::GrowStocks(int count) {
    if (stockCount >= count)
        return 0;
    AppendRecords(count);
    stockCount = count;
    return count;
}

int CUOBourseInfo::ResizeStocks(int count) {
    count = std::max(count, 0);
    AppendRecords(count);
    stocks->resize(static_cast<size_t>(count));
    stockCount = count;
    return count;
}

void CUOBourseInfo::ClearStocks() {
    stockCount = 0;
    stocks.reset();
    ClearIndexes();
    DeleteValues<NewStockPosition*>(positionIndex);
}

std::vector<std::unique_ptr<StockUserInfo>> CUOBourseInfo::ReleaseStocks() {
    std::vector<std::unique_ptr<StockUserInfo>> records;
    if (stocks)
        records.swap(*stocks);
    ClearStocks();
    return records;
}

void CUOBourseInfo::ClearIndexes() {
    // The name and abbreviation indexes borrow the code index's cells, so they go first.
    byName.RemoveAll();
    byAbbreviation.RemoveAll();
    byCode.RemoveAll();
}

StockUserInfo* CUOBourseInfo::GetStockAt(int position) const {
    if (!stocks || position < 0 || position >= static_cast<int>(stocks->size()))
        return nullptr;
    return (*stocks)[static_cast<size_t>(position)].get();
}

int CUOBourseInfo::GetRecordSize() const {
    return key == kBlockMarket ? 132 : 100;
}

void CUOBourseInfo::CopyRecordFrom(StockUserInfo* record, const StockUserInfo* source) {
    if (record != nullptr && source != nullptr)
        record->CopyFrom(source);
}

void CUOBourseInfo::AddStockKeys(LPCSTR code, LPCSTR name, LPCSTR abbreviation, int position) {
    if (code == nullptr)
        return;
    auto cell = std::make_unique<int>(static_cast<WORD>(position));
    CString codeKey(code);
    codeKey.MakeLower();
    if (!byCode.Add(codeKey, cell.get()))
        return;
    int* shared = cell.release();
    byName.Add(name, shared);
    if (abbreviation != nullptr) {
        CString abbreviationKey(abbreviation);
        abbreviationKey.MakeLower();
        byAbbreviation.Add(abbreviationKey, shared);
    }
}

int CUOBourseInfo::FindCodePosition(LPCSTR text, int /*market*/, int flags) const {
    if (!stocks || key == kReservedMarket || text == nullptr || text[0] == '\0')
        return -1;
    char buffer[kNameKeyLength + 1] = {};
    const CUOStockPosMap* index = nullptr;
    if (flags & SearchByCode) {
        std::strncpy(buffer, text, kCodeKeyLength);
        index = &byCode;
    }
    if (flags & SearchByName) {
        std::strncpy(buffer, text, kNameKeyLength);
        index = &byName;
    }
    if (flags & SearchByAbbreviation) {
        std::strncpy(buffer, text, kAbbreviationKeyLength);
        index = &byAbbreviation;
    }
    if (index == nullptr)
        return -1;

    CString lower(buffer);
    lower.MakeLower();
    CString trimmed(lower);
    trimmed.TrimRight(' ');
    CString upper(trimmed);
    upper.MakeUpper();
    for (const CString* attempt : {&lower, &trimmed, &upper}) {
        if (const int* cell = index->Lookup(*attempt))
            return *cell;
    }
    return -1;
}

StockUserInfo* CUOBourseInfo::TakeRecord(const CodeInfo& code, BOOL remove) {
    if (!stocks)
        return nullptr;
    auto match = std::find_if(stocks->begin(), stocks->end(),
                              [&](const auto& record) { return record && record->code == code; });
    if (match == stocks->end()) {
        auto cleared = std::find_if(stocks->rbegin(), stocks->rend(),
                                    [](const auto& record) { return record && record->code.market == 0; });
        if (cleared == stocks->rend())
            return nullptr;
        match = std::next(cleared).base();
    }
    if (!remove)
        return match->get();
    StockUserInfo* taken = match->release();
    stocks->erase(match);
    return taken;
}

void CUOBourseInfo::PutRecordsFirst(std::vector<std::unique_ptr<StockUserInfo>> list) {
    if (!stocks)
        return;
    for (auto& old : *stocks)
        list.push_back(std::move(old));
    *stocks = std::move(list);
    stockCount = static_cast<int>(stocks->size());
}

BOOL CUOBourseInfo::SetExtraData(const CString& code, std::unique_ptr<StockInfoData> data) {
    StockInfoData* old = nullptr;
    const BOOL existed = extraData.Lookup(code, old);
    if (existed)
        delete old;
    extraData.SetAt(code, data.release());
    return existed ? FALSE : TRUE;
}

StockInfoData* CUOBourseInfo::GetExtraData(const CString& code) const {
    StockInfoData* data = nullptr;
    return extraData.Lookup(code, data) ? data : nullptr;
}
