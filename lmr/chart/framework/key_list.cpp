/*
 * Shows the key function table in a list control and applies it back. Each item carries a pointer
 * to its table row, so the rows must stay alive while the list is used.
 */
#include "lmr/chart/framework/key_list.h"

#include "lmr/chart/framework/key_manager.h"
#include "platform/controls/list_view.h"

namespace {

bool HasListWindow(const CListCtrl* list) { return list != nullptr && list->GetSafeHwnd() != nullptr; }

} // namespace

void FillKeyList(CListCtrl* list) {
    if (!HasListWindow(list))
        return;
    std::vector<KeyPageInfo*>& table = GetKeyFunctionTable();
    // An empty table gets the default rows first, so the list has something to show.
    if (table.empty())
        AddDefaultKeyRows();
    for (KeyPageInfo* row : table) {
        const int item = list->InsertItem(list->GetItemCount(), row->name);
        // ApplyKeyList reads this pointer back to reach the row.
        list->SetItemData(item, reinterpret_cast<DWORD_PTR>(row));
        list->SetItemText(item, 1, FormatHotKey(row->hotKey));
        list->SetItemText(item, 2, row->wizardCode);
    }
}

void ApplyKeyList(CListCtrl* list) {
    if (!HasListWindow(list))
        return;
    for (int item = 0; item < list->GetItemCount(); ++item)
        ApplyKeyEntry(reinterpret_cast<const KeyPageInfo*>(list->GetItemData(item)));
}
