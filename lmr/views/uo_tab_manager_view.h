#pragma once
// A page that holds several child pages behind its own tab bar and shows one of them at a time:
// each tab carries one child view, choosing a tab shows its view over the content area. Codes
// that reach it go to every child; with code linkage on, the shown one takes the partner code of
// "StockToStock.ini" instead.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <vector>

class CZovCoolTab;
struct ZovTCItem;

class CUOTabManagerView : public CViewCutPage {
    DECLARE_DYNCREATE(CUOTabManagerView)
public:
    // View state bit: the shown view takes the partner code of the code-to-code table.
    static constexpr DWORD kStateCodeLinkage = 0x8000;
    // The tab manager's tab menu.
    static constexpr UINT kTabMenuId = 10114;
    // Makes menu kTabMenuId loadable.
    static void RegisterTabMenu();
    // Sent to itself when its last tab closed; derived views react.
    static constexpr UINT kLastTabClosedMessage = WM_USER + 20;
    // UpdateTabBar flags.
    static constexpr int kToggleEdge = 8;
    static constexpr int kFollowTabCount = 16;
    // Ids of the bar's leading items the tab manager answers.
    static constexpr int kCloseItemId = 0x2000;
    static constexpr int kTabListItemId = 0x1000;

    CUOTabManagerView();
    ~CUOTabManagerView() override;

    void OnDraw(CDC*) override {}
    void OnKeyInput(UINT key, UINT repeat, UINT flags) override;
    int OnViewKey(UINT key, UINT repeat, UINT flags) override;
    // The shown view when it is a page.
    CViewCutPage* GetMainChartView() override;
    CView* GetActiveView() const;
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                const std::vector<StockUserInfo*>* stocks) override;
    // A child view of the class, appended to the view list; null when it cannot be made.
    virtual CWnd* AddChildView(CRuntimeClass* viewClass);
    // A child page of the class with its tab; null when the class makes no page.
    CViewCutPage* CreateSubView(CRuntimeClass* viewClass, LPCSTR caption, int activate, int image) override;
    int OnChangeActiveTab(WPARAM wParam, TabNotifyInfo* info) override;
    int OnTabRButtonUp(WPARAM code, TabNotifyInfo* info) override;
    // A tab of the caption for the view: tabs of the same caption are numbered "caption:n".
    virtual int AddTabItem(LPCSTR caption, CWnd* view, int image, int activate, UINT mask);
    virtual int CloseCurrentTab();
    virtual int UpdateTabBar(int flags);
    virtual int OnTabSelected(const ZovTCItem* item, int index, int code);
    // A command of the tab menu the view carries out itself; FALSE leaves it to the frame.
    virtual BOOL OnTabMenuCommand(UINT) { return FALSE; }
    int ShowTabBar();
    int SetTabTitle(const char* text, CUOView* view) override;
    // The caption of the tab that holds the child window; 0 without such a tab.
    int SetTabTextOf(CWnd* window, const char* text);

    int CreateChildView(CRuntimeClass* viewClass);
    int ShowView(CWnd* view);
    int ShowTab(int index);
    int ShowViewByObject(CWnd* view);
    int IndexOfView(CWnd* view) const;
    int RemoveTab(int index);
    int MoveViewsTo(CUOTabManagerView* target);
    int AdoptView(CWnd* view, LPCSTR caption);
    // The code the shown view takes: the partner of the code with code linkage on; null when the
    // code has no partner then.
    const StockUserInfo* LinkCode(const StockUserInfo* stock);
    static BOOL IsIndexMarket(WORD market);

    CZovCoolTab* GetCoolTab();
    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    // The view of the list entry while its window lives, else null.
    CWnd* GetViewAt(int index) const;
    int GetShownIndex() const { return m_nShownIndex; }
    CWnd* GetLastCreatedView() const { return m_lastCreated.Live(); }
    BOOL OpensNewTabs() const { return m_bOpenNewTabs; }

    // The page state, then the view state bits and the tab bar with its hidden pages.
    void SerializePageState(CArchive& ar) override;
    // Reads one page held by a tab (its record, class, state and unit number) and makes its tab,
    // which takes the text the tab had when stored.
    void LoadTabPage(CArchive& ar, const CString& text);
    // Writes a page held by a tab.
    static void StoreTabPage(CArchive& ar, CViewCutPage* page);
    void SetPageRect(RECT rect, int flag) override;
    BOOL TabBarTakesSpace() override { return TRUE; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    // The frame's active view forgotten before another child takes the focus.
    void ClearFrameActiveView();
    // Asks the tab manager to place the shown view over its content area.
    void SendContentSize();
    void PlaceShownView();
    // Where the shown view goes: the content area.
    virtual void GetShownViewRect(RECT* rect) { GetContentRect(rect); }

    // A child window as the list keeps it: the handle tells whether the object still lives, since
    // a child may be destroyed by others (its content closed, its page rebuilt).
    struct ChildEntry {
        CWnd* view = nullptr;
        HWND handle = nullptr;
        CWnd* Live() const;
    };
    ChildEntry m_lastCreated;
    std::vector<ChildEntry> m_views;
    int m_nShownIndex = -1;
    BOOL m_bOpenNewTabs = TRUE;
};
