#include "platform/controls/button.h"

#include "platform/controls/control_support.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/frame_control.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"

namespace {

using platform::ControlStyle;

using platform::ControlState;

struct Button {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    bool tracking = false; // the left button went down on us and we hold the capture
    HFONT font = nullptr;
    HANDLE image = nullptr;
    UINT imageType = IMAGE_BITMAP;
};

DWORD ButtonKind(HWND hwnd) {
    return ControlStyle(hwnd) & BS_TYPEMASK;
}

bool isRadio(DWORD kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool isCheck(DWORD kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

bool isPushKind(HWND hwnd) {
    DWORD kind = ButtonKind(hwnd);
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_USERBUTTON || kind == BS_PUSHBOX ||
           ((isRadio(kind) || isCheck(kind)) && (ControlStyle(hwnd) & BS_PUSHLIKE));
}

// Owner-drawn buttons are drawn by their parent at each change, with what changed.
void drawOwner(HWND hwnd, Button& b, HDC dc, UINT action) {
    if (!GetParent(hwnd))
        return;
    RECT client = platform::ClientRectOf(hwnd);
    HBRUSH brush = platform::ControlColors(hwnd, dc, WM_CTLCOLORBTN);
    FillRect(dc, &client, brush);
    const UINT state = (b.pushed ? ODS_SELECTED : 0) | (b.focused ? ODS_FOCUS : 0) |
                       (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    platform::SendDrawItem(hwnd, ODT_BUTTON, 0, state, dc, client, 0, action);
}

UINT textFormat(DWORD style, UINT defaultHorizontal) {
    UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    switch (style & BS_CENTER) {
    case BS_LEFT:
        format |= DT_LEFT;
        break;
    case BS_RIGHT:
        format |= DT_RIGHT;
        break;
    case BS_CENTER:
        format |= DT_CENTER;
        break;
    default:
        format |= defaultHorizontal;
    }
    if (!(style & BS_MULTILINE)) {
        switch (style & BS_VCENTER) {
        case BS_TOP:
            format |= DT_TOP;
            break;
        case BS_BOTTOM:
            format |= DT_BOTTOM;
            break;
        default:
            format |= DT_VCENTER;
        }
    }
    return format;
}

void drawFocus(HDC dc, HWND hwnd, const Button& b, RECT r) {
    if (b.focused && IsWindowEnabled(hwnd))
        DrawFocusRect(dc, &r);
}

void drawPush(HWND hwnd, Button& b, HDC dc, RECT r, bool down) {
    DWORD style = ControlStyle(hwnd);
    HBRUSH brush = platform::ControlColors(hwnd, dc, WM_CTLCOLORBTN);
    FillRect(dc, &r, brush);
    if (ButtonKind(hwnd) == BS_DEFPUSHBUTTON) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (style & BS_FLAT)
        FrameRect(dc, &r, GetSysColorBrush(down ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
    else
        DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT text = r;
    InflateRect(&text, -3, -3);
    if (down)
        OffsetRect(&text, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    if (b.image && (style & (BS_BITMAP | BS_ICON)))
        platform::DrawControlImage(dc, b.imageType, b.image, text, true);
    else
        platform::DrawControlText(dc, hwnd, b.font, platform::WindowTextOf(hwnd), text,
                                  textFormat(style, DT_CENTER));
    drawFocus(dc, hwnd, b, text);
}

// The 13-pixel box or circle of check boxes and radio buttons, with the text beside it.
void drawMark(HWND hwnd, Button& b, HDC dc, RECT r) {
    DWORD style = ControlStyle(hwnd);
    bool radio = isRadio(ButtonKind(hwnd));
    HBRUSH brush = platform::ControlColors(hwnd, dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &r, brush);
    const int size = 13;
    int top = (r.top + r.bottom - size) / 2;
    RECT box{r.left, top, r.left + size, top + size};
    RECT text{r.left + size + 4, r.top, r.right, r.bottom};
    if (style & BS_LEFTTEXT) {
        box = {r.right - size, top, r.right, top + size};
        text = {r.left, r.top, r.right - size - 4, r.bottom};
    }
    UINT state = (radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | DFCS_FLAT;
    if (b.check != BST_UNCHECKED)
        state |= DFCS_CHECKED;
    if (b.check == BST_INDETERMINATE)
        state |= DFCS_BUTTON3STATE;
    if (b.pushed)
        state |= DFCS_PUSHED;
    if (!IsWindowEnabled(hwnd))
        state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    platform::DrawControlText(dc, hwnd, b.font, platform::WindowTextOf(hwnd), text,
                              textFormat(style, DT_LEFT));
    drawFocus(dc, hwnd, b, text);
}

void drawGroup(HWND hwnd, Button& b, HDC dc, RECT r) {
    HBRUSH brush = platform::ControlColors(hwnd, dc, WM_CTLCOLORSTATIC);
    std::string caption = platform::WindowTextOf(hwnd);
    SIZE extent{};
    {
        platform::ScopedSelect useFont(dc, b.font ? b.font : platform::DefaultControlFont());
        GetTextExtentPoint32(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    }
    RECT frame{r.left, r.top + extent.cy / 2, r.right, r.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (!caption.empty()) {
        RECT label{r.left + 8, r.top, r.left + 8 + extent.cx + 4, r.top + extent.cy};
        FillRect(dc, &label, brush);
        InflateRect(&label, -2, 0);
        platform::DrawControlText(dc, hwnd, b.font, caption, label, DT_SINGLELINE | DT_LEFT | DT_TOP);
    }
}

void paint(HWND hwnd, Button& b, HDC dc, UINT action) {
    RECT r = platform::ClientRectOf(hwnd);
    DWORD kind = ButtonKind(hwnd);
    if (kind == BS_OWNERDRAW)
        drawOwner(hwnd, b, dc, action);
    else if (kind == BS_GROUPBOX)
        drawGroup(hwnd, b, dc, r);
    else if (isPushKind(hwnd))
        drawPush(hwnd, b, dc, r,
                 b.pushed || ((ControlStyle(hwnd) & BS_PUSHLIKE) && b.check != BST_UNCHECKED));
    else
        drawMark(hwnd, b, dc, r);
}

// A state change is drawn at once, as the original does, so owner-drawn buttons see what changed.
void redraw(HWND hwnd, Button& b, UINT action) {
    if (!IsWindowVisible(hwnd))
        return;
    HDC dc = GetDC(hwnd);
    paint(hwnd, b, dc, action);
    ReleaseDC(hwnd, dc);
}

// Unchecks the other automatic radio buttons of the group: the siblings from the nearest WS_GROUP
// window at or before this one up to the next one.
void uncheckGroup(HWND hwnd) {
    HWND start = hwnd;
    while (!(GetWindowLong(start, GWL_STYLE) & WS_GROUP)) {
        HWND prev = GetWindow(start, GW_HWNDPREV);
        if (!prev)
            break;
        start = prev;
    }
    for (HWND w = start; w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w != start && (GetWindowLong(w, GWL_STYLE) & WS_GROUP))
            break;
        if (w == hwnd || (GetWindowLong(w, GWL_STYLE) & BS_TYPEMASK) != BS_AUTORADIOBUTTON)
            continue;
        char cls[16];
        if (GetClassName(w, cls, sizeof cls) && platform::EqualsNoCase(cls, WC_BUTTON))
            SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void setCheck(HWND hwnd, Button& b, UINT check) {
    DWORD kind = ButtonKind(hwnd);
    if (!isRadio(kind) && !isCheck(kind))
        return;
    if (check == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE)
        check = BST_CHECKED;
    if (check != b.check) {
        b.check = check;
        redraw(hwnd, b, ODA_SELECT);
    }
}

// A completed click: the automatic kinds change their state, then the parent hears BN_CLICKED.
void click(HWND hwnd, Button& b) {
    switch (ButtonKind(hwnd)) {
    case BS_AUTOCHECKBOX:
        setCheck(hwnd, b, b.check ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        setCheck(hwnd, b, (b.check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        setCheck(hwnd, b, BST_CHECKED);
        uncheckGroup(hwnd);
        break;
    default:
        break;
    }
    platform::NotifyParent(hwnd, BN_CLICKED);
}

void setPushed(HWND hwnd, Button& b, bool pushed) {
    if (b.pushed == pushed)
        return;
    b.pushed = pushed;
    redraw(hwnd, b, ODA_SELECT);
}

UINT dialogCode(HWND hwnd) {
    switch (ButtonKind(hwnd)) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_PUSHBOX:
    case BS_USERBUTTON:
    case BS_OWNERDRAW:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

bool notifies(HWND hwnd) {
    DWORD kind = ButtonKind(hwnd);
    return (ControlStyle(hwnd) & BS_NOTIFY) || kind == BS_OWNERDRAW || isRadio(kind);
}

LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Button* b = ControlState<Button>(hwnd, message);
    if (!b)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        return dialogCode(hwnd);
    case WM_NCHITTEST:
        // A group box is drawn around controls that lie beneath it: the mouse goes through to them.
        return ButtonKind(hwnd) == BS_GROUPBOX ? HTTRANSPARENT : DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paint(hwnd, *b, dc, ODA_DRAWENTIRE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        b->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(b->font);
    case WM_SETTEXT:
    case WM_ENABLE: {
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_LBUTTONDBLCLK:
        if (notifies(hwnd)) {
            platform::NotifyParent(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (ButtonKind(hwnd) == BS_GROUPBOX)
            return 0;
        SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return 0;
        SetCapture(hwnd);
        b->tracking = true;
        setPushed(hwnd, *b, true);
        return 0;
    case WM_MOUSEMOVE:
        if (b->tracking) {
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            RECT r = platform::ClientRectOf(hwnd);
            setPushed(hwnd, *b, PtInRect(&r, pt));
        }
        return 0;
    case WM_LBUTTONUP:
        if (b->tracking) {
            bool inside = b->pushed;
            b->tracking = false;
            setPushed(hwnd, *b, false);
            ReleaseCapture();
            if (inside)
                click(hwnd, *b);
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (b->tracking && reinterpret_cast<HWND>(lParam) != hwnd) {
            b->tracking = false;
            setPushed(hwnd, *b, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && ButtonKind(hwnd) != BS_GROUPBOX)
            setPushed(hwnd, *b, true);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && b->pushed && !b->tracking) {
            setPushed(hwnd, *b, false);
            click(hwnd, *b);
        }
        return 0;
    case WM_SETFOCUS:
        b->focused = true;
        redraw(hwnd, *b, ODA_FOCUS);
        if (ControlStyle(hwnd) & BS_NOTIFY)
            platform::NotifyParent(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        b->focused = false;
        if (b->tracking) {
            b->tracking = false;
            ReleaseCapture();
        }
        b->pushed = false;
        redraw(hwnd, *b, ODA_FOCUS);
        if (ControlStyle(hwnd) & BS_NOTIFY)
            platform::NotifyParent(hwnd, BN_KILLFOCUS);
        return 0;
    case BM_GETCHECK:
        return b->check;
    case BM_SETCHECK:
        setCheck(hwnd, *b, static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        return b->check | (b->pushed ? BST_PUSHED : 0) | (b->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        setPushed(hwnd, *b, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = (ControlStyle(hwnd) & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(hwnd))
            click(hwnd, *b);
        return 0;
    case BM_SETIMAGE: {
        HANDLE old = b->imageType == wParam ? b->image : nullptr;
        b->image = reinterpret_cast<HANDLE>(lParam);
        b->imageType = static_cast<UINT>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
        return b->imageType == wParam ? reinterpret_cast<LRESULT>(b->image) : 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

const platform::SystemClass buttonClass(platform::ControlClass("BUTTON", buttonProc));

} // namespace

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

UINT CButton::GetState() const {
    return static_cast<UINT>(SendMessage(BM_GETSTATE));
}

void CButton::SetState(BOOL bHighlight) {
    SendMessage(BM_SETSTATE, bHighlight);
}

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int nCheck) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

UINT CButton::GetButtonStyle() const {
    return static_cast<UINT>(GetStyle() & 0xFFFF);
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
    SendMessage(BM_SETSTYLE, nStyle, bRedraw);
}

HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CButton::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
}

HICON CButton::SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CButton::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON));
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}
