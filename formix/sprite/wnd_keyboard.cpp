#include "formix/sprite/wnd_keyboard.h"

#include "formix/sprite/keyboard_sprite_shared.h"

#include "common/formula/express_request.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/class_library_exceptions.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

namespace {

constexpr char kSpriteClass[] = "CWndKeyboard";
constexpr UINT kPinButton = 103;
constexpr UINT kCloseButton = 104;
constexpr UINT kTimerPeriodMs = 800;
constexpr UINT kPinSideBitmap = 28595;
constexpr UINT kPinTopBitmap = 28594;
constexpr UINT kCrossBitmap = 140;
constexpr DWORD kSpriteEditStyle =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_WANTRETURN | ES_UPPERCASE | ES_AUTOHSCROLL;

void RegisterSpriteClass() {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, kSpriteClass, &wc))
        return;
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kSpriteClass;
    if (!RegisterClass(&wc))
        AfxThrowResourceException();
}

} // namespace

IMPLEMENT_DYNAMIC(CWndKeyboard, CWnd)

BEGIN_MESSAGE_MAP(CWndKeyboard, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
ON_COMMAND(kPinButton, &CWndKeyboard::OnPin)
ON_COMMAND(kCloseButton, &CWndKeyboard::OnClose)
ON_CONTROL(EN_CHANGE, CKeyboardInputEdit::kEditId, &CWndKeyboard::OnEditChange)
ON_MESSAGE(kKeyboardKeyMessage, &CWndKeyboard::OnKey)
END_MESSAGE_MAP()

CWndKeyboard::CWndKeyboard() : m_background(GetSysColor(COLOR_BTNFACE)), m_list(this) {
    RegisterSpriteClass();
}

CWndKeyboard::~CWndKeyboard() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CWndKeyboard::CreateSprite(HWND mainWindow) {
    KeyboardShared().mainWindow = mainWindow;
    m_flags |= kNoDocking | kKeyboardMode;
    if (!CreateEx(WS_EX_TOOLWINDOW, kSpriteClass, "", WS_POPUP | WS_BORDER | WS_THICKFRAME, 0, 0, 0, 0,
                  mainWindow, nullptr))
        return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

int CWndKeyboard::OnCreate(LPCREATESTRUCT) {
    m_pin.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 14, 14), this, kPinButton);
    m_pin.LoadBitmaps(kPinSideBitmap);
    m_pin.SetToolTipText("总是显示");
    m_close.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 14, 14), this, kCloseButton);
    m_close.LoadBitmaps(kCrossBitmap);
    m_close.SetToolTipText("关闭");
    if (m_flags & kKeyboardMode) {
        m_list.Create(CKeyboardDataList::kListStyle, CRect(0, 0, 0, 0), this, CKeyboardDataList::kListId);
        m_edit.Create(kSpriteEditStyle, CRect(0, 0, 0, 0), this, CKeyboardInputEdit::kEditId);
        m_edit.LimitText(CKeyboardInputEdit::kMaxCharacters);
        const CSize list = m_list.GetPreferredSize();
        SetWindowPos(nullptr, 0, 0, list.cx + 4, kCaptionHeight + list.cy + kEditBand,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SetTimer(reinterpret_cast<UINT_PTR>(this), kTimerPeriodMs, nullptr);
    }
    return 0;
}

void CWndKeyboard::OnDestroy() {
    KillTimer(reinterpret_cast<UINT_PTR>(this));
    CWnd::OnDestroy();
}

void CWndKeyboard::OnSize(UINT, int, int) {
    CRect client;
    GetClientRect(&client);
    if (m_list.GetSafeHwnd())
        m_list.MoveWindow(client.left, client.top + kCaptionHeight, client.Width(),
                          client.Height() - kCaptionHeight - kEditBand);
    if (m_edit.GetSafeHwnd())
        m_edit.MoveWindow(client.left, client.bottom - kEditHeight, client.Width(), kEditHeight);
    if (m_close.GetSafeHwnd())
        m_close.MoveWindow(client.right - kCloseWidth, client.top, kCloseWidth, kCloseWidth);
}

void CWndKeyboard::OnPaint() {
    PAINTSTRUCT paint;
    CDC* dc = CDC::FromHandle(::BeginPaint(m_hWnd, &paint));
    CRect client;
    GetClientRect(&client);
    CRect strip(client.left + kCloseWidth, client.top, client.right - kCloseWidth,
                client.top + kCaptionHeight);
    ::FillRect(dc->GetSafeHdc(), &strip, static_cast<HBRUSH>(m_background.GetSafeHandle()));
    if (m_flags & kKeyboardMode) {
        dc->SetTextColor(RGB(0, 0, 255));
        dc->SetBkMode(TRANSPARENT);
        strip.OffsetRect(0, -1);
        ::DrawText(dc->GetSafeHdc(), "键盘精灵", -1, &strip, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    ::EndPaint(m_hWnd, &paint);
}

void CWndKeyboard::OnLButtonDown(UINT, CPoint point) {
    m_dragging = true;
    ClientToScreen(&point);
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CWndKeyboard::OnLButtonUp(UINT, CPoint) {
    m_dragging = false;
}

void CWndKeyboard::Show(int command) {
    if (command == SW_HIDE) {
        m_edit.SetWindowText("");
        if (IsWindowVisible())
            ShowWindow(SW_HIDE);
        return;
    }
    if (command == SW_SHOW) {
        if (!IsWindowVisible())
            ShowWindow(SW_SHOW);
        return;
    }
    ShowWindow(command);
}

void CWndKeyboard::OnTimer(UINT_PTR) {
    if (!IsWindowVisible())
        return;
    const HWND main = KeyboardShared().mainWindow;
    if (main && ::IsIconic(main)) {
        ShowWindow(SW_HIDE);
        FocusMainWindow();
        return;
    }
    if (!(m_flags & kKeyboardMode) || IsPinned() || !(m_flags & kHideOnFocusLoss))
        return;
    const HWND focus = ::GetFocus();
    for (CWnd* own : std::initializer_list<CWnd*>{this, &m_list, &m_edit, &m_pin, &m_close}) {
        if (focus && focus == own->GetSafeHwnd())
            return;
    }
    ShowWindow(SW_HIDE);
}

void CWndKeyboard::OnPin() {
    if (IsPinned()) {
        m_pin.LoadBitmaps(kPinSideBitmap);
        m_flags &= ~kPinned;
        ShowWindow(SW_HIDE);
    } else {
        m_pin.LoadBitmaps(kPinTopBitmap);
        m_flags |= kPinned;
    }
    m_edit.SetFocus();
}

void CWndKeyboard::OnClose() {
    ShowWindow(SW_HIDE);
    FocusMainWindow();
    m_pin.LoadBitmaps(kPinSideBitmap);
    m_flags &= ~kPinned;
}

void CWndKeyboard::OnEditChange() {
    const CString pending = TakePendingPlacementText();
    if (!pending.IsEmpty()) {
        // Setting the text raises this notification again, which then searches.
        m_edit.SetWindowText(pending);
        return;
    }
    CString text;
    m_edit.GetWindowText(text);
    m_list.SetSearchText(text);
}

void CWndKeyboard::FocusMainWindow() {
    KeyboardSpriteShared& shared = KeyboardShared();
    if (shared.mainWindow)
        ::SetFocus(shared.mainWindow);
    shared.refocus = shared.mainWindow;
}
