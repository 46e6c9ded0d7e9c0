#pragma once
// The trading bar of the main window (bar 4103): it starts the simulated-trading program with its
// own window handle, which the program's window makes its parent, and from the program's hello on
// keeps that window sized to the bar and passes the main program's instrument choices to it. The
// program asks back through copied records: hide or show the bar, a usage report. Records are taken
// only from the process the bar started, and only as long as they are whole.
#include "lmr/frame/ext_control_bar_zov.h"

#include "common/messages/rorovozi_records.h"
#include "platform/base/cstring.h"
#include "platform/window/win_messages.h"

#include <memory>
#include <vector>

struct StockUserInfo;

class CDlgToolBarInfoXiaDan : public CExtControlBarZov {
    DECLARE_DYNAMIC(CDlgToolBarInfoXiaDan)
public:
    // Aligned to the bottom, docking at the top or the bottom; child and visible.
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM;
    static constexpr int kDefaultHeight = 180;
    // What the page frame's usage report says the trading program asked for.
    static constexpr const char* kUsageReportText = "200&200";
    static constexpr UINT kUsageReportOffset = 120;
    // The records the program names in its hello and keeps in memory only.
    static constexpr size_t kStateBlockSize = 52;

    CDlgToolBarInfoXiaDan();
    ~CDlgToolBarInfoXiaDan() override;

    // The bar's window made on the frame, at its bottom; the bar map keeps it. Null (the bar freed)
    // when the window cannot be made.
    static CControlBar* Make(CFrameWnd* frame, CDlgToolBarInfoXiaDan* bar);

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void RecalcLayout() override;
    CSize GetDefaultSize() override;
    void DoPaint(CDC* pDC) override;
    void CloseTradingProgram() override;

    // The create hook: starts the program, reads the height and the traded codes.
    int StartTradingProgram();
    // The size hook: the trading window covers the client area.
    void LayoutEmbeddedWindow();

    // Asks the program to open trading for the code (the page's trade button); a user who is not
    // logged in is offered the login instead and nothing is sent.
    void SendTradeCodeRequest(const char* code);
    // Asks the program to select the code (a page's code change).
    void SendSelectCodeCommand(const char* code);
    // Tells the program its bar was shown again through the title bar's F12 entry, or that a login
    // was taken.
    void ShowTradingProgram() override;

    // Connected: a hello came and the window it names still exists.
    bool IsConnected() const;
    HWND GetTradingWindow() const;
    DWORD GetTradingProcessId() const { return m_tradingProcess; }
    const std::vector<StockUserInfo*>& GetCodeList() const { return m_codeList; }
    int GetDockedHeight() const { return m_sizeDocked.cy; }

    // The shared settings file of the two programs.
    static CString ConfigPath();
    // The last session record the program sent, kept for the process and never read.
    static const SessionInfoRecord& GetServerBlock();

protected:
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    afx_msg LRESULT OnForwardQuote(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIgnoredMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    // The program that owns the records the bar takes: the one it started.
    DWORD m_tradingProcess = 0;

private:
    void LoadCodeList();
    void LoadHeight();
    void SaveHeight();
    bool SendRecord(ULONG_PTR tag, const void* data, size_t size);
    void ToggleFromProgram();
    void ReportUsage();

    std::vector<StockUserInfo*> m_codeList;
    std::unique_ptr<RorovoziHello> m_hello;
    std::unique_ptr<BYTE[]> m_stateBlock;
    CSize m_sizeDocked{0, kDefaultHeight};
    // The height last read from or written to the settings file; the file is written only when the
    // height differs, as the trading program writes the same file itself.
    int m_savedHeight = -1;
};

// The login test shared by the trade request and the title bar's F12 entry: logged in when the
// settings file names a mobile number or a nickname.
bool IsTradingAccountLoggedIn();
