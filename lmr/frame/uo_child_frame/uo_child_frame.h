#pragma once
// The page frame: the MDI child frame in which every page lives. It keeps the page (or the split
// views of a split page), the page name under which the program finds it again, and routes the
// program's messages and the pages' requests; it names its current view and current page by fixed
// rules, never caching them.
#include "lmr/chart/framework/answer_handlers.h"
#include "lmr/chart/framework/uo_base.h"
#include "lmr/frame/control_bar_registry.h"
#include "lmr/services/service_slot.h"
#include "lmr/tables/account_service_records.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/comm_data_notify.h"
#include "common/config/info_index_records.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CCmdUI;
class CDialog;
class CCommConnection;
class CCutTechAnalysis;
class CSplitterWnd;
class CUOSplitViewBase;
class CUOView;
struct DataInstallRequest;
struct IndicatorLineDef;
struct LoginDealTask;
struct LoginAnswer;
struct ReceivedFileRecord;
struct StockPickRequest;

class NewsEventFetcher;

class CUOChildFrame : public CPageFrameBase, public CCommDataNotify {
    DECLARE_DYNCREATE(CUOChildFrame)
public:
    static constexpr UINT_PTR kFrameTimerMillis = 2000;
    // The frame's further timers: its address plus these.
    static constexpr UINT_PTR kDelayedCloseTimer = 1;
    // The user-id report repeats on this timer until the server has answered it.
    static constexpr UINT_PTR kKeepAliveTimer = 6;
    static constexpr UINT kKeepAliveMillis = 5000;
    static constexpr UINT_PTR kIdleTimer = 7;
    static constexpr UINT_PTR kAlarmNoticeTimer = 9;
    // A fixed id: the server's information prompt is looked for on it.
    static constexpr UINT_PTR kInfoPromptTimer = 10;
    static constexpr UINT kInfoPromptMillis = 60000;

    CUOChildFrame();
    ~CUOChildFrame() override;

    // The registry of frames by page name.
    static CUOChildFrame* RegisterPageName(const char* name, CUOChildFrame* frame);
    static int UnregisterPageName(const char* name);
    static CUOChildFrame* FindFrameByPageName(const char* name);
    const CString& GetPageName() const { return m_pageDefinition.name; }
    // The frame takes a page definition of that name: registered under it, the old name dropped.
    CUOChildFrame* SetPageName(const char* name);
    // The frame takes the whole definition; with rename it is registered under the definition's name
    // first.
    CUOChildFrame* SetTitleInfo(const PageDefineItem& definition, BOOL rename);

    // Views.
    CUOBaseView* GetCurrentView() override;
    CViewCutPage* GetCurrentPage() override;
    // The height of the tab bars of a page frame's active view, which the report tables' pages
    // leave free; 0 for a window of another kind or a view that shows none.
    static int PageTabHeightOf(CWnd* frame);
    CUOBaseView* GetMainView() const { return m_pMainView; }
    void SetMainView(CUOBaseView* view, BOOL replace);
    void AddSplitView(CUOBaseView* view);
    const std::vector<CUOSplitViewBase*>& GetSplitViews() const { return m_splitViews; }
    void SetPageView(CUOBaseView* view) { m_pPageView = view; }
    void SetSplitter(CSplitterWnd* splitter) { m_pSplitter = splitter; }
    void LayoutSplitter();
    int GetPageId() const override { return m_nPageId; }
    void SetPageId(int id) { m_nPageId = id; }
    BOOL IsSplitPage() const { return m_nPageId == static_cast<int>(kSplitPageId); }
    // Layout design mode on when off, off when on; the mode is the whole program's, not the frame's.
    static void ToggleLayoutDesign();

    // The page directly under the frame that holds the current page (else that of the first split
    // view); null when neither exists.
    CViewCutPage* GetTopLevelPage();
    // The page of the frame's right-hand column: row 0, column 1 of its splitter.
    // The page of the right-hand bar (4096), else the page in the second column of the splitter.
    CViewCutPage* GetRightPage() override;
    // Opens (show != 0) or closes the right-hand bar; 0 without one.
    int ShowRightInfoPanel(int show, int viewType) override;
    void ShowMainLeftBar(BOOL show) override;
    StockLinkParam* GetCurrentPageRecord();
    // The class library's activation, only for a view inside this frame; a null view drops an
    // active pane that is a view.
    void SetActiveViewEx(CView* view, BOOL notify) override;
    // The frame's docking bars by bar id.
    ControlBarMap* GetBarMap() { return &m_controlBars; }
    // The active view without any notification (pages loaded from a page file).
    void SetActiveViewRaw(CView* view) override;
    // The active pane: the window with the focus that takes the frame's key-driven commands.
    void SetActivePane(CWnd* window);
    CWnd* GetActivePane();
    CWnd* GetRecentPane(int n) override;
    // On the frame's activation the focus goes back to the pane that had it (else the active view,
    // else the current view).
    void ReactivatePane();
    // The split view that holds the active view: the first split view or splitter up its parents,
    // when that is a split view.
    CUOSplitViewBase* GetActiveSplitView();
    // Makes the window the active pane and lets the new and the old pane repaint their state.
    int ActivatePane(CWnd* window);
    // The page becomes the frame's active page and its active pane.
    void ActivatePage(CViewCutPage* page) override;
    // The number typed into the keyboard wizard as a page request (type, flags and market word);
    // 1 when the code is a keyboard code and the record was filled.
    static int MapKeyCodeToCommand(StockLinkParam* record, int code);
    int MapWizardCode(StockLinkParam* record, int code) override { return MapKeyCodeToCommand(record, code); }
    // A command that consumed a keystroke drops the character that follows it.
    static void SetSkipNextChar(BOOL skip);

