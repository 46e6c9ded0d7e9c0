#pragma once
// The detail page's host window: one detail grid of one instrument at a time (ticks, price
// distribution, bars, index minutes, order-book history), chosen by the detail kind in the table
// parameter's type code; F1 and F2 switch between the two kinds an instrument offers.
#include "lmr/grid/table_base_wnd.h"
#include "lmr/tables/command_ids.h"

// The hot-block analysis, which no key switches.
constexpr int kDetailNeverSwitched = 144;

// Changes the parameter's detail kind in place for F1 (VK_F1), F2 (VK_F2) or, with key 0, only
// normalises it to a kind the instrument has; false without a parameter and for type 144.
bool SwitchDetailTableByKey(StockLinkParam* param, UINT key);
// The title of a detail kind; empty for a code that is none.
CString DetailTableTitle(int type);

// The one entry the tab's menu offers for a detail kind: its text and the key it stands for; false
// when the kind offers none.
bool DetailTabMenuEntry(int type, bool index, CString* text, UINT* key);

class CTableBaseWndDetail : public CTableBaseWnd {
    DECLARE_DYNCREATE(CTableBaseWndDetail)
public:
    static constexpr UINT kMenuEntryCommand = 1;

    int OnCreate(LPCREATESTRUCT create) override;
    int OnActiveTabRButtonUp(int index, TabNotifyInfo* notify) override;
    CUOGridTable* CreateReportGrid(const CString& name, StockLinkParam* param, TabItemData* item,
                                   UINT id) override;
    void GetReportTitle(CString& title, const StockLinkParam* param, CString& marketName) override;
    // Opens the table for the parameter when asked to; 1 when a grid exists.
    int PositionGrid(StockLinkParam* param, BOOL reopen);
    // Removes every report tab, keeping the grid, then finds or adds the tab of the table.
    TabItemData* ShowSingleTab(const CString& name, const StockLinkParam* param, int* index,
                               TabItemData* key);

    BYTE GetShowTabs() const { return m_bShowTabs; }
    int GetMarketTabMask() const { return m_marketTabMask; }
};
