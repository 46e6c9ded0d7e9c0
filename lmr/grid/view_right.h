#pragma once
// The narrow page beside a chart or report (the comprehensive page's right column, the mini quote
// window): its main pane is the right-hand panel manager with the quote form, the tick list and
// the tables behind the tab commands 40000 and up. The tab ids 40030 to 40047 show a small grid
// window of their own instead, made on first selection and kept by id until the page frees its
// objects. The page follows the code of the page it stands beside but never shows a stock-market
// index, and never becomes its frame's active pane.
#include "lmr/grid/right_page_host.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <map>
#include <memory>
#include <string>

class CDefRightBase;

class CViewRight : public CViewCutPage, public RightPageHost {
    DECLARE_DYNCREATE(CViewRight)
public:
    // The web-page tab the setting "右边小图只显示ie页面" keeps the panel on, and its view state.
    static constexpr DWORD kStateWebOnly = 0x2000000;

    CViewRight();
    ~CViewRight() override;

    void OnInitialUpdate() override;
    // The mini quote window's panel: no scrolling, and the bottom panel in that mode (0: none).
    void InitAsPanel(int mode);
    BOOL IsRightPanelView() override { return TRUE; }
    void FreeCreatedObjects() override;

    // The tab command: the item becomes current, its side window is made (once) and shown for the
    // page's instrument, and the bottom panel switches to it. 0 before the window exists.
    int SelectSideItem(int id);
    // A notice of the page's tab bar: the item at the index becomes current (hovers, leading clicks
    // and double clicks are not selections).
    int OnChangeActiveTab(WPARAM wParam, TabNotifyInfo* info) override;
    // The side window of the id, made for the pie chart; the data, when given, goes to it in the
    // "ZOV Comm Data" message. Null when the id has none.
    CWnd* GetChildWindow(int id, void* data) override;
    // The bottom panel's notices of its window tabs: show, place or hide the side window, or ask it
    // for its request.
    void* OnPanelNotice(int id, PanelNotice* notice) override;

    int OnViewKey(UINT key, UINT repeat, UINT flags) override;
    // The instrument of the page beside: the bottom panel takes it unless it is a stock-market
    // index or the page hosts a table.
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                const std::vector<StockUserInfo*>* stocks) override;
    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;
    // The current item follows the page state in a page file.
    void SerializePageState(CArchive& ar) override;

    // The favourite button: the shown instrument added to or removed from "自选商品"; 0 without one.
    int ToggleFavourite(BOOL add);
    // The mini quote window's refresh that also asks its list's quotes again.
    static constexpr int kMiniWindowRequotes = 2;
    void AddToWatchList(BOOL add) override { ToggleFavourite(add); }
    // The new alarm system, opened by the active page frame.
    void OpenAlertSystem() override;
    // Whether a stored price alarm is for the code text; false for none or without the alarms.
    static BOOL HasPriceAlert(const char* code);

    int GetCurrentItem() const { return m_currentItem; }
    void SetExtraWord(DWORD word) { m_extraWord = word; }
    DWORD GetExtraWord() const { return m_extraWord; }
    // The side window of the id when it was made; null otherwise.
    CDefRightBase* FindSideWindow(int id) const;
    // The instrument the bottom panel's active table shows; null without one.
    StockUserInfo* GetPanelStock();

    // The pages of the tab bar: its small windows kept by id, its tables shown in the bottom panel.
    void AddPageWindow(int pageId, std::unique_ptr<CDefRightBase> window) override;
    CDefRightBase* FindPageWindow(int pageId) const override { return FindSideWindow(pageId); }
    BOOL ShowPanelTable(int pageId) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnTabCommand(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    class CCutRMainManager* GetPanel();
    // After the favourite button: the lists of the block "自选商品" show the change.
    void ShowFavouritesChanged();
    // The bottom panel as the main pane, made once (mode 0: after the page beside); the view stays
    // the right side view.
    int OpenPanel(StockUserInfo* stock, int mode);
    // The live side window of the id; null when it was never made or its window is gone.
    CDefRightBase* LiveSideWindow(int id) const;
    CDefRightBase* MakeSideWindow(int id);
    // The side window of the item learns its id and the page's instrument.
    void ActivateSideWindow(int id);
    void SendPanelTab(int id);
    void DestroySideWindows();
    // The key's stock (Enter: the wizard's, Page Up and Down: the frame list's neighbour); null
    // when the key names none.
    StockUserInfo* StockOfKey(UINT key);
    // Shows the stock in the bottom panel and tells the linked windows; FALSE for none or an index.
    BOOL ShowPanelStock(StockUserInfo* stock);
    // The bottom panel shows the stock, with the tabs of its market, and asks for its data.
    void TakePanelStock(StockUserInfo* stock);
    // The tab bar's tabs rebuilt when the instrument's market differs from the one they were made
    // for: markets without a price table get none.
    void ResetTabsForMarket(WORD market);

    std::map<std::string, std::unique_ptr<CDefRightBase>> m_sideWindows;
    int m_currentItem = kBottomFormCommand;
    BYTE m_panelWanted = 1;
    DWORD m_extraWord = 0;
    WORD m_tabsMarket = 0;
};
