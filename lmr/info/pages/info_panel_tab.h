#pragma once
// The tab strip over the panels of the mini and multi-information views: one tab per panel, each
// tab's parameter the panel's value. Setting the owner view rebuilds the tabs; a click goes to the
// owner, which shows the tab's panel.
#include "lmr/views/zov_cool_tab.h"

#include <span>

struct InfoPanelTabEntry {
    const char* text;
    int panel;
};

class CInfoPanelTab : public CZovCoolTab {
public:
    // The window style and id of every panel strip.
    static constexpr DWORD kWindowStyle = 0x56000000;
    static constexpr UINT kWindowId = static_cast<UINT>(-1);

    CInfoPanelTab(std::span<const InfoPanelTabEntry> tabs, DWORD tabStyle, LPCSTR namePrefix);

    // Records the owner; with one, removes every item and, unless noTabs, adds the strip's tabs with
    // the first current.
    void SetOwner(CWnd* owner, bool noTabs);
    CWnd* GetOwner() const { return m_owner; }
    // Inserts the tab at the position (-1: the end) unless a tab has that panel already (1).
    int AddTab(LPCSTR text, int panel, int position = -1);
    int FindTab(int panel) const;
    // Makes the panel's tab current: its index, -1 when there is none, 0 without an owner.
    int SelectTabByPanel(int panel);
    // The strip as a child of the view.
    BOOL CreateIn(CWnd* view);

private:
    std::span<const InfoPanelTabEntry> m_tabs;
    CWnd* m_owner = nullptr;
};
