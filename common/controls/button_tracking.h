#pragma once
// Mouse tracking that the library's owner-drawn buttons share.
#include "platform/controls/button.h"

// While the left button is held on a button that holds the capture, its pushed look follows
// whether the cursor is over it. Returns whether the look changed (the change repaints it).
bool FollowPushedLook(CButton& button);
// Asks for WM_MOUSELEAVE once the pointer leaves the window; false when it cannot be had.
bool ArmLeaveTracking(HWND hWnd);
// Gives up a pending WM_MOUSELEAVE; false when there was none to give up.
bool CancelLeaveTracking(HWND hWnd);
// The style a BM_SETSTYLE asks for, kept owner-drawn: the dialog manager marks the default button
// by its style, and the library's buttons stay owner-drawn whatever it asks.
WPARAM OwnerDrawnStyle(WPARAM requested);
