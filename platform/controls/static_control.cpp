/*
 * Implements the STATIC window class and CStatic, the wrapper that talks to it by messages. A
 * table leads each message to its handler, and painting chooses by the type bits of the window
 * style between rectangles, frames, etched lines, owner drawing, images and text. The setting and
 * getting messages share one image handle and its kind. For owner drawing the control sends a draw
 * request, and CStatic::OnChildNotify hands WM_DRAWITEM on to DrawItem.
 */
#include "platform/controls/static_control.h"

#include "platform/controls/control_base.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"

namespace {

using platform::ControlStyle;

// The state of a static control. Its font is the base's: WM_GETFONT answers the one set, null when
// none was, as dialogs read it back.
struct Static : platform::TableControl<Static> {
    explicit Static(HWND window) : TableControl(window, kPaintsWhole) {}
    static const Table& Messages();

    // The messages, one handler each.
    void Paint(HDC dc, const RECT& dirty) override;
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnable(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetImage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetIcon(WPARAM wParam, LPARAM lParam);

    // Only an SS_NOTIFY static takes the mouse and tells its parent what happens to it.
    bool Notifies() const { return Style() & SS_NOTIFY; }
    // Keeps an image of a kind; returns the one it replaces when that was of the same kind.
    HANDLE SetImage(UINT type, HANDLE replacement);
    // The image kept when it is of the kind asked for.
    HANDLE ImageOf(UINT type) const { return imageType == type ? image : nullptr; }

    // Not owned: nothing here deletes it, neither on replacement nor when the control goes away.
    HANDLE image = nullptr;
    // Says what image holds, and is checked before the handle is returned or drawn.
    UINT imageType = IMAGE_BITMAP;
};

// System colour brushes belong to the system, so neither this nor frame deletes one.
void fill(HDC dc, RECT r, int color) {
    FillRect(dc, &r, GetSysColorBrush(color));
}

void frame(HDC dc, RECT r, int color) {
    FrameRect(dc, &r, GetSysColorBrush(color));
}

UINT textFormat(DWORD style) {
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        format |= DT_SINGLELINE;
        break;
    default:
        format |= DT_WORDBREAK;
    }
    // DT_VCENTER works only on a single line, so word wrapping has to go: SS_CENTER with
    // SS_CENTERIMAGE ends up as DT_CENTER, DT_SINGLELINE and DT_VCENTER.
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    // The ellipsis styles are values of a two-bit field, and SS_WORDELLIPSIS has both bits set, so
    // it serves as the mask as well. Testing the bits one by one would mistake it for
    // SS_ENDELLIPSIS.
    switch (style & SS_WORDELLIPSIS) {
    case SS_ENDELLIPSIS:
        format |= DT_END_ELLIPSIS;
        break;
    case SS_PATHELLIPSIS:
        format |= DT_PATH_ELLIPSIS;
        break;
    case SS_WORDELLIPSIS:
        format |= DT_WORD_ELLIPSIS;
        break;
    default:
        break;
    }
    return format;
}

void paint(HWND hwnd, Static& s, HDC dc) {
    DWORD style = ControlStyle(hwnd);
    RECT r = platform::ClientRectOf(hwnd);
    DWORD kind = style & SS_TYPEMASK;
    // These types draw in system colours and return before the parent is asked for any. The frames
    // and etched lines leave the rest of the rectangle unpainted.
    switch (kind) {
    case SS_BLACKRECT:
        fill(dc, r, COLOR_3DDKSHADOW);
        return;
    case SS_GRAYRECT:
        fill(dc, r, COLOR_3DSHADOW);
        return;
    case SS_WHITERECT:
        fill(dc, r, COLOR_3DHILIGHT);
        return;
    case SS_BLACKFRAME:
        frame(dc, r, COLOR_3DDKSHADOW);
        return;
    case SS_GRAYFRAME:
        frame(dc, r, COLOR_3DSHADOW);
        return;
    case SS_WHITEFRAME:
        frame(dc, r, COLOR_3DHILIGHT);
        return;
    case SS_ETCHEDHORZ:
        DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP);
        return;
    case SS_ETCHEDVERT:
        DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT);
        return;
    case SS_ETCHEDFRAME:
        DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
        return;
    default:
        break;
    }
    // Asked before the owner-draw branch, so the parent gets WM_CTLCOLORSTATIC for that type too.
    // An owner-drawn static returns before the fill, which leaves its background to the owner.
    HBRUSH brush = platform::ControlColors(hwnd, dc, WM_CTLCOLORSTATIC);
    if (kind == SS_OWNERDRAW) {
        platform::SendDrawItem(hwnd, ODT_STATIC, 0, IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED, dc, r);
        return;
    }
    FillRect(dc, &r, brush);
    // BF_ADJUST shrinks r to the inside of the edge, so the image or text below does not cover it.
    if (style & SS_SUNKEN)
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (kind == SS_BITMAP || kind == SS_ICON) {
        // The style fixes which kind is drawn. An SS_BITMAP static that was sent an icon shows
        // only its background.
        if (s.imageType == (kind == SS_BITMAP ? IMAGE_BITMAP : IMAGE_ICON))
            platform::DrawControlImage(dc, s.imageType, s.image, r, style & SS_CENTERIMAGE);
        return;
    }
    // These two types stop at the background and the sunken edge.
    if (kind == SS_ENHMETAFILE || kind == SS_USERITEM)
        return;
    platform::DrawControlText(dc, hwnd, s.font, platform::WindowTextOf(hwnd), r, textFormat(style));
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const Static::Table& Static::Messages() {
    // Built once and shared by all statics; a new message needs a handler and a row here.
    static const Table table{
        {WM_NCHITTEST, &Static::OnNcHitTest},     {WM_GETDLGCODE, &Static::OnGetDlgCode},
        {WM_SETTEXT, &Static::OnSetText},         {WM_ENABLE, &Static::OnEnable},
        {WM_LBUTTONDOWN, &Static::OnLButtonDown}, {WM_LBUTTONDBLCLK, &Static::OnLButtonDblClk},
        {STM_SETIMAGE, &Static::OnSetImage},      {STM_SETICON, &Static::OnSetIcon},
        {STM_GETIMAGE, &Static::OnGetImage},      {STM_GETICON, &Static::OnGetIcon},
    };
    return table;
}

