/*
 * Gives the publishing dialogs their shared steps: sending finished requests, filling the category
 * box and asking for the lists of its rows, and measuring, sorting and numbering list rows.
 * FillNumberBox stores each number as item data, and BuildCategoryBatch reads it back to build the
 * requests that SendInfoRequest passes to the active page frame.
 */
#include "lmr/info/publish/info_publish_support.h"

#include "lmr/info/publish/info_publish_packets.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/server_record.h"
#include "common/stock/fixed_text.h"
#include "platform/base/clock.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"

#include <algorithm>

void SendInfoRequest(const std::vector<BYTE>& request) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (!request.empty() && frame != nullptr)
        frame->SendPacket(request.data(), static_cast<int>(request.size()), 1, info_packet::kInfoChannel);
}

// Measures in the window's own font, so the font is selected before the text. Without one the DC's
// default font counts, and the result is at least 1, so it can be divided by.
int InfoListCharWidth(CWnd* window) {
    CClientDC dc(window);
    const auto font = reinterpret_cast<HGDIOBJ>(window->SendMessage(WM_GETFONT));
    if (font != nullptr)
        ::SelectObject(dc.GetSafeHdc(), font);
    SIZE size{};
    ::GetTextExtentPoint32(dc.GetSafeHdc(), "A", 1, &size);
    return std::max(1, static_cast<int>(size.cx));
}

// An attachment of 1536 bytes shows as 1.500 KB; one without data yet shows 0.000.
CString AttachmentRowText(const InfoAttachment& attachment) {
    CString text;
    text.Format("%s    [%.3f KB]", attachment.name.GetString(),
                static_cast<double>(attachment.data.size()) / 1024);
    return text;
}

time_t InfoNow() {
    return static_cast<time_t>(platform::Clock().NowMicros() / 1000000);
}

void FillNumberBox(NumberTextMap& map, CComboBox& box, const std::vector<std::pair<LONG, CString>>& entries,
                   LONG select) {
    map.RemoveAll();
    box.ResetContent();
    for (const auto& [number, name] : entries) {
        map.SetAt(number, name);
        // The index comes from AddString because a sorting box may not put the row last.
        const int index = box.AddString(name);
        box.SetItemData(index, static_cast<DWORD_PTR>(number));
        if (number == select)
            box.SetCurSel(index);
    }
}

// All requests share one serial and requester, so one current serial accepts all their answers.
std::vector<BYTE> BuildCategoryBatch(const CComboBox& box, int first, BYTE serial, DWORD requester) {
    std::vector<std::vector<BYTE>> requests;
    for (int i = first; i < box.GetCount(); ++i) {
        std::vector<BYTE> request =
            BuildCategoryRequest(static_cast<DWORD>(box.GetItemData(i)), serial, requester);
        if (!request.empty())
            requests.push_back(std::move(request));
    }
    return requests.empty() ? std::vector<BYTE>() : PackInfoRequests(requests);
}

CString LoginUserOfChannel1() {
    CCommConnection* connection = GetCommDataManager().GetConnection(1);
    if (connection == nullptr)
        return CString();
    const ServerRecord& record = connection->Record();
    // The size bounds the read in case the name fills its field without a closing zero.
    return FixedFieldText(record.szUser, sizeof(record.szUser));
}

// Keys are computed once per item, cut to 64 bytes and compared as bytes. Equal keys keep their
// order in both directions. The list is emptied and not refilled here.
void SortInfoItems(CZiXunInfoIndexArray& items, CZovListCtrlBase& list, bool descending,
                   const std::function<CString(const InfoItemRecord&)>& keyOf) {
    constexpr int kSortKeyWidth = 64;
    struct Keyed {
        CString key;
        tagZiXunInfoIndexNode* node;
    };
    std::vector<Keyed> keyed;
    for (int i = 0; i < items.GetCount(); ++i) {
        tagZiXunInfoIndexNode* node = items.GetAt(i);
        keyed.push_back({keyOf(*node->record).Left(kSortKeyWidth), node});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const Keyed& a, const Keyed& b) {
        const int order = strcmp(a.key.GetString(), b.key.GetString());
        // Equal keys must give false both ways; negating the ascending test would break the sort's
        // ordering rule.
        return descending ? order > 0 : order < 0;
    });
    std::vector<tagZiXunInfoIndexNode*> order;
    for (const Keyed& entry : keyed)
        order.push_back(entry.node);
    list.DeleteAllItems();
    items.Reorder(order);
}

// Item data stays with a row when others are removed, so the rows need numbering again after a
// change.
void NumberAttachmentRows(CZovListCtrlBase& list) {
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItemData(row, static_cast<DWORD_PTR>(row));
}
