/*
 * Turns received initialisation packets into market descriptors and instrument tables.
 * NewInitRecord copies a packet, ProcessInitPacket queues it and takes the oldest record, and
 * ApplyInitEntries walks its entries, measuring each market entry with GetInitEntrySize before
 * ApplyMarketInitEntry builds the market. A name block at the front fills the override table
 * first, since the instruments that follow look their names up in it. ReloadMarketTables runs
 * after the walk when at least one entry was walked. The queue and the override table live as long
 * as the process.
 */
#include "common/store/market_init.h"

#include "common/config/stock_filter.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/fixed_text.h"
#include "common/stock/kind_commands.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/code_table_file.h"
#include "common/store/column_dictionary_hook.h"
#include "common/store/finance_tables.h"
#include "common/store/market_info_texts.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/base/exception.h"
#include "platform/base/win_time.h"

#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr LONG kInitQueued = 1;
constexpr LONG kInitApplying = -2;
constexpr LONG kInitDone = 0;
constexpr int kInitMaxKinds = 59;
constexpr size_t kKindNameSlot = 20;
constexpr int kKindNameLength = 18;
constexpr DWORD kInitProgressPauseMs = 5;

// Packet fields may lie at any address, so values are copied out instead of read through a cast
// pointer. The caller makes sure that the bytes are there.
template <typename T> T ReadInitValue(const BYTE* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

struct InitQueue {
    std::mutex lock;
    std::deque<CNI_ReceiveData*> records;
};

InitQueue& TheInitQueue() {
    static InitQueue queue;
    return queue;
}

std::map<CString, CString>& NameOverrides() {
    static std::map<CString, CString> overrides;
    return overrides;
}

// The market's total (last kind's first position plus its count) when every kind lies inside it
// with no negative position or count; -1 otherwise.
int CheckedInitMarketTotal(const BYTE* entry, int kindCount) {
    const auto kindAt = [entry](int i) { return entry + kInitEntryHeadSize + kInitKindSize * i; };
    const BYTE* last = kindAt(kindCount - 1);
    // Kinds at 0 with 100 and at 100 with 50 give 100 + 50 = 150. The sum is made in int, so two
    // SHORTs cannot overflow it. The caller has ruled out a kind count of 0.
    const int total = ReadInitValue<SHORT>(last + 24) + ReadInitValue<SHORT>(last + 22);
    for (int i = 0; i < kindCount; ++i) {
        const int count = ReadInitValue<SHORT>(kindAt(i) + 22);
        const int first = ReadInitValue<SHORT>(kindAt(i) + 24);
        if (count < 0 || first < 0 || first + count > total)
            return -1;
    }
    return total;
}

// A name ends up trimmed, zero-filled and at most 18 characters long, so the last two of its 20
// bytes are zero. A blank slot only gets its last byte cleared.
void CleanKindNames(CUOBourseInfo& bourse) {
    for (auto& slot : bourse.kindNames) {
        slot[kKindNameSlot - 1] = 0;
        CString text = slot;
        text.Trim(" ");
        if (text.IsEmpty())
            continue;
        std::memset(slot, 0, kKindNameSlot);
        std::memcpy(slot, static_cast<LPCSTR>(text), std::min(text.GetLength(), kKindNameLength));
    }
}

// Looks up by group, so 0x1101 is searched as 0x1100. A new descriptor is freed here when
// registration fails and released only after it succeeds.
CUOBourseInfo* FindOrRegisterBourse(WORD market) {
    if (CUOBourseInfo* bourse = FindBourseInfo(market & 0xFFF0))
        return bourse;
    auto created = std::make_unique<CUOBourseInfo>(market);
    if (!RegisterBourseInfo(created.get()))
        return nullptr;
    return created.release();
}

// Reuses the market's record for the code when it has one, taking ownership of it;
// ApplyMarketInitEntry hands it back through PutRecordsFirst.
std::unique_ptr<StockUserInfo> TakeInitRecord(CUOBourseInfo& bourse, const CodeInfo& code) {
    if (StockUserInfo* taken = bourse.TakeRecord(code, TRUE))
        return std::unique_ptr<StockUserInfo>(taken);
    if (bourse.key == kBlockMarket)
        return std::make_unique<StockUserBlock>();
    return std::make_unique<StockUserInfo>();
}

// A record is 32 bytes: name at 0, code at 16, previous close at 24, volume at 28. The override
// has to be settled before the abbreviation, which is made from the final name.
void ApplyInitStock(StockUserInfo& stock, const BYTE* record, BOOL withVolume) {
    std::memcpy(&stock.code, record + 16, sizeof(stock.code));
    const CString code = FixedFieldText(stock.code.code, sizeof(stock.code.code));
    const CString override = FindNameOverride(code);
    SetFixedFieldText(stock.name, sizeof(stock.name),
                      override.IsEmpty() ? FixedFieldText(reinterpret_cast<const char*>(record), 16)
                                         : override);
    GetPinyinAbbreviation(stock.name, stock.abbreviation, sizeof(stock.name));
    stock.prevClose = ReadInitValue<LONG>(record + 24);
    stock.avgVolume5 = withVolume ? ReadInitValue<DWORD>(record + 28) : 0;
    const WORD market = stock.code.market;
    if (IsMarketExcluded(market) || IsStockFiltered(market, "") || IsStockFiltered(market, code)) {
        // A filtered instrument keeps its place with a zeroed code and name; dropping it would
        // shift the positions that the kinds refer to.
        std::memset(&stock.code, 0, sizeof(stock.code));
        std::memset(stock.name, 0, sizeof(stock.name));
    }
}

// Applies the entries of a packet; the number of entries walked, which falls short of the count
// when an entry or the name block does not fit in the packet.
int ApplyInitEntries(const BYTE* packet, size_t length, int count) {
    size_t offset = kInitPacketHeadSize;
    int walked = 0;
    for (int j = 0; j < count && offset < length; ++j) {
        const BYTE* entry = packet + offset;
        const size_t rest = length - offset;
        if (j == 0 && entry[0] != 0) {
            // The zero byte must lie inside the block, or building the string would read past it.
            if (rest < kNameOverrideBlockSize || !std::memchr(entry, 0, kNameOverrideBlockSize))
                break;
            LoadNameOverrides(CString(reinterpret_cast<LPCSTR>(entry)));
            ++walked;
            offset += kNameOverrideBlockSize;
            continue;
        }
        const size_t size = GetInitEntrySize(entry, rest);
        if (size == 0)
            break;
        const int kinds = ReadInitValue<SHORT>(entry + 22);
        const int packetStocks = ReadInitValue<SHORT>(entry + kInitEntryHeadSize + kInitKindSize * kinds);
        CUOBourseInfo* bourse = nullptr;
        const int applied = ApplyMarketInitEntry(entry, size, packetStocks, &bourse, nullptr, TRUE);
        // A refused entry still counts, because its size is known and the walk goes on.
        ++walked;
        offset += size;
        // A header-only entry returns 1 but leaves bourse null, so no files are touched for it.
        if (applied && bourse) {
            OpenBourseTrendFile(bourse, TRUE);
            SaveBourseCodeTable(bourse);
        }
    }
    return walked;
}

} // namespace

