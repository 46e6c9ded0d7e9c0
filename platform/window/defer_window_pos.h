#pragma once
// Placing several windows as one step: positions are collected and applied together at the end, so a
// layout that moves many children shows no half-done state.
#include "platform/base/win_types.h"

struct DeferredPlacements;
typedef DeferredPlacements* HDWP;

// Null only when nNumWindows is negative.
HDWP BeginDeferWindowPos(int nNumWindows);
// Adds (or, for a window already in the set, replaces) a placement; the flags are SetWindowPos's.
// Returns the set, or null (the set freed) when hWnd is no window.
HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy,
                    UINT uFlags);
// Applies the placements in the order they were added and frees the set.
BOOL EndDeferWindowPos(HDWP hWinPosInfo);
