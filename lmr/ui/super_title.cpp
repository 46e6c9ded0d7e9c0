/*
 * Implements the title strip of a page: a child dialog built from one of two in-memory templates,
 * with a centred title or with text fields and buttons. The page sets texts, widths and visible
 * buttons through the strip, and button commands go back to the parent as a message. OnInitDialog
 * sets the height and records where the buttons end, which ShowButtons needs later. Key presses
 * are handed on to the current page, so the strip does not hold the keyboard. InstallPageTitleBars
 * registers the factory that creates such strips.
 */
#include "lmr/ui/super_title.h"

#include "lmr/ui/child_at_point.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"

#include <algorithm>
#include <memory>

#include <strings.h>

IMPLEMENT_DYNAMIC(CSuperTitle, CZovBaseDialog)

namespace {

constexpr short kStripBackColour = 4;
constexpr short kStripTextColour = 128;
constexpr short kStripFont = 2004;
// The fields whose text shows as a tip under the mouse, in the order they are tried.
constexpr UINT kStripTipControls[] = {10221, 10225, 10223};
constexpr DWORD kStripStyle = WS_CHILD | DS_CONTROL;
constexpr DWORD kFieldStyle = SS_LEFT | SS_NOPREFIX | WS_VISIBLE;
// Has no WS_VISIBLE, unlike the fields, so a button stays hidden until ShowItem shows it.
constexpr DWORD kButtonStyle = BS_PUSHBUTTON | WS_TABSTOP;

const platform::DialogResource kPlainStrip(platform::DialogTemplate{
    CSuperTitle::kPlainTemplate,
    "",
    kStripStyle,
    0,
    0,
    0,
    260,
    16,
    "MS Shell Dlg",
    8,
    {{10206, "STATIC", "", SS_LEFT, 0, 0, 260, 16}}});

// The buttons sit at the right edge, hidden until the page's table shows the ones it uses.
platform::DialogItem StripButton(int id, const char* text) {
    return {id, "BUTTON", text, kButtonStyle, 620, 1, 30, 12};
}

const platform::DialogResource kAnalysisStrip(platform::DialogTemplate{
    CSuperTitle::kAnalysisTemplate,
    "",
    kStripStyle,
    0,
    0,
    0,
    652,
    15,
    "宋体",
    11,
    {StripButton(10220, "市场"),
     StripButton(10222, "日期"),
     StripButton(10224, "添加"),
     StripButton(10228, "更改指标"),
     StripButton(10229, "基准"),
     StripButton(10237, "选股"),
     StripButton(10095, "分类"),
     {10221, "STATIC", "", kFieldStyle, 0, 2, 81, 8, WS_EX_TRANSPARENT},
     {10223, "STATIC", "", kFieldStyle, 83, 2, 190, 8, WS_EX_TRANSPARENT},
     {10225, "STATIC", "", kFieldStyle, 275, 2, 182, 8, WS_EX_TRANSPARENT}}});

constexpr int kButtonGap = 2;

// Goes by the window class and ignores case, since the system may report the name as "Button".
bool IsButton(HWND window) {
    char name[16] = {};
    ::GetClassName(window, name, sizeof name);
    return strcasecmp(name, "BUTTON") == 0;
}

// May be null; the callers then draw or measure with the font already in the context.
CFont* StripFont() {
    FontProperty* entry = GetPublicData()->GetBuiltInFont(kStripFont);
    return entry != nullptr ? GetEntryOwnFont(*entry) : nullptr;
}

} // namespace

// The window is created here, but a constructor cannot return a failure. Callers have to check
// GetSafeHwnd, as the factory at the end does.
CSuperTitle::CSuperTitle(CWnd* owner, UINT templateId, WORD style)
    : CZovBaseDialog(templateId, owner), m_owner(owner), m_style(style) {
    if (Create(templateId, owner))
        ShowWindow(SW_SHOW);
}

