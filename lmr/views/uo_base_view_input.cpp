// The view base's mouse model and key routing.
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/tables/draw_box.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_base_view.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/gdi/cdc.h"
#include "platform/window/paint_dc.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Cursor pictures of the mouse model.
constexpr int kCursorHandleSize = 10349;
constexpr int kCursorHandleMove = 10350;
constexpr int kCursorHandleCopy = 10351;
constexpr int kCursorDrawTool = 28552;
constexpr int kCursorTextTool = 28557;
constexpr int kCursorMode4 = 28558;
// This id lies in the gap between the drawing tool ranges 30132-30147 and 30149-30156 of
// UpdateToolCursor, which gives it a pointer of its own.
constexpr int kTextTool = 30148;
// The drawing-line command that copies the selected line.
constexpr int kCopyLineFigureCommand = 1;
// The style bits of an object that the mouse model reads: handles that follow the mouse, and a body
// that moves.
constexpr DWORD kObjectHasHandles = 1;
constexpr DWORD kObjectMovable = 2;
// How far the pointer must go between press and release for the release to place a new line.
constexpr int kLineDragSlop = 3;
// Keys the view keeps from the keyboard wizard.
constexpr UINT kKeyF3 = 114;
constexpr UINT kKeyF4 = 115;
// Windows delivers F10 as WM_SYSKEYDOWN, so it is OnSysKeyDown that meets it; unlike F3 and F4, it
// goes on to the page frame when no object takes it.
constexpr UINT kKeyF10 = 121;
constexpr LPARAM kForwardedKeyParam = static_cast<LPARAM>(0xFFFF0000u);

// Falls back to the arrow because setting a null cursor would take the pointer off the screen.
void SetResourceCursor(int id) {
    HCURSOR cursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(id));
    ::SetCursor(cursor != nullptr ? cursor : ::LoadCursor(nullptr, IDC_ARROW));
}

// Both ends count: 'a' (97) belongs to the wizard, while '0' (48) and 'A' (65) do not and are
// offered to the objects first.
BOOL IsWizardChar(UINT key) {
    return key >= 96 && key <= 135;
}
} // namespace

BOOL CUOBaseView::OnSetCursor(CWnd* window, UINT hit, UINT message) {
    if (hit == HTCLIENT) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        // The pane tests logical points, and the device conversion expects client coordinates, so
        // the screen position must pass through ScreenToClient first.
        DeviceToLogicalPoint(&point);
        if (PaneChoosesCursor(point))
            return TRUE;
    }
    return CScrollView::OnSetCursor(window, hit, message);
}

BOOL CUOBaseView::PaneChoosesCursor(POINT logical) {
    CUODrawObj* pane = GetCurrentCut();
    return pane != nullptr && pane->OnSetCursor(CUOBase::kCursorHitClient, logical.x, logical.y);
}

void CUOBaseView::SetIdleCursor(POINT logical) {
    if (!PaneChoosesCursor(logical))
        SetArrowCursor();
}

void CUOBaseView::SetArrowCursor() {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// Tells the handle's kind from its cursor. Loading a system cursor gives the same shared handle
// each time, so comparing handles is enough. The hover state set here matters beyond the pointer:
// OnViewLButtonDown reads it for the Ctrl copy, and OnViewMouseMove stops updating the handle
// pointer once it is kHoverNone.
void CUOBaseView::SetHandleCursor(CUODrawObj* object, int handle) {
    HCURSOR cursor = object->GetHandleCursor(handle);
    if (cursor == ::LoadCursor(nullptr, IDC_SIZENWSE)) {
        m_nHoverState = kHoverHandle;
        SetResourceCursor(kCursorHandleSize);
    } else if (cursor == ::LoadCursor(nullptr, IDC_SIZEALL)) {
        // The copy state outlives moves over the body; among the mouse handlers it is the release
        // of a body hit that turns it back into kHoverBody.
        SetResourceCursor(m_nHoverState == kHoverCopy ? kCursorHandleCopy : kCursorHandleMove);
        if (m_nHoverState != kHoverCopy)
            m_nHoverState = kHoverBody;
    } else {
        m_nHoverState = kHoverNone;
        ::SetCursor(cursor);
    }
}

// Selection.

BOOL CUOBaseView::IsSelected(const CUOBase* object) const {
    return std::find(m_selection.begin(), m_selection.end(), object) != m_selection.end();
}

// An object never enters the list twice, and null never enters it. A null object with add FALSE
// therefore just empties the selection, which is how a press on empty ground uses it.
void CUOBaseView::Select(CUOBase* object, BOOL add) {
    if (!add)
        m_selection.clear();
    if (object != nullptr && !IsSelected(object)) {
        m_selection.push_back(object);
        RedrawObject(object);
    }
}

void CUOBaseView::SelectInRect(const RECT& deviceRect, BOOL add) {
    if (!add)
        m_selection.clear();
    // A copy is converted, so the caller's rectangle stays in device units.
    CRect logical = deviceRect;
    DeviceToLogicalRect(&logical);
    for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr;) {
        auto* object = dynamic_cast<CUODrawObj*>(objectList.GetNext(pos));
        if (object != nullptr && object->Intersects(&logical))
            Select(object, TRUE);
    }
}

