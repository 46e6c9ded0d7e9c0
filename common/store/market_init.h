#pragma once
// Market initialisation: the packets in which a quote server describes its markets become the
// market descriptors and their instrument tables, which are saved as code-table files; then every
// table that depends on the code tables is reloaded.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>

class CUOBourseInfo;

constexpr WORD kInitPacketType = 0x0101;
// Head of the answer, entry count and push flag.
constexpr size_t kInitPacketHeadSize = 20;
// A shorter packet is never processed.
constexpr size_t kInitPacketMinimum = 169;
constexpr size_t kInitEntryHeadSize = 32;
constexpr size_t kInitKindSize = 80;
constexpr size_t kInitStockSize = 32;
// The display-name block that may stand in place of the first entry.
constexpr size_t kNameOverrideBlockSize = 30720;

// One received initialisation packet waiting to be applied. The queue owns it once handed to
// ProcessInitPacket.
struct CNI_ReceiveData {
    virtual ~CNI_ReceiveData();

    DWORD handle = 0;
    DWORD serverKind = 0;
    // 1 queued, -2 being applied, 0 done or refused.
    LONG state = 0;
    DWORD dataLength = 0;
    // The window that received the packet; a record without one is refused.
    void* owner = nullptr;
    BYTE* data = nullptr;
};

// A queued record with a private copy of the packet, state 1.
CNI_ReceiveData* NewInitRecord(DWORD handle, DWORD serverKind, void* owner, const void* packet,
                               size_t length);

// Told after each applied instrument; returns 0 to stop.
class InitProgressSink {
public:
    virtual ~InitProgressSink() = default;
    virtual int OnStockApplied(int index, int count, int first, LPCSTR text) = 0;
};

// The bytes one market entry spans (head, kinds, count words and records), 0 when the entry does not
// fit in length bytes or announces a negative kind or stock count.
size_t GetInitEntrySize(const BYTE* entry, size_t length);

// Builds or rebuilds one market from one entry of length bytes. 1 when applied (also when the entry
// lists no instruments, which updates the header only), 0 when refused: a bad date, a kind count
// outside 1..59, a kind outside the market's total, an entry that does not fit, an unregistrable
// market word, or a table that cannot be prepared. With withVolume 0 the five-day volumes are 0.
int ApplyMarketInitEntry(const BYTE* entry, size_t length, int packetStockCount,
                         CUOBourseInfo** outDescriptor, InitProgressSink* progress, BOOL withVolume);
// Queues the record (taking it over), then applies the front record of the queue and reloads the
// tables that depend on the code tables. The market entries walked; 0 when none was.
int ProcessInitPacket(CNI_ReceiveData* record);
// The reloads after an initialisation: special markets, cached code tables, trend files, column
// dictionary, finance and ex-rights data, market information texts. Also the offline start.
void ReloadMarketTables();

// Replaces the display-name table from "code,name;" pairs; an unterminated last pair is ignored.
void LoadNameOverrides(const CString& text);
// The display name given for a six-character code, empty when none.
CString FindNameOverride(const CString& code);