BOOL CSuperTitle::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    CClientDC dc(this);
    CFont* font = StripFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    SIZE size{};
    GetTextExtentPoint32(dc, "A", 1, &size);
    if (old != nullptr)
        dc.SelectObject(old);
    CRect rect;
    GetWindowRect(&rect);
    // The strip is twice as high as a letter of its font, which replaces the template's height.
    // The flags make the call ignore the zero position.
    SetWindowPos(nullptr, 0, 0, rect.Width(), 2 * size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_tipControls.assign(std::begin(kStripTipControls), std::end(kStripTipControls));
    // Finds the right edge of the buttons in client pixels while they still stand where the
    // template put them.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!IsButton(child))
            continue;
        CRect button;
        ::GetWindowRect(child, &button);
        ScreenToClient(&button);
        m_buttonsRight = std::max(m_buttonsRight, static_cast<int>(button.right));
    }
    return TRUE;
}

// With offset, gives the area of the same size directly below the strip: a height of 24 yields 24
// to 48. The return value is 0 in every case.
int CSuperTitle::GetTitleRect(RECT* rect, BOOL offset) {
    if (rect == nullptr)
        return 0;
    GetClientRect(rect);
    if (offset)
        ::OffsetRect(rect, 0, rect->bottom - rect->top);
    return 0;
}

// An id that the template lacks is ignored, so the same calls work on the plain strip, which has
// none of the fields.
void CSuperTitle::SetItemText(UINT id, const CString& text) {
    if (CWnd* item = GetDlgItem(static_cast<int>(id)))
        item->SetWindowText(text);
}

