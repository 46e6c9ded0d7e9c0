#pragma once
// The tab strip of the right-hand quote view: each tab stands for a page id from 40000 up. The
// ids 40030 to 40038 are small windows the strip makes on demand and hands to the view; the others
// select tables of the view's bottom panel. The strip rebuilds its tabs for the market of the
// instrument the view is opened for. The view makes it by class name.
#include "lmr/views/zov_cool_tab.h"

#include <vector>

class CDefRightBase;
class RightPageHost;

// The long caption of a right-hand page id; empty for ids without one.
CString GetRightTabTitle(int pageId);

class CTabRight : public CZovCoolTab {
    DECLARE_DYNCREATE(CTabRight)
public:
    static constexpr DWORD kBarStyle = 0x88000;

    CTabRight();

    int FindPageTab(int pageId) override;
    void SetOwnerView(CWnd* view, const std::vector<int>* pageIds) override;
    // Tab 40001 first, then 40002, or for foreign exchange and outer-market bourses a place holder
    // without a caption; the first tab's table is shown. Always 1.
    int ResetForMarket(int argument, int value, WORD market) override;

    // Makes the small window of the id (once; -1 means 40000) as the view's child, hands it to the
    // view and adds its tab. The window, or null for ids without one and without a view.
    CDefRightBase* AddSmallWindowPage(CWnd* view, int pageId, int position);
    // The tab of the id at the position (-1: the end); 1 without a new tab when it exists already.
    int AddPageTab(const CString& caption, int pageId, int position);
    // Every page window of a tab hidden, then every tab removed; the windows stay with the view.
    void HideAllPages();
    // The tab of the id removed and its window hidden: its former index, -1 without such a tab, 0
    // without a view.
    int RemovePage(int pageId);
    // The view's bottom panel shows the first tab's table and that tab becomes current, unnoticed.
    void ShowFirstPage();

    CWnd* GetOwnerView() const { return m_ownerView; }
    int GetLastValue() const { return m_lastValue; }
    WORD GetLastMarket() const { return m_lastMarket; }

private:
    RightPageHost* Host() const;
    int PageIdOfTab(int index) const;

    CWnd* m_ownerView = nullptr;
    int m_lastValue = -1;
    WORD m_lastMarket = 0;
};