    // "Compile Update Data": a formula compiled again (12345 with it), the editor closed without a
    // change (12346) or a formula's parameters changed (0); every page the frame shows hears of it.
    virtual int OnCompileUpdateData(WPARAM wParam, LPARAM lParam);
    // "Compile Drag Data": an item dragged or picked, to be applied to what the frame shows.
    static constexpr WPARAM kDragInstrument = 4096;
    static constexpr WPARAM kDragBrokerSeat = 4111;
    // An information item or an address (PageOpenParam), opened in the frame's browser page.
    static constexpr WPARAM kDragInfoItem = 4107;
    virtual int OnCompileDragData(WPARAM kind, LPARAM item);
    // Applies the item here; the item's kind decides how.
    virtual int ApplyDragItem(WPARAM kind, LPARAM item);
    // The split page's current view sees the item first (instruments also fill the wizard entry);
    // above 0 would mean a view took it, which no view of the split page does yet: 0.
    int OfferDragToSplitPage(WPARAM kind, LPARAM item);
    // 0 apply directly, 29797 the drawing tool bar, anything else handled by kind.
    int ClassifyDragItem(WPARAM kind, LPARAM item);
    // The favourite indicator combination of that name on the page, after the page's own starting
    // layout; 1.
    int ApplyFavouriteGroups(CViewCutPage* page, const CString& name);
    // The wizard's instrument offered to the current page before the frame applies it: 1 when the
    // page took it or, handed back, it opened in its own chart page; 0 leaves it to the frame.
    int OfferWizardCodeToPage(CViewCutPage* page, const PageOpenParam* record);
    // The page id or command an item's name selects, or -1.
    static int PageForDragItem(LPCSTR name, WPARAM kind);
    // A chart object's command run on it (see CUOBaseMainFrame).
    int OnObjectCommand(UINT command, int argument, IndicatorLineDef& formula) override;
    // The window the chart objects send their commands and notices to, and own their menus by.
    HWND GetFrameWindow() override { return GetSafeHwnd(); }
    // The broker-seat list: made by a window above the frame, which the program installs; without a
    // seat opener a seat shows nothing.
    inline static ServiceSlot<int(CWnd* parent, LPCSTR seat)> BrokerSeatOpener{
        "CUOChildFrame::BrokerSeatOpener"};
    // Whether a report grid shows its large font: the grid lives above the frame, so the program
    // installs the test; without one no grid counts as large.
    inline static ServiceSlot<BOOL(CWnd* grid)> GridLargeFontTest{"CUOChildFrame::GridLargeFontTest"};

    // Display: after a settings change every split view and the current page take the colours and
    // fonts in force and repaint with the splitters around them; the right-hand and the current page
    // take the refresh command.
    virtual int RedrawAllViews();
    virtual int SendRefreshToPages();

    // Messages.
    virtual LRESULT OnInitData(WPARAM, LPARAM) { return 0; }
    virtual LRESULT OnCommDataMessage(WPARAM wParam, LPARAM lParam);
    // The formula library's "Compile Data" requests: the batch calculations it asks for.
    virtual LRESULT OnCompileData(WPARAM kind, LPARAM data);
    virtual void OnFilePrintPreview();
    virtual void OnFilePrint();
    virtual CView* GetCommandView() { return GetActiveView(); }

