/*
 * Collects information entries in a list that owns them, guards the hooks that decode pushes and
 * open popups, and counts the ask serial apart from any list.
 */
#include "lmr/chart/info_mine_list.h"

#include "common/config/info_index_records.h"

namespace {

BYTE g_infoAskSerial = 0;

} // namespace

BOOL InfoMineList::TakeIndexAnswer(const CommNotifyRecord* event) {
    InfoIndexSubArray groups;
    // Parsing comes first, so a failed answer leaves the list as it was; a good one is appended to
    // it.
    if (!ParseInfoIndexAnswer(kInfoPageIntraday, event, nullptr, &groups, FALSE))
        return FALSE;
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

int ShowInfoPopup(const InfoPopupRequest& request) {
    const bool hasItems = request.item != nullptr ||
                          (request.records != nullptr && request.recordCount > 0) ||
                          (request.textOrWebList != nullptr && *request.textOrWebList != '\0');
    // Gives 0 without an opener or without anything to show.
    return InfoPopupOpener && hasItems ? InfoPopupOpener(request) : 0;
}

BYTE CurrentInfoAskSerial() {
    return g_infoAskSerial;
}

BYTE NextInfoAskSerial() {
    // The serial is a BYTE, so 255 is followed by 0.
    return ++g_infoAskSerial;
}