int CUOBaseView::RemoveObject(CUOBase* object) {
    // The selection holds bare pointers that it does not own. The entry is found by comparing
    // addresses only and goes before the base class handles the removal.
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), object), m_selection.end());
    return CUOView::RemoveObject(object);
}

void CUOBaseView::RemoveAllObjects() {
    m_selection.clear();
    CUOView::RemoveAllObjects();
}

void CUOBaseView::Deselect(CUOBase* object) {
    auto found = std::find(m_selection.begin(), m_selection.end(), object);
    if (found == m_selection.end())
        return;
    RedrawObject(object);
    m_selection.erase(found);
}

CUODrawObj* CUOBaseView::HitTestObject(POINT logical) {
    // The probe is one unit wide and high because a RECT leaves out its right and bottom edges:
    // the point (10, 20) gives {10, 20, 11, 21}, while equal edges would make an empty rectangle.
    const RECT probe{logical.x, logical.y, logical.x + 1, logical.y + 1};
    // Later objects in the list lie on top, so the walk starts at the tail and the first match
    // wins.
    for (POSITION pos = objectList.GetTailPosition(); pos != nullptr;) {
        auto* object = dynamic_cast<CUODrawObj*>(objectList.GetPrev(pos));
        if (object != nullptr && object->Intersects(&probe) && object->IsVisible())
            return object;
    }
    return nullptr;
}

BOOL CUOBaseView::ReleaseLineDrag(int x, int y) {
    // Going past the slop on one axis is enough: after a press at (100, 100), a release at (103,
    // 103) is still a click, and one at (104, 100) ends a drag.
    if (m_nCurrentTool != DrawLineHost::kPlacingState || m_selection.size() != 1 ||
        (std::abs(x - m_ptDown.x) <= kLineDragSlop && std::abs(y - m_ptDown.y) <= kLineDragSlop))
        return FALSE;
    auto* object = dynamic_cast<CUODrawObj*>(m_selection.front());
    if (object == nullptr)
        return FALSE;
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    // The result of the call is not used; the line counts as placed when the current tool is 0
    // afterwards.
    object->HitTestHandles(logical.x, logical.y, this, WM_LBUTTONUP, 0);
    return m_nCurrentTool == 0;
}

BOOL CUOBaseView::SingleSelectionTakesHandle(POINT logical) {
    if (m_selection.size() != 1)
        return FALSE;
    auto* object = dynamic_cast<CUODrawObj*>(m_selection.front());
    return object != nullptr && object->HitTestHandles(logical.x, logical.y, this, WM_MOUSEMOVE, 0) != 0;
}

// DrawFocusRect inverts pixels, so drawing the same band a second time erases it. Every band drawn
// must be drawn again with the same two points before the drag moves on or ends, which is why
// m_ptLast always has to match the band on screen.
void CUOBaseView::DrawBand(const CPoint& from, const CPoint& to) {
    CClientDC dc(this);
    CRect band(from, to);
    // A drag up or to the left gives swapped edges, which are put in order before drawing.
    band.NormalizeRect();
    dc.DrawFocusRect(&band);
}

// Mouse.

