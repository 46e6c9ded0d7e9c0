/*
 * Paints the items of a list's header and lets the user drag a column to another place.
 * WM_DRAWITEM reaches DrawItem through OnChildNotify, while OnWndMsg feeds presses, moves and
 * releases to the drag methods before the base class sees them. A press records the source item,
 * the first move with the button held takes the capture and a snapshot of the widths, later moves
 * update a marker in the header and a frame on the list, and the release calls the move handler.
 * Positions count items as shown, but the arrow and fixed-width masks are asked by the column's
 * iSubItem.
 */
#include "common/controls/gfx_header_ctrl.h"
#include "platform/gdi/image_list.h"

#include <cstring>

#include "common/controls/gfx_color_manager.h"
#include "common/controls/gfx_list_ctrl.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/owner_draw.h"
#include "platform/window/paint_dc.h"

CGfxHeaderCtrl::CGfxHeaderCtrl() {
    LOGFONT font{};
    font.lfHeight = 12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    // The structure starts zeroed and at most LF_FACESIZE - 1 bytes are copied, so the face name
    // stays terminated.
    std::strncpy(font.lfFaceName, "宋体", LF_FACESIZE - 1);
    m_font = ::CreateFontIndirect(&font);
}

namespace {

constexpr int kDragFrameThickness = 2;

// Inverts what lies under the area, so inverting it again takes the mark away.
void InvertArea(HDC dc, int x, int y, int width, int height) {
    // PATINVERT combines the brush with the pixels by exclusive or, and a white brush has every
    // bit set, so each colour channel c becomes 255 - c. The brush is a stock object and needs no
    // deletion.
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(WHITE_BRUSH));
    ::PatBlt(dc, x, y, width, height, PATINVERT);
    ::SelectObject(dc, old);
}

// The drag frame, drawn by inverting its four sides.
void InvertFrame(HDC dc, const CRect& r) {
    // An empty rectangle stands for "no frame drawn yet", so the first move of a drag has nothing
    // to take away.
    if (r.IsRectEmpty())
        return;
    const int t = kDragFrameThickness;
    InvertArea(dc, r.left, r.top, r.Width(), t);
    InvertArea(dc, r.left, r.bottom - t, r.Width(), t);
    // The side strips leave out the corners, which would otherwise be inverted twice and vanish.
    // For a frame of 100 by 20 the top and bottom are 100 by 2 and the sides 2 by 16.
    InvertArea(dc, r.left, r.top + t, t, r.Height() - 2 * t);
    InvertArea(dc, r.right - t, r.top + t, t, r.Height() - 2 * t);
}

} // namespace

CGfxHeaderCtrl::~CGfxHeaderCtrl() {
    ::DeleteObject(m_font);
}

int CGfxHeaderCtrl::SetSortColumn(int position, BOOL ascending) {
    const int previous = m_sortColumn;
    m_sortColumn = position;
    m_sortAscending = ascending;
    HDITEM item{};
    item.mask = HDI_FORMAT;
    // Before the window exists just the fields are stored. An item must carry HDF_OWNERDRAW to
    // reach DrawItem, where the sort triangle is painted.
    if (m_hWnd && GetItem(position, &item)) {
        item.fmt |= HDF_OWNERDRAW;
        SetItem(position, &item);
    }
    if (ascending)
        m_ascending.Set(position);
    else
        m_ascending.Reset(position);
    if (m_hWnd)
        Invalidate();
    return previous;
}

void CGfxHeaderCtrl::RefreshColors() {
    if (m_hWnd)
        Invalidate();
}

BOOL CGfxHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The parent's WM_DRAWITEM comes back to the header here; the TRUE result reports the item as
    // drawn.
    if (message == WM_DRAWITEM) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CHeaderCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

// A caption "N_" names image N of the header's images, drawn centred when the item is wide enough.
bool CGfxHeaderCtrl::DrawCaptionImage(HDC dc, const RECT& r, const char* caption) const {
    // At least one character must stand before the underscore, so a lone "_" is drawn as text.
    // "12_" gives image 12, since atoi stops at the underscore.
    const size_t length = std::strlen(caption);
    if (m_images == nullptr || length < 2 || caption[length - 1] != '_')
        return false;
    int width = 0, height = 0;
    ImageList_GetIconSize(m_images, &width, &height);
    // With a 16-pixel image between left 10 and right 50, drawing starts at (10 + 50 - 16) / 2 =
    // 22. A narrower item shows nothing, yet the method still returns true so that the raw caption
    // is not painted instead.
    if (r.right - r.left >= width)
        ImageList_Draw(m_images, std::atoi(caption), dc, (r.left + r.right - width) / 2,
                       (r.top + r.bottom - height) / 2, ILD_TRANSPARENT);
    return true;
}