CNI_ReceiveData::~CNI_ReceiveData() {
    delete[] data;
}

CNI_ReceiveData* NewInitRecord(DWORD handle, DWORD serverKind, void* owner, const void* packet,
                               size_t length) {
    auto* record = new CNI_ReceiveData;
    record->handle = handle;
    record->serverKind = serverKind;
    record->state = kInitQueued;
    record->owner = owner;
    if (packet && length > 0 && length <= 0xFFFFFFFFu) {
        record->data = new BYTE[length];
        std::memcpy(record->data, packet, length);
        record->dataLength = static_cast<DWORD>(length);
    }
    return record;
}

size_t GetInitEntrySize(const BYTE* entry, size_t length) {
    if (!entry || length < kInitEntryHeadSize)
        return 0;
    const int kinds = ReadInitValue<SHORT>(entry + 22);
    if (kinds < 0)
        return 0;
    const size_t countOffset = kInitEntryHeadSize + kInitKindSize * kinds;
    if (length < countOffset + 4)
        return 0;
    const int stocks = ReadInitValue<SHORT>(entry + countOffset);
    if (stocks < 0)
        return 0;
    // Two kinds and three stocks give 32 + 160 + 4 + 96 = 292 bytes.
    const size_t size = countOffset + 4 + kInitStockSize * stocks;
    return size <= length ? size : 0;
}

