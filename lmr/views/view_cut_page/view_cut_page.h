#pragma once
// The page container: the view from which nearly every page derives. It holds the page's panes,
// optionally a splitter of sub-views, the partner pages that follow its code and the side views of
// the comprehensive page; it routes the data its frame hands it to them, builds their requests,
// follows code changes and runs the page's timers and private messages.
#include "lmr/services/service_slot.h"
#include "lmr/views/page_title_bar.h"
#include "lmr/views/uo_base_view.h"

#include "platform/base/carray.h"
#include "platform/base/cmap.h"

#include <functional>
#include <memory>
#include <vector>

class CCmdUI;
class CMenu;
class CPageFrameBase;
class CPageLinkedWnd;
class PageTitleBar;
struct PageContentItem;
struct PageOpenParam;
class CSplitterWnd;
class ST_SplitterWnd;
class CUOSplitViewBase;
class CZovCoolTab;
struct TextPair;
struct TabNotifyInfo;
struct ZovWizardData;

// The report of the active frame's current page shows the watch list ("自选一", "自选二" or "自选三",
// tried in that order) that the text names; nothing when it names none or the report has no such tab.
void SelectWatchListTab(LPCSTR text);

class CViewCutPage : public CUOBaseView {
    DECLARE_DYNCREATE(CViewCutPage)
public:
    // Page timers.
    // Sent after instruments joined a block: lParam the section text the watch-list tree shows
    // (null: the one it shows).
    static constexpr UINT kRefreshWatchTreeMessage = WM_USER + 106;
    // A timer id: the automatic page change runs on the number of the command that turns it on
    // (kAutoPageTurnCommand), but the timer is no command.
    static constexpr UINT_PTR kTimerAutoPageChange = 29803;
    static constexpr UINT_PTR kTimerPaneLayout = 0x12340000;
    static constexpr UINT_PTR kTimerReinitLatch = 0x12340001;
    static constexpr UINT_PTR kTimerMarketHours = 0x12340002;
    static constexpr UINT_PTR kTimerStockHours = 0x12340003;
    static constexpr int kAutoPageChangeOption = 26165;
    static constexpr UINT kMarketReinitLatchMillis = 180000;
    // View state bit of a page that is closing: never found by unit number.
    static constexpr DWORD kStateClosing = 0x800;
    // Code-change kinds.
    static constexpr int kCodeGridRow = 13;
    static constexpr int kCodeNew = 34;
    static constexpr int kCodeRefresh = 41;
    static constexpr DWORD kCodeChangeAskFlags = 0x1201;
    // The pan-mode message: wParam kPanModeToggle switches the current pane's pan mode (the page
    // frame's pan command sends it), kPanModeToPane hands lParam to the pane.
    static constexpr UINT kPanModeMessage = WM_USER + 101;
    static constexpr WPARAM kPanModeToggle = 0x8000;
    static constexpr WPARAM kPanModeToPane = 0x4000000;

    CViewCutPage();
    ~CViewCutPage() override;

    // Life cycle.
    virtual void ResetPage();
    // A chart page (view type 3 or 4) alone in a split unit becomes the comprehensive page: the
    // watch list, the chart with the news table under it and the right quote panel side by side.
    void OnInitialUpdate() override;
    static constexpr int kWatchColumnWidth = 250;
    static constexpr int kRightColumnWidth = 255;
    static constexpr int kNewsRowHeight = 200;
    void FreeCreatedObjects() override;
    // The comprehensive page's right column (255 pixels) or left column (250 pixels) shown or
    // hidden; the main column takes the rest and the other side column keeps its width.
    void LayoutComprehensiveColumns(BOOL show);
    virtual void ShowLeftColumn(BOOL show);
    virtual void OnPageCreated() {}

    // The page's title bar, when the program gave it one.

    // Links.
    void SetLinkedPage(CViewCutPage* page);
    void AddFollowPage(CViewCutPage* page);
    // The page of the frame's right-hand bar: it follows this page's instrument, requests and data
    // as a right column of the page's own does.
    void SetLinkedBar(CViewCutPage* barPage);
    // The right-hand page's tab bar serves it and offers the market of this page's instrument.
    void AttachRightTabBar(CViewCutPage* right);
    // The right-hand bar's page takes the instrument of each record the page opens.
    void OnLinkRecord(const StockLinkParam* record) override;
    // The minute chart of a past day that a K-line pane asks for opens in the history-day window.
    int OnPaneMessage(int type, void* record) override;
    CViewCutPage* GetLinkedPage() const { return m_pLinkedPage; }
    const std::vector<CViewCutPage*>& GetFollowPages() const { return m_arFollowPages; }
    virtual CViewCutPage* GetRightPanelView();
    // Asks the page's frame to show (show != 0) or hide its right information panel for the view
    // type (0: the page's own); it shows only while the settings want the panel. 0 without a frame.
    int ShowRightInfoPanel(int show, int reserved, int viewType);
    // A code chosen in a list, a tab or a partner page, to be shown in a page of the view type kind
    // (none: the current pane's): the source window becomes the frame's active pane; the right-hand
    // panel shows the kind's table and, unless quiet, takes the instrument, and so do the pages
    // that follow this one. 1 when the panel switched its table or took the instrument.
    virtual int OnSelectCode(int kind, const StockUserInfo* stock, int quiet, CWnd* source);
    // Run last by a code selection that reached the right-hand panel; pages that act on it override.
    virtual void OnCodeSelectedHook(CWnd* /*source*/) {}
    // Each follower page takes the instrument: its right-hand panel when it has one, else the page.
    virtual int FollowCodeInLinkedPages(const StockUserInfo* stock);
    // The quote page of a container builds its inner views here; other pages have none.
    virtual void CreateInnerView() {}
    static CViewCutPage* TakePageByKey(const void* key, std::vector<CViewCutPage*>* list);

    // The page frame and its views.
    virtual CPageFrameBase* GetPageChildFrame();
    CPageFrameBase* GetPageFrame() { return GetPageChildFrame(); }
    std::vector<CUOBaseView*>* GetFrameViewList();
    // The active document of the page's frame, and the program's main window above the frame.
    CDocument* GetFrameDocument();
    CWnd* GetMainFrameWnd();
    CWnd* GetTopWindow() override;
    CWnd* GetExtraBar() override { return m_pExtraBar; }
    // The page's title strip: pages that carry one make it here, once; the base carries none.
    virtual void CreateTitleBar() {}
    PageTitleBar* GetTitleBar() { return m_pTitleBar; }
    void* GetWizardData() override { return m_pWizardData; }
    virtual BOOL IsActivePage();
    virtual CViewCutPage* GetMainChartView() { return nullptr; }
    // The main window hands the top page of a frame it has just opened for a split page type the
    // command and the record of the page that was active; only split pages take it (0 here).
    virtual int RegisterWithFrame(int, int /*command*/, const StockLinkParam* /*activeRecord*/) { return 0; }