void CUOBaseView::OnLButtonDown(UINT flags, CPoint point) {
    OnViewLButtonDown(flags, point.x, point.y);
}
void CUOBaseView::OnLButtonUp(UINT flags, CPoint point) {
    OnViewLButtonUp(flags, point.x, point.y);
}
void CUOBaseView::OnMouseMove(UINT flags, CPoint point) {
    OnViewMouseMove(flags, point.x, point.y);
}
void CUOBaseView::OnLButtonDblClk(UINT flags, CPoint point) {
    OnViewLButtonDblClk(flags, point.x, point.y);
}
void CUOBaseView::OnRButtonUp(UINT flags, CPoint point) {
    OnViewRButtonUp(flags, point.x, point.y);
}
void CUOBaseView::OnContextMenu(CWnd*, CPoint point) {
    OnViewContextMenu(point);
}

// Picks the drag mode in three steps: a handle of the only selected object, then the object under
// the pointer, then a rubber band on empty ground. Each step runs only while the mode is still
// kDragNone. The points stored here are the starting values for the moves and the release.
void CUOBaseView::OnViewLButtonDown(UINT flags, int x, int y) {
    lastMouseMessage = WM_LBUTTONDOWN;
    if (!m_bActive)
        return;
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    // In pan mode the mouse is not captured; OnViewLButtonUp accordingly returns before its
    // ReleaseCapture in that mode.
    if (TestCutStyle(kCutPanMode))
        SetResourceCursor(kCursorHandleMove);
    else
        SetCapture();
    m_nDownFlags = flags;
    m_ptDown = m_ptLast = CPoint(x, y);
    m_ptLastLogical = logical;
    m_nDragMode = kDragNone;
    CUODrawObj* hit = HitTestObject(logical);
    // Select keeps null out of the list, so equality with the selected entry also proves that hit
    // is not null.
    if (m_selection.size() == 1 && m_selection.front() == hit) {
        m_nHitHandle = hit->HitTestHandles(logical.x, logical.y, this, WM_LBUTTONDOWN, flags);
        if (m_nHitHandle != 0)
            m_nDragMode = kDragHandle;
        if (m_nHitHandle == kBodyHit)
            TestState(kStateBodyToggle) ? RemoveState(kStateBodyToggle, FALSE)
                                        : AddState(kStateBodyToggle, FALSE);
    }
    if (m_nDragMode == kDragNone && m_nCurrentTool != kEraserTool && hit != nullptr && hit->IsVisible()) {
        m_nDragMode = kDragMove;
        // An object already selected leaves the selection alone, so pressing one of several
        // selected objects drags them all together.
        if (!IsSelected(hit))
            Select(hit, (flags & MK_SHIFT) != 0);
        // The object may have been selected just now, so its handles are tested here; a handle hit
        // takes precedence over moving the whole object.
        m_nHitHandle = hit->HitTestHandles(logical.x, logical.y, this, WM_LBUTTONDOWN, flags);
        if (m_nHitHandle != 0)
            m_nDragMode = kDragHandle;
    }
    if (m_nDragMode == kDragNone && m_nCurrentTool == 0) {
        // Shift keeps the earlier selection, and the band's objects are added to it on release.
        if (!(flags & MK_SHIFT))
            Select(nullptr, FALSE);
        m_nDragMode = kDragBand;
        // The band starts with no size, which gives the first move a band to erase at m_ptDown.
        DrawBand(m_ptDown, m_ptDown);
    }
    // Ctrl on the selected line's pane in copy state copies the line.
    if (m_nCurrentTool == 0 && (flags & MK_CONTROL) && m_nHoverState == kHoverCopy && hit != nullptr &&
        !m_selection.empty() && m_selection.front() == hit && hit->IsOwnKind())
        hit->OnFigureCommand(this, kCopyLineFigureCommand, 0);
}

// A move shifts each object by the step since the last call, while a handle gets the absolute
// point. With the last point at (100, 50) and the new one at (104, 47), rectangles shift by (4,
// -3).
void CUOBaseView::MoveSelection(POINT logical) {
    const CSize delta(logical.x - m_ptLastLogical.x, logical.y - m_ptLastLogical.y);
    for (CUOBase* selected : m_selection) {
        auto* object = dynamic_cast<CUODrawObj*>(selected);
        if (object == nullptr)
            continue;
        if (m_nDragMode == kDragMove) {
            CRect rect;
            object->GetRect(&rect);
            const BOOL placed = !rect.IsRectEmpty();
            rect.OffsetRect(delta.cx, delta.cy);
            // A detail box that has its place stays there.
            if (object->HasStyle(kObjectMovable) && !(placed && dynamic_cast<CDrawBox*>(object) != nullptr))
                object->SetRect(rect, this);
        } else if (m_nHitHandle != 0 && m_nCurrentTool != 1 && object->HasStyle(kObjectHasHandles)) {
            object->MoveHandle(m_nHitHandle, logical.x, logical.y, this, WM_MOUSEMOVE);
            CrossFollowsHandle(logical);
        }
    }
    // Updated even when nothing moved, since the next step is measured from here.
    m_ptLastLogical = logical;
}