int ApplyMarketInitEntry(const BYTE* entry, size_t length, int packetStockCount,
                         CUOBourseInfo** outDescriptor, InitProgressSink* progress, BOOL withVolume) {
    if (!entry || length < kInitEntryHeadSize)
        return 0;
    const int kindCount = ReadInitValue<SHORT>(entry + 22);
    const LONG tradeDate = ReadInitValue<LONG>(entry + 24);
    if (tradeDate <= 0 || kindCount < 1 || kindCount > kInitMaxKinds)
        return 0;
    const size_t headerLength = kInitEntryHeadSize + kInitKindSize * kindCount;
    if (length < headerLength + 4)
        return 0;
    const int total = CheckedInitMarketTotal(entry, kindCount);
    if (total <= 0)
        return 0;
    // The smaller of both numbers: with a total of 150, a packet count of 120 gives 120 and one of
    // 200 gives 150.
    const int stockCount = packetStockCount != total ? std::min(packetStockCount, total) : total;
    if (stockCount > 0 && length < headerLength + 4 + kInitStockSize * static_cast<size_t>(stockCount))
        return 0;
    // The checks on the entry's bytes come before this, so an entry they refuse neither registers
    // a market nor alters one.
    CUOBourseInfo* bourse = FindOrRegisterBourse(ReadInitValue<WORD>(entry + 20));
    if (!bourse)
        return 0;
    bourse->CopyHeaderFrom(entry, headerLength);
    CleanKindNames(*bourse);
    if (stockCount <= 0)
        return 1;
    if (!bourse->SetStockCount(stockCount))
        return 0;
    std::vector<std::unique_ptr<StockUserInfo>> list;
    const BYTE* records = entry + headerLength + 4;
    for (int i = 0; i < stockCount; ++i) {
        const BYTE* record = records + kInitStockSize * i;
        CodeInfo code;
        std::memcpy(&code, record + 16, sizeof(code));
        list.push_back(TakeInitRecord(*bourse, code));
        StockUserInfo& stock = *list.back();
        ApplyInitStock(stock, record, withVolume);
        bourse->AddStockKeys(CodeInfoToText(&stock.code), stock.GetName(),
                             FixedFieldText(stock.abbreviation, sizeof(stock.abbreviation)), i);
        if (progress) {
            // Stopping early still reaches PutRecordsFirst with the records finished so far,
            // including the current one.
            if (!progress->OnStockApplied(i, stockCount, i == 0, ""))
                break;
            Sleep(kInitProgressPauseMs);
        }
    }
    if (outDescriptor)
        *outDescriptor = bourse;
    bourse->PutRecordsFirst(std::move(list));
    return 1;
}

int ProcessInitPacket(CNI_ReceiveData* record) {
    InitQueue& queue = TheInitQueue();
    std::unique_ptr<CNI_ReceiveData> front;
    {
        // Held only while the queue changes, so other threads can queue packets during the apply.
        // The record taken may be older than the argument; a null argument just takes the next
        // one.
        std::lock_guard<std::mutex> guard(queue.lock);
        if (record)
            queue.records.push_back(record);
        if (queue.records.empty())
            return 0;
        front.reset(queue.records.front());
        queue.records.pop_front();
    }
    if (!front->data || front->dataLength < kInitPacketMinimum || !front->owner) {
        front->state = kInitDone;
        return 0;
    }
    front->state = kInitApplying;
    const int count = ReadInitValue<SHORT>(front->data + 16);
    if (count <= 0)
        return 0;
    int walked = 0;
    try {
        walked = ApplyInitEntries(front->data, front->dataLength, count);
    } catch (CException* error) {
        // The exception arrives as a pointer, which the handler has to delete. Markets applied
        // before the throw stay changed, and the reload below is skipped.
        error->Delete();
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
    if (walked == 0)
        return 0;
    // Only for a packet walked to its end; a name block counts as an entry, so a block and two
    // markets need a count of 3.
    if (walked == count)
        AddDerivedKinds(0x1140);
    ReloadMarketTables();
    front->state = kInitDone;
    return walked;
}

void ReloadMarketTables() {
    CreateSpecialBourses();
    ReadStockByFile("");
    OpenAllBourseTrendFiles();
    InitColumnDictionary();
    LoadFinanceData("");
    LoadExRightsFile("");
    // Drops the loaded information texts, so LoadStockInfoIni has to run again before
    // FindStockInfoText finds any.
    LoadNegativeIndexSettings();
}

// "000002,X;600000,Y;" gives two names. The first comma ends the code, so a name may contain
// further commas; a repeated code keeps its last name, and an empty text just clears the table.
void LoadNameOverrides(const CString& text) {
    auto& overrides = NameOverrides();
    overrides.clear();
    int start = 0;
    while (true) {
        const int comma = text.Find(',', start);
        if (comma < 0)
            break;
        const int semicolon = text.Find(';', comma + 1);
        if (semicolon < 0)
            break;
        overrides[text.Mid(start, comma - start)] = text.Mid(comma + 1, semicolon - comma - 1);
        start = semicolon + 1;
    }
}

CString FindNameOverride(const CString& code) {
    const auto& overrides = NameOverrides();
    const auto found = overrides.find(code);
    return found == overrides.end() ? CString() : found->second;
}