    // The page that owns the window: the comprehensive page of one of its columns (or itself), the
    // floating board of its information pages, the owner of a multi-chart grid; else null.
    static CViewCutPage* FindOwnerCutPage(CWnd* window);
    BOOL IsComprehensivePage() const;
    // The page's watch list is a quote tree (a comprehensive page and its chart have one).
    BOOL HoldsWatchList() const;
    // The title tool bar of the page record's kind: 30863 technical analysis, 30864 trends, 30862
    // reports; -1 for none.
    int GetTemplateKind();
    // The page of this page's frame whose window holds the window, or null.
    CViewCutPage* FindFramePageHolding(CWnd* window);
    // Kinds of page.
    BOOL IsContainerPage() const { return m_bContainerPage != 0; }
    void SetContainerPage(int flag) { m_bContainerPage = flag; }
    static void SetHostsInnerSplitter(CViewCutPage* view, int flag) { view->m_bHostsInnerSplitter = flag; }
    virtual BOOL IsChartPage();
    BOOL HasNoPane() { return !IsLinkedWindowMode() && currentCut == nullptr; }
    virtual BOOL IsLinkedWindowMode();
    void AttachLinkedWindow(CPageLinkedWnd* window) { m_pLinkedWnd = window; }
    // Asks the enclosing view that keeps tabs of views to title the view's tab; 0 without one.
    int SetTabTitle(const char* text, CUOView* view) override;
    // The linked window's grid while the page is the active page of its frame; null otherwise.
    CWnd* GetLinkedTableWnd();
    // The instrument of the linked window's current row; null without the window or its grid.
    StockUserInfo* GetLinkedWndStock();
    void DetachLinkedWindow() { m_pLinkedWnd = nullptr; }
    CPageLinkedWnd* GetLinkedWindow() const { return m_pLinkedWnd; }
    StockLinkParam* GetPageRecord() override;

    // Received data and requests.
    virtual int OnAcceptData(WPARAM wParam, void* record);
    LRESULT OnCommDataMessage(WPARAM wParam, LPARAM lParam) override;
    void SendRequests() override;
    // An answer of a newer trading day than its market's: the frame initialises the markets again,
    // once while the latch is closed.
    void OnNewTradingDay() override;
    void SetAutoPageChange(int on);
    // Whether the page turns automatically now.
    BOOL IsAutoPageChanging() const { return m_autoPageChanging; }
    // The market-open watch: shortly before a watched market's next trading day opens, the active
    // frame initialises the market data again (once in a while program-wide, see the latch).
    // The watched market: re-initialises when it is near its opening, then polls it every minute.
    void SetWatchMarket(WORD market);
    // A report grid hands the instruments it is about to ask for: the status bar's and those, one
    // per market group, are polled every minute. A null list does nothing.
    virtual void WatchTradingHoursStocks(const std::vector<StockUserInfo*>* stocks);
    // Asks the active frame to initialise the markets again, when the latch is open.
    void RequestMarketReinit();
    // Within two minutes before the next opening (after it, for a round-the-clock market) of the
    // market (0: the watched one; another word becomes the watched one), never on a weekend.
    BOOL IsMarketNearOpen(WORD market);
    BOOL IsWatchListNearOpen();
    // The market group's summer and winter timetables, read once, and the kind entry of a date.
    void LoadWinterSummer(WORD market) override;
    MarketKindEntry* GetSeasonKindEntry(WORD market, LONG packedDate) override;
    // The formula library's drag notifications: formulas dropped on the page reach its pane.
    virtual int OnCompileDragData(WPARAM code, LPARAM data);
    // A formula compiled again or its parameters changed (the library's notice and the formula, as
    // the page frame passes them on): every object of the page recomputes what uses it.
    virtual void OnFormulaUpdate(WPARAM notice, LPARAM formula);
    // Lays the pane out again (with the arguments only on the frame's active page) and repaints
    // the page's bars and splitter.
    virtual void RedrawAll(UINT a, void* b);
    // The page clicked last, program-wide; notifications without a page of their own go to it.
    static CViewCutPage* GetLastClickedPage();
    static void SetLastClickedPage(CViewCutPage* page);
    // Starts one of the page's timers: 0 the delayed pane layout, 1 the watched market's poll, 2 the
    // watched instruments' poll; other kinds start nothing.
    void ArmPageTimer(int kind);