void CUOBaseView::CrossFollowsHandle(POINT logical) {
    auto* kline = dynamic_cast<CCutTechAnalysis*>(GetCurrentCut());
    if (kline == nullptr)
        return;
    CClientDC dc(this);
    // Sets the view's mapping on the fresh device context, so that the cross can be drawn at a
    // logical point.
    OnPrepareDC(&dc, nullptr);
    dc.SetBkMode(TRANSPARENT);
    // The old cross must be erased before m_ptCross changes, while the pane still holds the point
    // it was drawn at.
    kline->EraseCursorCross();
    kline->m_ptCross = logical;
    kline->DrawCursorCross(&dc, kline->m_ptCross);
}

// The checks run from cheap to specific: repeats, inactive view, points outside, hover selection,
// pan mode, then page kind and capture. Dragging at the end is reached only while this view holds
// the capture that a press took.
void CUOBaseView::OnViewMouseMove(UINT flags, int x, int y) {
    const CPoint device(x, y);
    // Windows can send a mouse move without any movement; such repeats are dropped.
    if (device == m_ptLastMove)
        return;
    m_ptLastMove = device;
    lastMouseMessage = WM_MOUSEMOVE;
    if (!m_bActive) {
        SetArrowCursor();
        return;
    }
    CRect client;
    GetClientRect(&client);
    // Captured moves can carry points outside the client area. They are ignored, so a band keeps
    // its last corner inside.
    if (!client.PtInRect(device))
        return;
    CPoint logical = device;
    DeviceToLogicalPoint(&logical);
    // Hover selection works only from an empty selection; once an object is selected, later moves
    // go past this block.
    if (m_selection.empty()) {
        if (CUODrawObj* hit = HitTestObject(logical); hit != nullptr) {
            // Moving over an object selects it.
            Select(hit, (flags & MK_SHIFT) != 0);
            m_nHitHandle = hit->HitTestHandles(logical.x, logical.y, this, WM_MOUSEMOVE, flags);
            if (m_nHitHandle != 0)
                m_nDragMode = kDragHandle;
            return;
        }
    }
    if (TestCutStyle(kCutPanMode)) {
        // The flags are compared whole, so a button held together with Shift or Ctrl shows the
        // size picture.
        SetResourceCursor(flags == MK_LBUTTON || flags == MK_RBUTTON ? kCursorHandleMove : kCursorHandleSize);
        if (SingleSelectionTakesHandle(logical))
            return;
        // No capture is needed here, because a pan mode press does not take one.
        if (m_nHitHandle != 0)
            for (CUOBase* selected : m_selection)
                if (auto* object = dynamic_cast<CUODrawObj*>(selected);
                    object != nullptr && object->HasStyle(kObjectHasHandles))
                    object->MoveHandle(m_nHitHandle, logical.x, logical.y, this, WM_MOUSEMOVE);
        return;
    }
    if (TestState(kStateIgnoreMoves))
        return;
    const int kind = GetPageKind();
    const BOOL chartPage = kind == 4 || kind == 5 || GetViewType(nullptr) == 3;
    const auto* pane = dynamic_cast<const CCutBase*>(GetCurrentCut());
    const BOOL drawing = pane != nullptr && pane->DrawLineFlag != 0;
    const BOOL captured = ::GetCapture() == m_hWnd;
    // Outside the chart pages, or while a line is being drawn, the single selected object is
    // offered the move even during a capture. On a chart page a captured move skips that test and
    // goes straight to dragging.
    if (!chartPage || drawing) {
        if (SingleSelectionTakesHandle(logical))
            return;
        if (!(flags & MK_LBUTTON) && m_nCurrentTool == 0)
            SetIdleCursor(logical);
        if (!captured)
            return;
    } else if (!captured) {
        if (SingleSelectionTakesHandle(logical)) {
            // The cast needs no check: SingleSelectionTakesHandle has just confirmed one selected
            // object of this type.
            auto* object = dynamic_cast<CUODrawObj*>(m_selection.front());
            SetHandleCursor(object, object->HitTestHandles(logical.x, logical.y, this, WM_MOUSEMOVE, flags));
        } else {
            m_ptLast = device;
            m_nHoverState = kHoverNone;
        }
        return;
    }
    if (m_nDragMode == kDragBand) {
        // The first call erases the band at its old corner and the second draws it at the new one.
        DrawBand(m_ptDown, m_ptLast);
        DrawBand(m_ptDown, device);
        m_ptLast = device;
        if (m_nCurrentTool == 0)
            SetArrowCursor();
        return;
    }
    MoveSelection(logical);
    m_ptLast = device;
    if (m_nDragMode == kDragHandle && !m_selection.empty() && m_nCurrentTool != 1 &&
        m_nHoverState != kHoverNone) {
        if (auto* object = dynamic_cast<CUODrawObj*>(m_selection.front()))
            SetHandleCursor(object, m_nHitHandle);
    } else if (m_nCurrentTool == 0) {
        SetArrowCursor();
    }
}

