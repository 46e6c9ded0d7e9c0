#include "lmr/tools/prompt/dlg_prompt.h"
#include "lmr/tools/prompt/notice_content.h"

#include "common/messages/registered_messages.h"

#include "lmr/settings/setting_properties.h"

#include "platform/gdi/text_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDlgPrompt, CZovBaseDialog)

namespace {

const platform::DialogResource promptTemplate(platform::DialogTemplate{
    CDlgPrompt::kTemplateId,
    "提示：",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
    0,
    0,
    0,
    224,
    171,
    "宋体",
    9,
    {
        {CDlgPrompt::kSaveButtonId, "Button", "另存为...", WS_TABSTOP, 117, 154, 50, 14},
        {IDOK, "Button", "关闭", WS_VISIBLE | WS_TABSTOP, 170, 154, 50, 14},
    }});

constexpr UINT kHoverPeriodMs = 300;
constexpr UINT kShowDelayMs = 1000;
// A hover pop-up stays while the mouse is this far above it: the item it hangs under.
constexpr int kHoverReachAbove = 22;
// Room around the measured lines.
constexpr int kTextMargin = 40;
constexpr int kLineSpacing = 7;

CSize TextExtent(CDC& dc, const CString& text) {
    SIZE size{};
    ::GetTextExtentPoint32(dc.GetSafeHdc(), text, text.GetLength(), &size);
    return CSize(size.cx, size.cy);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgPrompt, CZovBaseDialog)
ON_WM_SIZE()
ON_WM_TIMER()
END_MESSAGE_MAP()

CDlgPrompt::CDlgPrompt(CWnd* parent, const CString& text, CDlgPrompt** ownerSlot, UINT templateId,
                       BYTE hoverMode)
    : CZovBaseDialog(templateId, parent), m_text(text), m_hoverMode(hoverMode) {
    if (ownerSlot != nullptr) {
        *ownerSlot = this;
        SetExtraData(reinterpret_cast<CZovBaseDialog**>(ownerSlot));
    }
    Create(templateId, parent);
}

BOOL CDlgPrompt::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    CRect pane(0, 0, 223, 151);
    MapDialogRect(&pane);
    m_textPane.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, pane,
                      this, kTextPaneId);
    m_textPane.SetEventMask(m_textPane.GetEventMask() | ENM_LINK);
    m_textPane.SendMessage(EM_AUTOURLDETECT, TRUE, 0);
    if (m_hoverMode) {
        ModifyStyle(GetStyle() & ~(WS_VISIBLE | WS_CHILD | WS_POPUP), 0, SWP_FRAMECHANGED);
        SetTimer(HoverTimerId(), kHoverPeriodMs, nullptr);
    }
    SetNoticeText(m_text, 0);
    // No control takes the first focus: the notice must not steal typing from the main window.
    return FALSE;
}

int CDlgPrompt::ShowPrompt(int showCommand) {
    CString caption;
    GetWindowText(caption);
    if (showCommand == SW_SHOW && caption.IsEmpty() && m_text.IsEmpty())
        return 0;
    return ShowDialogWindow(showCommand) ? 1 : 0;
}

LRESULT CDlgPrompt::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::TitleChangeMessage()) {
        const auto* title = reinterpret_cast<LPCSTR>(lParam);
        if (title != nullptr && !IsOwnNoticeTitle(title))
            SetWindowText(title);
        return 0;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

int CDlgPrompt::SetNoticeText(const CString& text, int delayed) {
    CString notice = text;
    notice.Trim();
    if (notice.IsEmpty()) {
        ShowWindow(SW_HIDE);
        return 0;
    }
    m_text = notice;
    m_textPane.EnableWindow(TRUE);
    m_textPane.ShowWindow(SW_SHOW);
    FitToLines();
    SetWindowText("信息提示");
    m_textPane.SetWindowText("");
    m_textPane.SetReadOnly(TRUE);
    if (CFont* font = GetDefaultFont())
        m_textPane.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
    m_textPane.SetBackgroundColor(FALSE, RGB(255, 255, 255));
    m_textPane.SetWindowText(m_text);
    m_textPane.SetSel(0, 0);
    if (CWnd* close = GetDlgItem(IDOK))
        close->SetFocus();
    if (delayed) {
        ShowWindow(SW_HIDE);
        KillTimer(ShowTimerId());
        SetTimer(ShowTimerId(), kShowDelayMs, nullptr);
    }
    return 0;
}

void CDlgPrompt::FitToLines() {
    CClientDC dc(this);
    CFont* font = GetDefaultFont();
    CFont* previous = font != nullptr ? dc.SelectObject(font) : nullptr;
    int widest = 0;
    int lines = 0;
    const int lineHeight = TextExtent(dc, m_text).cy;
    for (int start = 0; start <= m_text.GetLength();) {
        int end = m_text.Find("\r\n", start);
        if (end < 0)
            end = m_text.GetLength();
        widest = std::max(widest, static_cast<int>(TextExtent(dc, m_text.Mid(start, end - start)).cx));
        ++lines;
        start = end + 2;
    }
    if (previous != nullptr)
        dc.SelectObject(previous);
    int width = std::max(widest + kTextMargin, static_cast<int>(kMinimumWidth));
    int height =
        std::max((lineHeight + kLineSpacing) * (lines + 1) + kTextMargin, static_cast<int>(kMinimumHeight));
    if (CWnd* main = AfxGetMainWnd();
        main != nullptr && main->m_hWnd != nullptr && ::IsWindow(main->m_hWnd)) {
        CRect mainRect;
        main->GetWindowRect(&mainRect);
        if (mainRect.Width() - kTextMargin > 0)
            width = std::min(width, mainRect.Width() - kTextMargin);
        if (mainRect.Height() - kTextMargin > 0)
            height = std::min(height, mainRect.Height() - kTextMargin);
    }
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
}

void CDlgPrompt::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    LayoutContent();
}

void CDlgPrompt::LayoutContent() {
    if (m_textPane.m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    for (int hidden : {IDOK, kSaveButtonId})
        if (CWnd* button = GetDlgItem(hidden))
            button->ShowWindow(SW_HIDE);
    m_textPane.MoveWindow(&client, TRUE);
    Invalidate();
}

void CDlgPrompt::OnTimer(UINT_PTR id) {
    if (id == ShowTimerId()) {
        KillTimer(id);
        if (!IsWindowVisible())
            ShowPrompt(SW_SHOW);
        SetForegroundWindow();
        return;
    }
    if (id == HoverTimerId()) {
        CPoint cursor;
        CRect reach;
        GetWindowRect(&reach);
        reach.top -= kHoverReachAbove;
        if (::GetCursorPos(&cursor) && !reach.PtInRect(cursor)) {
            KillTimer(id);
            Close();
        }
        return;
    }
    CZovBaseDialog::OnTimer(id);
}

void CDlgPrompt::OnOK() {
    Close();
}

void CDlgPrompt::OnCancel() {
    Close();
}

void CDlgPrompt::Close() {
    if (m_hoverMode)
        KillTimer(HoverTimerId());
    if (m_ppOwnerSlot != nullptr)
        DestroyWindow();
    else
        CZovBaseDialog::OnCancel();
}