// A known code gives "name[code]-text"; a null or unknown one gives the text alone. The title can
// be set without a window, and is then kept for the first painting.
void CSuperTitle::SetTitle(const CString& text, const CodeInfo* code) {
    const StockUserInfo* stock = code != nullptr ? GetStockByCodeInfo(code, FALSE) : nullptr;
    if (stock != nullptr)
        m_title.Format("%s[%s]-%s", static_cast<LPCSTR>(stock->GetName()),
                       static_cast<LPCSTR>(CodeInfoToText(&stock->code)), static_cast<LPCSTR>(text));
    else
        m_title = text;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// A kind of -1 hides the whole strip; any other value shows it.
void CSuperTitle::SetPageCommand(int templateKind) {
    m_pageCommand = templateKind;
    if (GetSafeHwnd() != nullptr)
        ShowWindow(templateKind == -1 ? SW_HIDE : SW_SHOW);
}

void CSuperTitle::ShowItem(UINT id, int show) {
    if (CWnd* item = GetDlgItem(static_cast<int>(id)))
        item->ShowWindow(show);
}

// Hides the buttons that are not listed, then lines up the listed ones; an empty list hides them
// all.
void CSuperTitle::ShowButtons(const std::vector<UINT>& ids) {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if (IsButton(child) && std::find(ids.begin(), ids.end(), ::GetDlgCtrlID(child)) == ids.end())
            ShowItem(static_cast<UINT>(::GetDlgCtrlID(child)), SW_HIDE);
    // The template stacks every button at the right edge; those shown stand in a row there.
    int right = m_buttonsRight;
    // Runs backwards because the row grows leftwards from the edge, which keeps the list's order
    // from left to right. With the edge at 650 and two buttons 30 wide, the last stands at 620 and
    // the one before it at 588. Ids without a control leave no gap.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        CWnd* button = GetDlgItem(static_cast<int>(*id));
        if (button == nullptr)
            continue;
        CRect rect;
        button->GetWindowRect(&rect);
        ScreenToClient(&rect);
        right -= rect.Width();
        button->SetWindowPos(nullptr, right, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowItem(*id, SW_SHOW);
        right -= kButtonGap;
    }
}

void CSuperTitle::SetItemWidth(UINT id, int width) {
    CWnd* item = GetDlgItem(static_cast<int>(id));
    if (item == nullptr)
        return;
    CRect rect;
    item->GetWindowRect(&rect);
    item->SetWindowPos(nullptr, 0, 0, width, rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The parent is asked first and gets just the control's id, without the notification code. A
// result other than 0 means it has handled the command; otherwise the base class does.
BOOL CSuperTitle::OnCommand(WPARAM wParam, LPARAM lParam) {
    CWnd* parent = GetParent();
    if (parent != nullptr && parent->SendMessage(kItemCommandMessage, LOWORD(wParam), 0) != 0)
        return TRUE;
    return CZovBaseDialog::OnCommand(wParam, lParam);
}

BOOL CSuperTitle::PreTranslateMessage(MSG* message) {
    // Covers 0x100 to 0x109, the range of keyboard messages, so characters and key releases are
    // passed on as well as key presses.
    if (message->message >= WM_KEYDOWN && message->message <= WM_KEYDOWN + 9) {
        CPageFrameBase* frame = GetActiveChildFrame();
        CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        if (page != nullptr && ::IsWindow(page->GetSafeHwnd())) {
            frame->SetActiveView(page, TRUE);
            // With the focus on the page, later keys go there directly. The current message is
            // sent by hand, and TRUE keeps it from being dispatched to the strip too.
            page->SetFocus();
            page->SendMessage(message->message, message->wParam, message->lParam);
            return TRUE;
        }
    }
    return CZovBaseDialog::PreTranslateMessage(message);
}

LRESULT CSuperTitle::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself, so erasing first would just cause flicker.
        return TRUE;
    case WM_CTLCOLORSTATIC:
        ::SetTextColor(reinterpret_cast<HDC>(wParam), SettingsColour(kStripTextColour));
        ::SetBkColor(reinterpret_cast<HDC>(wParam), SettingsColour(kStripBackColour));
        // The system paints a field's background with the returned brush; it has the same colour
        // as the strip, so the fields blend in.
        return reinterpret_cast<LRESULT>(
            static_cast<HBRUSH>(*GetPublicData()->GetSolidBrush(SettingsColour(kStripBackColour))));
    case WM_MOUSEMOVE:
        ShowControlTip(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        {
            // The base class runs first so that the arrow set afterwards is the cursor that
            // remains.
            const LRESULT result = CZovBaseDialog::WindowProc(message, wParam, lParam);
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            return result;
        }
    case WM_DESTROY:
        // Ends the search for tips before the child windows go; the message still reaches the base
        // class.
        m_tipControls.clear();
        break;
    default:
        break;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

void CSuperTitle::Paint() {
    // Must be created even when there is no title: it validates the window, and without that
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, SettingsColour(kStripBackColour));
    if (m_title.IsEmpty())
        return;
    CFont* font = StripFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    dc.SetTextColor(SettingsColour(kStripTextColour));
    dc.SetBkMode(TRANSPARENT);
    DrawText(dc, m_title, m_title.GetLength(), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (old != nullptr)
        dc.SelectObject(old);
}

// Takes client coordinates and shows the full text of the field under them, which helps where a
// field is too narrow for it.
void CSuperTitle::ShowControlTip(CPoint point) {
    CWnd* item = ChildAtPoint(*this, m_tipControls, point);
    if (item == nullptr)
        return;
    CString text;
    item->GetWindowText(text);
    GetPublicData()->ShowTipMessage(point.x, point.y, CString(), text, 0, 0);
}

void InstallPageTitleBars(ServiceSet& services) {
    services.Fill(PageTitleBarFactory, [](CWnd* page, UINT templateId, WORD style) -> PageTitleBar* {
        // The unique_ptr deletes a bar whose window could not be created, and the caller gets
        // null. On success release hands the bar over, and it is no longer deleted here.
        auto bar = std::make_unique<CPageSuperTitle>(page, templateId, style);
        return bar->GetSafeHwnd() != nullptr ? bar.release() : nullptr;
    });
}