    // Requests and instruments.
    virtual int CollectFrameRequests(std::vector<StockUserInfo*>* stocks, BYTE serial, AskPacketList* packets,
                                     std::vector<int>* lengths);
    int CollectViewRequests(std::vector<StockUserInfo*>* stocks, BYTE serial, AskPacketList* packets,
                            std::vector<int>* lengths);
    int CollectFrameStocks(std::vector<StockUserInfo*>* stocks, int serial, AskPacketList* packets) override;
    int BuildSplitCodeRequest(BYTE serial, AskPacketList* packets, std::vector<int>* lengths);
    void RequestPageData() override;
    virtual int OpenCommandForStock(const int* command, const StockLinkParam* record, int extra,
                                    PageOpenParam* request);
    virtual StockUserInfo* GetCurrentStock();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A page frame agrees to close only while the program shuts down.
    virtual BOOL CanClose() { return FALSE; }
    // The main window's menu bar and tool bar as this kind of page wants them; the argument is not
    // used. A plain page frame leaves them alone.
    virtual void ApplyFrameBars(int) {}
    // The frame lets go of its menu when the main window takes the menus over.
    virtual void DetachFrameMenu() {}
    // The current page's requests, built with the view's arguments; none without a current page.
    virtual BYTE* MakePageRequest(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                  std::vector<int>* lengths);

    // Requests out: every request of the program leaves through SendServerRequest on the
    // user-interface thread; a request sent from any other thread is dropped.
    static constexpr DWORD kSendAlsoLocal = 0x0001;
    static constexpr DWORD kSendTradingOption = 0x0002;
    static constexpr DWORD kSendInfoOption = 0x0004;
    static constexpr DWORD kSendLocalOnly = 0x0008;
    static constexpr DWORD kSendExactChannel = 0x0400;
    int SendServerRequest(const BYTE* request, int length, DWORD options, int channel);
    virtual void SendRequest(const BYTE* request, int length, DWORD options, int channel);
    virtual void SendRequestToChannel(const BYTE* request, int length, DWORD options, int channel);
    virtual BOOL IsLocalData(const CommNotifyRecord* record);
    // Chart panes tell the local store's answers from a server's by their connection.
    BOOL IsLocalAnswer(const void* event) override {
        return event != nullptr && IsLocalData(static_cast<const CommNotifyRecord*>(event));
    }
    void SendInfoRequest(const BYTE* request, int length);
    void SendPacket(const BYTE* packet, int length, DWORD flags, int channel) override {
        SendRequest(packet, length, flags, channel);
    }
    void SendPacketByChannel(const BYTE* packet, int length, DWORD flags, int channel) override {
        SendRequestToChannel(packet, length, flags, channel);
    }
    virtual LRESULT OnWindowDataRorovozi(WPARAM wParam, LPARAM lParam);

