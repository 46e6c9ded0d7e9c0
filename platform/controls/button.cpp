/*
 * Implements the BUTTON window class and CButton, the wrapper that drives it with BM_ messages.
 * Window messages reach the handlers of Button through a table; these change the check, pushed and
 * focused state, and setCheck and setPushed draw at once when a value really changes. Both
 * WM_PAINT and those immediate redraws end in paint, which picks the drawing from the kind held in
 * the window style. Mouse, space bar and BM_CLICK meet in click, which updates the automatic kinds
 * before it notifies the parent.
 */
#include "platform/controls/button.h"

#include "platform/controls/control_base.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/frame_control.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"

namespace {

using platform::ControlStyle;

// The state of a button. Its font and focus are the base's; the button keeps the focus itself, as
// it redraws only its focus mark.
struct Button : platform::TableControl<Button> {
    explicit Button(HWND window) : TableControl(window, kPaintsWhole | kEnableRedraw) {}
    static const Table& Messages();

    // The messages, one handler each.
    void Paint(HDC dc, const RECT& dirty) override;
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetState(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetState(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    LRESULT OnClick(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetImage(WPARAM wParam, LPARAM lParam);

    // One of the BST_ check values 0, 1 or 2. click and OnGetState calculate with these numbers.
    UINT check = BST_UNCHECKED;
    // The button is shown pressed. During mouse tracking it also records whether the pointer is
    // over the button, which decides if the release counts as a click.
    bool pushed = false;
    bool tracking = false; // the left button went down on us and we hold the capture
    // Nothing here deletes this handle. BM_SETIMAGE hands the previous one back, so freeing it
    // stays with the caller.
    HANDLE image = nullptr;
    UINT imageType = IMAGE_BITMAP;
};

// The kind is a number in the low style bits, not a set of flags, so it has to be masked out and
// compared as a whole: BS_AUTORADIOBUTTON (9) contains the bit of BS_DEFPUSHBUTTON (1).
DWORD ButtonKind(HWND hwnd) {
    return ControlStyle(hwnd) & BS_TYPEMASK;
}

bool isRadio(DWORD kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool isCheck(DWORD kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

// BS_PUSHLIKE gives a check box or radio button the look of a push button; it keeps its check
// state, which paint then shows as a pressed face.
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
    // The background is filled before the parent draws, so any part the parent leaves alone shows
    // the control colour.
    HBRUSH brush = platform::ControlColors(hwnd, dc, WM_CTLCOLORBTN);
    FillRect(dc, &client, brush);
    const UINT state = (b.pushed ? ODS_SELECTED : 0) | (b.focused ? ODS_FOCUS : 0) |
                       (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    platform::SendDrawItem(hwnd, ODT_BUTTON, 0, state, dc, client, 0, action);
}

// BS_CENTER is BS_LEFT and BS_RIGHT together, and BS_VCENTER is BS_TOP and BS_BOTTOM together, so
// each pair is compared as one field. With neither horizontal bit set the caller's default
// applies: centred on push buttons, left beside marks.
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
    // The DT_ flags for vertical placement work on single-line text, so wrapped text gets none.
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
    // The default button has an extra outer frame. Shrinking the rectangle by one pixel moves the
    // face, edge and text inside it.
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
    // Moving the content one pixel right and down makes the face look pressed; the focus mark
    // moves with it.
    if (down)
        OffsetRect(&text, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // A stored image shows only if the style also has BS_BITMAP or BS_ICON; otherwise the window
    // text is drawn.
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
    // Centres the box vertically: in a client area 25 pixels high, (0 + 25 - 13) / 2 puts its top
    // at row 6.
    int top = (r.top + r.bottom - size) / 2;
    RECT box{r.left, top, r.left + size, top + size};
    RECT text{r.left + size + 4, r.top, r.right, r.bottom};
    // The mirrored layout. In a width of 100 the box covers 87 to 100 and the text ends at 83,
    // which keeps the same gap of four pixels.
    if (style & BS_LEFTTEXT) {
        box = {r.right - size, top, r.right, top + size};
        text = {r.left, r.top, r.right - size - 4, r.bottom};
    }
    UINT state = (radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | DFCS_FLAT;
    if (b.check != BST_UNCHECKED)
        state |= DFCS_CHECKED;
    // The indeterminate state carries DFCS_CHECKED as well, because the test above accepts any
    // value but BST_UNCHECKED.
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
        // The extent depends on the selected font, so the one used for drawing has to be in the DC
        // while measuring. The inner block limits the selection to the measurement.
        platform::ScopedSelect useFont(dc, b.font ? b.font : platform::DefaultControlFont());
        GetTextExtentPoint32(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    }
    // The top line runs through the middle of the caption: a text 16 pixels high puts it 8 pixels
    // down.
    RECT frame{r.left, r.top + extent.cy / 2, r.right, r.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (!caption.empty()) {
        RECT label{r.left + 8, r.top, r.left + 8 + extent.cx + 4, r.top + extent.cy};
        // Wipes the line behind the caption, so this must follow DrawEdge. The label is four
        // pixels wider than the text, which leaves two on each side. An empty caption keeps the
        // line unbroken.
        FillRect(dc, &label, brush);
        InflateRect(&label, -2, 0);
        platform::DrawControlText(dc, hwnd, b.font, caption, label, DT_SINGLELINE | DT_LEFT | DT_TOP);
    }
}

// The action matters to owner-drawn buttons alone; the other kinds are drawn whole each time. A
// push-like button that is checked stays down even when it isn't pressed.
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
    // A hidden button keeps its new state and shows it when it is next painted.
    if (!IsWindowVisible(hwnd))
        return;
    HDC dc = GetDC(hwnd);
    paint(hwnd, b, dc, action);
    ReleaseDC(hwnd, dc);
}

// Unchecks the other automatic radio buttons of the group: the siblings from the nearest WS_GROUP
// window at or before this one up to the next one.
void uncheckGroup(HWND hwnd) {
    // With siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C walks back to A, unchecks A
    // and B, and stops at D. Without any WS_GROUP before it, the walk ends at the first sibling.
    HWND start = hwnd;
    while (!(GetWindowLong(start, GWL_STYLE) & WS_GROUP)) {
        HWND prev = GetWindow(start, GW_HWNDPREV);
        if (!prev)
            break;
        start = prev;
    }
    for (HWND w = start; w; w = GetWindow(w, GW_HWNDNEXT)) {
        // The start window usually has WS_GROUP itself, so it is exempt; otherwise the loop would
        // end before its first step.
        if (w != start && (GetWindowLong(w, GWL_STYLE) & WS_GROUP))
            break;
        if (w == hwnd || (GetWindowLong(w, GWL_STYLE) & BS_TYPEMASK) != BS_AUTORADIOBUTTON)
            continue;
        // The low style bits mean something else in other window classes, so the class name must
        // match too. A name too long for the buffer is cut to 15 characters and can't equal the
        // short button name.
        char cls[16];
        if (GetClassName(w, cls, sizeof cls) && platform::EqualsNoCase(cls, WC_BUTTON))
            SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// Kinds without a check mark ignore the request, and two-state kinds turn BST_INDETERMINATE into
// BST_CHECKED. The parent is not notified, so uncheckGroup can clear siblings without causing
// further clicks.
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
        // Steps from unchecked (0) to checked (1) to indeterminate (2) and back to 0.
        setCheck(hwnd, b, (b.check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        setCheck(hwnd, b, BST_CHECKED);
        uncheckGroup(hwnd);
        break;
    default:
        break;
    }
    // Sent last, so a parent that asks for the check state while handling it gets the new value.
    // The kinds that aren't automatic leave the change to the parent.
    platform::NotifyParent(hwnd, BN_CLICKED);
}

// Mouse moves and repeated key-downs call this again and again; the early return keeps them from
// redrawing an unchanged button.
void setPushed(HWND hwnd, Button& b, bool pushed) {
    if (b.pushed == pushed)
        return;
    b.pushed = pushed;
    redraw(hwnd, b, ODA_SELECT);
}

// Tells the dialog manager how to treat the button: which one can carry the default frame as the
// focus moves, and which ones the arrow keys select as radio buttons. A group box answers as
// static text.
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

// Decides whether a double click is reported as such. For the remaining kinds the second press
// counts as an ordinary one, so quick clicking on a check box toggles it each time.
bool notifies(HWND hwnd) {
    DWORD kind = ButtonKind(hwnd);
    return (ControlStyle(hwnd) & BS_NOTIFY) || kind == BS_OWNERDRAW || isRadio(kind);
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const Button::Table& Button::Messages() {
    // Built on first use and shared by the buttons. A new handler needs a row here as well as its
    // declaration; Paint has none because it overrides a virtual method.
    static const Table table{
        {WM_GETDLGCODE, &Button::OnGetDlgCode},   {WM_NCHITTEST, &Button::OnNcHitTest},
        {WM_SETTEXT, &Button::OnSetText},         {WM_LBUTTONDBLCLK, &Button::OnLButtonDblClk},
        {WM_LBUTTONDOWN, &Button::OnLButtonDown}, {WM_MOUSEMOVE, &Button::OnMouseMove},
        {WM_LBUTTONUP, &Button::OnLButtonUp},     {WM_CAPTURECHANGED, &Button::OnCaptureChanged},
        {WM_KEYDOWN, &Button::OnKeyDown},         {WM_KEYUP, &Button::OnKeyUp},
        {WM_SETFOCUS, &Button::OnSetFocus},       {WM_KILLFOCUS, &Button::OnKillFocus},
        {BM_GETCHECK, &Button::OnGetCheck},       {BM_SETCHECK, &Button::OnSetCheck},
        {BM_GETSTATE, &Button::OnGetState},       {BM_SETSTATE, &Button::OnSetState},
        {BM_SETSTYLE, &Button::OnSetStyle},       {BM_CLICK, &Button::OnClick},
        {BM_SETIMAGE, &Button::OnSetImage},       {BM_GETIMAGE, &Button::OnGetImage},
    };
    return table;
}

void Button::Paint(HDC dc, const RECT&) {
    paint(hwnd, *this, dc, ODA_DRAWENTIRE);
}

LRESULT Button::OnGetDlgCode(WPARAM, LPARAM) {
    return dialogCode(hwnd);
}

LRESULT Button::OnNcHitTest(WPARAM wParam, LPARAM lParam) {
    // A group box is drawn around controls that lie beneath it: the mouse goes through to them.
    return ButtonKind(hwnd) == BS_GROUPBOX ? HTTRANSPARENT
                                           : DefWindowProc(hwnd, WM_NCHITTEST, wParam, lParam);
}

LRESULT Button::OnSetText(WPARAM wParam, LPARAM lParam) {
    // The default procedure has to store the text first, since painting reads it back from the
    // window.
    LRESULT r = DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return r;
}

LRESULT Button::OnLButtonDblClk(WPARAM wParam, LPARAM lParam) {
    if (!notifies(hwnd))
        return OnLButtonDown(wParam, lParam);
    platform::NotifyParent(hwnd, BN_DOUBLECLICKED);
    return 0;
}

LRESULT Button::OnLButtonDown(WPARAM, LPARAM) {
    if (ButtonKind(hwnd) == BS_GROUPBOX)
        return 0;
    // Changing the focus runs handlers of other windows before it returns, and one of them may
    // destroy this button; then no capture is taken.
    SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return 0;
    // With the capture, moves and the release arrive here even when the pointer has left the
    // button.
    SetCapture(hwnd);
    tracking = true;
    setPushed(hwnd, *this, true);
    return 0;
}

LRESULT Button::OnMouseMove(WPARAM, LPARAM lParam) {
    if (tracking) {
        POINT pt = platform::PointOf(lParam);
        RECT r = platform::ClientRectOf(hwnd);
        // Dragging off the button lifts it and dragging back presses it again, so a user can
        // cancel a click by releasing outside.
        setPushed(hwnd, *this, PtInRect(&r, pt));
    }
    return 0;
}

LRESULT Button::OnLButtonUp(WPARAM, LPARAM) {
    if (tracking) {
        // setPushed clears the flag below, so the answer is saved first.
        bool inside = pushed;
        tracking = false;
        setPushed(hwnd, *this, false);
        // ReleaseCapture sends WM_CAPTURECHANGED back to this window; tracking is already false,
        // so that handler does nothing. The capture goes before the click, which leaves the mouse
        // free for whatever the parent does on BN_CLICKED.
        ReleaseCapture();
        if (inside)
            click(hwnd, *this);
    }
    return 0;
}

// Another window took the mouse: the press is dropped without a click. lParam names the new owner,
// and this button taking the capture again is no loss.
LRESULT Button::OnCaptureChanged(WPARAM, LPARAM lParam) {
    if (tracking && reinterpret_cast<HWND>(lParam) != hwnd) {
        tracking = false;
        setPushed(hwnd, *this, false);
    }
    return 0;
}

LRESULT Button::OnKeyDown(WPARAM wParam, LPARAM) {
    if (wParam == VK_SPACE && ButtonKind(hwnd) != BS_GROUPBOX)
        setPushed(hwnd, *this, true);
    return 0;
}

LRESULT Button::OnKeyUp(WPARAM wParam, LPARAM) {
    // The release clicks only if the button is down and the mouse isn't holding it. A space bar
    // pressed in another window and released here finds pushed false and does nothing.
    if (wParam == VK_SPACE && pushed && !tracking) {
        setPushed(hwnd, *this, false);
        click(hwnd, *this);
    }
    return 0;
}

// A focus change redraws only the focus mark (ODA_FOCUS for an owner-drawn button).
LRESULT Button::OnSetFocus(WPARAM, LPARAM) {
    focused = true;
    redraw(hwnd, *this, ODA_FOCUS);
    if (ControlStyle(hwnd) & BS_NOTIFY)
        platform::NotifyParent(hwnd, BN_SETFOCUS);
    return 0;
}

LRESULT Button::OnKillFocus(WPARAM, LPARAM) {
    focused = false;
    if (tracking) {
        tracking = false;
        ReleaseCapture();
    }
    // Set directly instead of through setPushed, so the single redraw below shows both the lifted
    // button and the lost focus. Clearing it also means a later key-up doesn't click.
    pushed = false;
    redraw(hwnd, *this, ODA_FOCUS);
    if (ControlStyle(hwnd) & BS_NOTIFY)
        platform::NotifyParent(hwnd, BN_KILLFOCUS);
    return 0;
}

LRESULT Button::OnGetCheck(WPARAM, LPARAM) {
    return check;
}

LRESULT Button::OnSetCheck(WPARAM wParam, LPARAM) {
    setCheck(hwnd, *this, static_cast<UINT>(wParam));
    return 0;
}

LRESULT Button::OnGetState(WPARAM, LPARAM) {
    // The parts use separate bits: checked (1), pushed (4) and focused (8) give 13.
    return check | (pushed ? BST_PUSHED : 0) | (focused ? BST_FOCUS : 0);
}

// Changes the look alone: no click follows and the parent hears nothing.
LRESULT Button::OnSetState(WPARAM wParam, LPARAM) {
    setPushed(hwnd, *this, wParam != 0);
    return 0;
}

LRESULT Button::OnSetStyle(WPARAM wParam, LPARAM lParam) {
    // Replaces the low word, where the BS_ bits are, and keeps the general WS_ bits: 0x50010000
    // with BS_DEFPUSHBUTTON (1) becomes 0x50010001.
    DWORD style = (ControlStyle(hwnd) & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu);
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
    if (lParam)
        InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Goes straight to the click, without taking focus or capture or showing a press. A disabled
// button ignores it.
LRESULT Button::OnClick(WPARAM, LPARAM) {
    if (IsWindowEnabled(hwnd))
        click(hwnd, *this);
    return 0;
}

LRESULT Button::OnSetImage(WPARAM wParam, LPARAM lParam) {
    // The old handle is returned only if it has the type now being set; a bitmap that replaces an
    // icon yields null. There is one slot, so the icon is no longer held.
    HANDLE old = imageType == wParam ? image : nullptr;
    image = reinterpret_cast<HANDLE>(lParam);
    imageType = static_cast<UINT>(wParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT Button::OnGetImage(WPARAM wParam, LPARAM) {
    return imageType == wParam ? reinterpret_cast<LRESULT>(image) : 0;
}

// Constructed during static initialisation, so initialisers in other source files can't count on
// it having run.
const platform::SystemClass buttonClass(platform::ControlClass("BUTTON", platform::ControlProc<Button>));

} // namespace

// Adds the MFC run-time class information that IsKindOf needs; it doesn't provide creation by
// class.
IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// Returns the combined bits of OnGetState, so a caller who wants just the check value uses
// GetCheck.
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

// Reads the window style directly; the low word is the part that SetButtonStyle replaces.
UINT CButton::GetButtonStyle() const {
    return static_cast<UINT>(GetStyle() & 0xFFFF);
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
    SendMessage(BM_SETSTYLE, nStyle, bRedraw);
}

// Returns the bitmap held until now, or null if there was none or an icon was set. The button
// shows it only with the BS_BITMAP or BS_ICON style.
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

// Draws nothing, so an owner-drawn button without an override shows just the background filled by
// drawOwner.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// The parent receives WM_DRAWITEM and MFC passes it back to the child here. TRUE marks it as
// handled; other messages go to the base class.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}
