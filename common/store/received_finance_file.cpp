/*
 * Unpacks a received finance or ex-rights file into the shared tables, choosing the parser by file
 * name. Both parsers check for usable content before they release the old table, then add the
 * received entries and finally call the loader with the table's own file path. A successful
 * install is stamped in the program's profile with the trading date of market 0x1100.
 */
#include "common/store/received_finance_file.h"

#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/code_info.h"
#include "common/store/finance_tables.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/cstring.h"

#include <cstring>
#include <memory>

namespace {

constexpr int kReceivedFinanceHead = 20;
constexpr int kReceivedFinanceRecord = 168;
constexpr int kReceivedFinanceCodeSkip = 12;
constexpr int kReceivedExRightsHead = 16;
constexpr int kReceivedExRightsEvent = 20;
constexpr LONG kReceivedGroupEnd = -1;

bool InstallReceivedFinance(const BYTE* data, int length) {
    if (length < kReceivedFinanceHead + kReceivedFinanceRecord)
        return false;
    ReleaseFinanceData(0);
    // Whole records only: 456 bytes give (456 - 20) / 168 = 2, and the 100 bytes left over are
    // ignored.
    const int records = (length - kReceivedFinanceHead) / kReceivedFinanceRecord;
    for (int i = 0; i < records; ++i) {
        const BYTE* record = data + kReceivedFinanceHead + i * kReceivedFinanceRecord;
        const CodeInfo code = BoundedBytes(record, kReceivedFinanceRecord).Field<CodeInfo>(0);
        auto entry = std::make_unique<HisFinanceData>();
        entry->valid = 1;
        std::memcpy(entry->figures, record + kReceivedFinanceCodeSkip, sizeof(entry->figures));
        // The table takes ownership only when it accepts the entry; a refused one is freed at the
        // end of the pass.
        if (AddFinanceEntry(&code, entry.get()))
            entry.release();
    }
    LoadFinanceData(GetFinanceFilePath());
    return true;
}

// Year in bits 20-31, month in 16-19, day in 11-15, as YYYYMMDD.
LONG ReceivedEventDate(DWORD packed) {
    return static_cast<LONG>((packed >> 20) * 10000 + ((packed >> 16) & 0xF) * 100 + ((packed >> 11) & 0x1F));
}

ChuQuanData ReceivedEvent(const BoundedBytes& event) {
    return ExRightsEventAt(event, ReceivedEventDate(event.Field<DWORD>(0)));
}

// The list holds plain pointers, so its events have to be deleted before the list itself.
void FreeReceivedEvents(ExRightsList* list) {
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
        delete list->GetAt(i);
    delete list;
}

// A group is a 16-byte head starting with the code, then 20-byte events, then a 4-byte -1. A
// further -1 where the next head would start ends the file.
bool InstallReceivedExRights(const BYTE* data, int length) {
    const BoundedBytes bytes(data, length > 0 ? static_cast<size_t>(length) : 0);
    auto endsAt = [&](int at) {
        return at + 4 <= length && bytes.Field<LONG>(static_cast<size_t>(at)) == kReceivedGroupEnd;
    };
    if (length < kReceivedExRightsHead || endsAt(0))
        return false;
    ReleaseExRightsData(0);
    int p = 0;
    while (p + kReceivedExRightsHead <= length && !endsAt(p)) {
        const CodeInfo code = bytes.Field<CodeInfo>(static_cast<size_t>(p));
        p += kReceivedExRightsHead;
        auto* list = new ExRightsList;
        while (p + kReceivedExRightsEvent <= length && !endsAt(p)) {
            list->Add(
                new ChuQuanData(ReceivedEvent(bytes.Part(static_cast<size_t>(p), kReceivedExRightsEvent))));
            p += kReceivedExRightsEvent;
        }
        // A code already entered keeps its first list.
        if (!AddExRightsList(&code, list))
            FreeReceivedEvents(list);
        // Without the end mark the start of the next group is unknown, so parsing stops; the
        // events read so far are already in the table.
        if (!endsAt(p))
            break;
        p += 4;
    }
    LoadExRightsFile(GetExRightsFilePath());
    return true;
}

} // namespace

int InstallReceivedFinanceFile(const BYTE* data, int length, LPCSTR fileName) {
    const CString name = fileName ? fileName : "";
    // A null pointer or a length of zero or less becomes an empty file, which both parsers turn
    // down. The result is still 1, because it reports a known name and not a successful install.
    const BYTE* bytes = length > 0 ? data : nullptr;
    const int size = bytes ? length : 0;
    bool installed = false;
    if (name.CompareNoCase("curfinance.fin") == 0)
        installed = InstallReceivedFinance(bytes, size);
    else if (name.CompareNoCase("exright.dat") == 0)
        installed = InstallReceivedExRights(bytes, size);
    else
        return 0;
    const CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    if (installed && shanghai && shanghai->tradeDate != 0)
        WriteIniInt("LastUpdated", name, shanghai->tradeDate, ProgramProfileFile());
    return 1;
}
