/*
 * Fills the mention notice and moves it in from the right of the work area on a timer. ShowNotice
 * sets the texts, the height and the work area that the later Slide steps rely on, and OnMessage
 * turns the timer's ticks into Slide calls until the full width is shown.
 */
#include "lmr/chat/at_dlg.h"

#include "lmr/chat/notice_height.h"

#include "platform/gdi/sys_metrics.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

namespace {

constexpr int kBelowWorkTop = 100;

} // namespace

void CATDlg::ShowNotice(const CString& title, const CString& text) {
    if (DuiLib::CControlUI* at = m_pm.FindControl("AT"))
        at->SetText(title);
    if (DuiLib::CControlUI* message = m_pm.FindControl("Message"))
        message->SetText(text);
    m_height = NoticeHeightForText(text.GetLength());
    // Starting at zero lets a later notice slide in afresh; setting a timer with the same id
    // replaces the running one, so the ticks do not double.
    m_revealed = 0;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &m_work, 0);
    ::SetTimer(m_hWnd, kSlideTimer, kSlideMs, nullptr);
}

void CATDlg::Slide() {
    const int width = m_pm.GetInitSize().cx;
    m_revealed += kSlideStep;
    // The last step is cut to the width: at 200 pixels the seventh tick gives 210, which becomes
    // 200, and the timer ends.
    if (m_revealed >= width) {
        m_revealed = width;
        ::KillTimer(m_hWnd, kSlideTimer);
    }
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, m_work.right - m_revealed, m_work.top + kBelowWorkTop, width,
                   m_height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CATDlg::BringMainWindowBack() {
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr)
        return;
    ::ShowWindow(main->m_hWnd, ::IsIconic(main->m_hWnd) ? SW_RESTORE : SW_SHOWNOACTIVATE);
}

bool CATDlg::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_TIMER && wParam == kSlideTimer) {
        Slide();
        return true;
    }
    if (message == WM_LBUTTONDBLCLK)
        BringMainWindowBack();
    return false;
}

void CATDlg::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == DuiLib::kNotifyButtonDown && msg.pSender->GetName() == "closebtn")
        Hide();
    else if (msg.sType == DuiLib::kNotifyDoubleClick)
        BringMainWindowBack();
}
