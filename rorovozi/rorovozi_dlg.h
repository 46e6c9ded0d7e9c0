#pragma once
// The trading window, the one window of the program: embedded in the main program's trading bar
// (or standalone), it talks to the main program by WM_COPYDATA records and commands, runs the
// session with the trading service, and shows positions, pending orders, history and the account.
#include <memory>
#include <string>

#include "rorovozi/order_dlg.h"
#include "rorovozi/order_ticket.h"
#include "rorovozi/skin/skin_button.h"
#include "rorovozi/skin/skin_list_ctrl.h"
#include "rorovozi/skin/skin_tab_ctrl.h"
#include "rorovozi/skin_manager.h"

class CRorovoziDlg : public CSkinManager {
    DECLARE_DYNAMIC(CRorovoziDlg)
public:
    enum ControlId { kList = 1008, kTabs = 2030, kTradeButton = 2032, kRefreshButton = 2033 };
    enum Tab { kPositionsTab = 0, kPendingTab = 1, kHistoryTab = 2, kAccountTab = 3 };
    enum Command {
        kEndSessionCommand = 1148,
        kMarketCloseCommand = 1145,
        kLimitCloseCommand = 1146,
        kCancelOrderCommand = 1147,
        kChangePasswordCommand = 1149,
    };
    enum Timer : UINT_PTR { kPollTimer = 0, kKeepAliveTimer = 1 };
    static constexpr UINT kLoginPollMs = 150;
    static constexpr UINT kPollMs = 3000;
    static constexpr UINT kKeepAliveMs = 7000;

    // commandLine: the program's arguments, the first naming the main program's window.
    explicit CRorovoziDlg(const std::string& commandLine);
    ~CRorovoziDlg() override;

    BOOL OnInitDialog() override;
    void OnDrawClient(CDC* dc, int width, int height) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    HWND ParentHandle() const { return m_parent; }
    COrderDlg* OrderDialog() const { return m_orderDlg.get(); }
    CSkinListCtrl& List() { return m_list; }
    CSkinTabCtrl& Tabs() { return m_tabs; }
    const OrderTicket& RememberedTicket() const { return m_rememberedTicket; }
    void RefreshTradeView();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg LRESULT OnQueryDragIcon(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTabChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnShowLoginFirst(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Start-up and the exchange with the main program (rorovozi_dlg.cpp).
    void embedInParent();
    bool fromParentProcess() const;
    void sendToParent(ULONG_PTR tag, const void* record, DWORD size) const;
    BOOL onPriceUpdate(const COPYDATASTRUCT& data);
    BOOL onTradeCode(const COPYDATASTRUCT& data);
    BOOL onQuoteTicket(const COPYDATASTRUCT& data);
    BOOL onSelectCode(const COPYDATASTRUCT& data);
    void onCloseButton();
    void onCancel();

    // The session with the trading service (rorovozi_dlg_session.cpp).
    bool onSessionCommand(int id, LPARAM lParam, LRESULT* result);
    void startSession();
    void LoginToService();
    void endSession();
    void onKeepAliveFailed();
    void onPasswordChanged(int code);
    void pollTick();
    void keepAliveTick();

    // The window's controls and list commands (rorovozi_dlg_view.cpp).
    void SetupMainWindow();
    void placeControls(int cx, int cy);
    bool onViewCommand(int id, LPARAM lParam, LRESULT* result);
    void newOrder();
    void ticketFromRow(int kind);
    void OpenTicketFromMap(LPARAM lParam);

    HWND m_parent = nullptr;
    std::string m_commandLine;
    std::unique_ptr<COrderDlg> m_orderDlg;
    OrderTicket m_rememberedTicket;
    CSkinTabCtrl m_tabs;
    CSkinListCtrl m_list;
    CSkinButton m_tradeButton;
    CSkinButton m_refreshButton;
    HICON m_icon = nullptr;
};

// The parent handle of the command line: its first argument without its first character, read as
// atoi reads it.
HWND ParentHandleFromCommandLine(const std::string& commandLine);
