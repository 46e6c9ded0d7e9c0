/*
 * Carries a tree item from the begin-drag notification to its drop. OnBeginDrag decides whether
 * the item may be dragged, and TrackDrag then runs a message loop of its own until the drag is
 * dropped or cancelled. The window under the cursor after that picks the ending: DropInside moves
 * the item with its subtree to another group, while DropOutside activates it or sends it to the
 * library's host window. ApplyEmbeddedFormula sends a formula to the same host without a drag.
 */
#include "formix/tree/tree_ctrl_formula.h"

#include "formix/tree/library_host_window.h"

#include "common/formula/formula_definition.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/base/string_table.h"
#include "platform/controls/image_list_drag.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <memory>

namespace {

// The library's cursor of a formula carried out of its tree.
constexpr UINT kDragOutCursor = 28548;

// The walk starts at the item itself, so an item counts as its own descendant. A null item gives
// false.
bool IsDescendant(const CTreeCtrl& tree, HTREEITEM item, HTREEITEM ancestor) {
    for (HTREEITEM up = item; up; up = tree.GetParentItem(up)) {
        if (up == ancestor)
            return true;
    }
    return false;
}

} // namespace

// Copies the item under newParent and moves its children one by one by recursion. The original
// item itself stays, without data or children, and the caller has to delete it.
HTREEITEM CTreeCtrlFormula::MoveItemTree(HTREEITEM item, HTREEITEM newParent) {
    int image = 0;
    int selectedImage = 0;
    GetItemImage(item, image, selectedImage);
    const UINT stateMask = TVIS_BOLD | TVIS_EXPANDED | TVIS_STATEIMAGEMASK;
    HTREEITEM copy = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM,
                                GetItemText(item), image, selectedImage, GetItemState(item, stateMask), stateMask,
                                static_cast<LPARAM>(GetItemData(item)), newParent, TVI_SORT);
    // The data keeps a handle to its item, which has to follow to the copy before the old item is
    // deleted.
    if (CTreeGroup* data = GetTreeGroup(copy))
        data->item = copy;
    // Both items hold the same data pointer up to here. Clearing the old one leaves the copy as
    // the only holder when the old item is deleted.
    SetItemData(item, 0);
    for (HTREEITEM child = GetChildItem(item); child;) {
        // Fetched before the child is deleted, because a deleted item can no longer name its
        // sibling.
        HTREEITEM next = GetNextSiblingItem(child);
        MoveItemTree(child, copy);
        DeleteItem(child);
        child = next;
    }
    // Each recursive call selects its own copy. The outermost call gets here last, so the moved
    // item ends up selected and not one of its children.
    SelectItem(copy);
    return copy;
}

void CTreeCtrlFormula::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (m_mode == kTreeModeCheckBoxes)
        return;
    auto* info = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    HTREEITEM dragged = info->itemNew.hItem;
    UINT flags = 0;
    // The item in the notification must also be the one found at the point where the drag began.
    // The hit test fills the flags that the label check below needs.
    if (!dragged || HitTest(info->ptDrag, &flags) != dragged)
        return;
    // In the other modes an item can be dragged by any part the hit test accepts, gets no picture,
    // and has no effect when dropped inside the tree.
    const bool listsFormulas = m_mode == kTreeModeManager || m_mode == kTreeModeEmbedded;
    if (listsFormulas) {
        // Only formulas and items without data (roots), and only by their text.
        CTreeGroup* data = GetTreeGroup(dragged);
        if ((data && data->kind != kTreeGroupFormula) || !(flags & TVHT_ONITEMLABEL))
            return;
    }
    // The formula trees show a picture of the item under the cursor while it is dragged.
    std::unique_ptr<CImageList> picture(listsFormulas ? CreateDragImage(dragged) : nullptr);
    HTREEITEM target = nullptr;
    // Returns only when the drag is over. Until then all messages of this thread go through the
    // loop in TrackDrag.
    const bool dropped = TrackDrag(dragged, picture.get(), target);
    if (picture)
        ImageList_EndDrag();
    if (!dropped)
        return;
    // The position is read again after the loop, so the window under the cursor now decides, not
    // the last one seen during a move.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (::WindowFromPoint(cursor) != m_hWnd)
        DropOutside(dragged);
    else if (listsFormulas)
        DropInside(dragged, target);
}

