#pragma once
// The report host window: the child window a page places wherever it shows a report table. It owns
// one report grid and the grid's two scroll bars, up to three rows of report tabs (the main tabs,
// the my-blocks row of the own-selection start page, the custom-page row of the market start pages),
// an optional HTML view and a zoom button; it decides which report the grid shows, lays the pieces
// out and hands the page's keys, mouse, printing, export and requests on to the grid.
#include "lmr/chart/tables/draw_bit_but.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/grid/my_scroll_bar.h"
#include "lmr/grid/report_tab_item.h"
#include "lmr/grid/report_tab_page_record.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/services/service_slot.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/report_tab_list_host.h"
#include "lmr/views/view_report.h"
#include "lmr/views/zov_cool_tab.h"

#include "platform/base/cmap.h"

#include <memory>
#include <vector>

class CArchive;
class CPrintInfo;
class CViewCutPage;
struct CommNotifyRecord;

// What the host needs of windows that live in folders above it. The program installs the market-tab
// dialog, the HTML view, the active page's record and the stock-type choice. Left empty, a click on
// the empty host opens no dialog and no HTML view is ever made.
struct TableHostHooks {
    // The market-tab settings dialog, opened from a table window and seeded with the tab lines; true
    // on OK, with the chosen lines in place of the seed.
    ServiceSlot<bool(CWnd* owner, CStringArray& lines)> editMarketTabs{"TableHostHooks.editMarketTabs"};
    // A child HTML view of the parent with the id, showing the page; null when none can be made.
    // The view frees itself when its window is destroyed, as views do.
    ServiceSlot<CWnd*(CWnd* parent, UINT id, const CString& page)> createHtmlView{
        "TableHostHooks.createHtmlView"};
    // The stock-type dialog: true on OK with the chosen market word.
    ServiceSlot<bool(CWnd* owner, WORD* market)> selectStockType{"TableHostHooks.selectStockType"};
    // The report parameter of the active page frame's current page; left empty, the host's own page's.
    ServiceSlot<StockLinkParam*()> activePageRecord{"TableHostHooks.activePageRecord"};
};
TableHostHooks& GetTableHostHooks();

// Report types the host shows itself.
constexpr int kReportSpecialIntraday = 129;
constexpr int kReportQuote = 130;
constexpr int kReportRanking = 272;
// Kinds of list of a report's flags (bits 8 to 11).
constexpr int kListKindMarket = 0x100;
// The market word of the user's own selection.
constexpr WORD kSelfSelectMarket = 0x6000;

