#pragma once
// The program's main window: one MDI frame that every other window, the libraries and the formula
// library's dialogs can always find. It answers a few registered messages itself and relays the
// others unchanged to the active page frame; menu commands reach the active page frame first.
// It carries the status bar at its foot, its hot keys and a notification-area icon, and runs the
// program's timers and workers (main_frame_workers.h) while it lives.
#include "lmr/chart/framework/uo_base.h"
#include "lmr/frame/control_bar_registry.h"
#include "lmr/services/service_slot.h"
#include "lmr/views/command_runners.h"

#include "common/stock/code_info.h"

#include "platform/base/coll_types.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/menu.h"

#include <functional>
#include <memory>
#include <vector>

class CCmdUI;
class CExpression;
class CDlgToolBarStatus;
class CExtMenuControlBar;
class CUOChildFrame;
class MainFrameWorkers;
struct StockUserInfo;

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    // The style word the frame takes once it is created: page frames read bits of it.
    static constexpr WORD kCreatedFrameStyle = 5;
    static constexpr UINT_PTR kStartTimerOffset = 101;
    // The countdown from the close request to the shutdown.
    static constexpr UINT_PTR kShutdownTimerOffset = 5;
    // The poll of a second start's show request, and the tray icon's blink.
    static constexpr UINT_PTR kShowRequestOffset = 8;
    static constexpr UINT_PTR kTrayBlinkOffset = 103;
    // Set on the main window by the caption bar once it has started the outside browser: the main
    // window hides as soon as the browser shows.
    static constexpr UINT_PTR kHideBehindBrowserTimer = 10001;
    static constexpr const char* kZundeBrowserTitle = "Zunde浏览器";
    // The tray icon's clicks, and the menu its right button opens.
    // The program's icon, also its icon in the tray.
    static constexpr UINT kMainIconId = 10111;
    static constexpr UINT kTrayCallbackMessage = 0x130;
    static constexpr UINT kTrayMenuResource = 10363;
    // Shows the zero-terminated address of wParam as a news page in the web pop-up; answers 0.
    static constexpr UINT kShowWebPopupMessage = WM_USER + 103;
    // Shows the advert page of a hot-spot number (lParam); answers 1.
    static constexpr UINT kShowHotSpotMessage = WM_USER + 104;
    static constexpr UINT kStartTimerMillis = 1000;
    // Sub-codes of "ZOV_GET_ZOVMAIN" that the main frame answers itself.
    static constexpr UINT kHotSpotTipOffset = 500;
    static constexpr UINT_PTR kPreOpenStocksOffset = 10086;
    // Formula notices of "Compile Update Data".
    static constexpr WPARAM kFormulaUsedNotice = 12345;
    static constexpr WPARAM kFormulaDragEnded = 12346;
    static constexpr UINT kFormulaUsedReport = 132;
    // Hot keys.
    static constexpr int kHotKeyAlwaysOnTop = 99999;
    static constexpr int kHotKeyQuickHide = 99998;
    static constexpr int kHotKeyReservedA = 99997;
    static constexpr int kHotKeyReservedB = 99996;
    // The chat program's WM_COPYDATA code.
    static constexpr ULONG_PTR kChatWindowCopyCode = 1000;
    // The main menu as the frame shows it.
    static constexpr UINT kMainMenuResource = 24105;
    // Menu-bar modes: shown, hidden (by the options or for a partner's own bar), embedded in a
    // browser page.
    static constexpr int kMenuBarNormal = 0;
    static constexpr int kMenuBarHidden = 3;
    static constexpr int kMenuBarInBrowser = 4;

    // One button of the caption's configured row, as the profile gives it.
    struct SRightTopButtonInfo {
        CString tip;
        // Window coordinates; empty until laid out.
        CRect rect;
        CString address;
        int action = 0;
        CString image;
        int doubleExtension = 0;
        // Under the mouse on the skinned title row.
        bool hot = false;
    };
    // What a press on a caption button does, by its action kind.
    static constexpr int kTitleButtonOpensPage = 100;
    static constexpr int kTitleButtonStartsProgram = 1000;
    static constexpr int kTitleButtonDropsMenu = 1001;
    static constexpr int kTitleButtonShowsMiniWindow = 1002;

    CMainFrame();
    ~CMainFrame() override;

    // A frame made with a menu shows the main menu, whichever menu was named.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The main window's own class, by which outside programs find it; registered once per process.
    static constexpr const char* kFrameClassName = "CUOMainFrame";
    static LPCTSTR RegisterFrameClass();
    CFrameWnd* GetActiveFrame() override;
    // No menu of the frame's is the MDI client's window menu: the page frames list themselves under
    // 窗口 by their names (`CUOChildFrame::FillWindowListMenu`), while the client would add a second
    // list of their captions, which the page frames keep empty.
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;
    // The caption text changes only with this WM_SETTEXT parameter, which the program itself uses.
    static constexpr WPARAM kOwnCaptionText = 12;
    // The caption gate, the caption's activation and style, the session's end; the menu messages go
    // through the program's menu look.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The relays, in the order other code expects them.
    virtual LRESULT RelayCommData(WPARAM wParam, LPARAM lParam);
    // The main window's own handling of a "ZOV Comm Data" code; 0 leaves it to the active page.
    static constexpr WPARAM kCoinRecordCode = 1035;
    static constexpr WPARAM kAlarmTextsCode = 1032;
    int OnCommCode(WPARAM code, LPARAM l);
    // The pushed price alerts of a 1032 notice (its lParam a whole-packet notification record, which
    // says how long the packet is) show in the HTML pop-up, which lives above the frame: the program
    // installs what shows them; 1 when they were taken.
    // Show again the windows that stay on screen while the main window is minimised: the floating
    // quote windows in use, and the open video player.
    inline static ServiceSlot<void()> ReshowFloatingWindows{"CMainFrame::ReshowFloatingWindows"};
    inline static ServiceSlot<void()> ReshowVideoPlayer{"CMainFrame::ReshowVideoPlayer"};
    inline static ServiceSlot<int(const BYTE* packet, size_t length)> AlarmTextsSink{
        "CMainFrame::AlarmTextsSink"};
    virtual LRESULT RelayWindowDataRorovozi(WPARAM wParam, LPARAM lParam);
    virtual LRESULT ReservedHook(WPARAM, LPARAM) { return 0; }
    virtual LRESULT OnCompileData(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnCompileUpdateData(WPARAM wParam, LPARAM lParam);
    virtual LRESULT RelayCompileDrag(WPARAM wParam, LPARAM lParam);
    virtual LRESULT RelayDownloadMessage(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnGetMainWindow(WPARAM wParam, LPARAM lParam);
    virtual LRESULT RelayMenuSelect(WPARAM wParam, LPARAM lParam);
    // The connections are started and stopped by the active page frame; nothing happens without one.
    virtual void StartPageConnection();
    virtual void StopPageConnection();
    // The request building of the active page for code that holds only the main window; 0 without
    // an active page frame.
    virtual BYTE* MakeRequestPacket(StockUserInfo** stock, BYTE serial, int* outCount, int mode,
                                    std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                    std::vector<int>* lengths);
    virtual int CollectRequests(std::vector<StockUserInfo*>* stocks, BYTE serial, AskPacketList* packets,
                                std::vector<int>* lengths);
    virtual int CountRequestStocks(const std::vector<StockUserInfo*>* stocks) {
        return stocks != nullptr ? static_cast<int>(stocks->size()) : 0;
    }
    virtual int ReleaseRequestHook(int) { return 0; }

    // Closes every page frame but the one kept: a window style opens its own pages.
    void OpenLayoutPage(CUOChildFrame* keep);

    WORD GetFrameStyle() const { return m_wFrameStyle; }
    // Whether the frame draws its caption itself (no system caption), as the style word decides.
    BOOL DrawsOwnCaption() const { return (m_wFrameStyle & kSystemCaptionBits) == 0; }
    // The bar at the window's foot that holds the status window; null before creation.
    // The status bar 4099 of the main window's bar map, null before it is made and after it went.
    CDlgToolBarStatus* GetStatusBar() const;
    // Makes the status bar, registers it under 4099 and fills it, then the strips of button groups
    // along the top and the left; false when the status bar cannot be made.
    BOOL CreateFrameBars();
    ControlBarMap* GetBarMap() { return &m_controlBars; }
    // The strip of button groups along the top edge; null when the program installed none.
    CControlBar* GetTitleStrip() const { return m_titleStrip.get(); }
    // The strip's hypertext title shows "title.htm" anew; nothing without a strip or its page.
    void ReloadHypertextTitle();
    void SetFrameStyle(WORD style) { m_wFrameStyle = style; }
    // The process-wide always-on-top switch of the hot key.
    static BOOL IsAlwaysOnTop();
    // The chat program's window, told by its WM_COPYDATA.
    static HWND GetChatWindow();
    // Set while the page frame handles a formula drag, so Ctrl+X leaves the drawing bar alone.
    static void SetCtrlXBlocked(BOOL blocked);
    // The program's field dictionary handed to the formula library with the shared formula objects:
    // group names to maps of field id to a record that starts with the field's display name.
    static void SetFieldDictionary(const CMapStringToPtr* dictionary);
    static const CMapStringToPtr* GetFieldDictionary();
    // The frame's hot keys: always on top, quick hide (the option's chord) and two reserved chords;
    // run again when the options change.
    void RegisterHotKeys();
    // The program's version name: "AdvanceFile.cfg" [主程序版本名称] 版本名称, else the program's own
    // name.
    static CString GetVersionName();
    // Takes the version name as the frame's title text; with setCaption the window shows it.
    void ApplyVersionName(BOOL setCaption);
    // The text the caption starts with, kept in "Quillmere.ini" [CLIENT_TITLE] PREFIX_TITLE so that
    // the next start shows it too; an empty text or the one in force changes nothing.
    void SetPrefixTitle(const CString& prefix);
    const CString& GetPrefixTitle() const { return m_prefixTitle; }
    // With the add-to-title style the caption is the frame's title text, joined by the active page
    // frame's subtitle when it has one.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // Answers 1: the page frames may update the main window's menu commands.
    int CanUpdateMenuCommands() const { return 1; }
    // The colour (28879) or font (28878) template list after the updated item, the current template
    // checked; the page frame's menu update hands these two here.
    void OnUpdateStyleTemplates(CCmdUI* pCmdUI, UINT command);
    // The pop-ups filled from "InfoTree.ini" (custom and information menus) and "ServiceTree.ini"
    // (service menu) when they first open; the page frames hand the first two here for their menus.
    void OnUpdateCustomMenu(CCmdUI* pCmdUI);
    void OnUpdateInfoMenu(CCmdUI* pCmdUI);
    void OnUpdateServiceMenu(CCmdUI* pCmdUI);
    // The menu bar as a page frame wants it when it becomes active: the main menu loaded afresh
    // without the market entries of the market classes the program has no markets of. The menu id is
    // not used; 1.
    int PruneMarketMenus(UINT nMenuId);
    // The page frame's tool bar: the main window keeps one tool bar for every page; 0.
    int ResetToolBars(UINT) { return 0; }
    // The menu bar takes a fresh copy of the menu; the copy it had goes. FALSE when it cannot be
    // loaded.
    BOOL LoadMenuBar(UINT nIDResource);
    // The menu the bar holds, also while the bar is hidden; null before the frame has one.
    CMenu* GetMenuBarMenu() const { return CMenu::FromHandle(m_hMenuBar); }
    int GetMenuBarMode() const { return m_nMenuBarMode; }
    // Writes the docking-bar state to "Mirrow.UIstate" in the settings folder at shutdown; a file
    // that cannot be written is passed over. Nothing reads it back.
    void SaveBarState();
    // Where the window was, for the next start: "UserSeting.ini" [主窗口] "pos" 0 when maximized, else
    // 1 with the window rectangle's edges.
    static constexpr const char* kPlacementSection = "主窗口";
    void SaveWindowPlacement();
    // The end of the program after the close request's countdown, or at once when the session ends:
    // the helper programs this program started end, the last page, the bars and the exit options are
    // kept, the tray icon goes and the process ends itself. Returns only when the process could not
    // be ended, after the window closed the ordinary way.
    void ShutDown();
    // What the exit options ask at the program's end: the chat program ends with it, the trading
    // panel cancels, the formula library cleans up, the temporary formula and log files go.
    void ApplyExitOptions();
    // The start timer is set by the first frame of the process only; a test's fresh start asks again.
    static void ResetOncePerProcess();
    // The advert pop-up window with its address and the key that named it; an empty address shows
    // the configured advert. The program installs the window that shows it.
    inline static ServiceSlot<void(CWnd* owner, const CString& address, const CString& key)> AdvertOpener{
        "CMainFrame::AdvertOpener"};
    // The bar across the top that carries the menu bar inside a page of its own, made in the menu
    // bar's place when "FilterMenu.cfg" [IE菜单条] 参数 is 5; null when it cannot be made.
    inline static ServiceSlot<std::unique_ptr<CControlBar>(CMainFrame* frame)> TopBarMaker{
        "CMainFrame::TopBarMaker"};
    // The menu bar made as a child of the given window (the frame's own bars when null); FALSE when
    // it cannot be made.
    BOOL CreateMenuBarIn(CWnd* parent);
    CControlBar* GetTopBar() const { return m_topBar.get(); }
    // With on, the tray icon blinks every 300 ms; without, it stops and shows the program's icon.
    void SetTrayBlink(BOOL on);
    // One blink step: the icon shown, then none.
    void ToggleTrayIcon();
    // The instruments whose markets the pre-open check watches, one per market; the check runs
    // every minute from here on. Null changes nothing. The list is the one a quote report hands over
    // with frame+10086, its own code list.
    void SetPreOpenStocks(const CArray<StockUserInfo*, StockUserInfo*>* stocks);
    // Whether a watched market opens on the next trading day within its lead time (seconds clock).
    BOOL IsPreOpenTime() const;
    // Starts the device check off the user-interface thread; its outcome comes back as a message.
    void CheckSessionDevice();
    static constexpr UINT_PTR kPreOpenOffset = 7;
    static constexpr UINT_PTR kDeviceCheckOffset = 200;
    // A second start's show request: a non-zero [lmrshow] show of the user settings is reset to "0"
    // and the main window comes back.
    void PollShowRequest();
    // Flashes the main window's task-bar button total / interval times (10 for a total of 0).
    static void FlashTaskbarButton(UINT total, UINT interval);
    static void StopFlashing();
    // Set while the tray menu's exit closes the window.
    void SetDirectExit(BOOL direct) { m_directExit = direct; }
    BOOL IsDirectExit() const { return m_directExit; }
    // The mini quote window stands in for the main window at the right edge of the work area. It
    // lives above the frame: the runner of the mini window command hands its maker over. It is made
    // on first use and kept.
    using MiniWindowMaker = std::function<CWnd*(CWnd* owner)>;
    // Makes the mini window with the maker when there is none, marks it shown, shows it and places
    // it half-way down the right edge of the work area, 10 pixels in; nothing when none can be made.
    void ShowMiniWindow(const MiniWindowMaker& maker);
    // The mini window, null before it is made and after its window went.
    static CWnd* GetMiniWindow();
    // Whether the mini window was asked to show; the window clears it when it hides itself.
    static BOOL IsMiniWindowShown();
    static void SetMiniWindowShown(BOOL shown);
    // The charts' drawing-tool palette: a pop-up tool window owned by the frame, made on first use
    // by the maker that the drawing-tool command's runner hands over (the window frees itself).
    using DrawToolMaker = std::function<CWnd*(CWnd* owner)>;
    // Makes the palette when there is none; hides it when shown, else shows it where the user left
    // it and reports the use to the active page frame.
    void ToggleDrawToolWindow(const DrawToolMaker& maker);
    // "UserSeting.ini" [画图工具工具] Point.x/Point.y when inside the main window's size, else the
    // main window's left + 200, top + 60; the palette keeps its size and shows. 1.
    int ShowDrawToolWindow();
    // At the end: a shown palette is closed.
    void SaveDrawToolPosition();
    CWnd* GetDrawToolWindow() const;
    // Asks every page frame of the page area but the one to keep to close, with the close handling
    // of its own; a frame that does not consent stays open. The history-day window's frame lives
    // outside the page area and is never asked. 1.
    int CloseOtherPageFrames(CWnd* keep);
    // Floating windows are never entered in the frame's map, so it is always empty.
    static BOOL HasNoFloatingWindows() { return TRUE; }
    static BOOL RemoveFloatingWindow(HWND) { return FALSE; }

    // The caption's configured buttons ("Quillmere.ini" [标题按钮]): entries of fewer than five fields
    // and picture names that are not plain file names are passed over.
    void LoadTitleButtons();
    const std::vector<SRightTopButtonInfo>& GetTitleButtons() const { return m_titleButtons; }
    std::vector<SRightTopButtonInfo>& TitleButtons() { return m_titleButtons; }
    // The skinned menu bar that stands for the caption; null for a frame without one.
    CExtMenuControlBar* GetMenuControlBar() const { return m_menuControlBar.get(); }
    // Whether the skinned bar shows as the window's title row.
    BOOL HasSkinnedTitleRow() const;
    // Places the buttons right to left in the caption band, 3 pixels apart, each as wide as its
    // picture (0 without one), and draws them; the band comes back ending left of them. 1.
    int LayoutTitleButtons(CDC* dc, CRect& caption);
    // Every laid-out button's picture stretched into its rectangle; without a context, the window's.
    void DrawTitleButtons(CDC* dc);
    // The first button holding the point (window coordinates), else -1.
    int HitTestTitleButton(int x, int y) const;
    // 1 over a button, else 0; only with the click does the button act.
    int OnTitleButton(int x, int y, BOOL click);
    // The account area left of the buttons: "注册 | 登录" (the hovered word highlighted) until an
    // account with a display name is signed in, then that name.
    void DrawAccountArea(CDC* dc, const CRect& caption);
    // The caption as the system draws it: the style word's 0x2 without its 0x8. Any other style
    // word leaves the caption to the skinned title row.
    BOOL HasNativeCaptionMode() const { return (m_wFrameStyle & 0x8) == 0 && (m_wFrameStyle & 0x2) != 0; }
    // Two 4-pixel bands of the button face along the left, top and bottom edges (the bottom one a
    // pixel short of the edge); the rectangle comes back inside them, its right edge untouched.
    static void DrawFrameBorders(CDC* dc, CRect& rect);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcPaint();
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    // The close request: before the program is ready nothing; with the option to hide, the window
    // goes to the notification area; otherwise, once the user has confirmed where the options ask,
    // the window's placement is kept, the exit report goes through the active page frame and the
    // countdown to the shutdown starts.
    afx_msg void OnClose();
    // Ends the own process; returns only when it could not be ended.
    virtual void EndOwnProcess();
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    afx_msg LRESULT OnHotKey(WPARAM wParam, LPARAM lParam);
    afx_msg void OnHelpTopics();
    afx_msg void OnContextHelp();
    afx_msg void OnUpdateToolsMenu(CCmdUI* pCmdUI);
    afx_msg void OnUpdateWindowArrange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateColourTemplates(CCmdUI*) {}
    afx_msg LRESULT OnOpenStockByCode(WPARAM wParam, LPARAM lParam);
    // A partner plug-in asks for one of the user's saved layouts by name.
    afx_msg LRESULT OnRavoPageMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM) { return 0; }
    afx_msg LRESULT RelayDownloadData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT RelayDownloadDataOther(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT RelayZiXunDataRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT RelayAllMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCommDataMessage(WPARAM wParam, LPARAM lParam) { return RelayCommData(wParam, lParam); }
    afx_msg LRESULT OnWindowDataRorovoziMessage(WPARAM wParam, LPARAM lParam) {
        return RelayWindowDataRorovozi(wParam, lParam);
    }
    afx_msg LRESULT OnCompileDataMessage(WPARAM wParam, LPARAM lParam) {
        return OnCompileData(wParam, lParam);
    }
    afx_msg LRESULT OnCompileUpdateDataMessage(WPARAM wParam, LPARAM lParam) {
        return OnCompileUpdateData(wParam, lParam);
    }
    afx_msg LRESULT OnCompileDragMessage(WPARAM wParam, LPARAM lParam) {
        return RelayCompileDrag(wParam, lParam);
    }
    afx_msg LRESULT OnDownloadMessage(WPARAM wParam, LPARAM lParam) {
        return RelayDownloadMessage(wParam, lParam);
    }
    afx_msg LRESULT OnGetMainWindowMessage(WPARAM wParam, LPARAM lParam) {
        return OnGetMainWindow(wParam, lParam);
    }
    afx_msg LRESULT OnMenuSelectMessage(WPARAM wParam, LPARAM lParam) {
        return RelayMenuSelect(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()

private:
    // The same message to the active page frame; 0 when there is none or it is this frame.
    LRESULT RelayToActivePage(UINT message, WPARAM wParam, LPARAM lParam);
    CWnd* ActivePageWindow();
    // 1 when the record is a coin ledger and the ledger window took it.
    int ShowCoinLedgerRecord(LPARAM l);
    // A coin record of the account service (bounded by the communication library): the ledger, a
    // new balance, or a failed coin operation; 0 when there is no record or no account windows.
    int OnCoinRecord(LPARAM l);
    // The menu bar's mode from "FilterMenu.cfg": a partner's own bar and the options may hide it.
    void CreateMenuBar();
    // The menu becomes the bar's menu, and the frame's own unless the bar is hidden; the one it had
    // goes.
    void ShowMenuBar(HMENU menu);
    // The keyboard chords of the frame that end the translation; see PreTranslateMessage.
    BOOL TranslateFrameKeys(MSG* pMsg);

    // The hot keys, the window icons and the status bar at the window's foot; false when the bar
    // cannot be made.
    BOOL InitFrameDecorations();
    // The status-bar message's line count and scroll interval from the options.
    void ApplyStatusMessageOptions();
    // With a period of automatic page turning set, the active page's turning, when it turns, starts
    // over with it.
    void RestartAutoPageTurn();
    void AddTrayIcon();
    // The tray icon with the program's icon or none; nothing while there is no tray icon.
    void ShowTrayIconPicture(BOOL withIcon);
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowHotSpot(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowWebPopup(WPARAM wParam, LPARAM lParam);
    // The device check's outcome: an account used elsewhere shows why and ends the program at once.
    afx_msg LRESULT OnDeviceCheckDone(WPARAM wParam, LPARAM lParam);
    // Minimising leaves the mini window on screen when it was shown.
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The show-request poll and the first advert, set when the frame is created.
    void StartFrameTimers();
    void OnAdvertTimer();
    void OnFixedLinkTimer();
    void OnPreOpenTimer();
    void RemoveTrayIcon();
    // Hiding instead of closing, with the mini or floating window the options ask for.
    void HideToTray();
    // The close prompt where the options ask for it; false when the user keeps the program.
    bool ConfirmClose();
    // The title text, and after " - " the active page frame's subtitle when asked and present.
    void ShowCaption(BOOL withSubTitle);
    // The minimum tracking height is 0, and the caption is shown only while maximised.
    LRESULT OnGetMinMaxInfoMessage(WPARAM wParam, LPARAM lParam);
    // The caption's activation, with the active page frame's, painted only when it changes.
    LRESULT OnNcActivateMessage(WPARAM wParam);
    // The skinned window's client: the whole window with the option that keeps the caption, and the
    // whole window when maximised, except that a maximised window reaching above the screen keeps
    // its frame below the screen's top.
    LRESULT OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam);
    // The skinned title row stands for the caption, as the style word asks; without the row the
    // system's caption stands in.
    BOOL SkinsItsFrame() const { return !HasNativeCaptionMode() && HasSkinnedTitleRow(); }
    // One 100 ms tick of the countdown: the shutdown once the server took the exit report, or at the
    // 30th tick. True once it has shut down.
    bool OnShutdownTick();

    static constexpr WORD kSystemCaptionBits = 0x8 | 0x2;
    WORD m_wFrameStyle = 0;
    HMENU m_hMenuBar = nullptr;
    int m_nMenuBarMode = kMenuBarNormal;
    std::unique_ptr<CExtMenuControlBar> m_menuControlBar;
    std::unique_ptr<CControlBar> m_topBar;
    ControlBarMap m_controlBars;
    std::unique_ptr<CControlBar> m_titleStrip;
    BOOL m_trayIconShown = FALSE;
    BOOL m_directExit = FALSE;
    // The fixed links shown so far; the program's one main window shows two at most.
    int m_fixedLinksShown = 0;
    // The countdown's ticks since the close request; -1 before it.
    int m_shutdownTicks = -1;
    // The caption the frame shows of its own.
    CString m_titleText;
    CString m_prefixTitle;
    std::unique_ptr<MainFrameWorkers> m_workers;
    // The caption band left of the window's own buttons, in window coordinates.
    CRect CaptionButtonBand() const;
    // The button's picture in the face folder of the colour template.
    static CString TitleButtonImagePath(const SRightTopButtonInfo& button);
    void RunTitleButton(const SRightTopButtonInfo& button);
    // A program below the program folder, started with the main window, 1, 1 and the process id.
    void StartTitleButtonProgram(const CString& relative);
    void DropTitleButtonMenu(const SRightTopButtonInfo& button);
    std::vector<SRightTopButtonInfo> m_titleButtons;
    CWnd* m_drawTool = nullptr;
    HWND m_drawToolHandle = nullptr;
    // The account word under the mouse for the next drawing (1 注册, 2 登录), and the last one seen.
    int m_accountHover = 0;
    int m_lastAccountHover = 0;
    CRect m_accountWords[2];
    // The activation the caption was last painted with.
    BOOL m_lastActivation = FALSE;
    std::vector<CodeInfo> m_preOpenStocks;
};

// The process-wide main frame, null before it is created and after it is destroyed.
CMainFrame* GetMainFrameObject();
// The connections' state for the status bar's connection indicator: -1 after a failed connection, 0
// as a request leaves, 1 once connected. Nothing happens before the main frame has its status bar.
void UpdateTrayState(float state);
// The indicator that takes the state; the program installs the status window's.
inline ServiceSlot<void(float state)> TrayStateSink{"TrayStateSink"};
// The main frame's "Compile Data" answer for the page frames; 0 without a main frame.
LRESULT CallMainFrameCompileData(int kind, int data);
// The exit usage report the close sends through the active page frame; the program installs it.
inline ServiceSlot<void(CWnd* pageFrame)> ExitReportSender{"ExitReportSender"};
// The mini window command as its runner carries it out with the maker of the window: the main frame
// shows its mini window and the use is reported to the active page frame. NotMine without a main
// frame or when no window can be made.
CommandResult ShowMiniWindowForCommand(const CMainFrame::MiniWindowMaker& maker);