void CUOBaseView::OnViewLButtonUp(UINT, int x, int y) {
    lastMouseMessage = WM_LBUTTONUP;
    if (!m_bActive)
        return;
    if (TestCutStyle(kCutPanMode)) {
        SetResourceCursor(kCursorHandleSize);
        return;
    }
    // With a tool active, a release that does not place the line leaves the tool, the capture and
    // the drag mode as they are, so placing can go on with further clicks.
    if (m_nCurrentTool != 0 && !ReleaseLineDrag(x, y))
        return;
    if (::GetCapture() == m_hWnd && m_nDragMode == kDragBand) {
        // Erases the band that is on screen. Its corner is m_ptLast, not the release point, so the
        // selection uses the same corner.
        DrawBand(m_ptDown, m_ptLast);
        CRect band(m_ptDown, m_ptLast);
        band.NormalizeRect();
        // Adding is right even without Shift, since the press has already emptied the selection in
        // that case.
        SelectInRect(band, TRUE);
    }
    m_nCurrentTool = 0;
    ::ReleaseCapture();
    // The rest finishes a body drag only; other handles were brought to their place by the moves.
    if (m_nHitHandle != kBodyHit)
        return;
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    for (CUOBase* selected : m_selection)
        if (auto* object = dynamic_cast<CUODrawObj*>(selected);
            object != nullptr && object->HasStyle(kObjectHasHandles))
            object->MoveHandle(m_nHitHandle, logical.x, logical.y, this, WM_LBUTTONUP);
    if (m_nHoverState == kHoverCopy)
        m_nHoverState = kHoverBody;
    RemoveState(kStateHandleDrag, FALSE);
    if (!m_selection.empty())
        RedrawObject(m_selection.front());
}

void CUOBaseView::OnViewLButtonDblClk(UINT flags, int x, int y) {
    // The next move is never taken for a repeat of this point.
    m_ptLastMove.x = -1;
    if (!m_bActive)
        return;
    auto* object = m_selection.size() == 1 ? dynamic_cast<CUODrawObj*>(m_selection.front()) : nullptr;
    if (object == nullptr) {
        // Without exactly one selected drawing object, the double click goes on to the default
        // handling.
        Default();
        return;
    }
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    // Tested as a press, so the object names the handle as it would for a single click; the
    // properties are opened even when that is 0.
    m_nHitHandle = object->HitTestHandles(logical.x, logical.y, this, WM_LBUTTONDOWN, flags);
    object->EditProperties(m_nHitHandle, 0);
}

// Returns 1 when the tool decides the pointer and 0 when the caller is free to choose it.
int CUOBaseView::UpdateToolCursor() {
    const int tool = m_nCurrentTool;
    if (tool == 4) {
        m_bToolCursorArmed = 0;
        SetResourceCursor(kCursorMode4);
        return 1;
    }
    // These tools count as handled, but the pointer stays as it is.
    if (tool == 2 || tool == 3 || tool == 5)
        return 1;
    if (tool == kTextTool) {
        SetResourceCursor(kCursorTextTool);
        return 1;
    }
    // The gaps are deliberate in effect: 30157, 30166 and the eraser 30180 fall through to 0, and
    // 30148 was answered above.
    if ((tool >= 30132 && tool <= 30147) || (tool >= 30149 && tool <= 30156) ||
        (tool >= 30158 && tool <= 30165) || (tool >= 30167 && tool <= 30179)) {
        SetResourceCursor(kCursorDrawTool);
        return 1;
    }
    return 0;
}

