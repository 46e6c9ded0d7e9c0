// The column dialog's link mode: which views of the page frame a split page's unit passes its
// instrument to, kept with the frame's page definition under the unit's number.
#include "lmr/tools/settings/dlg_table_setting.h"

#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/window/control_messages.h"

#include <algorithm>
#include <cstdlib>

namespace table_setting_links {

// The unit's number in decimal is the whole key, so unit 1 reads and writes its links under "1".
// Loading and saving both build the key here and so meet at the same entry.
CString UnitKey(CUOSplitViewBase& unit) {
    CString key;
    key.Format("%i", static_cast<int>(unit.GetUnitNumber()));
    return key;
}

// Empty parts are passed over first, because atoi turns an empty text into 0, which would match a
// view numbered 0.
bool IsStoredLink(const CStringArray& stored, SHORT number) {
    for (INT_PTR i = 0; i < stored.GetSize(); ++i)
        if (!stored[i].IsEmpty() && std::atoi(stored[i]) == number)
            return true;
    return false;
}

// An item carries the view's unit number, not the view: the number is what is stored, and a
// number read back from a list cannot point at memory.
int AddView(CListBox& list, const CString& text, CViewCutPage& view) {
    const int index = list.AddString(text);
    // The cast through USHORT keeps a negative number from being sign-extended into the item data:
    // -1 is held as 65535, and the cast to SHORT in SaveLinkedPages turns it back into -1.
    list.SetItemData(index, static_cast<DWORD_PTR>(static_cast<USHORT>(view.GetUnitNumber())));
    return index;
}

} // namespace table_setting_links

void CDlgTableSetting::OpenPageLinks() {
    for (int id : {kDictionaryLabel, kDictionaryCombo, kUpButton, kDownButton})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(SW_HIDE);
    if (m_linkUnit != nullptr) {
        CString format, caption;
        GetWindowText(format);
        // The caption given by the template is itself the format, and its %s takes the unit's
        // title.
        caption.Format(format, static_cast<const char*>(m_linkUnit->GetTitle()));
        SetWindowText(caption);
    }
    FillList(kFromFramePages, m_available, "", &m_shown, "");
}

int CDlgTableSetting::FillFramePages(CListBox& available, CListBox* linked) {
    available.ResetContent();
    CPageFrameBase* frame = GetActiveChildFrame();
    if (m_linkUnit == nullptr || frame == nullptr)
        return 0;
    CStringArray stored;
    if (linked != nullptr) {
        linked->ResetContent();
        GetPageInfoSetting().ReadPageValue(table_setting_links::UnitKey(*m_linkUnit), &stored,
                                           &frame->GetPageDefinition());
    }
    int number = 1;
    for (CUOBaseView* each : *frame->GetViewList()) {
        auto* view = dynamic_cast<CViewCutPage*>(each);
        if (view == nullptr || view == m_linkUnit)
            continue;
        const CString name = view->GetTitle();
        if (name.IsEmpty())
            continue;
        CString text;
        // The label counts listed views only, so it has no gaps where a view was skipped: units
        // 12, 15 and 16 appear as 1, 2 and 3.
        text.Format("%i、%s", number++, static_cast<const char*>(name));
        if (linked != nullptr && table_setting_links::IsStoredLink(stored, view->GetUnitNumber()))
            table_setting_links::AddView(*linked, text, *view);
        // A linked view is listed here as well, under the same label, so linking does not take it
        // out of the available pages.
        table_setting_links::AddView(available, text, *view);
    }
    if (available.GetCount() > 0)
        available.SetCurSel(0);
    return available.GetCount();
}

bool CDlgTableSetting::SaveLinkedPages() {
    if (m_linkUnit == nullptr)
        return false;
    CString value;
    for (int i = 0; i < m_shown.GetCount(); ++i) {
        CString link;
        // Each number is followed by a comma, the last one too: 12 and 15 give "12,15,". An empty
        // list writes an empty value, which clears earlier links.
        link.Format("%i,", static_cast<int>(static_cast<SHORT>(m_shown.GetItemData(i))));
        value += link;
    }
    CPageFrameBase* frame = GetActiveChildFrame();
    GetPageInfoSetting().WritePageValue(table_setting_links::UnitKey(*m_linkUnit), value,
                                        frame != nullptr ? &frame->GetPageDefinition() : nullptr);
    return true;
}
