#include "lmr/tools/prompt/dlg_prompt.h"
#include "lmr/tools/prompt/notice_content.h"

#include "lmr/info/web/uo_html_man_view.h"
#include "lmr/info/web/uo_ie_view.h"
#include "lmr/settings/setting_properties.h"

#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/sys_metrics.h"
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

const platform::DialogResource promptTemplate(TerminalDialogTable(
    CDlgPrompt::kTemplateId, "提示：", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 224, 171,
    {
        {CDlgPrompt::kSaveButtonId, "Button", "另存为...", WS_TABSTOP, 117, 154, 50, 14},
        {IDOK, "Button", "关闭", WS_VISIBLE | WS_TABSTOP, 170, 154, 50, 14},
    }));

constexpr UINT kHoverPeriodMs = 300;
constexpr UINT kShowDelayMs = 1000;
// A hover pop-up stays while the mouse is this far above it: the item it hangs under.
constexpr int kHoverReachAbove = 22;
// Room around the measured lines.
constexpr int kTextMargin = 40;
constexpr int kLineSpacing = 7;
// The web view overlaps the content area so that its own border and scroll bar edge stay hidden.
constexpr int kViewLeftOverlap = 1;
constexpr int kViewRightOverlap = 5;
constexpr int kViewBottomOverlap = 24;
constexpr int kCaptionIndent = 3;
constexpr int kCloseIndent = 3;

CString SettingsPicture(const char* name) {
    return GetUserPath(kUserPathSettings, 0) + name;
}