class CTableBaseWnd : public CPageLinkedWnd,
                      public GridScrollHost,
                      public ReportTableHost,
                      public ReportTabListHost {
    DECLARE_DYNCREATE(CTableBaseWnd)
public:
    static constexpr UINT kHScrollId = 257;
    static constexpr UINT kVScrollId = 258;
    static constexpr UINT kHtmlViewId = 10163;
    static constexpr UINT kScrollSkinBitmap = 10300;
    static constexpr DWORD kTabBarStyle = 0x56000000;
    static constexpr DWORD kGridWindowStyle = 0x50810000;
    static constexpr int kZoomSize = 16;
    // The page state of a page whose table is special (no horizontal bar, the tab row always there).
    static constexpr DWORD kSpecialPageState = 0x1000000;
    // Tab kinds.
    static constexpr int kTabGroup = 0x100;
    static constexpr int kTabPage = 0x400;
    static constexpr int kTabHtml = 0x800;
    static constexpr int kTabButton = 0x40000000;
    static constexpr int kTabScratch = 49;

    CTableBaseWnd();
    ~CTableBaseWnd() override;

    // Creation with the page's report parameter (may be null), a rectangle, the page and an id.
    virtual BOOL Create(const StockLinkParam* pageParam, const RECT& rect, CWnd* parent, UINT id);

    // Virtual operations, in their declared order.
    virtual int OnCreate(LPCREATESTRUCT create);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual int OnActiveTabChange(int index, TabNotifyInfo* notify);
    virtual int OnActiveTabRButtonUp(int index, TabNotifyInfo* notify);
    virtual CWnd* SetHostParent(CWnd* parent);
    virtual int RefreshLayout(int a, int b);
    virtual int OnGridData(int a, const CommNotifyRecord* event);
    virtual void OnHostHook(CWnd*) {}
    virtual void RequestData(int a, int b, const CString& text);
    virtual StockUserInfo* GetCurrentStock();
    virtual int OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual int OnPrint(CDC* dc, CPrintInfo* info);
    virtual int OnEndPrinting(CDC* dc, CPrintInfo* info);
    virtual int SaveTableText();
    virtual int ExportGrid(const CString& name, int kind, CWnd* extra);
    virtual BOOL IsGridWindow(CWnd* wnd = nullptr);
    virtual CUOGridTable* CreateReportGrid(const CString& name, StockLinkParam* param, TabItemData* item,
                                           UINT id);
    virtual void GetReportTitle(CString& title, const StockLinkParam* param, CString& marketName);
    virtual int OpenReport(StockLinkParam* param, TabItemData* item, int fromTab);
    virtual void SaveTabsToPage(int a, BOOL skip);
    virtual void SerializeGrid(CArchive& ar);
    virtual BOOL IsSpecialPage();
    virtual TabItemData* FindOrAddTab(const CString& name, const StockLinkParam* param, int* index,
                                      TabItemData* item);
    virtual TabItemData* FindTabByParam(const StockLinkParam* param, int* index, const CString& name);
    virtual int LoadTabs(StockLinkParam* param, int mode, const CString& section,
                         const CStringArray* definitions, ReportTabPageRecord* pageRecord);
    virtual CString GetTitle();
    void GridNotify(int a) override;
    virtual int OnTabHook(int, int, int, int, int) { return 0; }
    virtual void OnReportOpened(const StockLinkParam*, int) {}
    virtual void UpdateTabCaption(const StockLinkParam* param, int index);
    virtual AskPacket MakeRequestPacket(BYTE serial, int mode, std::vector<StockUserInfo*>* stocks,
                                        std::vector<AskPacket>* packets);

    // What the page asks of its linked window.
    int OnAcceptData(WPARAM wParam, void* record) override;
    void RequestData(int a, int b, int c, int d) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void Redraw(int a, int b) override;
    StockLinkParam* GetLinkRecord() override { return GetGridTableParam(); }
    int FillStockList(std::vector<StockUserInfo*>* list, int flag) override;
    CWnd* GetTableWindow() override { return IsGridWindow() ? m_pGrid : nullptr; }
    // The ranking menu's items re-sort the grid; other commands are the grid's to take.
    BOOL RunTableCommand(UINT id) override;
    StockUserInfo* GetCurrentRowStock() override;
    BOOL ReloadSelfSelectedTable() override;
    // Main tab count, then each tab's caption and report parameter.
    void Serialize(CArchive& ar) override;

    // What a report page asks of it.
    CWnd* GetContentGrid() override { return IsGridWindow() ? m_pGrid : nullptr; }
    CString GetHostTitle() override { return GetTitle(); }
    CString CurrentTabText() override { return IsGridWindow() ? CurrentTabTextOf(&m_tabMain) : CString(); }
    // Opens the report of a record of a report type and asks for its data.
    int ShowRecord(const StockLinkParam* record) override;
    int ApplyReportText(const StockLinkParam* record, const CString& text) override;
    void ShowNewBlockTab(const CString& name) override;
    void RebuildReportTabs() override;
    // The "更多" menu acts on the my-blocks tab it was opened on, with the tab shown before it.
    void EditReportTabs(int kind) override;
    void ToggleLargeFont() override;
    bool ShowsEditableList() override;

    // What its tab bar's tab-set commands ask of it.
    BOOL HasReportTabs() override;
    void CopyReportTabList(CStringArray* lines) override { lines->Copy(m_tabDefs); }
    void ReloadReportTabs(const CStringArray& lines, int current) override;
    void ReloadReportTabsFor(const CString& codeText) override;
    PageDefineItem* GetHostPageDefinition() override;

    // The grid's scroll bars, bound to the window: kind 0 horizontal, 1 vertical, else null.
    CMyScrollBar* GetScrollBar(int kind, CWnd* window) override;

    // Accessors.
    CUOGridTable* GetGrid() const { return m_pGrid; }
    StockLinkParam* GetGridTableParam();
    int SetGridStocks(StockUserInfo* const* stocks, int count);
    int GridHasStyle(DWORD bits);
    CViewCutPage* GetParentPage();
    CWnd* GetParentChildFrame();
    BOOL GetTabItem(TabItemData* out, int index);
    TabItemData* GetCurrentTabItem();
    void ShowOnlyWindow(CWnd* wnd);
    void RecalcLayout();
    void ClearTabs(BOOL deleteGrid);
    void SetHtmlTab(TabItemData* item, BOOL on);
    const CStringArray& GetTabDefs() const { return m_tabDefs; }
    ReportTabPageRecord& GetPageTabRecord() { return m_pageTabRecord; }
    CZovCoolTab* GetMainTabBar() { return &m_tabMain; }
    CZovCoolTab* GetFirstTab() override { return &m_tabMain; }
    BOOL CompleteReportMenu(CMenu* menu) override;
    CZovCoolTab* GetMyBlocksTabBar() { return m_tabMyBlocks.get(); }
    CZovCoolTab* GetCustomTabBar() { return m_tabCustom.get(); }
    CWnd* GetHtmlView() const { return m_pHtmlView; }

    // Report tabs.
    TabItemData* ParseTabDef(const CString& caption, const CString& definition, TabItemData* parent);
    void AddRorovoziTabs(CStringArray& lines, const CString& shortName);
    void AddSelfSelectTab(const CString& caption);
    void SelectMarketTab(WORD marketClass);
    int SelectTabItem(TabItemData* item, BOOL byItem);
    BOOL DeleteTab(int index);
    void RemoveTabItem(TabItemData* item);
    BOOL RemoveTabItemAt(int index);
    int FindTabDefIndex(const CString& caption);
    void NotifyTabChange();
    CString GetLinkTitle(const StockLinkParam* param, CWnd* frame);
    TabItemData* ReplaceTabsWith(const CString& caption, const CString& definition);
    void ForgetTabItems();
    static CString GetReportTabIniPath();
    static CString GetReportTabUsrIniPath();
    static void FillMarketGroup(StockLinkParam* param);
    void RemoveSelectionFromTabBlock();

    // My-blocks and custom-page tab rows.
    int LoadMyBlockTabs(const StockLinkParam* param);
    int LoadCustomPageTabs(const StockLinkParam* param);
    CString AddMarketToMyBlocks(const StockLinkParam* param);
    // Delete (1), add (2), move left (3) and right (4) the clicked (current) my-blocks tab; the
    // previous tab is the one current before the right click (empty: the clicked one).
    void OnMyBlockCommand(int kind, const CString& previousTab = CString());
    int FindMyBlocksItem();
    BOOL IsMyBlocksTabCurrent();
    void ShowSelfSelection();
    void ReselectSavedTab();
    void OpenCustomPage(int customIndex, const CString& caption, int index);
    void RefreshCustomPage(const StockLinkParam* param);
    // The page's report becomes the market (report flags 0x8100); in my-blocks mode the market is
    // recorded among the own markets, the my-blocks row is filled again and selects it. The index
    // selected there, -1 without the row or without a page record.
    int ShowChosenMarket(WORD market);
    // The "自定" item of a tab bar that serves a host (the host's own bars, or its page's): the
    // market the user chooses in the stock-type dialog is shown; a cancelled choice gives the bar
    // back the tab that was current. The tab bars' chooser; the program installs it.
    static void ChooseCustomMarket(CZovCoolTab* bar, int remembered);

protected:
    // A right click on a tab selects it, and a tab other than the one the bar had becomes the
    // active one; false for a right click beside the tabs, which selects nothing.
    bool SelectRightClickedTab(int index, TabNotifyInfo* notify);
    // Makes the grid's window in this host; a grid whose window cannot be made is deleted (FALSE).
    BOOL CreateGridWindow(CUOGridTable* grid, UINT id);
    // Deletes the grid, after the tab items, which outlive it, have let go of it; nothing without one.
    void DeleteGrid();
    // A made grid takes the record and the tab's name, and the tab item shows its column set; the
    // grid is then brought up to date with the update and becomes the host's grid.
    void TakeGrid(CUOGridTable* grid, const StockLinkParam* param, const CString& name, TabItemData* item,
                  TableUpdateParam* update);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnActiveTabChangedMessage(WPARAM index, LPARAM notify);
    LRESULT OnActiveTabRightUpMessage(WPARAM index, LPARAM notify);
    void OnDestroy();
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    LRESULT OnKeyToGrid(WPARAM wParam, LPARAM lParam);
    LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    void ForwardScroll(UINT message, WPARAM wParam, LPARAM lParam);

    // The layout's parts.
    void Layout(int cx, int cy);
    int EffectiveHBarWidth();
    BOOL IsCustomTabMirrored();
    BOOL IsHtmlReportSide();
    void PlaceTabBars(CRect row, int barWidth, BOOL myBlocksMode, BOOL customMode, int rowHeight);
    CRect ZoomRect();
    BOOL IsZoomButtonVisible();
    void StoreZoomRect(const CRect& rect);
    void PressZoomButton();
    void OpenTabSettings();
    // Restyles the tab bars from the skin and "AdvanceFile.cfg" (Create's step 3).
    void StyleTabBars(BOOL myBlocksMode, BOOL customMode);
    CZovCoolTab* CreateTabBar(std::unique_ptr<CZovCoolTab>& bar);
    void EnsureHtmlView(const CString& page);
    // The tab bar ParseTabDef fills by m_loadTarget.
    CZovCoolTab* LoadTargetBar();
    // The my-blocks commands' halves.
    void ReloadMyBlocksBar();
    // The main row holds the tabs of the user's own blocks: the second row shows "我的板块".
    bool ShowsOwnBlockTabs();
    // The main row's tabs read again from the start page's section.
    void ReloadMainTabs();
    // A click on a tab of the my-blocks or the custom-page row: the main row takes that tab's tabs.
    void ShowMyBlocksTab(int index);
    void ShowCustomTab(int index);
    // The remembered main tab, kept within the main row.
    void ClampSavedTab();
    void DeleteMyBlock(const CString& clicked, const CString& previous, StockLinkParam* pageParam);
    void MoveMyBlock(int kind, const CString& clicked, StockLinkParam* pageParam);
    StockLinkParam* ActivePageParam();
    // The tab count of a bar that has a window, else 0; the text of its current tab.
    static int TabCount(CZovCoolTab* bar);
    static CString CurrentTabTextOf(CZovCoolTab* bar);
    // Loads the report into the grid as its kind says; 3 when it shows that list already.
    int LoadReportIntoGrid(StockLinkParam* param, TabItemData* item);
    TabItemData* NewItem();

    int m_unused = 0;
    CUOGridTable* m_pGrid = nullptr;
    CStringArray m_tabDefs;
    CWnd* m_pHtmlView = nullptr;
    BYTE m_bShowTabs = 1;
    CZovCoolTab m_tabMain;
    std::unique_ptr<CZovCoolTab> m_tabMyBlocks;
    CStringArray m_myBlockDefs;
    std::unique_ptr<CZovCoolTab> m_tabCustom;
    CStringArray m_customDefs;
    BYTE m_bHtmlTab = 0;
    std::vector<TabItemData*> m_tabItems;
    CMyScrollBar m_hScroll;
    CMyScrollBar m_vScroll;
    HBITMAP m_hScrollSkin = nullptr;
    int m_marketTabMask = 0;
    TabItemData m_scratchItem;
    CRect m_gripRect;
    struct GripDrag {
        int lastX = 0;
        int lastY = 0;
        int dragging = 0;
        int hBarWidth = 0;
    } m_drag;
    CMap<WORD, WORD, TabItemData*, TabItemData*> m_marketItems{10};
    int m_loadTarget = 0;
    WORD m_savedTab = 0;
    CDrawBitBut m_zoomButton;

    // Every item ever parsed, kept until the window goes: the tab rows and m_marketItems point at
    // items that the lists above have dropped.
    std::vector<std::unique_ptr<TabItemData>> m_ownedItems;
    ReportTabPageRecord m_pageTabRecord;
    CWnd* m_pHostParent = nullptr;
    BOOL m_trackingLeave = FALSE;

    DECLARE_MESSAGE_MAP()
};

// The link table ("链表" of "ReportTab.ini" and the groups it names): the caption and definition of
// the first entry of the first group that lists the market; FALSE when none does.
BOOL FindLinkTableEntry(WORD market, CString* caption, CString* definition);
// Report types whose tabs the host loads.
BOOL IsReportTabType(int type);
// The page's table host: created over the page with the page's report parameter, its first report
// opened; null when the window cannot be made. Report pages make theirs through it.
CTableBaseWnd* CreatePageTableHost(CViewCutPage* page);
// Fills the report pages' table hosts and the window that reads a page's table-host block when the
// page has none.
void InstallTableHosts(ServiceSet& services);
