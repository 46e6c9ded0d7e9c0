/*
 * Answers a right-click on a list header by building one of two menus and tracking it for the
 * dialog two levels up, which receives the chosen command. The editing menu is fixed, while the
 * linked-analysis one is built from the host's field dictionary with field ids as command ids. A
 * click that yields no menu sends the dialog nothing.
 */
#include "formix/tree/header_ctrl_ex.h"

#include "formix/tree/host_field_dictionary.h"

#include "common/controls/zov_menu.h"
#include "common/messages/registered_messages.h"

#include "platform/window/menu_api.h"
#include "platform/window/message_map.h"

namespace {

constexpr char kLinkedAnalysisGroup[] = "联动分析";
// Listed first, outside the ranges.
constexpr WORD kLinkedAnalysisFirstColumn = 11271;

// Both ends are inclusive, so 11223 to 11236 covers 14 ids.
struct ColumnRange {
    WORD first;
    WORD last;
    const char* title;
};
constexpr ColumnRange kLinkedAnalysisRanges[] = {
    {11223, 11236, "A股"}, {11237, 11250, "B股"}, {11251, 11264, "H股"}, {11265, 11270, "其他"}};

} // namespace

BEGIN_MESSAGE_MAP(CHeaderCtrlEx, CHeaderCtrl)
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

int CHeaderCtrlEx::ColumnAt(CPoint point) const {
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        CRect rect;
        if (GetItemRect(i, &rect) && rect.PtInRect(point))
            return i;
    }
    // A point right of the last header gives the count: with four columns, 4, which passes the
    // editing menu's test for columns above 1.
    return count;
}

void CHeaderCtrlEx::OnRButtonDown(UINT nFlags, CPoint point) {
    CHeaderCtrl::OnRButtonDown(nFlags, point);
    CZovMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    if (m_menuKind == kColumnEditingMenu) {
        if (ColumnAt(point) <= 1)
            return;
        menu.AppendItem(MF_STRING, kCmdAddColumn, "增加新列");
        menu.AppendItem(MF_STRING, kCmdEditColumn, "编辑本列");
        menu.AppendItem(MF_STRING, kCmdDeleteColumn, "删除本列");
    } else if (!BuildLinkedAnalysisMenu(menu)) {
        return;
    }
    OfferMenu(menu, point);
}

bool CHeaderCtrlEx::BuildLinkedAnalysisMenu(CZovMenu& menu) const {
    const CMapWordToPtr* columns = FindFieldGroup(kLinkedAnalysisGroup);
    if (!columns)
        return false;
    void* record = nullptr;
    if (columns->Lookup(kLinkedAnalysisFirstColumn, record) && record)
        menu.AppendItem(MF_STRING, kLinkedAnalysisFirstColumn, FieldRecordName(record));
    for (const ColumnRange& range : kLinkedAnalysisRanges) {
        HMENU sub = nullptr;
        for (WORD id = range.first; id <= range.last; ++id) {
            if (!columns->Lookup(id, record) || !record)
                continue;
            // The submenu is made at its first offered field, so a range without fields leaves no
            // empty entry.
            if (!sub) {
                sub = ::CreatePopupMenu();
                ::AppendMenu(menu.GetSafeHmenu(), MF_POPUP, reinterpret_cast<UINT_PTR>(sub), range.title);
            }
            ::AppendMenu(sub, MF_STRING, id, FieldRecordName(record));
        }
    }
    return menu.GetMenuItemCount() > 0;
}

void CHeaderCtrlEx::OfferMenu(CZovMenu& menu, CPoint point) {
    CWnd* list = GetParent();
    CWnd* dialog = list ? list->GetParent() : nullptr;
    if (!dialog)
        return;
    // Sent before the menu opens, so the dialog already knows the column when a command arrives.
    dialog->SendMessage(messages::CompileDataMessage(), kClickedColumnCode, ColumnAt(point));
    CPoint screen = point;
    // ColumnAt needs client coordinates, TrackPopupMenu screen ones.
    ClientToScreen(&screen);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, dialog);
}
