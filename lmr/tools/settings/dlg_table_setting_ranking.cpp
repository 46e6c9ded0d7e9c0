// The ranking-items mode of the column dialog: the columns of the reports' ranking menu, in menu
// order, each with the friendly names of its descending and ascending entries, stored one record
// per column under "排名菜单项目" and numbered with the ranking commands.
#include "lmr/tools/settings/dlg_table_setting.h"

#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/report_menus.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/settings/ref_sort_col_name_cache.h"

#include "common/controls/gbk_text_cut.h"
#include "common/stock/fixed_text.h"
#include "platform/base/profile.h"
#include "platform/window/message_box.h"

namespace {

constexpr int kMostRankingItems = 49;
constexpr size_t kNameField = sizeof(RankMenuItem::descendingText);

// Columns that a ranking cannot sort by: names, codes, markers and the tree report's own fields.
bool CannotRank(DWORD id) {
    switch (id) {
    case 10047:
    case 10058:
    case 10073:
    case 10075:
    case 10074:
    case 11080:
    case 11081:
    case 10125:
        return true;
    default:
        return false;
    }
}

// A name field holds at most one byte less than its width, cut where a character ends.
void SetName(char* field, const CString& text) {
    const std::string cut =
        CutGbkText(std::string_view(text, static_cast<size_t>(text.GetLength())), kNameField - 1);
    SetFixedFieldText(field, kNameField, CString(cut.c_str()));
}

CString NameOf(const char* field) {
    return FixedFieldText(field, kNameField);
}

} // namespace

int CDlgTableSetting::FillRankingItems(CListBox& list) {
    list.ResetContent();
    for (const RankMenuItem& record : ReadRankMenuItems()) {
        const WORD id = static_cast<WORD>(record.columnId);
        if (!HasColProperty(id))
            continue;
        const int index = list.InsertString(list.GetCount(), GetColumnCaption(id));
        list.SetItemData(index, static_cast<DWORD>(record.columnId));
        CacheRefSortColName(record);
    }
    if (list.GetCount() > 0)
        list.SetCurSel(0);
    return list.GetCount();
}

void CDlgTableSetting::SwapSortNames(int position, bool store) {
    if (position < 0 || position >= m_shown.GetCount())
        return;
    RankMenuItem& record = RefSortColName(static_cast<DWORD>(m_shown.GetItemData(position)));
    if (store) {
        CString text;
        GetDlgItemText(kDescendingEdit, text);
        SetDlgItemText(kDescendingEdit, "");
        SetName(record.descendingText, text);
        GetDlgItemText(kAscendingEdit, text);
        SetDlgItemText(kAscendingEdit, "");
        SetName(record.ascendingText, text);
        return;
    }
    if (const CString name = NameOf(record.descendingText); !name.IsEmpty())
        SetDlgItemText(kDescendingEdit, name);
    if (const CString name = NameOf(record.ascendingText); !name.IsEmpty())
        SetDlgItemText(kAscendingEdit, name);
}

void CDlgTableSetting::ExchangeSortNames() {
    const int current = m_shown.GetCurSel();
    SwapSortNames(m_previousShown, true);
    if (current != m_previousShown)
        SwapSortNames(current, false);
    m_previousShown = current;
}

void CDlgTableSetting::SaveRankingItems() {
    WritePrivateProfileString(kRankMenuSection, nullptr, nullptr, RankMenuFile());
    ExchangeSortNames();
    for (int i = m_shown.GetCount() - 1; i >= 0; --i)
        if (CannotRank(static_cast<DWORD>(m_shown.GetItemData(i))))
            m_shown.DeleteString(static_cast<UINT>(i));
    if (m_shown.GetCount() > kMostRankingItems) {
        CString text;
        text.Format("自定义排名项目超过最大数(%i项),超过的将自动删除", kMostRankingItems);
        ::MessageBox(m_hWnd, text, "提示", MB_OK);
    }
    UINT command = kRankingMenuCommands.first;
    for (int position = 0; command < kRankingMenuCommands.last; ++position, ++command) {
        if (position >= m_shown.GetCount())
            continue;
        const DWORD id = static_cast<DWORD>(m_shown.GetItemData(position));
        if (!HasColProperty(static_cast<WORD>(id)))
            continue;
        const CString caption = GetColumnCaption(static_cast<WORD>(id));
        RankMenuItem record{};
        if (const RankMenuItem* cached = FindRefSortColName(id)) {
            record = *cached;
            const bool descending = !NameOf(record.descendingText).IsEmpty();
            const bool ascending = !NameOf(record.ascendingText).IsEmpty();
            // An item with both names takes two ids, descending first; one without names ranks
            // descending under its caption.
            record.descendingCommand = descending || !ascending ? static_cast<LONG>(command) : 0;
            record.ascendingCommand = ascending ? static_cast<LONG>(command + (descending ? 1 : 0)) : 0;
            if (!descending && !ascending)
                SetName(record.descendingText, caption);
            if (descending && ascending)
                ++command;
        } else {
            SetName(record.descendingText, caption);
            record.descendingCommand = static_cast<LONG>(command);
        }
        record.columnId = static_cast<LONG>(id);
        CString key;
        key.Format("%i", static_cast<int>(id));
        WriteRankItem(key, record);
    }
    ClearRefSortColNameCache();
}
