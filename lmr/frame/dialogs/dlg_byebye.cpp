/*
 * Runs a modal message with a countdown. OnInitDialog turns the wait into whole seconds and starts
 * a one-second timer; each tick lowers the count and rewrites the text, and the tick that reaches
 * 0 ends the dialog through OnOK. m_timer tells whether a timer is running, so the countdown's end
 * and the window's destruction do not both kill it.
 */
#include "lmr/frame/dialogs/dlg_byebye.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

IMPLEMENT_DYNAMIC(CDlgByebye, CZovBaseDialog)

namespace {

constexpr UINT_PTR kCountdownTimer = 1;
constexpr UINT kCountdownMillis = 1000;
// Must equal the value the header gives m_timer, or OnInitDialog would not start the timer.
constexpr UINT_PTR kNoTimer = static_cast<UINT_PTR>(-1);

const platform::DialogResource byebyeTemplate(TerminalDialogTable(
    CDlgByebye::kTemplateId, "关闭提示", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 240, 96,
    {
        {10314, "Static", "", WS_VISIBLE | SS_LEFT, 10, 10, 20, 20},
        {CDlgByebye::kMessageId, "Static", "", WS_VISIBLE | SS_LEFT, 36, 10, 194, 44},
        {CDlgByebye::kDoNotShowAgainId, "Button", "下次不再提示。", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
         10, 60, 120, 12},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 124, 76, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 180, 76, 50, 14},
    }));

} // namespace

BEGIN_MESSAGE_MAP(CDlgByebye, CZovBaseDialog)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_CONTROL(BN_CLICKED, CDlgByebye::kDoNotShowAgainId, &CDlgByebye::OnDoNotShowAgain)
END_MESSAGE_MAP()

CDlgByebye::CDlgByebye(LPCTSTR message, int waitMillis, int, CWnd* parent)
    : CZovBaseDialog(kTemplateId, parent), m_message(message), m_waitMillis(waitMillis) {}

BOOL CDlgByebye::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The division drops a part of a second: 1999 ms counts as 1, 999 ms as 0.
    m_secondsLeft = m_waitMillis / 1000;
    ShowCount();
    if (m_timer == kNoTimer)
        m_timer = SetTimer(kCountdownTimer, kCountdownMillis, nullptr);
    return TRUE;
}

void CDlgByebye::ShowCount() {
    CWnd* text = GetDlgItem(kMessageId);
    if (text == nullptr)
        return;
    CString count;
    count.Format("等待时间: %i 秒", m_secondsLeft);
    // Built from the unchanged message at each tick, so the counts do not pile up in the text.
    text->SetWindowText(m_message + count);
}

void CDlgByebye::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != m_timer) {
        CZovBaseDialog::OnTimer(nIDEvent);
        return;
    }
    --m_secondsLeft;
    // A count that started at 0 runs past it: the dialog then waits for the user.
    if (m_secondsLeft >= 0)
        ShowCount();
    if (m_secondsLeft == 0) {
        // The timer is stopped and marked as gone before OnOK, so no further tick arrives and
        // OnDestroy has nothing left to kill.
        KillTimer(m_timer);
        m_timer = kNoTimer;
        OnOK();
    }
}

void CDlgByebye::OnDestroy() {
    if (m_timer != kNoTimer) {
        KillTimer(m_timer);
        m_timer = kNoTimer;
    }
    CZovBaseDialog::OnDestroy();
}

// The flag starts at 0 like the unchecked box and flips with it, so the caller can read it after
// the window is gone.
void CDlgByebye::OnDoNotShowAgain() {
    m_doNotShowAgain = m_doNotShowAgain != 0 ? 0 : 1;
}
