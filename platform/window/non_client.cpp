/*
 * Lays out, paints and hit-tests the parts of a window around its client, and runs the mouse
 * actions that start there. LayoutNonClient computes the rectangles from styles and size; painting
 * and hit testing both use them, so what is drawn is what is hit. A button press goes through
 * NonClientButtonDown, which mostly sends WM_SYSCOMMAND; SystemCommand carries such commands out,
 * with moving and sizing running their own message loop in followMouse. Layout rectangles are in
 * window coordinates, mouse points in screen coordinates, and toWindow converts between them.
 */
#include "platform/window/non_client.h"

#include <algorithm>
#include <string>

#include "platform/gdi/edges.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_bar.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/scroll_bars.h"

using namespace platform;

namespace {

// The property that remembers whether the caption is drawn active (WM_NCACTIVATE).
constexpr char kActiveProp[] = "LmrNonClientActive";

// The first match wins. WS_CAPTION contains the WS_DLGFRAME bit, so a captioned window without a
// sizing border gets the dialog frame's width, not the thin border's.
int frameWidth(DWORD style, DWORD exStyle) {
    if (style & WS_THICKFRAME)
        return GetSystemMetrics(SM_CXFRAME);
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER)
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

int edgeWidth(DWORD exStyle) {
    if (exStyle & WS_EX_CLIENTEDGE)
        return GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

// Keeps a rectangle from turning inside out when the window is too small for its parts.
RECT ordered(RECT r) {
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

// The origin is the window's outer top left corner, as in LayoutNonClient and in the device
// context of GetWindowDC.
POINT toWindow(HWND hwnd, POINT screen) {
    RECT w{};
    GetWindowRect(hwnd, &w);
    return POINT{screen.x - w.left, screen.y - w.top};
}

// The client the window answered to WM_NCCALCSIZE, in window coordinates. A window that draws its
// own frame may answer more than its style's layout leaves, up to the whole window; what it keeps
// as client is never the frame's.
RECT clientInWindow(HWND hwnd) {
    RECT c{};
    GetClientRect(hwnd, &c);
    POINT corners[2] = {{c.left, c.top}, {c.right, c.bottom}};
    ClientToScreen(hwnd, &corners[0]);
    ClientToScreen(hwnd, &corners[1]);
    const POINT topLeft = toWindow(hwnd, corners[0]), bottomRight = toWindow(hwnd, corners[1]);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Only the property's presence counts; NonClientActivate sets and removes it.
bool active(HWND hwnd) {
    return GetProp(hwnd, kActiveProp) != nullptr;
}

void fill(HDC dc, const RECT& r, int color) {
    if (!IsRectEmpty(&r))
        FillRect(dc, &r, GetSysColorBrush(color));
}

// Fills the ring between an outer and an inner rectangle.
void fillRing(HDC dc, const RECT& outer, const RECT& inner, int color) {
    // The top and bottom strips take the full width and the side strips only the height between
    // them, so no corner is filled twice.
    fill(dc, RECT{outer.left, outer.top, outer.right, inner.top}, color);
    fill(dc, RECT{outer.left, inner.bottom, outer.right, outer.bottom}, color);
    fill(dc, RECT{outer.left, inner.top, inner.left, inner.bottom}, color);
    fill(dc, RECT{inner.right, inner.top, outer.right, inner.bottom}, color);
}

void line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

enum class CaptionButton { Close, Max, Min, Help };

void drawCaptionButton(HDC dc, const RECT& r, CaptionButton kind, bool zoomedOrIconic, bool pressed) {
    if (IsRectEmpty(&r))
        return;
    // The face drawn over this is one pixel smaller on each side, which leaves the shadow colour
    // as the button's outline.
    fill(dc, r, COLOR_BTNSHADOW);
    RECT face = r;
    InflateRect(&face, -1, -1);
    fill(dc, face, pressed ? COLOR_3DLIGHT : COLOR_BTNFACE);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    {
        platform::ScopedSelect usePen(dc, pen);
        // A pressed button's glyph moves one pixel right and down.
        const int shift = pressed ? 1 : 0;
        RECT g{face.left + 3 + shift, face.top + 2 + shift, face.right - 3 + shift, face.bottom - 2 + shift};
        switch (kind) {
        case CaptionButton::Close:
            // Each diagonal is drawn twice, one pixel apart, to make a thicker stroke.
            line(dc, g.left, g.top, g.right, g.bottom);
            line(dc, g.left + 1, g.top, g.right + 1, g.bottom);
            line(dc, g.right - 1, g.top, g.left - 1, g.bottom);
            line(dc, g.right, g.top, g.left, g.bottom);
            break;
        case CaptionButton::Max:
            // Two overlapping windows stand for restore. The front one is filled before it is
            // framed, so that it covers the lines of the back one.
            if (zoomedOrIconic) {
                RECT back{g.left + 3, g.top, g.right, g.bottom - 3};
                FrameRect(dc, &back, GetSysColorBrush(COLOR_BTNTEXT));
                RECT front{g.left, g.top + 3, g.right - 3, g.bottom};
                fill(dc, front, COLOR_BTNFACE);
                FrameRect(dc, &front, GetSysColorBrush(COLOR_BTNTEXT));
            } else {
                FrameRect(dc, &g, GetSysColorBrush(COLOR_BTNTEXT));
                line(dc, g.left, g.top + 1, g.right, g.top + 1);
            }
            break;
        case CaptionButton::Min:
            fill(dc, RECT{g.left, g.bottom - 2, g.right - 2, g.bottom}, COLOR_BTNTEXT);
            break;
        case CaptionButton::Help: {
            RECT mark = face;
            OffsetRect(&mark, shift, shift);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            DrawText(dc, "?", 1, &mark, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
            break;
        }
        }
    }
    // The pen is deleted after the block above has ended the selection, since GDI must not lose a
    // pen that a device context still holds.
    DeleteObject(pen);
}

void drawCaption(HDC dc, HWND hwnd, const NonClientLayout& nc, UINT pressedHit) {
    const bool on = active(hwnd);
    fill(dc, nc.caption, on ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const bool zoomed = IsZoomed(hwnd) != FALSE, iconic = IsIconic(hwnd) != FALSE;
    drawCaptionButton(dc, nc.closeButton, CaptionButton::Close, false, pressedHit == HTCLOSE);
    drawCaptionButton(dc, nc.maxButton, CaptionButton::Max, zoomed, pressedHit == HTMAXBUTTON);
    drawCaptionButton(dc, nc.minButton, CaptionButton::Min, iconic, pressedHit == HTMINBUTTON);
    drawCaptionButton(dc, nc.helpButton, CaptionButton::Help, false, pressedHit == HTHELP);
    const int length = GetWindowTextLength(hwnd);
    if (length <= 0)
        return;
    // The extra character is room for the terminating null that GetWindowText writes.
    std::string title(static_cast<size_t>(length) + 1, '\0');
    GetWindowText(hwnd, title.data(), length + 1);
    NONCLIENTMETRICS metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirect(&metrics.lfCaptionFont);
    {
        platform::ScopedSelect useFont(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(on ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        RECT text = nc.caption;
        text.left += 4;
        // The buttons are listed from left to right, so the first one present is the leftmost, and
        // the title ends two pixels before it. Without buttons the title may use the whole
        // caption.
        for (const RECT* b : {&nc.helpButton, &nc.minButton, &nc.maxButton, &nc.closeButton})
            if (!IsRectEmpty(b)) {
                text.right = b->left - 2;
                break;
            }
        DrawText(dc, title.c_str(), length, &text,
                 DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    DeleteObject(font);
}

// Draws straight to the window without waiting for a paint message. pressedHit is the hit code of
// the caption button to show pressed; HTNOWHERE matches none of them.
void paint(HWND hwnd, UINT pressedHit) {
    if (!IsWindowVisible(hwnd))
        return;
    const NonClientLayout nc = LayoutNonClient(hwnd);
    const RECT client = clientInWindow(hwnd);
    // Nothing is left to draw when the styles give no frame parts, or when the window has kept its
    // whole area as client.
    if (EqualRect(&nc.window, &nc.client) || EqualRect(&nc.window, &client))
        return;
    HDC dc = GetWindowDC(hwnd);
    // The window's real client is clipped out, so the frame parts cannot paint over it even where
    // the style's layout would place them there.
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    if (nc.frame > 0) {
        RECT inner = nc.window;
        InflateRect(&inner, -nc.frame, -nc.frame);
        // A plain border is a single line in the frame colour. A sizing frame is never treated as
        // thin, even if the metrics give it the same width.
        const bool thin = nc.frame == GetSystemMetrics(SM_CXBORDER) && !nc.sizing;
        fillRing(dc, nc.window, inner, thin ? COLOR_WINDOWFRAME : COLOR_BTNFACE);
        if (!thin) {
            RECT outer = nc.window;
            FrameRect(dc, &outer, GetSysColorBrush(COLOR_BTNSHADOW));
        }
    }
    if (!IsRectEmpty(&nc.caption))
        drawCaption(dc, hwnd, nc, pressedHit);
    if (!IsRectEmpty(&nc.menu))
        PaintMenuBar(hwnd, dc, nc.menu);
    // LayoutNonClient gives WS_EX_CLIENTEDGE the width of SM_CXEDGE and WS_EX_STATICEDGE that of
    // SM_CXBORDER; a width above one gets the full sunken edge, otherwise only the outer line is
    // drawn.
    if (nc.edgeWidth > 0) {
        RECT edge = nc.edge;
        DrawEdge(dc, &edge, nc.edgeWidth > 1 ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
    }
    if (style & WS_VSCROLL)
        DrawScrollBar(dc, hwnd, SB_VERT);
    if (style & WS_HSCROLL)
        DrawScrollBar(dc, hwnd, SB_HORZ);
    // The size box is empty unless the window has both scroll bars, and fill skips an empty
    // rectangle.
    fill(dc, nc.sizeBox, COLOR_BTNFACE);
    ReleaseDC(hwnd, dc);
}

// Runs the mouse until the left button comes up, calling onMove with each screen position; other
// messages are handled meanwhile. Returns the screen point where the button came up.
template <typename OnMove> POINT followMouse(HWND hwnd, POINT start, OnMove onMove) {
    // A press whose release has already been taken (by a window the press itself ran) is over: there
    // is nothing to follow, and a loop would hold the window to the mouse until the next click.
    if (GetKeyState(VK_LBUTTON) >= 0)
        return start;
    SetCapture(hwnd);
    POINT last = start;
    MSG msg;
    // The loop also ends when something handled inside it takes the capture away, or when
    // GetMessage reports WM_QUIT.
    while (GetCapture() == hwnd && GetMessage(&msg, nullptr, 0, 0)) {
        // Timers, paints and keys still reach their windows, while mouse messages are used up here
        // and not dispatched.
        if (!IsMouseInput(msg.message)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        last = msg.pt;
        // Called for the release as well, so the final position is applied before the loop ends.
        onMove(last);
        if (IsLeftButtonUp(msg.message))
            break;
    }
    // If another window has the capture by now, it must keep it.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return last;
}

// A caption button is pressed while the mouse is over it; releasing it there gives the command.
void trackCaptionButton(HWND hwnd, UINT hit, POINT screen) {
    auto over = [&](POINT s) { return NonClientHitTest(hwnd, s) == static_cast<LRESULT>(hit); };
    bool pressed = true;
    paint(hwnd, hit);
    const POINT up = followMouse(hwnd, screen, [&](POINT s) {
        // Repaints only when the mouse crosses the button's edge, not on each move.
        if (over(s) != pressed) {
            pressed = !pressed;
            paint(hwnd, pressed ? hit : HTNOWHERE);
        }
    });
    paint(hwnd, HTNOWHERE);
    // Messages handled during the tracking may have destroyed the window, and a release away from
    // the button cancels the press.
    if (!over(up) || !IsWindow(hwnd))
        return;
    // The default serves HTCLOSE. The maximise and minimise buttons turn into restore when the
    // window is already in that state.
    UINT command = SC_CLOSE;
    if (hit == HTHELP)
        command = SC_CONTEXTHELP;
    else if (hit == HTMAXBUTTON)
        command = IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
    else if (hit == HTMINBUTTON)
        command = IsIconic(hwnd) ? SC_RESTORE : SC_MINIMIZE;
    SendMessage(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(up.x, up.y));
}

// The window's rectangle in its parent's client coordinates (the screen for top-level windows).
RECT placement(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    // SetWindowPos takes a child's position in its parent's client coordinates, so a child's
    // rectangle is converted once here; the count of 2 maps both corners.
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<LPPOINT>(&r), 2);
    return r;
}

// Moves the window with the mouse (edge 0) or drags one of its edges (WMSZ_*).
void moveOrSize(HWND hwnd, UINT edge, POINT screen) {
    // Each step is computed from this rectangle and the total mouse distance, not from the
    // previous step, so a limit or a handler's change in one step does not add up over the drag.
    const RECT start = placement(hwnd);
    const int minWidth = GetSystemMetrics(SM_CXMINTRACK), minHeight = GetSystemMetrics(SM_CYMINTRACK);
    const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    // Sent in a pair with WM_EXITSIZEMOVE, even when followMouse returns at once because the
    // button is already up.
    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    followMouse(hwnd, screen, [&](POINT s) {
        const int dx = s.x - screen.x, dy = s.y - screen.y;
        RECT r = start;
        if (edge == 0) {
            OffsetRect(&r, dx, dy);
            // The handler may change the rectangle through the pointer, as a window that snaps to
            // a grid does; the position is read from it afterwards.
            SendMessage(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
            SetWindowPos(hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return;
        }
        // The dragged edge stops where the minimum size is reached and the opposite edge stays
        // put. With left 50, right 300 and a minimum of 100, dragging 200 to the right gives
        // min(250, 200) = 200.
        if (left)
            r.left = std::min<LONG>(start.left + dx, start.right - minWidth);
        if (right)
            r.right = std::max<LONG>(start.right + dx, start.left + minWidth);
        if (top)
            r.top = std::min<LONG>(start.top + dy, start.bottom - minHeight);
        if (bottom)
            r.bottom = std::max<LONG>(start.bottom + dy, start.top + minHeight);
        // Sent after the minimum size has been applied, so the rectangle the handler leaves is the
        // one used.
        SendMessage(hwnd, WM_SIZING, edge, reinterpret_cast<LPARAM>(&r));
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    });
    SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace

namespace platform {

// Covers the client messages and their non-client counterparts, which are numbered in the same
// order. The wheel is left out, so followMouse dispatches it like other messages.
bool IsMouseInput(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST && m != WM_MOUSEWHEEL) ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCMOUSEMOVE + (WM_MBUTTONDBLCLK - WM_MOUSEMOVE));
}

bool IsLeftButtonUp(UINT m) {
    return m == WM_LBUTTONUP || m == WM_NCLBUTTONUP;
}

// Works from the outside in: r is what remains after each part has taken its share, and the rest
// is the client. With size 200 by 100, a frame of 4 and a caption of 18, the caption is {4, 4,
// 196, 22} and the client {4, 22, 196, 96}.
NonClientLayout LayoutNonClient(DWORD style, DWORD exStyle, SIZE size, int menuHeight) {
    NonClientLayout nc;
    nc.window = RECT{0, 0, std::max<LONG>(size.cx, 0), std::max<LONG>(size.cy, 0)};
    nc.frame = frameWidth(style, exStyle);
    nc.sizing = (style & WS_THICKFRAME) != 0;
    RECT r = nc.window;
    InflateRect(&r, -nc.frame, -nc.frame);
    r = ordered(r);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; either bit
    // alone is only a border.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        nc.caption = ordered(RECT{r.left, r.top, r.right, r.top + GetSystemMetrics(SM_CYCAPTION)});
        r.top = nc.caption.bottom;
        if (style & WS_SYSMENU) {
            const int w = GetSystemMetrics(SM_CXSIZE) - 2, h = GetSystemMetrics(SM_CYSIZE) - 4;
            const int top = nc.caption.top + (nc.caption.bottom - nc.caption.top - h) / 2;
            // Buttons are placed from right to left. With a caption ending at 196 and w at 16,
            // close spans 178 to 194, maximise 160 to 176 and minimise 144 to 160, directly beside
            // maximise.
            int right = nc.caption.right - 2;
            nc.closeButton = RECT{right - w, top, right, top + h};
            right = nc.closeButton.left - 2;
            if (style & WS_MAXIMIZEBOX) {
                nc.maxButton = RECT{right - w, top, right, top + h};
                right = nc.maxButton.left;
            }
            if (style & WS_MINIMIZEBOX)
                nc.minButton = RECT{right - w, top, right, top + h};
            // The help button takes the place next to close, so it appears only when neither of
            // the other two boxes is there.
            if ((exStyle & WS_EX_CONTEXTHELP) && !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
                nc.helpButton = RECT{right - w, top, right, top + h};
            // Buttons that do not fit are left out rather than drawn over the frame.
            for (RECT* b : {&nc.closeButton, &nc.maxButton, &nc.minButton, &nc.helpButton})
                if (b->left < nc.caption.left)
                    SetRectEmpty(b);
        }
    }
    if (menuHeight > 0) {
        nc.menu = ordered(RECT{r.left, r.top, r.right, r.top + menuHeight});
        r.top = nc.menu.bottom;
    }
    nc.edgeWidth = edgeWidth(exStyle);
    if (nc.edgeWidth) {
        nc.edge = r;
        InflateRect(&r, -nc.edgeWidth, -nc.edgeWidth);
        r = ordered(r);
    }
    // The scroll bars lie inside the edge. Their thickness is limited to the space left, so a tiny
    // window gets a narrower bar and not a client of negative size.
    if (style & WS_VSCROLL) {
        const int w = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), r.right - r.left);
        nc.vScroll = RECT{r.right - w, r.top, r.right, r.bottom};
        r.right -= w;
    }
    if (style & WS_HSCROLL) {
        const int h = std::min<int>(GetSystemMetrics(SM_CYHSCROLL), r.bottom - r.top);
        nc.hScroll = RECT{r.left, r.bottom - h, r.right, r.bottom};
        r.bottom -= h;
        // The vertical bar was given the full height before the horizontal one was known. It is
        // shortened here, and the corner where the two would meet becomes the size box.
        if (style & WS_VSCROLL) {
            nc.vScroll.bottom = r.bottom;
            nc.sizeBox = RECT{nc.vScroll.left, r.bottom, nc.vScroll.right, nc.hScroll.bottom};
        }
    }
    nc.client = r;
    return nc;
}

NonClientLayout LayoutNonClient(HWND hwnd) {
    RECT w{};
    GetWindowRect(hwnd, &w);
    return LayoutNonClient(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)),
                           static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)),
                           SIZE{w.right - w.left, w.bottom - w.top}, MenuBarHeight(hwnd));
}

RECT ClientFromWindow(DWORD style, DWORD exStyle, RECT window, int menuHeight) {
    const SIZE size{window.right - window.left, window.bottom - window.top};
    RECT client = LayoutNonClient(style, exStyle, size, menuHeight).client;
    // The layout starts at 0, 0, so the client is moved to the window's own position: a client at
    // 4, 22 in a window at 100, 50 lands at 104, 72.
    OffsetRect(&client, window.left, window.top);
    return client;
}

LRESULT NonClientHitTest(HWND hwnd, POINT screen) {
    const NonClientLayout nc = LayoutNonClient(hwnd);
    const POINT pt = toWindow(hwnd, screen);
    if (!PtInRect(&nc.window, pt))
        return HTNOWHERE;
    // Tested before the frame parts, so a window that draws its own frame gets HTCLIENT wherever
    // it has extended its client.
    const RECT client = clientInWindow(hwnd);
    if (PtInRect(&client, pt))
        return HTCLIENT;
    // The order matters: the buttons lie inside the caption and must be tried before it. Parts the
    // window lacks are empty rectangles, which contain no point.
    const struct {
        const RECT* rect;
        LRESULT hit;
    } parts[] = {{&nc.closeButton, HTCLOSE}, {&nc.maxButton, HTMAXBUTTON}, {&nc.minButton, HTMINBUTTON},
                 {&nc.helpButton, HTHELP},   {&nc.caption, HTCAPTION},     {&nc.menu, HTMENU},
                 {&nc.vScroll, HTVSCROLL},   {&nc.hScroll, HTHSCROLL},     {&nc.sizeBox, HTGROWBOX}};
    for (const auto& part : parts)
        if (PtInRect(part.rect, pt))
            return part.hit;
    RECT inner = nc.window;
    InflateRect(&inner, -nc.frame, -nc.frame);
    // Only the frame ring of a sizable window that is not maximised has sizing zones; leftover
    // points elsewhere count as plain border.
    if (!nc.sizing || PtInRect(&inner, pt) || IsZoomed(hwnd))
        return HTBORDER;
    // Near a corner the frame sizes both ways.
    const int corner = GetSystemMetrics(SM_CYCAPTION) + nc.frame;
    // With a caption of 18 and a frame of 4, the corner zone is 22 pixels: in a window 200 wide, x
    // below 22 is near the left and x from 178 on near the right.
    const bool nearLeft = pt.x < corner, nearRight = pt.x >= nc.window.right - corner;
    const bool nearTop = pt.y < corner, nearBottom = pt.y >= nc.window.bottom - corner;
    // The point 10, 1 is in the top strip and near the left, so it sizes from the top left corner.
    if (pt.y < inner.top)
        return nearLeft ? HTTOPLEFT : nearRight ? HTTOPRIGHT : HTTOP;
    if (pt.y >= inner.bottom)
        return nearLeft ? HTBOTTOMLEFT : nearRight ? HTBOTTOMRIGHT : HTBOTTOM;
    if (pt.x < inner.left)
        return nearTop ? HTTOPLEFT : nearBottom ? HTBOTTOMLEFT : HTLEFT;
    // The other three sides have been ruled out, so this is the right one.
    return nearTop ? HTTOPRIGHT : nearBottom ? HTBOTTOMRIGHT : HTRIGHT;
}

void PaintNonClient(HWND hwnd) {
    paint(hwnd, HTNOWHERE);
}

// The stored 1 is only a marker that is not null. The caption is repainted at once in its new
// colour, and TRUE tells the sender of WM_NCACTIVATE that the change may go on.
LRESULT NonClientActivate(HWND hwnd, BOOL on) {
    if (on)
        SetProp(hwnd, kActiveProp, reinterpret_cast<HANDLE>(1));
    else
        RemoveProp(hwnd, kActiveProp);
    paint(hwnd, HTNOWHERE);
    return TRUE;
}

HCURSOR FrameCursor(UINT hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return LoadCursor(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM:
        return LoadCursor(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return LoadCursor(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return LoadCursor(nullptr, IDC_SIZENESW);
    // Null means the part has no sizing cursor.
    default:
        return nullptr;
    }
}

void NonClientButtonDown(HWND hwnd, UINT hit, POINT screen) {
    // The top-level window is activated before the command is sent, because the command may run a
    // mouse loop that returns only after the release. A child's frame activates its root, not the
    // child.
    if (hit != HTCLIENT && hit != HTNOWHERE) {
        HWND root = GetAncestor(hwnd, GA_ROOT);
        if (root && root != GetActiveWindow())
            SetActiveWindow(root);
    }
    const LPARAM at = MAKELPARAM(screen.x, screen.y);
    switch (hit) {
    case HTVSCROLL:
        // The low four bits of a system command are free for details, here the hit code;
        // SystemCommand masks them off to find the command.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_VSCROLL + HTVSCROLL, at);
        break;
    case HTHSCROLL:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_HSCROLL + HTHSCROLL, at);
        break;
    case HTCAPTION:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, at);
        break;
    case HTMENU:
        TrackMenuBar(hwnd, screen);
        break;
    case HTCLOSE:
    case HTMAXBUTTON:
    case HTMINBUTTON:
    case HTHELP:
        trackCaptionButton(hwnd, hit, screen);
        break;
    default:
        // The eight sizing hit codes and the WMSZ_* edges run in the same order, so a shift
        // converts them: HTTOPLEFT, 13, becomes 13 - 10 + 1 = 4, WMSZ_TOPLEFT.
        if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), at);
        break;
    }
}

void NonClientDoubleClick(HWND hwnd, UINT hit, POINT screen) {
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    // A maximised or minimised window is restored, otherwise it is maximised; without a maximise
    // box a double click on the caption does nothing.
    if (hit == HTCAPTION && (style & WS_MAXIMIZEBOX))
        SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) || IsIconic(hwnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
    else if (hit == HTVSCROLL || hit == HTHSCROLL)
        NonClientButtonDown(hwnd, hit, screen); // a quick second press on a bar scrolls again
}

void SystemCommand(HWND hwnd, UINT command, POINT screen) {
    // The low four bits hold a detail such as the sizing edge, so they are masked off before the
    // command is compared.
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        // Only a request: the window's WM_CLOSE handler decides whether it goes away.
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        break;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_MAXIMIZE);
        break;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        break;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        break;
    // A move passes edge 0 explicitly, since its low bits carry HTCAPTION, 2, which would
    // otherwise read as WMSZ_RIGHT. A size command's low bits are the edge itself.
    case SC_MOVE:
    case SC_SIZE:
        // A maximised window stays where it is until it is restored.
        if (!IsZoomed(hwnd))
            moveOrSize(hwnd, (command & 0xFFF0) == SC_MOVE ? 0 : command & 0x000F, screen);
        break;
    case SC_KEYMENU:
        // The character rides in the low word, where a mouse command has its x.
        KeyMenu(hwnd, static_cast<UINT>(screen.x));
        break;
    case SC_VSCROLL:
    case SC_HSCROLL:
        // The press point is converted to window coordinates, the ones in which the layout places
        // the scroll bars.
        TrackScrollBar(hwnd, (command & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ, toWindow(hwnd, screen));
        break;
    default:
        break;
    }
}

} // namespace platform