    // Data in: every data notification of a channel runs through OnAnswerPacket, which inflates and
    // splits it, keeps what the local store can answer again and hands it to the pages.
    int OnMarketNotify(int nCode, CommNotifyRecord* pRecord) override;
    int OnInfoNotify(int nCode, CommNotifyRecord* pRecord) override;
    void OnAnswerPacket(CommNotifyRecord* record);
    void DistributeCommData(const CommNotifyRecord* record);
    void OnServerNotice(const BYTE* answer, const CommNotifyRecord* record);
    // A login answer that a connection delivered goes to the login's worker, which applies its
    // configuration text; OnServerLoginReply takes the worker's results over on this thread and
    // frees the task. 1 when the task was taken.
    // The answer is read at once; extra, when given, is 8 bytes handed to the worker. 1 when the answer
    // stops after its first steps, else 0.
    int HandleLoginAnswer(CommNotifyRecord* record, const BYTE* extra = nullptr);
    LRESULT OnServerLoginReply(LoginDealTask* task);
    // The logged-in account goes to the trading bar, when the main window has one.
    void SendAccountToTradeBar();
    // The main window's information-tree bar, when it has one, reads "InfoTree.ini" again.
    void ReloadInfoTree();
    void ApplyLoginOptions(CommNotifyRecord* record);
    // The frame-wide effect of an answer before the pages see it: the handler the frame registered
    // for the answer's requester and type, if any.
    void DispatchInfoAnswer(const AnswerView& answer);
    // An information-service login or account-service answer goes on to the trading container
    // window, when there is one, as "Kwemtor" command 35 with the answer's body.
    void ForwardInfoAnswer(const BYTE* answer, int length);
    // A server that goes away: its notice shown, every channel dropped without reconnecting.
    void OnServerLeaves(const BYTE* answer, int length);
    // The frame's own key in the account-service and information-index requests it sends, which
    // their answers carry back.
    DWORD RequesterKey() const;
    // The information service logged the user in: the user's service list is asked for on the
    // connection that brought the answer.
    void RequestInfoServiceList(const CommNotifyRecord* record);
    // An account-service answer to this frame: the service list builds the left information page.
    void OnAccountServiceAnswer(const BYTE* answer, int length);
    void BuildInfoPage(const AccountFieldMap& reply);
    // A block list the frame asked for: written to the Block folder and shown by the page.
    void SaveBlockAnswer(const BYTE* answer, int length);
    // An extension file into the extension folder; a formula package is handed to the formula
    // library with the flags and deleted, and the library's answer returned (else 0).
    INT_PTR SaveExtensionFile(const BYTE* answer, int length, int flags);
    void OnNamedFileAnswer(const CommNotifyRecord* record, const BYTE* answer, int length);
    // An information index the frame asked for (0x0502 of the current request serial naming the
    // frame's key): its titles
    // shown on the information tree page, or, when it brings the report-information path's text
    // instead, that text made the report-information table and the report page's rows read again.
    void OnInfoIndexAnswer(const BYTE* answer, int length);
    // A connection or login that failed: its text kept by the connection and, when the record says
    // so, shown, the channel's reconnecting stopped and the connect command offered.
    void OnConnectionFailed(const CommNotifyRecord* record);
    // The settings files, setting bundles and data files a session that has logged in asks its
    // server for.
    void SendStartupRequests(int serverKind);
    // The index quotes of 0x0A02 answers reach the main window's status bar through the sink the
    // program installs (the bar lives above the frame); without one they go to the pages only.
    inline static ServiceSlot<void(const BYTE* answer, int length)> IndexQuoteSink{
        "CUOChildFrame::IndexQuoteSink"};
    // The quote lists the server pushes unasked (0x0A01) reach the user-defined contract window
    // through the sink the program installs (the window lives above the frame); without one they go
    // to the pages only.
    inline static ServiceSlot<void(const BYTE* answer, int length)> QuotePushSink{
        "CUOChildFrame::QuotePushSink"};
    // Pauses the live video the program plays, when it plays one (the player lives above the frame).
    inline static ServiceSlot<void()> LiveVideoPause{"CUOChildFrame::LiveVideoPause"};
    // The text notices of the web pop-up (market 0x0F01, requester 14) reach the message pop-up
    // through the sink the program installs (the pop-up lives above the frame); without one they are
    // not shown.
    inline static ServiceSlot<void(const CString& text)> WebNoticeSink{"CUOChildFrame::WebNoticeSink"};
    // The real-time commentary of 0x0A08 answers goes to the commentary window through the sink the
    // program installs (the window lives above the frame); without one it reaches no window.
    inline static ServiceSlot<void(CUOChildFrame* frame, const BYTE* answer, int length)> CommentarySink{
        "CUOChildFrame::CommentarySink"};
    // The server's short-term alarm notices (0x0A0C answers) go to the alert lists through the sink
    // the program installs (the lists live above the frame); without one they reach no list.
    inline static ServiceSlot<void(const BYTE* answer, int length)> ShortAlarmSink{
        "CUOChildFrame::ShortAlarmSink"};
    // The information service's login answer (0x0D04) names the user to the account services and
    // the publishing dialogs through the sink the program installs (they live above the frame).
    inline static ServiceSlot<void(const BYTE* answer, int length)> InfoServiceLoginSink{
        "CUOChildFrame::InfoServiceLoginSink"};
    // The server's pushed information items (0x0906) go to the program's automatic information
    // prompt, which lives above the frame.
    inline static ServiceSlot<void(const CommNotifyRecord* record)> InfoPushSink{
        "CUOChildFrame::InfoPushSink"};
    // The titles of an information index the frame asked for go to the information tree page, which
    // lives above the frame; the program installs it. The answer's path fields come along.
    inline static ServiceSlot<void(const InfoIndexAnswer& answer, const InfoIndexArray& entries)>
        InfoIndexSink{"CUOChildFrame::InfoIndexSink"};
    // The instruments the status bar shows, appended to the list; the number in the list after it.
    // The program installs it (the bar lives above the frame); without one no bar shows any.
    inline static ServiceSlot<int(std::vector<StockUserInfo*>* stocks)> StatusBarStockSource{
        "CUOChildFrame::StatusBarStockSource"};
    // The real-time quotes of the status bar's indexes and of the floating-watch block, one 0x0A02
    // request on the quotes channel; none when the status bar shows no index. They belong to the
    // process rather than a page, so the status bar builds them with no page frame too.
    void BuildFloatWatchRequests(std::vector<AskPacket>* packets) override {
        BuildRidingQuoteRequests(packets);
    }
    static void BuildRidingQuoteRequests(std::vector<AskPacket>* packets);
    int CollectStatusBarInstruments(std::vector<StockUserInfo*>* stocks) override;
    // Whether each view of the frame's list hears a notification itself (split frames say so).
    virtual BOOL NotifiesEveryView() { return FALSE; }
    // "ZOV_GET_ZOVMAIN": the message's own number plus a sub-code.
    virtual LRESULT OnStartMainPage(WPARAM wParam, LPARAM lParam);
    // A file the server delivered (sub-code 113); 0.
    int OnServerFileReceived(const ReceivedFileRecord* record);
    // A notice waits for the next login, which tells the frame of it once (sub-code 201); no step of
    // the program leaves one.
    static void SetPendingNotice(BOOL pending);

