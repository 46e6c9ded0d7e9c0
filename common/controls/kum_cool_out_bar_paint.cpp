// Painting of the outlook bar: headers, items, scroll arrows, hover frames and the folder slide.
#include "common/controls/kum_cool_out_bar_ctrl.h"

#include "common/controls/transparent_bitmap.h"
#include "platform/base/clock.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/frame_control.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_api.h"

namespace {

constexpr UINT kMaximizedButtonBitmap = 28618;
constexpr UINT kStackedButtonBitmap = 28619;
constexpr int kHeaderButtonWidth = 21;
constexpr COLORREF kHeaderButtonKey = RGB(214, 211, 206);
constexpr int kOutBarArrowInset = 5;

void fillOutBarColour(HDC dc, const CRect& r, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
}

// Focus in one of the bar's children (an editor, a hosted window) stops the hover frames.
bool focusInChild(HWND bar) {
    HWND focus = ::GetFocus();
    return focus && focus != bar && ::IsChild(bar, focus);
}

// The pressed look last drawn by any bar: hover frames are redrawn only when it changes.
bool lastDrawnPressed = false;

} // namespace

// Nothing is erased: OnPaint replaces the whole client area from a bitmap, so erasing would only
// add flicker.
LRESULT CKumCoolOutBarCtrl::OnEraseBkgnd(WPARAM, LPARAM) {
    return TRUE;
}