bool LoadPicture(CBitmap& bitmap, const CString& path) {
    if (::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return false;
    auto* loaded =
        static_cast<HBITMAP>(LoadImage(nullptr, platform::NativePath(static_cast<LPCSTR>(path)).c_str(),
                                       IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    return loaded != nullptr && bitmap.Attach(loaded);
}

CSize PictureSize(CBitmap& bitmap) {
    BITMAP info{};
    bitmap.GetBitmap(&info);
    return CSize(info.bmWidth, info.bmHeight);
}

CSize TextExtent(CDC& dc, const CString& text) {
    SIZE size{};
    ::GetTextExtentPoint32(dc.GetSafeHdc(), text, text.GetLength(), &size);
    return CSize(size.cx, size.cy);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgPrompt, CZovBaseDialog)
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CDlgPrompt::OnEraseBackground)
ON_WM_LBUTTONDOWN()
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
    } else {
        LoadTitlePictures();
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
    const NoticeKind kind = ClassifyNotice(m_text, m_hoverMode != 0);
    if (kind == NoticeKind::PlainText) {
        ShowPlainText();
    } else {
        // An HTML text that cannot be kept in its file is not shown: the previous notice stays.
        if (kind == NoticeKind::HtmlText) {
            const CString file = WriteNoticeFile(m_text);
            if (file.IsEmpty())
                return 0;
            m_text = file;
        }
        ShowWebContent(kind == NoticeKind::WebAddress);
    }
    if (delayed) {
        ShowWindow(SW_HIDE);
        KillTimer(ShowTimerId());
        SetTimer(ShowTimerId(), kShowDelayMs, nullptr);
    }
    return 0;
}

void CDlgPrompt::ShowPlainText() {
    m_htmlMode = 0;
    if (m_htmlView != nullptr) {
        m_htmlView->EnableWindow(FALSE);
        m_htmlView->ShowWindow(SW_HIDE);
    }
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
}

void CDlgPrompt::ShowWebContent(bool isAddress) {
    m_htmlMode = 1;
    NoticeAddress shown;
    if (isAddress) {
        CString address = m_text;
        address.TrimLeft();
        shown = ParseNoticeAddress(address);
        m_text = shown.address;
    }
    if (m_htmlView == nullptr) {
        auto* view = new CUOHtmlManView;
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kHtmlViewId)) {
            // A view whose window was made frees itself with it.
            if (view->m_hWnd == nullptr)
                delete view;
            m_htmlMode = 0;
            return;
        }
        m_htmlView = view;
        m_htmlView->OnInitialUpdate();
        m_htmlView->SetHeaderSource(nullptr);
    }
    m_htmlView->EnableWindow(TRUE);
    m_htmlView->ShowWindow(SW_SHOW);
    // A notice is the server's text: its page, or the page its address names, is no page of the
    // program's, whose links could command it. The file is rewritten for every HTML notice: its
    // page is loaded again each time.
    m_htmlView->NavigateOutsidePageInTab(
        isAddress ? m_text : CString("file://") + platform::NativePath(static_cast<LPCSTR>(m_text)).c_str());
    CString title = shown.title;
    if (title.IsEmpty() && m_htmlView->GetHtmlView() != nullptr)
        title = m_htmlView->GetHtmlView()->GetTitle();
    SetWindowText(title.IsEmpty() ? CString("提示") : title);
    for (CWnd* hidden : {static_cast<CWnd*>(&m_textPane), GetDlgItem(IDOK), GetDlgItem(kSaveButtonId)})
        if (hidden != nullptr) {
            hidden->EnableWindow(FALSE);
            hidden->ShowWindow(SW_HIDE);
        }
    LayoutContent();
    // The size comes from the notice's text: one that is no size on this screen keeps the dialog's.
    const bool fits = shown.width > 0 && shown.width <= ::GetSystemMetrics(SM_CXSCREEN) && shown.height > 0 &&
                      shown.height <= ::GetSystemMetrics(SM_CYSCREEN);
    if (fits)
        SetWindowPos(nullptr, 0, 0, shown.width, shown.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgPrompt::LoadTitlePictures() {
    if (LoadPicture(m_titleBitmap, SettingsPicture("prompt.bmp"))) {
        ModifyStyle(WS_CAPTION | WS_SYSMENU, WS_THICKFRAME, SWP_FRAMECHANGED);
        LoadPicture(m_closeBitmap, SettingsPicture("promptClose.bmp"));
    }
}

CRect CDlgPrompt::ContentRect() const {
    CRect content;
    GetClientRect(&content);
    if (HasTitleStrip())
        content.top += kTitleStrip;
    return content;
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
    CRect client;
    GetClientRect(&client);
    m_closeRect = CRect(client.right - kCloseSize, client.top, client.right, client.top + kCloseSize);
    const CRect content = ContentRect();
    if (m_htmlMode && m_htmlView != nullptr && m_htmlView->m_hWnd != nullptr) {
        m_htmlView->MoveWindow(content.left - kViewLeftOverlap, content.top,
                               content.Width() + kViewLeftOverlap + kViewRightOverlap,
                               content.Height() + kViewBottomOverlap, TRUE);
    } else if (m_textPane.m_hWnd != nullptr) {
        if (CWnd* close = GetDlgItem(IDOK)) {
            close->SetFocus();
            close->ShowWindow(SW_HIDE);
        }
        if (CWnd* save = GetDlgItem(kSaveButtonId))
            save->ShowWindow(SW_HIDE);
        m_textPane.MoveWindow(&content, TRUE);
    }
    Invalidate();
}

void CDlgPrompt::OnPaint() {
    CPaintDC dc(this);
    if (!HasTitleStrip())
        return;
    CRect client;
    GetClientRect(&client);
    CDC pictures;
    pictures.CreateCompatibleDC(&dc);
    const CSize strip = PictureSize(m_titleBitmap);
    CBitmap* previous = pictures.SelectObject(&m_titleBitmap);
    dc.StretchBlt(0, 0, client.Width(), kTitleStrip, &pictures, 0, 0, strip.cx, strip.cy, SRCCOPY);
    if (m_closeBitmap.GetSafeHandle() != nullptr) {
        const CSize close = PictureSize(m_closeBitmap);
        pictures.SelectObject(&m_closeBitmap);
        dc.BitBlt(client.right - kCloseIndent - close.cx, (kTitleStrip - close.cy) / 2, close.cx, close.cy,
                  &pictures, 0, 0, SRCCOPY);
    }
    pictures.SelectObject(previous);
    CString caption;
    GetWindowText(caption);
    CFont* font = GetDefaultFont();
    CFont* previousFont = font != nullptr ? dc.SelectObject(font) : nullptr;
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    CRect line(kCaptionIndent, 0, client.right, kTitleStrip);
    ::DrawText(dc.GetSafeHdc(), caption, caption.GetLength(), &line, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    if (previousFont != nullptr)
        dc.SelectObject(previousFont);
}

LRESULT CDlgPrompt::OnEraseBackground(WPARAM wParam, LPARAM lParam) {
    // The page covers the content: erasing under it would only flicker.
    if (m_htmlMode)
        return TRUE;
    return DefWindowProc(WM_ERASEBKGND, wParam, lParam);
}

void CDlgPrompt::OnLButtonDown(UINT /*flags*/, CPoint point) {
    if (m_closeRect.PtInRect(point)) {
        SendMessage(WM_CLOSE);
        return;
    }
    SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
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
