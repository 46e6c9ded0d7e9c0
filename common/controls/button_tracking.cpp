/*
 * Stateless helpers: capture, cursor and pushed state are asked from the system on every call, so
 * nothing here can go stale between messages.
 */
#include "common/controls/button_tracking.h"

#include "platform/window/input_api.h"
#include "platform/window/window_api.h"

bool FollowPushedLook(CButton& button) {
    POINT cursor;
    if (::GetCapture() != button.m_hWnd || !::GetCursorPos(&cursor))
        return false;
    bool over = ::WindowFromPoint(cursor) == button.m_hWnd;
    bool pushed = (button.GetState() & BST_PUSHED) != 0;
    // Leaving when the look already fits spares a repaint on each mouse move.
    if (over == pushed)
        return false;
    button.SetState(over);
    return true;
}

bool ArmLeaveTracking(HWND hWnd) {
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hWnd, 0};
    return ::TrackMouseEvent(&tme) != FALSE;
}

bool CancelLeaveTracking(HWND hWnd) {
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_CANCEL | TME_LEAVE, hWnd, 0};
    return ::TrackMouseEvent(&tme) != FALSE;
}

WPARAM OwnerDrawnStyle(WPARAM requested) {
    // Just the type bits are replaced; the other requested style bits pass through.
    return (requested & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW;
}
