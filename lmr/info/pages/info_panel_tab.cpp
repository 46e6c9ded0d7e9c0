/*
 * Keeps a strip of tabs keyed by panel value, which travels as the item's parameter, so tabs are
 * found and selected by panel whatever their position. The strip holds only a span of the entries,
 * so the caller's table must outlive it.
 */
#include "lmr/info/pages/info_panel_tab.h"

CInfoPanelTab::CInfoPanelTab(std::span<const InfoPanelTabEntry> tabs, DWORD tabStyle, LPCSTR namePrefix)
    : CZovCoolTab(tabStyle), m_tabs(tabs) {
    SetNamePrefix(namePrefix);
}

BOOL CInfoPanelTab::CreateIn(CWnd* view) {
    return Create(view, kWindowStyle, kWindowId);
}

void CInfoPanelTab::SetOwner(CWnd* owner, bool noTabs) {
    m_owner = owner;
    if (owner == nullptr)
        return;
    // Cleared before noTabs is looked at, so a filled strip can also be turned into an empty one.
    DeleteAllItems();
    if (noTabs)
        return;
    for (const InfoPanelTabEntry& tab : m_tabs)
        AddTab(tab.text, tab.panel);
    SetCurSel(0);
}

int CInfoPanelTab::AddTab(LPCSTR text, int panel, int position) {
    if (FindTab(panel) != -1)
        return 1;
    TabInsertRecord record;
    record.position = position == -1 ? GetItemCount() : position;
    record.text = text;
    record.param = panel;
    return InsertItem(record);
}

int CInfoPanelTab::FindTab(int panel) const {
    return FindItemByParam(panel);
}

int CInfoPanelTab::SelectTabByPanel(int panel) {
    if (m_owner == nullptr)
        return 0;
    const int index = FindTab(panel);
    if (index != -1)
        SetCurSel(index);
    return index;
}
