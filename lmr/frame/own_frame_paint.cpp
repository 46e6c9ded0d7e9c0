/*
 * Paints a window's borders and then has the inside erased, both through one window context whose
 * clip region shields the client throughout.
 */
#include "lmr/frame/own_frame_paint.h"

#include "platform/window/paint_dc.h"

void PaintOwnFrame(CWnd* window, const std::function<void(CDC* dc, CRect& rect)>& drawBorders) {
    CWindowDC dc(window);
    CRect outer;
    window->GetWindowRect(&outer);
    CRect client;
    window->GetClientRect(&client);
    window->ClientToScreen(&client);
    // Moved before outer, which still holds the screen origin here: a client corner at (108, 130)
    // in a window at (100, 100) becomes (8, 30).
    client.OffsetRect(-outer.left, -outer.top);
    outer.OffsetRect(-outer.left, -outer.top);
    dc.ExcludeClipRect(&client);
    drawBorders(&dc, outer);
    dc.IntersectClipRect(&outer);
    window->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
}
