#pragma once
// What a frame put aside to show a print preview in its place: its main pane, active view, menu and
// visible bars, given back when the preview closes. The preview view owns the state while it lives.
#include <vector>

#include "platform/base/win_types.h"
#include "platform/window/frame_ids.h"

class CPrintPreviewState {
public:
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;
    HMENU hMenu = nullptr;
    // Handles, not pointers: a view or bar may go while the preview is shown.
    HWND hWndViewActiveOld = nullptr;
    std::vector<HWND> hiddenBars;
    BOOL bInPreview = FALSE;
};