void CKumCoolOutBarCtrl::OnPaint() {
    PAINTSTRUCT ps;
    HDC paintDc = ::BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.Attach(::CreateCompatibleDC(paintDc));
    // Made from the window's DC, because a new memory DC holds a monochrome bitmap and a canvas
    // compatible with it would have no colours.
    HBITMAP canvas = ::CreateCompatibleBitmap(paintDc, client.Width(), client.Height());
    {
        platform::ScopedSelect canvasSelected(memory, canvas);
        CRect inside;
        GetInsideRect(inside);
        // A folder with a hosted window gets no fill, arrows or items, as that window takes up the
        // item area.
        CBarFolder* folder = selected();
        // Without a folder the bar is only background.
        if (!folder || !folder->m_child)
            fillOutBarColour(memory, folder ? inside : client, m_backColour);
        // Stacked headers have places of their own; maximized they share one, so only the selected
        // folder's may be drawn.
        if (m_stacked) {
            for (int i = 0; i < GetFolderCount(); ++i) {
                CRect header;
                GetFolderRect(i, header);
                DrawFolder(&memory, i, header, false);
            }
        } else if (folder) {
            CRect header;
            GetFolderRect(m_selectedFolder, header);
            DrawFolder(&memory, m_selectedFolder, header, false);
        }
        if (folder && !folder->m_child) {
            int first = 0, last = -1;
            GetVisibleRange(m_selectedFolder, first, last);
            const int size = ::GetSystemMetrics(SM_CXVSCROLL);
            // With an item area of (0, 43, 200, 278) and a size of 17, the up arrow starts at x =
            // 200 - 5 - 17 = 178 and y = 48, the down arrow at y = 278 - 5 - 17 = 256.
            m_upArrow = CRect(CPoint(inside.right - kOutBarArrowInset - size, inside.top + kOutBarArrowInset),
                              CSize(size, size));
            m_downArrow = CRect(
                CPoint(inside.right - kOutBarArrowInset - size, inside.bottom - kOutBarArrowInset - size),
                CSize(size, size));
            const int saved = ::SaveDC(memory);
            // With ten items of which 3 to 7 are visible both arrows show, since 3 > 0 and 7 < 9;
            // a last of -1 hides the down arrow. Each arrow is drawn first and then cut out of the
            // clip region, so that the items painted later cannot cover it.
            m_upArrowShown = first > 0;
            if (m_upArrowShown) {
                memory.DrawFrameControl(&m_upArrow, DFC_SCROLL,
                                        DFCS_SCROLLUP | (m_upArrowPushed ? DFCS_PUSHED : 0));
                ::ExcludeClipRect(memory, m_upArrow.left, m_upArrow.top, m_upArrow.right, m_upArrow.bottom);
            }
            m_downArrowShown = last < folder->GetItemCount() - 1 && last >= 0;
            if (m_downArrowShown) {
                memory.DrawFrameControl(&m_downArrow, DFC_SCROLL,
                                        DFCS_SCROLLDOWN | (m_downArrowPushed ? DFCS_PUSHED : 0));
                ::ExcludeClipRect(memory, m_downArrow.left, m_downArrow.top, m_downArrow.right,
                                  m_downArrow.bottom);
            }
            PaintItems(&memory, m_selectedFolder, inside);
            ::RestoreDC(memory, saved);
        }
        ::BitBlt(paintDc, 0, 0, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
    }
    ::DeleteObject(canvas);
    ::EndPaint(m_hWnd, &ps);
    // The blit has wiped the hover frames, which are drawn straight on the window. The index is
    // set to -1 first, or HighlightFolder would take the frame as already there and return.
    if (m_hoverFolder >= 0) {
        const int hover = m_hoverFolder;
        m_hoverFolder = -1;
        HighlightFolder(hover);
    }
    if (m_hoverItem >= 0) {
        const int hover = m_hoverItem;
        m_hoverItem = -1;
        const bool pressed = m_hoverPressed;
        lastDrawnPressed = !pressed;
        HighlightItem(hover, pressed);
    }
}

void CKumCoolOutBarCtrl::DrawFolder(CDC* pDC, int folder, CRect rect, bool pressed) {
    HDC dc = *pDC;
    // For a header from 21 to 43 the fill covers rows 21 to 41 and the line lies on row 21; after
    // both edges are adjusted below, the frame goes round rows 22 to 42.
    rect.bottom -= 1;
    fillOutBarColour(dc, rect, GetSysColor(COLOR_SCROLLBAR));
    HPEN line = ::CreatePen(PS_SOLID, 1, m_headerLineColour);
    {
        platform::ScopedSelect pen(dc, line);
        ::MoveToEx(dc, pressed ? rect.left + 1 : rect.left, rect.top, nullptr);
        ::LineTo(dc, rect.right, rect.top);
    }
    ::DeleteObject(line);
    rect.top += 1;
    rect.bottom += 1;
    if (pressed) {
        pDC->Draw3dRect(&rect, m_darkShadowColour, m_lightColour);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, m_highlightColour, m_faceColour);
    } else {
        pDC->Draw3dRect(&rect, m_highlightColour, m_lightColour);
    }
    rect.DeflateRect(1, 1);
    {
        platform::ScopedSelect font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        const int mode = ::SetBkMode(dc, TRANSPARENT);
        CRect text = rect;
        ::DrawText(dc, GetFolderName(folder), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SetBkMode(dc, mode);
    }
    // Drawn last, so it covers the end of a long name. In a header 200 wide it starts at 199 - 21
    // = 178.
    DrawTransparentResource(dc, m_stacked ? kStackedButtonBitmap : kMaximizedButtonBitmap,
                            rect.right - kHeaderButtonWidth, rect.top, kHeaderButtonKey);
}

void CKumCoolOutBarCtrl::PaintItems(CDC* pDC, int folder, CRect rect) {
    if (!validFolder(folder))
        return;
    const int saved = ::SaveDC(*pDC);
    ::IntersectClipRect(*pDC, rect.left, rect.top, rect.right, rect.bottom);
    // Cells run downwards from the first scrolled item, so the first one that begins below the
    // area ends the loop; a partly visible one is cut by the clip region.
    for (int i = m_firstItem; i < m_folders[folder]->GetItemCount(); ++i) {
        CRect cell;
        GetItemRect(folder, i, cell);
        if (cell.top > rect.bottom)
            break;
        DrawItem(pDC, folder, cell, i, false);
    }
    ::RestoreDC(*pDC, saved);
}

CPoint CKumCoolOutBarCtrl::iconPlace(int folder, int item, const CRect& cell) const {
    // The small view puts the icon 2 pixels from the left and centres it in height. The large view
    // centres it in width at the top: an icon 32 wide in a cell 200 wide goes (200 - 32) / 2 = 84
    // from the left.
    const CSize icon = GetItemSize(folder, item, 1);
    if (IsSmallIconView())
        return CPoint(cell.left + 2, cell.top + (cell.Height() - icon.cy) / 2);
    return CPoint(cell.left + (cell.Width() - icon.cx) / 2, cell.top);
}

void CKumCoolOutBarCtrl::drawIconAt(CDC* pDC, int folder, int item, CPoint at) {
    CImageList* list = GetFolderImageList(folder, IsSmallIconView());
    // The caller must have checked folder and item; an image index below 0 draws nothing.
    const CBarItem* entry = m_folders[folder]->m_items[item];
    if (list && list->GetSafeHandle() && entry->m_image >= 0)
        ImageList_Draw(*list, entry->m_image, *pDC, at.x, at.y, ILD_TRANSPARENT);
}

void CKumCoolOutBarCtrl::DrawItem(CDC* pDC, int folder, CRect cell, int item, bool iconOnly) {
    if (!validFolder(folder) || item < 0 || item >= m_folders[folder]->GetItemCount())
        return;
    // Without an image list the whole item is left out, label included.
    CImageList* list = GetFolderImageList(folder, IsSmallIconView());
    if (!list)
        return;
    HDC dc = *pDC;
    platform::ScopedSelect font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    const COLORREF oldText = ::SetTextColor(dc, m_textColour);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const CSize icon = GetItemSize(folder, item, 1);
    drawIconAt(pDC, folder, item, iconPlace(folder, item, cell));
    const CString& label = m_folders[folder]->m_items[item]->m_label;
    if (!iconOnly) {
        // The small view puts the label beside the icon on one line, the large view below it,
        // wrapped to the cell's width.
        if (IsSmallIconView()) {
            ::TextOut(dc, cell.left + icon.cx + m_smallSpacing, cell.top, label, label.GetLength());
        } else {
            CRect text(cell.left, cell.top + icon.cy + m_largeSpacing, cell.right, cell.bottom);
            ::DrawText(dc, label, -1, &text, DT_CENTER | DT_WORDBREAK);
        }
    }
    // The item index alone is not enough: the slide also paints a folder that is not selected,
    // which may have an item of the same index.
    if ((m_flags & kFrameSelectedItem) && item == m_selectedItem && folder == m_selectedFolder) {
        CRect frame;
        GetIconRect(folder, item, frame);
        frame.InflateRect(1, 1);
        pDC->Draw3dRect(&frame, m_darkShadowColour, m_faceColour);
    }
    ::SetTextColor(dc, oldText);
    ::SetBkMode(dc, oldMode);
}

void CKumCoolOutBarCtrl::HighlightFolder(int index) {
    if (focusInChild(m_hWnd) || index == m_hoverFolder)
        return;
    CDC dc;
    dc.Attach(::GetDC(m_hWnd));
    CRect old;
    if (GetFolderRect(m_hoverFolder, old)) {
        HPEN face = ::CreatePen(PS_SOLID, 1, m_faceColour);
        platform::ScopedSelect pen(dc, face);
        // For a header from 21 to 43 and 200 wide this paints over rows 43 and 42 and columns 199
        // and 198. The frame's shadow side lay on row 43 and column 199, as it is drawn one pixel
        // lower than the header.
        for (int d = 0; d < 2; ++d) {
            ::MoveToEx(dc, old.left, old.bottom - d, nullptr);
            ::LineTo(dc, old.right, old.bottom - d);
            ::MoveToEx(dc, old.right - 1 - d, old.top, nullptr);
            ::LineTo(dc, old.right - 1 - d, old.bottom + 1);
        }
        ::DeleteObject(face);
    }
    m_hoverFolder = index;
    CRect header;
    if (GetFolderRect(index, header)) {
        header.bottom += 1;
        dc.Draw3dRect(&header, m_highlightColour, m_shadowColour);
    }
    ::ReleaseDC(m_hWnd, dc.Detach());
}

void CKumCoolOutBarCtrl::HighlightItem(int index, bool pressed) {
    // The pressed look is compared as well, so pressing an item that is already hovered still
    // redraws its frame.
    if (focusInChild(m_hWnd) || (index == m_hoverItem && pressed == lastDrawnPressed))
        return;
    lastDrawnPressed = pressed;
    CDC dc;
    dc.Attach(::GetDC(m_hWnd));
    CRect inside;
    GetInsideRect(inside);
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    // The count is checked because items may have been removed since the frame was drawn.
    if (m_hoverItem >= 0 && m_hoverItem < GetItemCount()) {
        CRect old;
        GetIconRect(m_selectedFolder, m_hoverItem, old);
        old.InflateRect(1, 1);
        dc.Draw3dRect(&old, m_backColour, m_backColour);
    }
    // A selected item that is animated or has its own frame gets no hover frame, and the hover
    // index is cleared instead.
    if ((m_iconPeriod > 0 || (m_flags & kFrameSelectedItem)) && index == m_selectedItem) {
        m_hoverItem = -1;
    } else {
        m_hoverItem = index;
        m_hoverPressed = pressed;
        if (index >= 0 && index < GetItemCount()) {
            CRect frame;
            GetIconRect(m_selectedFolder, index, frame);
            frame.InflateRect(1, 1);
            if (pressed)
                dc.Draw3dRect(&frame, m_darkShadowColour, m_faceColour);
            else
                dc.Draw3dRect(&frame, m_faceColour, m_darkShadowColour);
        }
    }
    ::RestoreDC(dc, saved);
    ::ReleaseDC(m_hWnd, dc.Detach());
}

void CKumCoolOutBarCtrl::DrawAnimatedIcon(int dx, int dy, int item) {
    CBarFolder* folder = selected();
    if (!folder || item < m_firstItem || item >= folder->GetItemCount())
        return;
    CRect inside, cell;
    GetInsideRect(inside);
    GetItemRect(m_selectedFolder, item, cell);
    // The icon is drawn without clipping, so a cell not wholly inside the item area is left alone;
    // it could otherwise paint over a header.
    if (cell.top <= inside.top || cell.bottom >= inside.bottom)
        return;
    CDC dc;
    dc.Attach(::GetDC(m_hWnd));
    const CPoint at = iconPlace(m_selectedFolder, item, cell);
    const CSize icon = GetItemSize(m_selectedFolder, item, 1);
    // Covers each position the animation uses: for an icon 32 wide at x = 84 it clears columns 83
    // to 117, while the icon moves between 83 and 116.
    fillOutBarColour(dc, CRect(at.x - 1, at.y - 1, at.x + icon.cx + 2, at.y + icon.cy + 2), m_backColour);
    drawIconAt(&dc, m_selectedFolder, item, at + CPoint(dx, dy));
    ::ReleaseDC(m_hWnd, dc.Detach());
}

void CKumCoolOutBarCtrl::renderFolderContent(CDC& dc, int folder, const CRect& place) {
    fillOutBarColour(dc, place, m_backColour);
    CBarFolder* f = m_folders[folder];
    if (CWnd* child = f->m_child; child && child->GetSafeHwnd()) {
        // A hidden child is shown, without activation, just for the drawing and hidden again, so
        // its visibility is the same afterwards.
        const bool hidden = !child->IsWindowVisible();
        if (hidden)
            child->ShowWindow(SW_SHOWNOACTIVATE);
        const int saved = ::SaveDC(dc);
        ::SetViewportOrgEx(dc, place.left, place.top, nullptr);
        child->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
        child->SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
        ::RestoreDC(dc, saved);
        if (hidden)
            child->ShowWindow(SW_HIDE);
        return;
    }
    const int saved = ::SaveDC(dc);
    // PaintItems works in client coordinates, so the origin is shifted: with inside.top 43 and
    // place.top 22 the shift is -21, and the first row lands on 22.
    CRect inside;
    GetInsideRect(inside);
    ::SetViewportOrgEx(dc, place.left - inside.left, place.top - inside.top, nullptr);
    PaintItems(&dc, folder, inside);
    ::RestoreDC(dc, saved);
}

void CKumCoolOutBarCtrl::AnimateFolderChange(int from, int to) {
    if (!validFolder(from) || !validFolder(to) || from == to)
        return;
    CRect inside;
    GetInsideRect(inside);
    // The two extra header heights leave room for the header strip and for the offsets of h and 2
    // * h from which the pictures are copied below.
    const int h = m_headerHeight, width = inside.Width(), height = inside.Height() + 2 * h;
    HDC window = ::GetDC(m_hWnd);
    CDC first, second;
    first.Attach(::CreateCompatibleDC(window));
    second.Attach(::CreateCompatibleDC(window));
    HBITMAP firstBitmap = ::CreateCompatibleBitmap(window, width, height);
    HBITMAP secondBitmap = ::CreateCompatibleBitmap(window, width, height);
    {
        platform::ScopedSelect a(first, firstBitmap), b(second, secondBitmap);
        CRect oldHeader, newHeader;
        GetFolderRect(from, oldHeader);
        GetFolderRect(to, newHeader);
        // The slide runs within this call, so the thread handles no input until it ends; ten steps
        // at 20 ms hold it for about 200 ms.
        auto pause = [this] { platform::Clock().SleepMillis(static_cast<uint32_t>(m_animationDelay)); };
        if (to > from) {
            renderFolderContent(first, from, CRect(0, 0, width, height));
            DrawFolder(&second, to, CRect(0, 0, width, h), false);
            renderFolderContent(second, to, CRect(0, h, width, height));
            // With oldHeader.bottom 21, newHeader.top 256 and h 22 the boundary goes 234, 212 and
            // so on to 36, ten steps. The old content stays above it while the new header and its
            // content rise from below. The final layout is left to the ordinary repaint.
            for (int boundary = newHeader.top - h; boundary > oldHeader.bottom; boundary -= h) {
                ::BitBlt(window, inside.left, oldHeader.bottom + 1, width, boundary - oldHeader.bottom - 1,
                         first, 0, h, SRCCOPY);
                ::BitBlt(window, inside.left, boundary, width, inside.bottom + h - boundary, second, 0, 0,
                         SRCCOPY);
                pause();
            }
        } else {
            DrawFolder(&first, from, CRect(0, 0, width, h), false);
            renderFolderContent(first, from, CRect(0, h, width, height));
            renderFolderContent(second, to, CRect(0, 0, width, height));
            // The other way round: with oldHeader.top 21 and inside.bottom 278 the boundary goes
            // 22, 44 and so on to 242, eleven steps, pushing the old header down and uncovering
            // the new content above it.
            for (int boundary = oldHeader.top + 1; boundary < inside.bottom - h; boundary += h) {
                ::BitBlt(window, inside.left, oldHeader.top, width, boundary - oldHeader.top, second, 0,
                         2 * h, SRCCOPY);
                ::BitBlt(window, inside.left, boundary, width, inside.bottom - boundary, first, 0, 0,
                         SRCCOPY);
                pause();
            }
        }
    }
    ::DeleteObject(firstBitmap);
    ::DeleteObject(secondBitmap);
    ::ReleaseDC(m_hWnd, window);
}