void CGfxHeaderCtrl::DrawItem(const DRAWITEMSTRUCT& draw) {
    HDC dc = draw.hDC;
    // RestoreDC at the end undoes the clipping, the text colour and the background mode set below.
    const int saved = ::SaveDC(dc);
    RECT r = draw.rcItem;
    ::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    HGDIOBJ oldFont = ::SelectObject(dc, m_font);
    const CColorManager& scheme = GetColorManager();
    HBRUSH back = ::CreateSolidBrush(scheme.Color(kColorHeaderBack));
    ::FillRect(dc, &r, back);
    ::DeleteObject(back);
    ::SetTextColor(dc, scheme.Color(kColorHeaderText));
    ::SetBkMode(dc, TRANSPARENT);
    SIZE blank{};
    ::GetTextExtentPoint32(dc, " ", 1, &blank);
    // The margin is two blanks wide and also scales the sort triangle, so text and triangle keep
    // their proportions when the font changes.
    const int m = 2 * blank.cx;
    // Zeroed, so a GetItem that fails leaves an empty caption and plain left alignment.
    char caption[256] = {};
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = caption;
    item.cchTextMax = sizeof caption;
    GetItem(static_cast<int>(draw.itemID), &item);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    format |= (item.fmt & HDF_CENTER) ? DT_CENTER : (item.fmt & HDF_RIGHT) ? DT_RIGHT : DT_LEFT;
    // A pressed item shifts its contents one pixel right and two down. The background is already
    // filled over the unshifted area.
    if (draw.itemState & ODS_SELECTED) {
        r.left += 1;
        r.top += 2;
        r.right += 1;
    }
    const bool sorted = static_cast<int>(draw.itemID) == m_sortColumn;
    if (!DrawCaptionImage(dc, r, caption)) {
        RECT text = r;
        text.left += m;
        // A sorted item gives up three more margins for the triangle. With m = 12 and a right edge
        // of 200 the text ends at 152, while the triangle starts at 168.
        text.right -= m + (sorted ? 3 * m : 0);
        if (text.right > text.left)
            ::DrawText(dc, caption, -1, &text, format);
    }
    // The parent list supplies the column's iSubItem for this position; m_noArrow is kept by that
    // id, so the setting follows the column when it is moved.
    LVCOLUMN column{};
    column.mask = LVCF_SUBITEM;
    ::SendMessage(::GetParent(m_hWnd), LVM_GETCOLUMNA, draw.itemID, reinterpret_cast<LPARAM>(&column));
    if (sorted && !m_noArrow.Has(column.iSubItem))
        DrawTriangle(dc, r, m);
    // Inverted last, over the whole unshifted item, so background, caption and triangle are all
    // reversed while the item is being dragged.
    if (m_dragging && static_cast<int>(draw.itemID) == m_dragSource)
        InvertArea(dc, draw.rcItem.left, draw.rcItem.top, draw.rcItem.right - draw.rcItem.left,
                   draw.rcItem.bottom - draw.rcItem.top);
    ::SelectObject(dc, oldFont);
    ::RestoreDC(dc, saved);
}

