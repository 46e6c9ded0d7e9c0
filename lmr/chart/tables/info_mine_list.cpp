/*
 * Collects information items for a pane from two sources, index answers and pushed packets, and
 * opens them through an installed popup slot. Index answers are parsed here into groups the list
 * owns; a push is first matched by serial and type, then left to the decoder slot. The request
 * serial is module-wide state, so taking a new one makes pushes with the previous serial fail the
 * match.
 */
#include "lmr/chart/tables/info_mine_list.h"

#include "common/config/comm_notify_record.h"
#include "common/config/info_index_records.h"
#include "platform/base/byte_fields.h"

namespace {

BYTE g_infoAskSerial = 0;

} // namespace

BOOL InfoMineList::TakeIndexAnswer(const CommNotifyRecord* event, int pageKind) {
    InfoIndexSubArray groups;
    if (!ParseInfoIndexAnswer(pageKind, event, nullptr, &groups, FALSE))
        return FALSE;
    // Groups are appended, so the positions behind tokens already given out stay valid.
    for (INT_PTR i = 0; i < groups.GetSize(); ++i)
        entries.emplace_back(groups[i]);
    return TRUE;
}

void InfoMineList::Add(std::unique_ptr<InfoIndexSub> entry) {
    if (entry)
        entries.push_back(std::move(entry));
}

const InfoIndexSub* InfoMineList::GetEntry(int i) const {
    return i >= 0 && i < GetCount() ? entries[static_cast<size_t>(i)].get() : nullptr;
}

void DecodeInfoPush(const BYTE* packet, int length, InfoMineList* list) {
    if (InfoPushDecoder && packet != nullptr && length > 0 && list != nullptr)
        InfoPushDecoder(packet, length, list);
}

std::unique_ptr<InfoMineList> TakeInfoIndexAnswer(const CommNotifyRecord* event, int pageKind) {
    auto list = std::make_unique<InfoMineList>();
    if (!list->TakeIndexAnswer(event, pageKind))
        return nullptr;
    return list;
}

std::unique_ptr<InfoMineList> TakeInfoPush(const void* event, WORD kind) {
    constexpr int kSerialAt = 2;
    constexpr WORD kKindMask = 0xF0F;
    int length = 0;
    const BYTE* packet = WholePacketOf(event, &length);
    // The length test comes first because it guards the read of byte 2.
    if (packet == nullptr || length <= kSerialAt || packet[kSerialAt] != CurrentInfoAskSerial())
        return nullptr;
    const WORD type = ReadFieldWithin<WORD>(packet, static_cast<size_t>(length), 0).value_or(0);
    // The mask drops the first and third hex digits: 0x0153 becomes 0x0103 and matches
    // kIntradayInfoPush.
    if ((type & kKindMask) != kind)
        return nullptr;
    auto list = std::make_unique<InfoMineList>();
    DecodeInfoPush(packet, length, list.get());
    return list;
}

int ShowInfoPopup(const InfoPopupRequest& request) {
    const bool hasItems = request.item != nullptr ||
                          (request.records != nullptr && request.recordCount > 0) ||
                          (request.textOrWebList != nullptr && *request.textOrWebList != '\0');
    return InfoPopupOpener && hasItems ? InfoPopupOpener(request) : 0;
}

BYTE CurrentInfoAskSerial() {
    return g_infoAskSerial;
}

BYTE NextInfoAskSerial() {
    // The byte wraps from 255 to 0, so 0 is an ordinary serial.
    return ++g_infoAskSerial;
}
