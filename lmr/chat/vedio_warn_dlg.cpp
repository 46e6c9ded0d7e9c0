/*
 * Runs the popup that announces a live programme: its two texts, its size and place, and the way
 * back to the program. CreateNotice has to succeed before ShowNotice, which works on the window
 * and on the controls found while it was created. A double click brings the program forward and
 * opens the video page, and the close button just hides the window for reuse.
 */
#include "lmr/chat/vedio_warn_dlg.h"

#include "lmr/chat/chat_popup.h"
#include "lmr/chat/notice_height.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "platform/base/gbk.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/message_api.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"

namespace {

constexpr char kLayout[] = "VedioWarn.xml";

} // namespace

bool CVedioWarnDlg::CreateNotice(HWND mainWindow) {
    return Create(mainWindow, "", WS_POPUP, WS_EX_TOOLWINDOW) != nullptr;
}

void CVedioWarnDlg::ShowNotice(const CString& timeText, const CString& message) {
    if (m_time != nullptr)
        m_time->SetText(timeText);
    // The kit draws a "Message" label's text as UTF-8, its emoji as pictures.
    if (m_message != nullptr)
        m_message->SetText(platform::GbkToUtf8(message.GetString()).c_str());
    m_lastTime = timeText;
    // Counts the bytes of the original text, not of its UTF-8 form: 31 bytes give 120 pixels.
    // Without a message label the lowest height, 80, is used.
    const int height = NoticeHeightForText(m_message != nullptr ? message.GetLength() : 0);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    ::SetWindowPos(m_hWnd, HWND_TOP, work.left + kLeftOffset, work.top + kTopOffset, client.right, height, 0);
    ::ShowWindow(m_hWnd, SW_SHOW);
}

void CVedioWarnDlg::Hide() {
    if (m_hWnd != nullptr)
        ::ShowWindow(m_hWnd, SW_HIDE);
}

void CVedioWarnDlg::BringProgramForward() {
    CWnd* main = AfxGetMainWnd();
    // Restores a minimised window; otherwise it is shown without being activated.
    if (main == nullptr)
        return;
    ::ShowWindow(main->m_hWnd, ::IsIconic(main->m_hWnd) ? SW_RESTORE : SW_SHOWNA);
}

void CVedioWarnDlg::OpenVideoPage() {
    BringProgramForward();
    // Without an active child frame the command is skipped, but the notice still hides.
    if (CPageFrameBase* frame = GetActiveChildFrame())
        frame->SendMessage(WM_COMMAND, kVideoWarningMenuCommand, 0);
    Hide();
}

void CVedioWarnDlg::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == "buttondown" && msg.pSender != nullptr && msg.pSender->GetName() == "closebtn")
        Hide();
    else if (msg.sType == "lbuttondclk")
        BringProgramForward();
}

LRESULT CVedioWarnDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Returning -1 from WM_CREATE makes the creation fail, and CreateNotice then returns
        // false.
        if (!BuildChatSkin(m_pm, m_hWnd, kLayout, this))
            return -1;
        m_time = m_pm.FindControl("Time");
        m_message = m_pm.FindControl("Message");
        return 0;
    case WM_TIMER:
        break;
    case WM_LBUTTONDBLCLK:
        OpenVideoPage();
        break;
    default:
        break;
    }
    return HandleThroughSkin(m_pm, message, wParam, lParam);
}