// Returns true for a drop and false for a cancelled drag. In both cases target becomes the item
// under the cursor at the end, or null over empty space.
bool CTreeCtrlFormula::TrackDrag(HTREEITEM dragged, CImageList* picture, HTREEITEM& target) {
    const bool listsFormulas = m_mode == kTreeModeManager || m_mode == kTreeModeEmbedded;
    CRect label;
    // TRUE limits the rectangle to the item's text. It is in client coordinates and taken once, so
    // it does not follow later scrolling.
    GetItemRect(dragged, &label, TRUE);
    bool pictureShown = false;
    SetCapture();
    bool dropped = false;
    // With a last y of -1, the first move inside the tree counts as downward in the scrolling
    // below.
    CPoint last(-1, -1);
    // If another window takes the capture, the loop ends with dropped still false, which cancels
    // the drag.
    while (::GetCapture() == m_hWnd) {
        MSG msg;
        // GetMessage gives 0 for WM_QUIT. The message is posted again so that the loop outside
        // this one sees it too and the program can end.
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE)
                break;
            // Other keys are swallowed: no window gets them while the drag lasts.
            continue;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONDOWN) {
            // Releasing the left button drops, pressing the right one cancels.
            dropped = msg.message == WM_LBUTTONUP;
            break;
        }
        if (msg.message != WM_MOUSEMOVE) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            continue;
        }
        // A move without the left button held means that its release did not arrive here, so it
        // counts as the drop.
        if (!(msg.wParam & MK_LBUTTON)) {
            dropped = true;
            break;
        }
        CPoint screen;
        ::GetCursorPos(&screen);
        CPoint inTree = screen;
        ScreenToClient(&inTree);
        if (picture != nullptr && !label.PtInRect(inTree)) {
            // The picture comes up once the cursor has left the item's text.
            if (!pictureShown) {
                // Held where the item was taken, as near as its text allows.
                const int holdX = std::clamp(inTree.x - label.left, 0, std::max(label.Width() - 1, 0));
                // The cursor is already outside the text here, so the offset is clamped to its
                // nearest edge: with a label 80 wide and 16 high, leaving it at 85, 4 gives a hold
                // point of 79, 4. The inner max keeps the upper bound from falling below 0 for an
                // empty label, since clamp needs ordered bounds.
                const int holdY = std::clamp(inTree.y - label.top, 0, std::max(label.Height() - 1, 0));
                ImageList_BeginDrag(*picture, 0, holdX, holdY);
                // A null window means the whole screen. The positions are therefore screen
                // coordinates, and the picture can leave the tree.
                ImageList_DragEnter(nullptr, screen.x, screen.y);
                pictureShown = true;
            }
            ImageList_DragMove(screen.x, screen.y);
        }
        if (::WindowFromPoint(screen) != m_hWnd) {
            // Leaving the tree: the formula is on its way to another window.
            ::SetCursor(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kDragOutCursor)));
            continue;
        }
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        if (!listsFormulas)
            continue;
        CPoint client = screen;
        ScreenToClient(&client);
        HTREEITEM under = HitTest(client);
        // Only groups are highlighted. Over a formula or empty space the last group keeps its
        // highlight, but the drop goes by the hit test after the loop and not by the highlight.
        CTreeGroup* data = GetTreeGroup(under);
        if (data && data->kind == kTreeGroupGroup)
            SelectDropTarget(under);
        if (under) {
            // Keeps the item ahead of the cursor visible, which scrolls the tree near its edges.
            // Going from y 40 to 52 shows the item below, going back to 45 the one above. Equal
            // heights count as downward.
            HTREEITEM neighbour = client.y >= last.y ? GetNextVisibleItem(under) : GetPrevVisibleItem(under);
            if (neighbour)
                EnsureVisible(neighbour);
        }
        last = client;
    }
    // The capture may already belong to another window, which must keep it.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Where the button went up decides, whichever moves were seen on the way.
    CPoint client;
    ::GetCursorPos(&client);
    ScreenToClient(&client);
    target = HitTest(client);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    SelectDropTarget(GetSelectedItem());
    return dropped;
}

void CTreeCtrlFormula::DropInside(HTREEITEM dragged, HTREEITEM target) {
    CTreeGroup* targetData = GetTreeGroup(target);
    // Only a group takes a drop. Formulas, items without data and empty space end the drag
    // silently.
    if (!target || !targetData || targetData->kind != kTreeGroupGroup)
        return;
    // Below itself the copy would be deleted together with the original, and in its present parent
    // the move would change nothing. Both cases only beep.
    if (target == dragged || IsDescendant(*this, target, dragged) || target == GetParentItem(dragged)) {
        ::MessageBeep(MB_OK);
        return;
    }
    MoveItemTree(dragged, target);
    // MoveItemTree has taken the data and the children away, so only an empty item is deleted
    // here.
    DeleteItem(dragged);
}

void CTreeCtrlFormula::DropOutside(HTREEITEM dragged) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (!::WindowFromPoint(cursor))
        return;
    // For a chooser, a drop on any other window amounts to activating the item. ActivateItem takes
    // no argument, so the item is selected first.
    if (m_mode == kTreeModeTextChooser || m_mode == kTreeModeFormulaChooser) {
        SelectItem(dragged);
        ActivateItem();
        return;
    }
    // The data goes to the host window, whichever window the cursor is over.
    HWND host = LibraryHostWindow();
    if (!host)
        return;
    CExpression* formula = FormulaOf(dragged);
    if (formula && !formula->TestFlag(kFormulaDraggedAsText)) {
        ::SendMessage(host, messages::CompileDragDataMessage(), kDragFormulaOut, reinterpret_cast<LPARAM>(formula));
    } else {
        // The host gets a pointer to this local string. SendMessage returns after the message is
        // handled, so the pointer is valid only during the call.
        const CString text = GetItemText(dragged);
        ::SendMessage(host, messages::CompileDragDataMessage(), kDragItemTextOut, reinterpret_cast<LPARAM>(&text));
    }
    ::SetFocus(host);
}

// Sends two messages in a fixed order: first the code that a formula is being chosen, without
// data, then the formula itself. Without a formula or a host nothing is sent and the focus stays.
void CTreeCtrlFormula::ApplyEmbeddedFormula(HTREEITEM item) {
    CExpression* formula = FormulaOf(item);
    HWND host = LibraryHostWindow();
    if (!formula || !host)
        return;
    ::SendMessage(host, messages::CompileDragDataMessage(), kDragChoosingFormula, 0);
    ::SendMessage(host, messages::CompileDragDataMessage(), kDragApplyFormula, reinterpret_cast<LPARAM>(formula));
    ::SetFocus(host);
}

// Reacts only to a formula being applied. Other codes and a null formula are ignored, and the
// answer is 0 either way.
LRESULT CTreeCtrlFormula::OnDragDataMessage(WPARAM code, LPARAM formula) {
    if (code == kDragApplyFormula && formula)
        FindItemData(reinterpret_cast<CExpression*>(formula), TRUE);
    return 0;
}

void CTreeCtrlFormula::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_mode == kTreeModeEmbedded && IsWindowVisible())
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    CTreeCtrl::OnMouseMove(nFlags, point);
}
