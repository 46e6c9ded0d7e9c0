/*
 * Passes presses and double-clicks to the parent dialog as the mode asks, reorders rows itself on
 * a drop, and paints owner-drawn rows from the records behind their item data. Apart from the row
 * order, the list changes no data; storing and moving between lists is the owner's work.
 */
#include "lmr/tools/settings/uo_drag_list_box.h"

#include "lmr/settings/image_list_ex.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/settings/settings_list_paint.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"

BEGIN_MESSAGE_MAP(CUODragListBox, CDragListBox)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

DragListOwner* CUODragListBox::Owner() const {
    // Null when there is no parent or it does not implement the interface; the callers test for
    // that and then ask nobody.
    return dynamic_cast<DragListOwner*>(GetParent());
}

void CUODragListBox::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_mode == kColumnList) {
        BOOL outside = FALSE;
        const int row = static_cast<int>(ItemFromPoint(point, outside));
        // This must come before the base handler, which moves the selection: until then GetCurSel
        // still names the row being left.
        if (row != GetCurSel())
            if (DragListOwner* owner = Owner())
                owner->StoreColumn(GetCurSel());
    }
    CDragListBox::OnLButtonDown(nFlags, point);
}

void CUODragListBox::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CDragListBox::OnLButtonDblClk(nFlags, point);
    DragListOwner* owner = Owner();
    if (owner == nullptr)
        return;
    if (m_mode == kFieldLists)
        owner->MoveItem(this, "");
    else if (m_mode == kIndicatorLists)
        owner->MoveIndicator(this, "");
}

void CUODragListBox::Dropped(int nSrcIndex, CPoint pt) {
    // Erases the insertion mark left by the drag, whether or not the row moves.
    DrawInsert(-1);
    // A point outside the rows gives -1, which the test below refuses together with rows 0 to 2.
    const int target = ItemFromPt(pt);
    // The rows above the movable ones keep their place and their neighbours.
    if (nSrcIndex >= kFirstMovableRow && target >= kFirstMovableRow)
        MoveRow(nSrcIndex, target);
}

void CUODragListBox::DrawItem(LPDRAWITEMSTRUCT item) {
    const auto* record = reinterpret_cast<const DragListIndicator*>(item->itemData);
    // An item data of -1 or zero means that there is no record to read.
    if (item->itemData == static_cast<ULONG_PTR>(-1) || record == nullptr)
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect rect(item->rcItem);
    int indent = 0;
    if (m_mode == kIndicatorLists) {
        indent = kIndicatorIndent;
        if (CImageList* images = GetPublicData()->m_toolImages.get())
            images->Draw(dc, kIndicatorImage, rect.TopLeft(), ILD_NORMAL);
    }
    if (!record->name.IsEmpty()) {
        CRect text = rect;
        text.left += indent + 2;
        platform::ScopedSelect font(item->hDC, WindowFontOf(this));
        const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
        ::DrawText(item->hDC, record->name, record->name.GetLength(), &text, DT_SINGLELINE | DT_VCENTER);
        dc->SetTextColor(oldText);
        // Moves the frame's left edge past the icon, but only for a record with a name.
        rect.left += indent;
    }
    FrameSettingsRow(dc, rect, *item);
    dc->SetBkMode(oldMode);
}

void CUODragListBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
    item->itemHeight = WindowFontRowHeight(this);
}