    // Layouts (版面): user pages put together from views, each a page definition with a page file.
    // The page dialog names a new layout (the preset name offered); the new frame, or null.
    // The dialog belongs to the main window: the tab bar asks for a new layout with no frame open.
    static CUOChildFrame* SaveLayoutAs(CString* outName, LPCSTR presetName);
    // The layout of the name (the page dialog asks for one when it is empty) in a frame; with toFront
    // the frame asks for its data again. Null when there is none.
    CUOChildFrame* OpenLayout(LPCSTR name, BOOL toFront);
    // The system page or the layout of the name showing the instrument (none for null); this frame
    // when it already is the one, null when there is none.
    CUOChildFrame* OpenLayoutByName(LPCSTR name, const CodeInfo* code) override;
    // The layout of the name from the definitions, without a message; null when there is none.
    CUOChildFrame* OpenLayoutNoPrompt(LPCSTR name, BOOL activate);
    // Switches both layout-settings flags and tells the user the new state.
    void ToggleLayoutSettings();
    void PauseVideoForFloatingStart() override;
    void ActivateFrame(int nCmdShow = -1) override;

    // The menus filled when they open: their placeholder's update calls them.
    void FillWindowListMenu(CCmdUI* pCmdUI);
    void FillPageFileMenu(CCmdUI* pCmdUI);
    void FillPageDefinitionMenu(CCmdUI* pCmdUI);
    void FillHongKongMarketMenu(CCmdUI* pCmdUI);
    void FillStockMarketMenu(CCmdUI* pCmdUI);
    void FillFuturesMenu(CCmdUI* pCmdUI);

    // The colour template of the name applied over the settings' own adjustments for the colour
    // style; always 0.
    static int ApplyColorTemplate(const CString& name);
    // Adds the known instruments of a text file the user chooses to the block of the report page's
    // current tab, else to "自选股". The argument is not used.
    void ImportBlockFromText(LPCSTR text);
    // The market list of the market word in the quote report page, opened when missing.
    static void OpenListInReportPage(WORD market);
    // The frame's instrument on the technical-analysis page of the default page frame; that page, or
    // null when none opened. The page's instrument when a page is given.
    CViewCutPage* OpenCodeInNewFrame(CViewCutPage* page);
    // The formulas of the indicator group of the tool command offered at the cursor; the chosen one
    // applied to the chart of the default page frame. 1 when one was applied.
    int ApplyIndicatorOfGroup(UINT command);

    // The chart period of a period command (29844-29853, 29907-29912) applied to what the frame
    // shows; 0 for any other command.
    int SetPeriodCommand(UINT command);

    // The right-hand column of the split page: mode 0 hides it, 1 shows it, 2 applies the state
    // remembered; the argument is the right-hand bar's.
    int ToggleRightColumn(int mode, int arg);
    // The page in the first cell of the frame's splitter, else the main view's.
    CViewCutPage* GetLeftPage();
    // The layout of the name's group that opens for the instrument on its own, else the name.
    static CString ResolveLayoutForCode(LPCSTR name, const CodeInfo* code);
    // The window style's default page for the current instrument, the other page frames closed; the
    // frame that shows it, or null.
    CUOChildFrame* OpenStyleDefaultPage();

    // The enabling of the central command range (kFrameMenuCommands) (floating frames ask for a few more): a
    // command that nothing would carry out is greyed.
    afx_msg void OnUpdateMenuCommand(CCmdUI* pCmdUI);
    // The central switch of the same range as the message map calls it, with the source of the
    // WM_COMMAND being routed.
    afx_msg void OnMenuCommand(UINT id);
    // The central switch: the frame's own families, then the registered runners, then the current
    // page. NotMine when nothing carried the command out. The frame may be gone when it returns.
    CommandResult RunMenuCommand(UINT id, CommandSource source);
    // Whether a command of the range has anything behind it: a family of the frame, a registered
    // runner or a handler of the current page (or of the web view that stands in for it). For a page
    // switch, whether its fixed window (when it opens one) has its runner.
    BOOL CanRunCommand(UINT id);
    // Notes the source of the command before the message map routes it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The further command ranges: the page switches, the index pages and the financial chart.
    afx_msg void OnPageSwitchCommand(UINT id);
    BOOL CanRunPageSwitchCommand(UINT id);
    afx_msg void OnUpdatePageSwitchCommand(CCmdUI* pCmdUI);
    afx_msg void OnIndexPageCommand(UINT id);
    afx_msg void OnFinanceChartCommand(UINT id);
    afx_msg void OnUpdateFinanceChartCommand(CCmdUI* pCmdUI);
    int GetLastPageCommand() const { return m_nLastPageCommand; }
    // The block-file pop-ups: their placeholders become the blocks of "block.1" to "block.3"; the
    // items are the page's to carry out, so the frame's handler does nothing.
    afx_msg void OnBlockFileCommand(UINT) {}
    afx_msg void OnUpdateBlockFileCommand(CCmdUI* pCmdUI);

