#include "platform/controls/static_control.h"

#include "platform/controls/control_support.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"

namespace {

using platform::ControlStyle;

struct Static {
    HFONT font = nullptr;
    HANDLE image = nullptr;
    UINT imageType = IMAGE_BITMAP;
};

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
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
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
    HBRUSH brush = platform::ControlColors(hwnd, dc, WM_CTLCOLORSTATIC);
    if (kind == SS_OWNERDRAW) {
        platform::SendDrawItem(hwnd, ODT_STATIC, 0, IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED, dc, r);
        return;
    }
    FillRect(dc, &r, brush);
    if (style & SS_SUNKEN)
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (kind == SS_BITMAP || kind == SS_ICON) {
        if (s.imageType == (kind == SS_BITMAP ? IMAGE_BITMAP : IMAGE_ICON))
            platform::DrawControlImage(dc, s.imageType, s.image, r, style & SS_CENTERIMAGE);
        return;
    }
    if (kind == SS_ENHMETAFILE || kind == SS_USERITEM)
        return;
    platform::DrawControlText(dc, hwnd, s.font, platform::WindowTextOf(hwnd), r, textFormat(style));
}

LRESULT CALLBACK staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Static* s = platform::ControlState<Static>(hwnd, message);
    if (!s)
        return DefWindowProc(hwnd, message, wParam, lParam);
    bool notify = ControlStyle(hwnd) & SS_NOTIFY;
    switch (message) {
    case WM_NCHITTEST:
        return notify ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paint(hwnd, *s, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        if (notify)
            platform::NotifyParent(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
        return 0;
    case WM_LBUTTONDOWN:
        if (notify)
            platform::NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (notify)
            platform::NotifyParent(hwnd, STN_DBLCLK);
        return 0;
    case STM_SETIMAGE:
    case STM_SETICON: {
        UINT type = message == STM_SETICON ? IMAGE_ICON : static_cast<UINT>(wParam);
        HANDLE old = s->imageType == type ? s->image : nullptr;
        s->imageType = type;
        s->image = reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
    case STM_GETICON: {
        UINT type = message == STM_GETICON ? IMAGE_ICON : static_cast<UINT>(wParam);
        return s->imageType == type ? reinterpret_cast<LRESULT>(s->image) : 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

const platform::SystemClass staticClass(platform::ControlClass("STATIC", staticProc));

} // namespace

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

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

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}
