#include "common/controls/progress_dlg.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/win_thread.h"

namespace {

// Registered when the window is first made: the libraries that link this folder without using the
// window keep their own dialogs of the same template number.
void RegisterProgressTemplate() {
    static const platform::DialogResource table(TerminalDialogTable(
        CProgressDlg::kTemplate, "请等待...", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 220, 112,
        {
            {CProgressDlg::kStatusLine, "Static", "", WS_VISIBLE, 7, 7, 206, 10},
            {CProgressDlg::kBar, "msctls_progress32", "", WS_VISIBLE | WS_BORDER, 7, 20, 206, 12},
            {CProgressDlg::kDetailsButton, "Button", "详细信息(&M)", WS_VISIBLE | WS_TABSTOP, 7, 40, 60, 14},
            {CProgressDlg::kStopButton, "Button", "停止(&S)", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 163,
             40, 50, 14},
            {CProgressDlg::kDetailsBox, "Edit", "",
             WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 7, 60, 206,
             45},
        }));
}

// The window's rectangle with its bottom moved to y (screen coordinates).
void SetWindowBottom(CWnd& window, int bottom) {
    CRect frame;
    window.GetWindowRect(&frame);
    window.SetWindowPos(nullptr, 0, 0, frame.Width(), bottom - frame.top,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CRect ItemScreenRect(CWnd& dialog, int id) {
    CRect rect;
    ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, id), &rect);
    return rect;
}

} // namespace

BEGIN_MESSAGE_MAP(CProgressDlg, CZovBaseDialog)
ON_COMMAND(CProgressDlg::kDetailsButton, &CProgressDlg::OnDetails)
END_MESSAGE_MAP()

CProgressDlg::CProgressDlg(CProgressDlg** ownerSlot, CWnd* parent, BOOL showDetailsButton, ProgressJob job)
    : m_ownerSlot(ownerSlot), m_job(std::move(job)), m_showDetailsButton(showDetailsButton) {
    RegisterProgressTemplate();
    Create(kTemplate, parent);
}

void CProgressDlg::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_ZovControl(pDX, kBar, m_bar);
}

BOOL CProgressDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    ::ShowWindow(::GetDlgItem(m_hWnd, kDetailsButton), m_showDetailsButton ? SW_SHOW : SW_HIDE);
    ::SetWindowText(::GetDlgItem(m_hWnd, kStopButton), "关闭");
    // The details box stays below the window's bottom until the user asks for it.
    SetWindowBottom(*this, ItemScreenRect(*this, kDetailsButton).bottom + 10);
    return TRUE;
}

void CProgressDlg::OnDetails() {
    const CRect box = ItemScreenRect(*this, kDetailsBox);
    CRect frame;
    GetWindowRect(&frame);
    SetWindowBottom(*this, frame.bottom < box.bottom ? box.bottom + 5 : box.top - 5);
}

void CProgressDlg::AppendMessage(const CString& text) {
    if (m_hWnd == nullptr)
        return;
    ::SetWindowText(::GetDlgItem(m_hWnd, kStatusLine), text);
    HWND box = ::GetDlgItem(m_hWnd, kDetailsBox);
    const int end = ::GetWindowTextLength(box);
    ::SendMessage(box, EM_SETSEL, end, end);
    const CString line = text + "\r\n";
    ::SendMessage(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(line)));
    ::SendMessage(box, EM_SCROLLCARET, 0, 0);
}

int CProgressDlg::SetProgress(float fraction) {
    if (m_hWnd == nullptr || m_bar.m_hWnd == nullptr)
        return 0;
    m_bar.SetProgress(fraction);
    return 1;
}

void CProgressDlg::EnableCancel(BOOL allowed) {
    m_cancelAllowed = allowed ? 1 : 0;
    if (m_hWnd != nullptr)
        ::ShowWindow(::GetDlgItem(m_hWnd, kStopButton), allowed ? SW_SHOW : SW_HIDE);
}

BOOL CProgressDlg::BlocksClick(const MSG* message) const {
    return m_clickBlocking != 0 && message != nullptr && message->message == WM_LBUTTONDOWN;
}

int CProgressDlg::NotifyProgress(const SendingProgress& progress) {
    if (!progress.message.IsEmpty())
        AppendMessage(progress.message);
    if (progress.reset)
        SetProgress(0.0f);
    else if (progress.total != 0)
        SetProgress(static_cast<float>(static_cast<double>(progress.done) / progress.total));
    return m_destroyed ? 0 : 1;
}

// Whether the user lets the job be stopped; a job that is not told to stop is never asked about.
bool CProgressDlg::confirmStop() {
    switch (m_mode) {
    case kModeBlockRefresh:
        if (!m_job.busy || !m_job.busy())
            return true;
        if (::MessageBox(AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->m_hWnd : nullptr,
                         "当前正在处理，是否终止？", "提示：",
                         MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
            return false;
        if (m_job.stop)
            m_job.stop();
        return true;
    case kModeBatchPartialWrong:
        if (!m_noConfirmation && ::MessageBox(m_hWnd, "这将导致计算结果不完整甚至错误!\n确实要停止吗?",
                                              "提示", MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
        [[fallthrough]];
    case kModeBatch:
        if (m_job.stop)
            m_job.stop();
        return true;
    default:
        return true;
    }
}

void CProgressDlg::OnCancel() {
    if (!m_cancelAllowed)
        return;
    if (m_mode == kModeHide) {
        ShowWindow(SW_HIDE);
        return;
    }
    if (confirmStop())
        DestroyWindow();
}

void CProgressDlg::PostNcDestroy() {
    m_destroyed = 1;
    if (m_mode == kModeBlockRefresh && m_job.stop)
        m_job.stop();
    if (m_ownerSlot != nullptr && *m_ownerSlot == this) {
        *m_ownerSlot = nullptr;
        delete this;
        return;
    }
    CZovBaseDialog::PostNcDestroy();
}