    // Messages of other windows: "ZOV_ALL_MENU_MSG" (an AllMenuRecord), 1124 the technical-analysis
    // page at a period (wParam the period command), 1125 the trend page, the arbitrage formula of
    // a pair (CCutTechAnalysis::kArbitrageFormulaMessage) (a text allocated with new[], released here).
    static constexpr UINT kShowTechPeriodMessage = WM_USER + 100;
    static constexpr UINT kShowTrendMessage = WM_USER + 101;
    // "Compile Drag Data" that opens the page named in a PageOpenParam.
    static constexpr WPARAM kOpenNamedPageDrag = 4103;
    // The daily holiday check, which the frame's start-up sends itself.
    static constexpr UINT kHolidayCheckMessage = 2024;
    afx_msg LRESULT OnAllMenuMessage(WPARAM command, LPARAM record);
    afx_msg LRESULT OnShowTechPeriod(WPARAM periodCommand, LPARAM);
    afx_msg LRESULT OnShowTrend(WPARAM, LPARAM);
    afx_msg LRESULT OnArbitrageFormula(WPARAM, LPARAM text);
    afx_msg LRESULT OnHolidayCheck(WPARAM, LPARAM);
    // The code-changed notice WM_FRAME_CODE_CHANGED: the K-line pane's instrument gets its news
    // events; their answers come as kNewsEventAnswerMessage.
    afx_msg LRESULT OnCodeChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnNewsEventAnswer(WPARAM kind, LPARAM record);

    // The server connections. The first start of the process shows the login page and starts the
    // information services; every start reconnects the configured site's channel with the reconnect
    // timers running. Without a configured quotes server nothing is started: the program works from
    // its local store. The stop keeps the first start's work, so a later start only reconnects.
    virtual void StartChannels();
    virtual void StopChannels();
    virtual void Reconnect() { StartChannels(); }
    // The active page's market changed since the previous start; the page frame has nothing to do.
    virtual void OnActiveMarketChanged() {}
    // The main connection made again: with refresh through the site's channel, else directly. A null
    // connection or one that holds a session is left alone.
    void ConnectMainChannel(BOOL refresh, CCommConnection* connection);
    void DisconnectMainChannel(CCommConnection* connection);
    // The page frame of the current window style's start page, found or opened; null when it cannot be.
    static CUOChildFrame* OpenWindowStyleFrame();

    // The frame's one data-initialisation window: a new one replaces and deletes the old; the frame
    // deletes the last one with itself.
    void ReplaceDataInitDialog(std::unique_ptr<CDialog> dialog);
    CDialog* GetDataInitDialog() const { return m_pDataInitDialog.get(); }