    // Requests, code changes and linked pages.
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    BYTE* MakeAskOfFollowers(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                             std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                             std::vector<int>* lengths);
    virtual int ChangeCode(int kind, const StockUserInfo* stock, int send, int scope);
    // Applies a code record to the page (the page switch for a code fills it). Without a record the
    // page shows the instrument under the link type its own type calls for (ShowCode).
    virtual int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                        const std::vector<StockUserInfo*>* stocks);
    // The main and right views take the instrument too; a page in linked-window mode takes none.
    // flags: a low half other than 0 sends the page's requests; on the types that keep their code
    // when told so (160-163, negative), a high half other than 0 keeps it. 1 when shown.
    int ShowCode(const StockUserInfo* stock, int flags, const std::vector<StockUserInfo*>* stocks);
    virtual BOOL IsUnitNumber(SHORT number);
    virtual SHORT GetUnitNumber();
    virtual void SetUnitNumber(SHORT number);
    int CollectLinkedUnitNumbers(CStringArray* list, BOOL fallBack);
    CViewCutPage* FindLinkedUnitPage(const char* text);
    CViewCutPage* FindPageByUnitNumber(SHORT number);
    // A code change for the page the user worked in last (the frame's latest active pane): its
    // linked units and that page itself take the code; 0 when there is nothing to do.
    virtual int ChangeCodeEx(int kind, const StockUserInfo* stock, int send);
    // A code change whose requests only the asker builds (a page that shows another page inside
    // it): the instrument becomes the last linked code and the batch goes out as ChangeCode's does,
    // without visiting linked units; 0.
    int ChangeCodeThrough(CViewCutPage* asker, const StockUserInfo* stock, int send);
    // Passes a pane command to the shown page of every linked unit; the number of linked units.
    virtual int SendPaneCommandToSplitPages(int command, int a, int b);
    // The name commands of the quote panel (Chinese, English, code) to a right panel's pane.
    virtual int SendPaneCommand(int ignored, int command, int value);
    // In a split page or a multi-view frame while the active frame shows more than one view.
    BOOL IsInMultiViewFrame();
    // The page two levels up in a multi-view frame (the page this one is embedded in), else itself.
    CViewCutPage* GetHostView();
    CUOView* GetQuoteSubView();
    // The page whose right-hand panel stands for this page: the linked, right or side page in a
    // multi-view frame, else the right panel page.
    CViewCutPage* GetRightSubView();
    // The figure of a quote panel that a command names; 40003 the K-line pane of the quote view.
    CUOBase* FindFigureByCommand(int command);
    CUOBase* FindCommandObject(int command) override { return FindFigureByCommand(command); }
    // The view type of the record; a right panel answers with that of the frame's current page.
    int GetViewTypeEx(const StockLinkParam* record);
    int IsStockLink(const StockLinkParam*) { return 1; }
    // The text goes to the current pane, else to the linked window in linked-window mode.
    void SetPaneText(LPCSTR text, int value);
    void RelayoutPanes() { SetPageRect(RECT{}, -1); }
    BOOL IsNotDisplayMode2() override { return !IsDisplayMode(2); }
    int OnLinkedNotice(int value, int* record);
    StockUserInfo* NextStock(const StockUserInfo* stock, BOOL forward) override;
    // The list to page through: the linked report's instruments in linked-window mode; a unit's
    // content adds those of the user-defined contract window shown in the active frame; an empty
    // multi-chart cell answers its multi-chart page's list.
    std::vector<StockUserInfo*>* GetStockList() override;
    // The instruments a contract window lists, appended; the count it lists. None here.
    virtual int AppendStocks(std::vector<StockUserInfo*>* /*stocks*/) const { return 0; }
    // The contract window shown in a unit of the active frame, found once and kept while it lives.
    static CViewCutPage* GetContractWindow();
    // The frame's subtitle after a code change: the page's title; on a fundamental-analysis page the
    // frame's page name, else "基本面分析".
    virtual void UpdateFrameCaption(int);
    // The caption names the instrument, and the right-hand bar's page takes it.
    void OnCurrentStockChanged(const StockUserInfo* stock) override;
    // The frame activated a pane of the split page: 1 this page holds the focus, 2 every page of the
    // split frame; a split unit reacts, the page container does nothing.
    virtual void OnFrameActivate(int) {}
    CUOSplitViewBase* FindParentSplitView();
    // The first page shown by a split unit of the active page frame whose page kind is the kind;
    // null when none.
    static CViewCutPage* FindPageOfKind(int kind);
    // The nested splitter of a split into units (1 rows, 2 columns) as m_pSplitter, with its two
    // cells still to make; null, and no splitter, when it cannot be made.
    ST_SplitterWnd* CreateUnitSplitter(int kind);
    // Makes the cell of that index (0: the top or left one) in the unit splitter as that sub-page
    // and sets it up; null when no cell came of it.
    CViewCutPage* MakeSplitCell(bool rows, int index);
    // Esc on a page in a zoomed unit, or in a zoomed unit's page, zooms the unit back; TRUE when
    // it did.
    BOOL RestoreZoomedUnitOfPage();

    // The left tab bar, kept in the object map; null until the page makes it.
    CViewTabBar* GetSideTabBar() override;
    // Shows the left tab bar of the "Left_View" tabs on pages that take one (not the report,
    // chat, web and multi-chart pages, nor a page in a split page outside a container page),
    // selecting the page's own tab; 1 when it is shown.
    int UpdateLeftTab() override;
    CZovCoolTab* BuildLeftTabBar();
    // The tab of the page's view type (a split page: the one "Left_Splitter" marks), or -1.
    int GetLeftTabSelection();
    // A click on a left tab sends its command to the frame; on a split page the tab is
    // remembered in "Left_Splitter" and becomes the custom start page.
    int OnLeftTabNotify(WPARAM wParam, TabNotifyInfo* info);
    BOOL IsInOrOfContainerPage();

    // The analysis tab bar under the chart and its lists (a null bar is the page's own).
    CZovCoolTab* GetAnalysisBar();
    virtual void BuildTabBar() {}
    // A page that has switched to a code and a page type rebuilds its analysis bar for them.
    void OnAfterOpen(int) override { BuildTabBar(); }
    int AddTabItem(LPCSTR text, LPARAM param, int id, int select, DWORD flags, CZovCoolTab* tab);
    int BuildTabMenuFromResource(UINT menuId, CZovCoolTab* tab);
    int FillTabFromItemList(const CString& list, CZovCoolTab* tab, const StockUserInfo* stock);
    // The bottom labels the user set for the instrument's market, each shown by its formula name.
    int AddBottomLabelTabs(CZovCoolTab* tab, const StockUserInfo* stock);
    int FillTabFromFormulaNames(const CString& list, CZovCoolTab* tab);
    int FillTrendBottomList(CZovCoolTab* tab, int clear, const StockUserInfo* stock);
    int FillKLineBottomList(CZovCoolTab* tab, int clear, const StockUserInfo* stock);
    int FillStrategyTabs(CZovCoolTab* tab);
    int ShowStrategyTabs(CZovCoolTab* tab, int clear);
    // Reads a formula group (from the profile when no file is named) into the list; the records.
    int LoadFormulaGroup(LPCSTR name, std::vector<ZovWizardData*>* list, LPCSTR section, LPCSTR file);
    // A notice of one of the page's tab bars; always 0.
    virtual int OnChangeActiveTab(WPARAM wParam, TabNotifyInfo* info);
    // A right click beside the tabs of one of the page's bars; on a template tab it offers to
    // delete the template.
    virtual int OnTabRButtonUp(WPARAM code, TabNotifyInfo* info);
    // Formula templates: the group of the page's type ("技术-Tab公式分组" for technical analysis,
    // "分时-Tab公式分组" for trends, null for others) and the bar's list of those that apply to the
    // page's instrument, with "另存模板" and "管理模板" (the trend list also ">>", selecting
    // "另存模板"). Nonzero when the group has templates.
    static constexpr int kTemplateItemId = -6;
    static constexpr int kSaveTemplateItemId = -7;
    static constexpr int kManageTemplatesItemId = -9;
    LPCSTR GetTemplateSection();
    int FillTechTemplateTabs(LPCSTR section, CZovCoolTab* tab, const StockUserInfo* stock);
    // The section of the chart templates, which a chart pane's tab list shows on any page.
    static constexpr char kTechTemplateSection[] = "技术-Tab公式分组";
    int FillTrendTemplateTabs(LPCSTR section, CZovCoolTab* tab, int clear, const StockUserInfo* stock);
    // The chart takes the template's layout; the name is remembered even when it holds none.
    void ApplyTemplate(const CString& name);
    // The save dialog names the template and its scope; the chart's layout is stored under it.
    void SaveTemplate();
    void ManageTemplates();
    const CString& GetLastTemplate() const { return m_strLastTemplate; }

    // Context menus. The general menu of the page's view type with its block list (and, for K-line
    // pages, its indicator lists); the sub-menus it makes go to subMenus. The menu's first pop-up.
    HMENU BuildPageMenu(CMenu* menu, std::vector<std::unique_ptr<CMenu>>* subMenus);
    // The frequently-used indicators, the moving-average sets and the view combinations of the menu's
    // pop-ups of those names; nothing without an active pane.
    void AddIndicatorMenus(CMenu* menu);
    // The chart menu at the point (client coordinates) for the page's view type and the pane's menu
    // for the point; 1 when a menu was shown.
    virtual int ShowChartMenu(int x, int y, int kind);
    // The report menu at the point (client coordinates), completed for the page's table: the block
    // commands of a block report, the report's own settings, the own-selection mark. Kind
    // kSideReportMenuKind asks for the side report's menu, which a page inside a split unit
    // replaces by the plain one. 1 when a menu was shown.
    static constexpr int kSideReportMenuKind = 31906;
    virtual int ShowReportMenu(int x, int y, int kind);
    // Report and detail pages show the report menu where another page shows a chart's.
    virtual BOOL HasReportMenu() { return FALSE; }
    // The page's own removals from its report menu.
    virtual void TrimReportMenu(CMenu*) {}
    // The event themes at the screen point; the chosen one becomes the charts' theme.
    void ShowThemeMenu(int x, int y);
    // A view combination of the favourites and a moving-average set go to the active frame as the
    // formula library's drag data; a set without its formula sends nothing.
    afx_msg void OnViewCombinationCommand(UINT id);
    afx_msg void OnMaGroupCommand(UINT id);
    // "设置常用指标" opens the settings on their common indicators and a common indicator goes to
    // the K-line pane; a page that shows no K-line hands both to the K-line the default frame opens
    // for its instrument.
    afx_msg void OnCommonIndicatorCommand(UINT id);
    // The default frame shows the technical analysis of the page's instrument; its page, or null.
    static CViewCutPage* OpenKLineOfInstrument(CViewCutPage* page);
    // The pop-up "加入到板块" lists the user's blocks.
    void FillAddToBlockMenu(CMenu* menu, std::vector<std::unique_ptr<CMenu>>* subMenus);
    // The own-selection item offers the removal when the page's instrument is in the block.
    void MarkSelfSelectItem(CMenu* menu);
    // The first pop-up of menu id, loaded into menu; null when it does not load.
    static CMenu* LoadFirstPopup(CMenu& menu, UINT id);
    // Tracks the chart menu at the point (client coordinates). A block of its "加入到板块" list
    // takes the page's instrument here: the frame reads those ids as its common blocks and page
    // switches. Every other choice goes to the frame. The sub-menus filled into the pop-up belong
    // to it: their wrappers let go of them once the menu is closed.
    void TrackChartMenu(CMenu* popup, int x, int y, std::vector<std::unique_ptr<CMenu>>* subMenus);
    // The frame's current page when it is another page than this one; null otherwise.
    CViewCutPage* ShownPageOfFrame();
    // The trend menu for the trend the pane shows: a tick chart's, or one with its sub-chart.
    void AdjustTrendMenu(CMenu* popup);
    // The user's own block at that place of the list takes the page's instrument.
    void AddStockToListedBlock(UINT id);

    // The wheel: over another page (or a right panel's grid) the turn is posted on to it, marked;
    // a right panel hands it to its linked page; a chart page turns each notch into a key, a page
    // in linked-window mode into a row step.
    BOOL DoMouseWheel(UINT flags, short delta, CPoint point);
    // The mouse goes to the current pane unless the view base's tools and selection take it.
    void OnViewLButtonDown(UINT flags, int x, int y) override;
    void OnViewLButtonUp(UINT flags, int x, int y) override;
    void OnViewLButtonDblClk(UINT flags, int x, int y) override;
    void OnViewMouseMove(UINT flags, int x, int y) override;
    void OnViewRButtonDown(UINT flags, int x, int y) override;
    void OnViewRButtonUp(UINT flags, int x, int y) override;
    // Keys: the page's handler, its current pane's keys, the page's escape step (page commands
    // give it its work), the keyboard wizard's instrument and the record re-opened in a page.
    int OnViewKey(UINT key, UINT repeat, UINT flags) override;
    virtual int OnPaneKey(UINT key, UINT repeat, UINT flags);
    // Esc: a drawing tool is put down, a comprehensive page shows its columns again, a page inside a
    // split page keeps the key, the only frame of a futures trend opens the futures list; otherwise
    // the next page frame becomes the active one. 1 when the key was used up.
    virtual int OnEscape(int key);
    // Puts down a line tool picked and not yet used; FALSE when none was.
    BOOL CancelDrawingTool();
    // Pages that Esc never leaves: the user's own index page, the information pages of several
    // panels, the flash news index and the news page with its table.
    virtual BOOL KeepsPageOnEscape() { return FALSE; }
    virtual BOOL IsNewsParentPage() { return FALSE; }
    // A page of several charts applies a menu period, and the price adjustment commands, to its
    // charts itself; the others leave both to the frame (0).
    virtual int SetCellsPeriod(int) { return 0; }
    virtual BOOL ApplyExRightsMode(UINT) { return FALSE; }
    // After an indicator was laid over the main chart: a page of several charts inside a floating
    // watch board gives all its charts the current chart's main indicators; other pages do nothing.
    virtual void ShareBoardMainIndicators() {}
    // A chart menu command a page of several charts carries out for them all; FALSE when the page
    // leaves it to its own pane.
    virtual BOOL ForwardChartCommand(UINT) { return FALSE; }
    // A multi-day trend command (the trend pane's key and the command) a page of several charts
    // carries out for them; FALSE when the page leaves it to the frame.
    virtual BOOL StepCellsMultiDay(UINT, UINT) { return FALSE; }
    // A common indicator chosen on a page of several charts outside a floating watch board goes to
    // all its K-line charts, and 删除所有指标 clears them all; FALSE when the page leaves the command
    // to its own pane.
    virtual BOOL RunCurrentIndicatorCommand(UINT) { return FALSE; }
    virtual BOOL DeleteAllIndicators(UINT) { return FALSE; }
    // The watch-list button adds (add != 0) the page's instrument to the watch list or takes it out;
    // only the right panel page keeps a watch list.
    virtual void AddToWatchList(BOOL /*add*/) {}
    // The alarm button's state of an instrument with alarms shows the alarm system; only the right
    // panel page has one to show.
    virtual void OpenAlertSystem() {}
    // The ex-rights events of the page's instrument: mode 1 in the modal finance-data dialog, else
    // in the shared "高级复权" window.
    void ShowAdvancedExRightsDialog(BYTE mode);
    // A pane's tip at its point goes to the main window's tip; 1 when there was a text to show.
    int ShowPaneTip(const TextPair* tip);
    // The notices and commands of the page's panes, buttons and bottom panel.
    int OnViewCommand(int code, void* record) override;
    // The right-hand panel's web tab: kind 2 makes the small web page and answers it, 1 destroys the
    // tab's window, 0 and 3 show it, 4 hides it.
    void* OnPanelNotice(int id, PanelNotice* notice) override;
    // The control id of that small web page; its maker is the runner of this id, which a higher
    // folder registers (without it the tab stays empty).
    static constexpr UINT kRightSmallWebPageId = 10163;
    // Space goes to the page as a key; Ctrl+X opens the drawing tool bar.
    BOOL PreTranslateMessage(MSG* msg) override;
    // A minute stamp ((year - 1900 before 2000, else year - 1990) * 100000000 + MMDDhhmm) as YYYYMMDD.
    static LONG MinuteStampToDate(DWORD stamp);
    static CString GetStockToBlockIniPath();
    // The keyboard wizard's typed text or instrument applied to the frame's current page: 1 when
    // the record is to be opened, 0 for nothing, 241 and 242 for F1 and F2, 1024, 240, 6, 66, 71,
    // 76, 86, 28490 and 30241 when a page was opened already.
    int ApplyKeyWizard();
    // Offered the keyboard wizard's instrument before the frame applies it: 0 leaves it to the
    // frame, kKeyWizardCode hands it back for the frame to open in the instrument's own page, any
    // other value says the page took it.
    static constexpr int kKeyWizardCode = 4096;
    static constexpr int kKeyWizardOwnRecord = 4097;
    virtual int OnKeyWizardCode(int kind, const PageOpenParam* record);
    static int ApplyRecordToPage(CViewCutPage* source, CViewCutPage* target);
    // The key functions the key manager binds and the built-in key table calls. Each changes this
    // page's record from the given page's (none: its own) and answers 1 when the record is to be
    // opened, 1024 when the key was used up, 0 when not handled.
    int OnKeyToggleDailyTrend(CUOView* page) override;
    // The record alone turns from the trend to the K-line of its instrument or back, whatever
    // layout the frame shows: 1 when it changed.
    int ToggleRecordChart();
    // In state 2 or embedded while the active frame shows more than one page.
    BOOL InMultiPageLayout();
    // The frame's other page (a split unit's shown page) of the view type becomes its active page;
    // that page, or null.
    CViewCutPage* ActivateLayoutChart(int viewType);
    // " name-code what the page shows ", or the view's own title without an instrument.
    CString GetPrintTitle() override;
    // Enter: the chart of the record, the trend and the K-line taking turns as with F5; in a layout
    // of several pages the trend goes to the K-line and the K-line to the report.
    int OnKeyKLineChart(CUOView* page) override;
    int OnKeyWatchList(CUOView* page) override;
    int OnKeyPrevPeriod(CUOView* page, UINT repeat, UINT flags) override;
    int OnKeyNextPeriod(CUOView* page, UINT repeat, UINT flags) override;
    int OnKeyFunction10(CUOView* page) override { return KeyEndOrHome(page); }
    int OnKeyFunction11(CUOView* page) override { return KeyEndOrHome(page); }
    int OnKeyNextIndexPage(CUOView* page) override { return StepIndexPage(page, TRUE); }
    int OnKeyPrevIndexPage(CUOView* page) override { return StepIndexPage(page, FALSE); }
    int OnKeyFunction14(CUOView* page) override { return StepIndexIndicator(page, TRUE); }
    int OnKeyFunction15(CUOView* page) override;
    // F1 and F2: the tick details and the price table of the given page's (none: the frame's
    // current page's) instrument in the detail page, when the detail tables take its record.
    int OnKeyTradeDetail(CUOView* page, int) override { return OpenDetailByKey(page, VK_F1); }
    int OnKeyPriceTable(CUOView* page, int) override { return OpenDetailByKey(page, VK_F2); }
    // The leading-indicator pages of Shanghai and Shenzhen.
    int OnKeyShanghaiLead(CUOView* page) override;
    int OnKeyShenzhenLead(CUOView* page) override;
    // F10: the information of the frame's current instrument in the information page.
    int OnKeyStockInfo(CUOView* page) override { return OpenF10Information(page); }
    int OpenF10Information(CUOView* page);
    // The three path levels of an instrument's information file: its category, its market (a
    // market name of "F10.cfg" or a file) and its file; each empty when there is none.
    static CString GetF10Category(const CodeInfo* code);
    static CString GetF10Market(const CodeInfo* code, const CString& category);
    static CString GetF10File(const CodeInfo* code, const CString& category, const CString& market);
    // The page type the first index-page command shows; each further command shows the next (to 34).
    static constexpr LONG kFirstIndexPageType = 16;
    afx_msg void OnIndexPageCommand(UINT id);
    // "财务图示": the financial chart page of the page's current stock.
    afx_msg void OnFinanceChartCommand();
    // F10 and the Alt combinations come as system keys; the page's own key handler takes them.
    afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    // Opens the record in the current page of the page id's frame (an embedded report page shows a
    // report itself) and sends its requests when refresh is set; that page, or null.
    CViewCutPage* OpenRecordInPage(const StockLinkParam* record, int pageId, int refresh);
    // The multi-chart page lays itself out for the record; its answer, 0 without the page.
    int OpenRecordInMultiChart(const StockLinkParam* record);
    // The information page (this page when the information frame is the active one) takes the
    // record as its page record; that page, or null.
    CViewCutPage* OpenInInfoPage(const StockLinkParam* record);
    // The page-switch commands (kPageSwitchCommands) the frame hands the page: the report, block or
    // overview they name is opened in the report page (the list page of a comprehensive page).
    virtual void OnPageSwitchCommand(UINT id);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The alternate numbering of the block and market lists as the id it stands for.
    static UINT UnshiftPageSwitchId(UINT id);
    // A page that lists instruments by its own handler (the tree quote list) runs a list option of the
    // page-switch range; FALSE from pages without one.
    virtual BOOL RunListCommand(UINT /*id*/) { return FALSE; }
    // The watch-list tree (the tree quote list) is built again on the section (empty: the one it
    // shows); FALSE from pages that show none.
    virtual BOOL RebuildWatchTree(const CString& /*section*/) { return FALSE; }
    // The watch-list tree is built the first time, on the section; pages that show none ignore it.
    virtual void BuildWatchTree(const CString& /*section*/) {}
    // A floating watch board whose stored charts changed while it was behind other pages builds
    // its charts again and repaints; FALSE from a board that is current and from every other page.
    virtual BOOL RebuildStaleBoard() { return FALSE; }
    // The trend commands 28402 to 28412: tick details, price table, large orders, bottom charts.
    afx_msg void OnTrendSubChartCommand(UINT id);
    afx_msg void OnUpdateTrendSubChartCommand(CCmdUI* ui);
    // The tables of the right-bottom panel (明细 40001, 分价图 40002, 走势图 40003, 大盘指数 40004, …)
    // chosen from the page's menus: the right-side page shows them; 40008, the moving costs, is
    // also switched on for the K-line. An item is offered where the right-side page has its tab.
    // The range is kBottomTableCommands.
    afx_msg void OnBottomTableCommand(UINT id);
    afx_msg void OnUpdateBottomTableCommand(CCmdUI* ui);
    // In special mode, in a split page or in the splitter of one.
    BOOL IsEmbedded();
    // In linked-window mode the linked window prints the page when it has a grid.
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    // Writes the page's data to the file and output kind the user chooses, after the user confirms
    // the path; nonzero when written.
    virtual int ExportData();
    // The file and output kind the user chose and confirmed (an existing file to be overwritten);
    // false when the user gave none or said no.
    bool ChooseExportFile(int kinds, CString* path, int* type);
    // The linked window's title in linked-window mode, else the instrument's name, else the view's.
    virtual CString GetTitle();
    // The same title from the instrument of the pane on show only (empty without one), never
    // settling the page's own instrument: the frame's caption reads it.
    CString GetCaptionTitle();
    // The linked window's title in linked-window mode, else the instrument's name, else the view's.
    CString TitleOf(const StockUserInfo* stock);
    // F12 and Ins: the frame's trade and add-to-own-selection commands.
    int KeyTrade();
    int KeyAddSelfSelect();
    // The context-help mode of the program: the next click on a pane shows its help.
    static BOOL InContextHelpMode();
    // Context help at a device point of the page: the current pane's caption there and its text.
    void ShowContextHelpAt(int x, int y);

    // Switching to another view of an instrument (none: the page's current one). They do nothing
    // for the placeholder instrument, "000001" without a name.
    int ShowTechPage(const StockUserInfo* stock, int activate);
    // The page record becomes the trend of a link type (96 for 0), or the technical analysis of a
    // period (6, the day, for 0), with the page's current instrument; RefreshCurrentCode shows the
    // page's own record again, as a switch in place does.
    void SetTrendMode(LONG linkType);
    void SetTechAnalysisMode(int period);
    void RefreshCurrentCode();
    // The page shows the trend (kViewTypeTrend) or the technical analysis (kViewTypeKLine) of its
    // instrument in place, unless it shows it already.
    void SwitchInPlaceTo(int viewType);
    virtual void OnTechAnalysisCommand();
    virtual int OnTrendCommand();
    // In a split page that shows several units, the unit whose page is of the view type (its main
    // view in a comprehensive page) is selected again by the frame; without one the page opens the
    // technical analysis or the trend as on its own.
    int ShowPageInSplit(int viewType);
    static CViewCutPage* FindSplitPageOfType(int viewType);
    // The split views of the active frame that show a visible page.
    static int CountVisibleSplitPages();
    int OpenCode(const StockUserInfo* stock, UINT command, CPageFrameBase* frame);
    int OpenCommandPage(UINT command, CPageFrameBase* frame);
    // The frame's start road: the instrument's technical-analysis record opened in this page.
    void OpenTechAnalysisFor(const StockUserInfo* stock);

    // The page file.
    void Serialize(CArchive& ar) override;
    // The page's state: its pane, its content id and its linked window.
    virtual void SerializePageState(CArchive& ar);
    // Reads a class name: none for an empty one, the page itself set up again when the name is its
    // own class (reinitialised becomes TRUE), else a new sub-view. An unknown name ends the load.
    CUOView* LoadSubView(CArchive& ar, int keepCode, BOOL* reinitialised);
    int LoadSplitLayout(CArchive& ar, int subType);
    // True while the page's splitter window lives; a dead one is deleted and forgotten.
    BOOL HasSplitter();
    // Splitting: the page becomes two split units, stacked (kind 1) or side by side (2); 0 when it
    // is split already, shows a pane or the kind is neither.
    int SplitPage(int kind);
    // A unit goes left (where 1) or right (0), above (1) or below (0) of the unit that holds this
    // page, which keeps its content in the other cell; the zoom command instead folds away every
    // other cell around the unit, or unfolds them.
    virtual int InsertUnitLeftRight(int where);
    virtual int InsertUnitTopBottom(int where);
    // The unit that holds this page leaves its split; the other cell takes the split's place.
    virtual void DeleteUnit();
    // On a split node: the survivor takes the node's place and the node goes. 1 when done.
    int CollapseSplit(CViewCutPage* survivor);
    int ReplaceSubPage(CViewCutPage* old, CViewCutPage* now);
    CViewCutPage* GetSubPage1() const { return m_pSubPage1; }
    CViewCutPage* GetSubPage2() const { return m_pSubPage2; }
    // The cells of the tree below this page, depth first, each once: appended to the list (add),
    // else taken out of the frame's view list; a counter numbers them as units.
    void CollectSplitCells(std::vector<CUOBaseView*>* list, BOOL add, int* counter);
    // The frame's view list as the tree now stands: the page under the frame when it is not split,
    // else every cell of the tree.
    void RebuildFrameViewList(std::vector<CUOBaseView*>* list);
    // The page takes the whole frame: every split above it zooms it. 0.
    int MaximisePageInFrame(CWnd* page);
    void SetContentId(int id) { m_nContentId = id; }
    // A page of inserted content read from a page file starts the timers its content runs on; the
    // plain page runs none.
    virtual void StartPageTimer(const PageContentItem* /*item*/) {}
    int GetContentId() const { return m_nContentId; }
    // Creates a child view and its tab; none in the page container.
    virtual CViewCutPage* CreateSubView(CRuntimeClass*, LPCSTR, int, int) { return nullptr; }
    // Shows the record: every record opens through the view's panes.
    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;
    BOOL IsPaneLinkType(const StockLinkParam*) override { return TRUE; }
    // The grid of the multi-chart pages: cells of the class in a nested splitter, rows and columns
    // as the command's option says (MultiChartGridFor), each chart cell given the grid's kind; the
    // record, the list and the data go on to BuildMultiChart. 0 in every case; without a cell
    // class or for another command the page is left without a grid.
    virtual int BuildMultiChartLayout(CRuntimeClass* cellClass, int command, const StockLinkParam* record,
                                      const std::vector<StockUserInfo*>* list = nullptr,
                                      const void* data = nullptr);
    // The same grid rebuilt from a page file's grid block: the counts, the cell records and the
    // technical-analysis panes' blocks. Counts outside what a grid holds end the read.
    int LoadMultiChartLayout(CArchive& ar, CRuntimeClass* cellClass, int command);
    // The multi-chart page fills its new cells here and takes the grid's kind; others have no grid.
    virtual void BuildMultiChart(int /*command*/, const StockLinkParam* /*record*/, int /*again*/,
                                 const std::vector<StockUserInfo*>* /*list*/, const void* /*data*/) {}
    virtual void SetPageParam(int /*param*/) {}
    // A page with work of its own stops it before its content is replaced.
    virtual void StopPageWorker() {}
    // Lays the page out over the rectangle (empty: its drawing rectangle): the current pane takes
    // it, the bars, the watch list and the news view follow.
    virtual void SetPageRect(RECT rect, int flag);

    // Members (see the page container's structure).
    BYTE m_SplitGeometry[16] = {};
    CSplitterWnd* m_pSplitter = nullptr;
    const void* m_pPageKey = nullptr;
    CViewCutPage* m_pSubPage1 = nullptr;
    CViewCutPage* m_pSubPage2 = nullptr;
    CViewCutPage* m_pMainView = nullptr;
    CViewCutPage* m_pRightView = nullptr;
    CViewCutPage* m_pWatchView = nullptr;
    CViewCutPage* m_pDrivenView = nullptr;
    CViewCutPage* m_pSideView = nullptr;
    void* m_pUserLink1 = nullptr;
    void* m_pUserLink2 = nullptr;
    CViewCutPage* m_pOwnerPage = nullptr;
    CWnd* m_pTableWnd = nullptr;
    CWnd* m_pOwnedWnd[5] = {};
    CWnd* m_pPopupWnd = nullptr;
    void* m_pWizardData = nullptr;
    CWnd* m_pExtraBar = nullptr;
    // The extra bar when it is the page's title strip.
    PageTitleBar* m_pTitleBar = nullptr;
    int m_nContentId = -1;
    std::vector<BYTE> m_menuData;
    WORD m_wTradingHoursMarket = 0;
    // The market words of the watched instruments, one per market group: the records themselves may
    // go with a re-initialisation of the markets.
    std::vector<WORD> m_TradingHoursMarkets;
    CMap<WORD, WORD, CObject*, CObject*> m_mapObjects{10};
    // The bottom chart the trend commands chose last; 0 before any.
    int m_nTrendSubChart = 0;
    CViewCutPage* m_pInnerView = nullptr;
    CViewCutPage* m_pNewsView = nullptr;
    CViewCutPage* m_pCenterView = nullptr;
    CSplitterWnd* m_pInnerSplitter = nullptr;
    int m_bContainerPage = 0;
    int m_bHostsInnerSplitter = 0;