// Keys.

int CUOBaseView::DispatchKeyToObjects(UINT key, UINT repeat, UINT flags) {
    // Hidden objects and those that are not drawing objects never see the key; they count as not
    // having taken it.
    auto offer = [&](CUOBase* candidate) -> int {
        auto* object = dynamic_cast<CUODrawObj*>(candidate);
        return object != nullptr && object->IsVisible() ? object->OnKeyDown(key, repeat, flags, this) : 0;
    };
    // Selected objects come first, and one that declines is asked again in the full pass below. A
    // handler that returns 0 must leave m_selection unchanged, because this loop goes on iterating
    // over it.
    for (CUOBase* selected : m_selection)
        if (int result = offer(selected); result != 0)
            return result;
    for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr;)
        if (int result = offer(objectList.GetNext(pos)); result != 0)
            return result;
    return 0;
}

void CUOBaseView::OnChar(UINT key, UINT repeat, UINT flags) {
    OnViewChar(key, repeat, flags);
}

// Characters from 96 to 135 go straight to the page frame. Others are offered to the objects
// through the same OnKeyDown that gets key codes, and reach the frame only if nobody takes them.
void CUOBaseView::OnViewChar(UINT key, UINT repeat, UINT flags) {
    if (!IsWizardChar(key)) {
        if (key == '\t' || key == '\r' || key == '+')
            return;
        // A full stop is offered to the objects but goes on to the frame even when one of them
        // takes it.
        if (DispatchKeyToObjects(key, repeat, flags) != 0 && key != '.')
            return;
    }
    if (CPageFrameBase* frame = ActivePageFrame(); frame != nullptr && frame->m_hWnd != nullptr)
        frame->SendMessage(WM_CHAR, key, kForwardedKeyParam);
}

void CUOBaseView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    OnKeyInput(key, repeat, flags);
}

void CUOBaseView::OnKeyInput(UINT key, UINT repeat, UINT flags) {
    if (key == kKeyF3 || key == kKeyF4)
        return;
    // A result of 0 does not mean the key is unused: OnViewKey also returns it when an object took
    // the key.
    if (OnViewKey(key, repeat, flags) != 0)
        return;
    HWND focus = ::GetFocus();
    // With the focus on this view, the key ends here. It is forwarded only when the focused window
    // has a parent and a grandparent, and that grandparent is not this view.
    if (focus == nullptr || focus == m_hWnd)
        return;
    HWND parent = ::GetParent(focus);
    HWND grandparent = parent != nullptr ? ::GetParent(parent) : nullptr;
    if (grandparent == nullptr || grandparent == m_hWnd)
        return;
    if (CPageFrameBase* frame = ActivePageFrame(); frame != nullptr && frame->m_hWnd != nullptr)
        frame->SendMessage(WM_CHAR, key, kForwardedKeyParam);
}

// Returns 1 when the key needs nothing more from OnKeyInput, and 0 when an object took it or there
// is no page frame.
int CUOBaseView::OnViewKey(UINT key, UINT repeat, UINT flags) {
    if (DispatchKeyToObjects(key, repeat, flags) != 0)
        return 0;
    CPageFrameBase* frame = ActivePageFrame();
    if (frame == nullptr)
        return 0;
    CUOBaseView* page = frame->GetCurrentPage();
    // The key goes on to the frame's current page; this view handing it to itself would never end.
    if (page == nullptr || page == this || page->m_hWnd == nullptr)
        return 1;
    frame->SetActiveView(page, FALSE);
    // The focus moves before the key is sent, so the page's own OnKeyInput finds the focus on
    // itself and does not forward the key again.
    page->SetFocus();
    page->SendMessage(WM_KEYDOWN, key, 0);
    return 1;
}

void CUOBaseView::OnSysKeyDown(UINT key, UINT repeat, UINT flags) {
    // Other system keys keep their default handling, such as the Alt menu shortcuts. F10 is held
    // back from it, as it would activate the menu bar.
    if (key != kKeyF10) {
        Default();
        return;
    }
    if (DispatchKeyToObjects(key, repeat, flags) != 0)
        return;
    if (CPageFrameBase* frame = ActivePageFrame(); frame != nullptr && frame->m_hWnd != nullptr)
        frame->SendMessage(WM_KEYDOWN, key, kForwardedKeyParam);
}