    // What the first frame of the process starts: the shared services (installed by the program).
    inline static ServiceSlot<void(CUOChildFrame*)> SharedServicesStarter{
        "CUOChildFrame::SharedServicesStarter"};
    // The scrolling news bar lives with the page frames: the first one made makes it, and the last
    // one to go has its settings saved and the bar destroyed, so that the next page frame made
    // (after the user closed every page) makes it again.
    inline static ServiceSlot<void(CUOChildFrame*)> NewsBarMaker{"CUOChildFrame::NewsBarMaker"};
    inline static ServiceSlot<void()> NewsBarsEnder{"CUOChildFrame::NewsBarsEnder"};
    // The process forgets that a frame was already made (the program's shutdown and tests).
    static void ResetOncePerProcess();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnClose();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    // The views cover the client area: nothing is erased under them.
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
    afx_msg void OnMarketRangeCommand(UINT id);
    afx_msg void OnUpdateMarketRangeCommand(CCmdUI* pCmdUI);
    void SendChartState(UINT id);
    afx_msg void OnLayoutCommand(UINT id);
    afx_msg void OnUpdateLayoutCommand(CCmdUI* pCmdUI);
    afx_msg void OnLayoutListCommand(UINT id);
    afx_msg void OnWindowListCommand(UINT id);
    afx_msg void OnTemplateCommand(UINT id);
    afx_msg void OnUpdateColourTemplate(CCmdUI* pCmdUI);
    // The colour and font template items lead into their lists, which the main window fills.
    afx_msg void OnUpdateTemplateLists(CCmdUI* pCmdUI);
    afx_msg void OnZoomCommand(UINT id);
    afx_msg void OnUpdateZoomCommand(CCmdUI* pCmdUI);
    afx_msg void OnHelpTopics();
    afx_msg void OnUpdateOnlineHelp(CCmdUI* pCmdUI);
    afx_msg void OnServicePage();
    afx_msg void OnContextHelp();
    afx_msg void OnCommandWithoutEffect() {}
    // "网上F10": the entries of "InfoTree.ini" at the cursor, the chosen one opened as company data.
    afx_msg void OnStockInfoMenu();
    // "实时解盘": the day's commentary kept in its favourites folder.
    afx_msg void OnCommentaryCommand();
    // "资讯收藏夹": the user's recent favourites in the information browser.
    afx_msg void OnInfoFavouritesCommand();
    // "聊天": the outside chat program brought to the front, or started when none is up.
    afx_msg void OnChatProgramCommand();
    // "交易" and the external-program commands: the order programs at the cursor.
    afx_msg void OnExternalProgramMenu(UINT id);
    // The items of the information and the custom menus: the entry of "InfoTree.ini" each was made
    // from, or the command's runner.
    afx_msg void OnInfoMenuCommand(UINT id);
    afx_msg void OnUpdateInfoMenuCommand(CCmdUI* pCmdUI);
    // The keyboard codes 71 to 76: the information category of that code in "InfoTree.ini", or the
    // user told there is none.
    static constexpr int kFirstInfoCategoryCode = 71;
    static constexpr int kLastInfoCategoryCode = 76;
    void OpenInfoCategory(int code);
    // The keyboard code 15: the featured information of the frame's A-share instrument, from its
    // exchange's entry of "InfoTree.ini".
    void RequestInstrumentInfo();
    // The Hong Kong index list: its instruments as items, each opened in the frame.
    afx_msg void OnUpdateHongKongIndexList(CCmdUI* pCmdUI);
    afx_msg void OnHongKongIndexCommand(UINT id);
    // The items of the service menu: the entry of "ServiceTree.ini" each was made from.
    afx_msg void OnServiceMenuCommand(UINT id);
    afx_msg void OnUpdateServiceMenuCommand(CCmdUI* pCmdUI);
    afx_msg LRESULT OnZeroAnswer(WPARAM, LPARAM) { return 0; }
    // "ZOV_DOWNLOADDATA_MSG": the data tools' jobs (word 4 installation, 5 generation) and their
    // progress (word 2).
    afx_msg LRESULT OnDownloadDataMessage(WPARAM wParam, LPARAM lParam);
    void StartDownloadWorker(DataInstallRequest* request);
    // "DOWNLOAD_UO_MESSAGE" as the main window relays it: a packed block inflated, a downloaded
    // formula package installed.
    afx_msg LRESULT OnDownloadMessage(WPARAM wParam, LPARAM lParam);
    // Writes the package as "fun.fun" for the formula library to import; the library's answer.
    INT_PTR InstallFormulaPackage(const struct FormulaPackage* package);
    afx_msg LRESULT OnInitDataMessage(WPARAM wParam, LPARAM lParam) { return OnInitData(wParam, lParam); }
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam) { return OnCommDataMessage(wParam, lParam); }
    afx_msg LRESULT OnCompileDataMessage(WPARAM wParam, LPARAM lParam) {
        return OnCompileData(wParam, lParam);
    }
    afx_msg LRESULT OnCompileUpdateDataMessage(WPARAM wParam, LPARAM lParam) {
        return OnCompileUpdateData(wParam, lParam);
    }
    afx_msg LRESULT OnCompileDragDataMessage(WPARAM wParam, LPARAM lParam) {
        return OnCompileDragData(wParam, lParam);
    }
    // Typed characters open the formula library's keyboard wizard at the frame's lower border.
    afx_msg void OnChar(UINT character, UINT repeat, UINT flags);
    afx_msg LRESULT OnZiXunDataRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStartMainPageMessage(WPARAM wParam, LPARAM lParam) {
        return OnStartMainPage(wParam, lParam);
    }
    afx_msg LRESULT OnWindowDataRorovoziMessage(WPARAM wParam, LPARAM lParam) {
        return OnWindowDataRorovozi(wParam, lParam);
    }
    afx_msg void OnPrintCommand() { OnFilePrint(); }
    afx_msg void OnPrintPreviewCommand() { OnFilePrintPreview(); }
    DECLARE_MESSAGE_MAP()