// Draws the sides in a light and a dark pen, measured leftwards from the right edge in units of m.
// With a right edge of 200 and m = 12 the ascending shape has its tip at x = 176 and its base
// between 168 and 182.
void CGfxHeaderCtrl::DrawTriangle(HDC dc, const RECT& rc, int m) const {
    HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    const int r = rc.right, b = rc.bottom;
    HGDIOBJ old = ::SelectObject(dc, light);
    if (m_sortAscending) {
        ::MoveToEx(dc, r - 2 * m, m - 1, nullptr);
        ::LineTo(dc, r - 3 * m / 2, b - m);
        ::LineTo(dc, r - 5 * m / 2 - 2, b - m);
        ::SelectObject(dc, dark);
        ::MoveToEx(dc, r - 5 * m / 2 - 1, b - m - 1, nullptr);
        ::LineTo(dc, r - 2 * m, m - 2);
    } else {
        ::MoveToEx(dc, r - 3 * m / 2, m - 1, nullptr);
        ::LineTo(dc, r - 2 * m - 1, b - m + 1);
        ::SelectObject(dc, dark);
        ::MoveToEx(dc, r - 2 * m - 1, b - m, nullptr);
        ::LineTo(dc, r - 5 * m / 2 - 1, m - 1);
        ::LineTo(dc, r - 3 * m / 2, m - 1);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(light);
    ::DeleteObject(dark);
}

// ---------------------------------------------------------------------------------------------------
// Column drag: a press on an item, a move with the button held, and the release, each followed by
// the platform header's own handling.

BOOL CGfxHeaderCtrl::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const CPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    // A fixed column's divider neither shows the resize cursor nor fits the column on a double click.
    if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) {
        // WM_SETCURSOR carries a hit code and a message number in lParam, not a point, so the
        // position comes from GetCursorPos.
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        if (IsOnLockedDivider(cursor)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            if (pResult)
                *pResult = TRUE;
            return TRUE;
        }
    } else if (message == WM_LBUTTONDBLCLK && IsOnLockedDivider(at)) {
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    // The drag methods run ahead of the base class, which still receives the message afterwards
    // and does its own tracking.
    if (message == WM_LBUTTONDOWN && m_dragEnabled)
        OnDragPress(at);
    else if (message == WM_MOUSEMOVE && m_dragEnabled)
        OnDragMove(at, (wParam & MK_LBUTTON) != 0);
    else if (message == WM_LBUTTONUP && m_dragEnabled)
        OnDragRelease();
    return CHeaderCtrl::OnWndMsg(message, wParam, lParam, pResult);
}

void CGfxHeaderCtrl::OnDragPress(CPoint at) {
    HDHITTESTINFO hit{};
    hit.pt = at;
    const int item = HitTest(&hit);
    // A press on a divider or outside the items starts no drag, which leaves resizing to the base
    // class.
    if (item < 0 || !(hit.flags & HHT_ONHEADER))
        return;
    m_dragSource = item;
    // The press alone only arms the drag; dragging begins with the first move, so a plain click
    // never shows the marker or frame.
    m_dragPending = true;
    Invalidate();
}

void CGfxHeaderCtrl::OnDragMove(CPoint at, bool buttonDown) {
    // The button can be let go where the header gets no WM_LBUTTONUP. A move without the button
    // then cancels the pending or running drag.
    if (!buttonDown) {
        m_dragPending = m_dragging = false;
        return;
    }
    if (m_dragPending && !m_dragging) {
        m_dragging = true;
        // Starts at the source, so no marker appears until the mouse reaches a different drop
        // position.
        m_dropPosition = m_dragSource;
        m_marker.SetRectEmpty();
        // The capture keeps moves and the release coming while the mouse is over the rows, outside
        // the header.
        SetCapture();
        m_widths.clear();
        m_lastDragFrame.SetRectEmpty();
        // The widths are recorded once per drag; DropPosition and DrawDropMarker both add up this
        // snapshot, so the marker and the drop agree. Items not yet owner-drawn are switched over
        // so that DrawItem can invert the source.
        for (int i = 0; i < GetItemCount(); ++i) {
            HDITEM item{};
            item.mask = HDI_WIDTH | HDI_FORMAT;
            GetItem(i, &item);
            m_widths.push_back(item.cxy);
            if (!(item.fmt & HDF_OWNERDRAW)) {
                item.mask = HDI_FORMAT;
                item.fmt |= HDF_OWNERDRAW;
                SetItem(i, &item);
            }
        }
        CRect client;
        GetClientRect(&client);
        m_dragFrameSize = CSize(m_widths[static_cast<size_t>(m_dragSource)], client.Height());
        Invalidate();
        // Paints the inverted source item now, before the marker is drawn straight onto the
        // window.
        UpdateWindow();
    }
    if (!m_dragging)
        return;
    const int drop = DropPosition(at.x);
    if (drop != m_dropPosition) {
        // The old marker is repainted away before the new one is drawn; with the update left for
        // later, the repaint could wipe out the new marker where the two overlap.
        if (!m_marker.IsRectEmpty()) {
            InvalidateRect(&m_marker);
            UpdateWindow();
        }
        m_dropPosition = drop;
        DrawDropMarker(drop);
    }
    DrawDragFrame(at);
}