void Static::Paint(HDC dc, const RECT&) {
    paint(hwnd, *this, dc);
}

// A static without SS_NOTIFY lets the mouse fall through to what lies beneath it.
LRESULT Static::OnNcHitTest(WPARAM, LPARAM) {
    return Notifies() ? HTCLIENT : HTTRANSPARENT;
}

LRESULT Static::OnGetDlgCode(WPARAM, LPARAM) {
    return DLGC_STATIC;
}

LRESULT Static::OnSetText(WPARAM wParam, LPARAM lParam) {
    // The default procedure takes the new text first, so the repaint asked for next can show it.
    LRESULT r = DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return r;
}

// A disabled static draws its text greyed.
LRESULT Static::OnEnable(WPARAM wParam, LPARAM) {
    InvalidateRect(hwnd, nullptr, TRUE);
    // wParam is nonzero when the window is being enabled.
    if (Notifies())
        platform::NotifyParent(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
    return 0;
}

LRESULT Static::OnLButtonDown(WPARAM, LPARAM) {
    // Hit testing already turns the mouse away from a static without SS_NOTIFY; this check covers
    // a message sent to it directly.
    if (Notifies())
        platform::NotifyParent(hwnd, STN_CLICKED);
    return 0;
}

LRESULT Static::OnLButtonDblClk(WPARAM, LPARAM) {
    if (Notifies())
        platform::NotifyParent(hwnd, STN_DBLCLK);
    return 0;
}

HANDLE Static::SetImage(UINT type, HANDLE replacement) {
    // Must be read before the two fields change. Replacing a bitmap with an icon returns null,
    // because the kinds differ.
    HANDLE old = ImageOf(type);
    imageType = type;
    image = replacement;
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT Static::OnSetImage(WPARAM wParam, LPARAM lParam) {
    return reinterpret_cast<LRESULT>(SetImage(static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam)));
}

// STM_SETICON carries the handle in wParam and has no kind, unlike STM_SETIMAGE, which has the
// kind there and the handle in lParam.
LRESULT Static::OnSetIcon(WPARAM wParam, LPARAM) {
    return reinterpret_cast<LRESULT>(SetImage(IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
}

LRESULT Static::OnGetImage(WPARAM wParam, LPARAM) {
    return reinterpret_cast<LRESULT>(ImageOf(static_cast<UINT>(wParam)));
}

LRESULT Static::OnGetIcon(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(ImageOf(IMAGE_ICON));
}

// A static object, so its constructor runs without a call from elsewhere. CStatic::Create relies
// on the same class name.
const platform::SystemClass staticClass(platform::ControlClass("STATIC", platform::ControlProc<Static>));

} // namespace

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

// Returns the bitmap it replaces, or null when there was none or an icon was kept.
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CStatic::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
}

HICON CStatic::SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}

HICON CStatic::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(STM_GETICON));
}

// Draws nothing by default; a derived class overrides it to paint an SS_OWNERDRAW static.
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

// TRUE marks WM_DRAWITEM as handled, and pResult is left alone; other messages go to the base
// class.
BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}