protected:
    // Makes the page's title strip through the installed factory unless the page has one already;
    // it becomes the page's extra bar.
    void MakeTitleBar(UINT templateId, WORD style);
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    void CloseReinitLatch(UINT millis);
    // The frame makes this page its active one, and the page is the program's last clicked page.
    void ActivateByClick();
    afx_msg LRESULT OnPageKindCommand(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaneUserMessage(WPARAM wParam, LPARAM lParam);
    // Pan mode of the K-line pane and notifications for the page under the mouse.
    afx_msg LRESULT OnPanModeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCompileDragDataMessage(WPARAM wParam, LPARAM lParam) {
        return OnCompileDragData(wParam, lParam);
    }
    // Sent to the page itself: with the message's own number or the one below it (switched ex-rights
    // events) the objects get that notice; any other word is the library's notice.
    afx_msg LRESULT OnCompileUpdateDataMessage(WPARAM wParam, LPARAM lParam);
    void NotifyObjectsOfUpdate(UINT message, void* param);
    afx_msg LRESULT OnRemoveSplit(WPARAM wParam, LPARAM lParam);
    // The unit commands of the split page's menus.
    afx_msg void OnUnitCommand(UINT id);
    // 30001: the page fills its frame in every split it sits in; 30002 and 30003: a page holding
    // nothing splits into two columns or two rows.
    afx_msg void OnPageSplitCommand(UINT id);
    // A K-line pane's theme button asks for the theme pop-up at the screen point (x, y).
    afx_msg LRESULT OnThemeMenuMessage(WPARAM x, LPARAM y);
    afx_msg LRESULT OnRefreshPage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIsActiveFrame(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefreshWatchTree(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeActiveTabMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabRButtonUpMessage(WPARAM wParam, LPARAM lParam);

    CViewCutPage* m_pLinkedPage = nullptr;
    // The page of the frame's right-hand bar (SetLinkedBar).
    CViewCutPage* m_pLinkedBar = nullptr;
    // The bar's page shows the instrument, and the bar follows its market.
    void FollowInLinkedBar(const StockUserInfo* stock);
    CPageLinkedWnd* m_pLinkedWnd = nullptr;
    std::vector<CViewCutPage*> m_arFollowPages;
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_autoPageChanging = FALSE;
    // The chart objects take the record (answers) or the push (pushed data).
    int RouteAnswer(void* record);
    void RoutePush(void* record);
    // Clears every link of the frame's pages that still points at this page.
    void ForgetLinksToThisPage();
    static void ForgetContractWindow(const CViewCutPage* page);
    void DestroyOwnedWindow(CWnd*& window);
    void DestroySplitter(CSplitterWnd*& splitter);
    // The split's shared steps: the top unit's layout reset, the unit found and split, and the
    // splitter with both cells forgotten.
    void ResetTopUnitLayout();
    void FitSplitterToPage();
    // The unit takes the whole space of every split it sits in (keepZoomed: a split zoomed already
    // stays as it is), else every split's zoom is turned over.
    void ZoomInEverySplit(CWnd* unit, BOOL keepZoomed);
    int InsertUnit(int where, int kind, BOOL tryHost);
    void ForgetSplit();
    BOOL IsViewTool() const;
    // trendCommand (0: none) sets the trend pane's style for the command once the record is open.
    void ShowRecordIn(CViewCutPage* target, const StockLinkParam& record, int activate,
                      UINT trendCommand = 0);
    static CViewCutPage* SwitchTargetIn(CPageFrameBase* frame);
    static void TellContainerOfSelection(CViewCutPage* target);
    // The trend pane of a record opened for a command takes the command's style; ownPage: the page
    // that asked shows the record itself.
    void ApplyTrendCommand(const StockLinkParam& record, UINT command, BOOL ownPage);
    void OnTrendCommandMessage() { OnTrendCommand(); }
    // The star field, tick chart and Gann chart commands open their page for the current instrument.
    void OnCommandPageMessage(UINT command) { OpenCommandPage(command, nullptr); }
    // "参数设置..." of a Gann chart: the page's chart edits its parameters.
    void OnGannSettingsCommand();
    // The star field menu's column pairs and axis choices: the page's chart takes them.
    void OnStarFieldCommand(UINT id);
    // A chart menu command goes to the current K-line pane.
    // The chart menu's commands go to a K-line pane; other panes leave them to the frame.
    BOOL OnChartMenuCommand(UINT command);
    void ActivateTabItem(const struct ZovTCItem* item, CPageFrameBase* frame, CZovCoolTab* bar);
    void ApplyFormulaGroup(const CString& name, CZovCoolTab* bar);
    // The page's command steps.
    int OnBitmapButton(class ObjectBitButtom* button);
    int OnTabListNotice(void* record);
    // A pane's click, an opened page or a laid-out pane in a layout of several pages.
    void OnSplitLayoutNotice(int code);
    void* OnBottomPanelWindow(PanelNotice* notice);
    CWnd* MakeRightSmallWebPage();
    int OnIntervalStatistics(int command);
    int SendToFrame(UINT command);
    CViewCutPage* GetComprehensivePage();
    WORD LeftTabBarKey() const;
    int FillTemplateItems(LPCSTR section, CZovCoolTab* bar);
    void AppendTemplateCommands(CZovCoolTab* bar);
    void RefreshTemplateTabs(LPCSTR section);
    // The chart's figures as a formula-group text; empty when the pane gives none.
    CString AskCurrentLayout();
    CString m_strLastTemplate;
    BOOL TakesLeftTabs();
    static BOOL IsOnlyPageFrame(class CMDIFrameWnd* main);
    // What a page-switch command does with the record it built.
    enum class SwitchStep { Nothing, Open, MultiChart };
    SwitchStep BuildSwitchRecord(UINT id, StockLinkParam* record);
    // The block the block manager's user chose names the record; nothing when the dialog is cancelled.
    SwitchStep PickBlockRecord(UINT id, StockLinkParam* record);
    // The contract-list commands: the report table's record as the page's market overview.
    void OpenContractList(UINT id);
    // The key functions' shared steps.
    int KeyEndOrHome(CUOView* page);
    int StepIndexPage(CUOView* page, BOOL forward);
    int StepIndexIndicator(CUOView* page, BOOL forward);
    int StepPeriod(CUOView* page, UINT repeat, UINT flags, BOOL forward);
    // F5 in a frame of the user's layouts: the layout of the instrument's other chart.
    int OpenLayoutOfOtherChart(CPageFrameBase* frame);
    // Tells the application that the view (its help name, a literal) was switched to, for its
    // first-use help.
    static void PostViewHelp(const char* viewName);
    static constexpr char kKLineViewHelp[] = "k线图";
    // The keyboard wizard's steps by the length of the typed text.
    int ApplyWizardDigit(CPageFrameBase* frame, CViewCutPage* current, int digit);
    int ApplyWizardNumber(CPageFrameBase* frame, CViewCutPage* current, int code);
    int ApplyWizardInstrument(CViewCutPage* current, const CString& typed);
    // The code's page request opened in the way the kind (6, 66, 76, 86) says; the kind, 0 unmapped.
    int OpenMappedCode(CPageFrameBase* frame, CViewCutPage* current, int code, int kind);
    // F9's result: F1 and F2 run, a page already opened ends the key.
    int FinishWizardChoice(int result, CViewCutPage* current, BOOL* done);
    // The built-in key table: the key function a key calls, with its page; 0 for other keys.
    int RunBuiltInKey(UINT key, UINT repeat, UINT flags, CViewCutPage* current, BOOL* done);
    // Enter: the main page of a comprehensive page toggles its chart and shows it itself.
    int RunEnterKey(BOOL* done);
    int OpenDetailByKey(CUOView* page, UINT key);
    // A leading-index key: in special mode another current page of the default frame takes the key.
    int OpenLeadingIndex(UINT command, UINT forwardedKey);
};

// Whether the detail tables take a record for F1 or F2 (and fit it to the table they show). The
// detail tables live above the pages and install it; without it the keys open nothing.
inline ServiceSlot<bool(StockLinkParam* record, UINT key)> DetailTableSwitch{"DetailTableSwitch"};
// The data output dialog offering the kinds of file (a mask: 1 text, 2 spreadsheet, 4 picture): true
// on OK with the chosen path and the kind's index among those offered (2 a picture of all three);
// without it nothing is exported. The main program installs the export file dialog.
enum : int { kExportTextFile = 1, kExportSpreadsheetFile = 2, kExportPictureFile = 4 };
inline constexpr int kExportEveryKind = kExportTextFile | kExportSpreadsheetFile | kExportPictureFile;
inline ServiceSlot<bool(CWnd* owner, int kinds, CString* path, int* type)> DataOutputChooser{
    "DataOutputChooser"};

// The dialogs of the formula templates, which live above the pages: saving names a template and
// chooses its scope (0 general, 1 the instrument's own), managing renames and deletes them. Each
// answers whether it ended with OK. Without them templates are only listed, applied and deleted.
struct IndicatorTemplateDialogs {
    ServiceSlot<bool(CWnd* owner, LPCSTR section, StockUserInfo* stock, CString* name, int* scope)> save{
        "IndicatorTemplateDialogs.save"};
    ServiceSlot<bool(CWnd* owner, LPCSTR section, StockUserInfo* stock)> manage{
        "IndicatorTemplateDialogs.manage"};
};
IndicatorTemplateDialogs& GetIndicatorTemplateDialogs();

// Finds or opens a page frame: (page id, create, instrument, command); page id -1 is the default
// page frame, page id 0 with an instrument and a command the frame of that command for it. The
// application installs it; without one a switch stays in the page.
inline ServiceSlot<CPageFrameBase*(int pageId, int create, const StockUserInfo* stock, UINT command)>
    PageFrameOpener{"PageFrameOpener"};
// The installed opener's frame; null without an opener.
CPageFrameBase* OpenPageFrame(int pageId, int create, const StockUserInfo* stock, UINT command);
// Whether the keyboard wizard's instrument is of the market group of what the page shows; true when
// there is nothing to compare (no page, record or shown instrument) or the kind is not an instrument.
BOOL IsSameMarketGroup(CViewCutPage* view, int kind, const PageOpenParam* record);
// The default page frame, found, else made; null without an opener.
CPageFrameBase* OpenDefaultPageFrame();
// 96 for anything but a stock; a stock's daily K-line page otherwise.
LONG DefaultPageTypeForCode(const CodeInfo* code);
BOOL IsPlaceholderStock(const StockUserInfo* stock);

// The long caption of a right-hand page id (empty for ids without one): the tab title of content
// that opens such a page.
inline ServiceSlot<CString(int pageId)> RightTabTitleSource{"RightTabTitleSource"};
// The tab title of inserted content: the long caption of the right-hand page it opens, else the
// entry's caption.
CString ContentTabTitle(const PageContentItem& item);

// The report host window that reads a linked-window block for a page without one.
inline ServiceSlot<std::unique_ptr<CPageLinkedWnd>()> LinkedWindowFactory{"LinkedWindowFactory"};

// The view made in the splitter's cell by its class name, as a page; null when its class is not in
// the program.
CViewCutPage* MakePageCell(CSplitterWnd* splitter, int row, int column, const char* className, SIZE size,
                           CDocument* document);

// The comprehensive page's side columns as the user settings keep them ("左侧报价", "右小图").
void WriteComprehensiveColumn(LPCSTR key, BOOL shown);
BOOL IsComprehensiveColumnShown(LPCSTR key);

// The code last passed on to linked pages by a code change.
const CodeInfo& GetLastLinkedCode();
// The program-wide latch of the markets' re-initialisation: open at start, closed by a firing
// trading-hours check, opened again by the page timer that follows it.
BOOL IsReinitLatchOpen();
void SetReinitLatchOpen(BOOL open);
// Install-id request flags of the code change.
void SetInstallIdFlags(int requested, int pending);
void GetInstallIdFlags(int* requested, int* pending);
// While the frame has them pending, the floating watch's quotes join a batch, and with the first of
// them in the process the installation's identity; the pending flag is cleared.
void AppendPendingFrameRequests(CPageFrameBase* frame, BYTE serial, AskPacketList* packets);