void CGfxHeaderCtrl::DrawDragFrame(CPoint at) {
    CWnd* list = GetParent();
    if (list == nullptr)
        return;
    // The frame is drawn on the list, so the header point goes through screen coordinates into the
    // list's own.
    CPoint centre = at;
    ClientToScreen(&centre);
    list->ScreenToClient(&centre);
    const CPoint corner(centre.x - m_dragFrameSize.cx / 2, centre.y - m_dragFrameSize.cy / 2);
    const CRect frame(corner, m_dragFrameSize);
    if (frame == m_lastDragFrame)
        return;
    CClientDC dc(list);
    // Inverting the old frame a second time restores the pixels beneath it, then the new one is
    // inverted. This holds only while m_lastDragFrame is exactly what is on the screen.
    InvertFrame(dc, m_lastDragFrame);
    InvertFrame(dc, frame);
    m_lastDragFrame = frame;
}

void CGfxHeaderCtrl::EraseDragFrame() {
    CWnd* list = GetParent();
    if (list == nullptr || m_lastDragFrame.IsRectEmpty())
        return;
    CRect area = m_lastDragFrame;
    area.top -= 1;
    // The end of a drag repaints the rows under the frame instead of inverting them back.
    list->InvalidateRect(&area);
    list->UpdateWindow();
    m_lastDragFrame.SetRectEmpty();
}

bool CGfxHeaderCtrl::IsOnLockedDivider(CPoint at) const {
    if (m_fixedWidth.IsEmpty() || m_hWnd == nullptr)
        return false;
    // The header's own test says where a divider is, so the cursor and the double click it governs
    // and this lock agree on the same pixels.
    HDHITTESTINFO hit{};
    hit.pt = at;
    ::SendMessage(m_hWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    if (hit.iItem < 0 || !(hit.flags & HHT_ONDIVIDER))
        return false;
    LVCOLUMN column{};
    column.mask = LVCF_SUBITEM;
    ::SendMessage(::GetParent(m_hWnd), LVM_GETCOLUMNA, static_cast<WPARAM>(hit.iItem),
                  reinterpret_cast<LPARAM>(&column));
    return m_fixedWidth.Has(column.iSubItem);
}

// The item under x; 0 left of the first, the item count right of the last.
int CGfxHeaderCtrl::DropPosition(int x) const {
    if (x <= 0)
        return 0;
    // With widths 100, 60 and 80, x = 130 gives 1, x = 160 already belongs to item 2, and x = 240
    // or more gives 3, one past the last item.
    int right = 0;
    for (size_t i = 0; i < m_widths.size(); ++i) {
        right += m_widths[i];
        if (x < right)
            return static_cast<int>(i);
    }
    return static_cast<int>(m_widths.size());
}

void CGfxHeaderCtrl::DrawDropMarker(int position) {
    int x0 = 0;
    for (int i = 0; i < position && i < static_cast<int>(m_widths.size()); ++i)
        x0 += m_widths[static_cast<size_t>(i)];
    CRect client;
    GetClientRect(&client);
    const int h = client.Height();
    CClientDC dc(this);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = ::CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldPen = dc.SelectObject(pen);
    HGDIOBJ oldBrush = dc.SelectObject(brush);
    // The triangle points up at the left edge of the drop position. With widths 100 and 60,
    // position 1 puts its tip at x = 100 and its base from 97 to 103; m_marker is kept a little
    // wider for the later repaint.
    const POINT corners[3] = {{x0, h - 8}, {x0 - 3, h - 1}, {x0 + 3, h - 1}};
    ::Polygon(dc, corners, 3);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
    m_marker.SetRect(x0 - 4, h - 8, x0 + 4, h);
}

void CGfxHeaderCtrl::OnDragRelease() {
    if (!m_dragging) {
        m_dragPending = false;
        if (m_ownerList && m_ownerList->GetColumnManager())
            m_ownerList->GetColumnManager()->SaveCurrent(*m_ownerList);
        return;
    }
    EraseDragFrame();
    m_dragging = m_dragPending = false;
    m_widths.clear();
    if (GetCapture() == this)
        ReleaseCapture();
    int source = m_dragSource, drop = m_dropPosition;
    // The drop position means "before this item", so source and source + 1 both leave the order as
    // it is: dropping item 2 at 2 or 3 does not call the handler. The handler takes its arguments
    // by reference, hence the local copies.
    if (drop != source && drop != source + 1 && m_moveHandler) {
        m_moveHandler(source, drop);
        if (m_sortColumn == m_dragSource)
            m_sortColumn = m_dropPosition;
        else if (m_sortColumn == m_dropPosition)
            m_sortColumn = m_dragSource;
    }
    Invalidate();
}
