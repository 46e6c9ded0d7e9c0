#include "platform/controls/drag_list_box.h"

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

IMPLEMENT_DYNAMIC(CDragListBox, CListBox)

BEGIN_MESSAGE_MAP(CDragListBox, CListBox)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CPoint CDragListBox::ScreenPoint(CPoint client) const {
    ClientToScreen(&client);
    return client;
}

int CDragListBox::ItemFromPt(CPoint pt, BOOL bAutoScroll) const {
    CPoint client = pt;
    ScreenToClient(&client);
    CRect area;
    GetClientRect(&area);
    if (!area.PtInRect(client)) {
        if (bAutoScroll && client.x >= area.left && client.x < area.right) {
            auto* self = const_cast<CDragListBox*>(this);
            if (client.y < area.top && GetTopIndex() > 0)
                self->SetTopIndex(GetTopIndex() - 1);
            else if (client.y >= area.bottom)
                self->SetTopIndex(GetTopIndex() + 1);
        }
        return -1;
    }
    BOOL outside = FALSE;
    const UINT row = ItemFromPoint(client, outside);
    return outside ? -1 : static_cast<int>(row);
}

void CDragListBox::InvertInsertLine(int nItem) {
    if (nItem < 0 || nItem > GetCount())
        return;
    CRect row;
    const bool afterLast = nItem == GetCount() && nItem > 0;
    if (GetItemRect(afterLast ? nItem - 1 : nItem, &row) == LB_ERR)
        return;
    const int y = afterLast ? row.bottom - 1 : row.top;
    CClientDC dc(this);
    const int oldMode = ::SetROP2(dc.m_hDC, R2_NOT);
    ::MoveToEx(dc.m_hDC, row.left, y, nullptr);
    ::LineTo(dc.m_hDC, row.right, y);
    ::MoveToEx(dc.m_hDC, row.left, y + 1, nullptr);
    ::LineTo(dc.m_hDC, row.right, y + 1);
    ::SetROP2(dc.m_hDC, oldMode);
}

void CDragListBox::DrawInsert(int nItem) {
    if (nItem == m_insertAt)
        return;
    InvertInsertLine(m_insertAt);
    m_insertAt = nItem;
    InvertInsertLine(m_insertAt);
}

BOOL CDragListBox::BeginDrag(CPoint pt) {
    return ItemFromPt(pt, FALSE) >= 0;
}

void CDragListBox::CancelDrag(CPoint) {
    DrawInsert(-1);
}

UINT CDragListBox::Dragging(CPoint pt) {
    const int target = ItemFromPt(pt);
    DrawInsert(target);
    return target >= 0 ? kDragCursorMove : kDragCursorNone;
}

void CDragListBox::Dropped(int nSrcIndex, CPoint pt) {
    DrawInsert(-1);
    MoveRow(nSrcIndex, ItemFromPt(pt));
}

void CDragListBox::MoveRow(int nSrcIndex, int target) {
    if (nSrcIndex < 0 || target < 0 || target == nSrcIndex || target == nSrcIndex + 1)
        return;
    CString text;
    GetText(nSrcIndex, text);
    const DWORD_PTR data = GetItemData(nSrcIndex);
    DeleteString(static_cast<UINT>(nSrcIndex));
    if (nSrcIndex < target)
        --target;
    target = InsertString(target, text);
    SetItemData(target, data);
    SetCurSel(target);
}

void CDragListBox::OnLButtonDown(UINT nFlags, CPoint point) {
    CListBox::OnLButtonDown(nFlags, point);
    const CPoint screen = ScreenPoint(point);
    const int row = ItemFromPt(screen, FALSE);
    if (row >= 0 && ::GetCapture() == m_hWnd && BeginDrag(screen))
        m_dragSource = row;
}

void CDragListBox::OnMouseMove(UINT nFlags, CPoint point) {
    if (!IsDragging()) {
        CListBox::OnMouseMove(nFlags, point);
        return;
    }
    Dragging(ScreenPoint(point));
}

void CDragListBox::OnLButtonUp(UINT nFlags, CPoint point) {
    const int source = m_dragSource;
    m_dragSource = -1;
    CListBox::OnLButtonUp(nFlags, point);
    if (source >= 0)
        Dropped(source, ScreenPoint(point));
}

void CDragListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsDragging() && nChar == VK_ESCAPE) {
        EndDrag();
        return;
    }
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CDragListBox::OnCaptureChanged(CWnd* pWnd) {
    if (IsDragging() && pWnd != this)
        EndDrag();
    CListBox::OnCaptureChanged(pWnd);
}

void CDragListBox::EndDrag() {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    m_dragSource = -1;
    CancelDrag(cursor);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}