private:
    // The frame's own command families in the registry of runners, which every page frame holds.
    std::shared_ptr<const CommandRunnerSet> m_frameCommands;
    // The handlers of the answers that concern the whole frame, by requester and type; filled once
    // when the frame is made.
    AnswerHandlers m_answerHandlers;
    void RegisterFrameAnswers();
    ControlBarMap m_controlBars;
    std::unique_ptr<CDialog> m_pDataInitDialog;
    // Login workers that have not yet handed their task back; a frame that goes waits for them.
    int m_loginDeals = 0;
    // The frame's creation went through, so it counts among the page frames the news bar lives with.
    bool m_countedLive = false;
    void StartLoginWorker(const CommNotifyRecord* record, const BYTE* packet, const LoginAnswer& answer,
                          const BYTE* extra);
    void WaitForLoginDeals();
    // The period a dragged name selects, applied; 0.
    int ApplyPeriodName(LPCSTR name);
    // Steps of the main page's start.
    void BindFormulaLibrary();
    LRESULT QueueOpenPrompt(LPARAM lParam);
    void OpenAlarmListWindow();
    void RequestFloatWatchData();
    void RefreshActiveFramePages();
    static BOOL HasLoggedInAccount();
    void StartAfterLogin();
    void ShowGradeNotice(LPARAM lParam);
    // The layout commands' steps.
    void SaveLayout();
    void SaveCurrentLayoutAs();
    void ChooseWindowStyle(int index);
    void FillWindowStyleMenu(CCmdUI* pCmdUI);
    // The K-line pane's period switched for the arbitrage page and for a single chart page.
    int SetArbitragePeriod(int period, bool multi);
    int SetPagePeriod(CViewCutPage* page, int period, bool multi);
    void SetSplitViewsPeriod(int period, bool multi);
    bool OnUserInterfaceThread() const;
    // 1 when the notification came from another session than the main channel's.
    WPARAM FromAnotherChannel(const CommNotifyRecord* record) const;
    // The requests of the main page as one batch; after the login with the frame's own instruments.
    void RequestMainPageData(BOOL afterLogin);
    int CollectRequests(std::vector<StockUserInfo*>* stocks, BYTE serial, AskPacketList* packets,
                        std::vector<int>* lengths, int mode);
    // A stock selection for the library: 1 when the run started.
    LRESULT StartSelection(WPARAM kind, const StockPickRequest* request);
    // An analysis report's job, asked of the report page's grid and started: 1 when the run started.
    LRESULT StartAnalysisReport(WPARAM kind, LPARAM data);
    // The quotes of the picking window's range, asked in the window's name: 1 when asked.
    LRESULT UpdateRangeQuotes(const StockPickRequest* request);
    // "Compile Data" 40 to 44 and 47: the price-alarm list and settings sheet made and shown, and the
    // quotes of the armed alarms asked for.
    LRESULT OnAlarmWindowData(WPARAM kind, LPARAM data);
    void RequestAlarmQuotes();
    // The tables and lookups lent to the formula library; false for a kind that is not one of them.
    bool AnswerLibraryLookup(WPARAM kind, LPARAM data, LRESULT* answer);
    // The K-line pane of the current page (its own or its inner view's current pane), or null.
    CCutTechAnalysis* CurrentTechPane();

    CUOBaseView* m_pMainView = nullptr;
    std::vector<CUOSplitViewBase*> m_splitViews;
    CUOBaseView* m_pPageView = nullptr;
    CSplitterWnd* m_pSplitter = nullptr;
    int m_nPageId = -1;
    int m_nLastPageCommand = 0;
    StockUserInfo* m_pCurrentStock = nullptr;
    std::unique_ptr<NewsEventFetcher> m_newsEvents;
    // Panes are kept with their handles: a pane whose window went (and whose object went with it)
    // is recognised without touching the object.
    struct PaneRef {
        CWnd* window = nullptr;
        HWND handle = nullptr;
        CWnd* Live() const;
    };
    PaneRef m_activePane;
    std::vector<PaneRef> m_paneHistory;
    int m_layoutSettings[2] = {0, 0};
    // The right-hand column: -1 shown as made, 0 hidden, 1 shown.
    int m_rightColumnState = -1;
};

// The page a dragged link record selects: 26201 for a report (type 130), for a special report (272)
// 29856 when its kind byte is 'J' (the comprehensive ranking) and 26201 otherwise; -1 for any other.
int PageForLinkType(const StockLinkParam* link);

// The record of "ZOV_ALL_MENU_MSG"; it lives only in memory.
struct AllMenuRecord {
    DWORD value = 0;
    CString text;
};
// 1 only while the dispatcher sends a page a key or mouse message on behalf of a menu command.
int GetMenuInputFlag();
void SendMenuInput(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam);
// 1 when no page frame shows the page of that name.
int IsPageClosed(LPCSTR name);
// The page frames by the names of their pages, process-wide.
const std::map<std::string, CUOChildFrame*>& GetPageFrameMap();
// The view the mini quote window shows; its instruments join the frame's requests.
void SetMiniWindowView(CUOView* view);
// The feature-use notification: "ZOV_GET_ZOVMAIN" with the sub-code and a text of two numbers joined
// by "&" ("3&0"), sent to the active page frame, which turns it into a usage report.
void ReportFeatureUse(UINT subCode, const char* text);
