// The page frame's window placement in the frame block of a page file: eleven 32-bit values.
#include "lmr/frame/child_frame.h"
#include "lmr/frame/stored_window_placement.h"

#include "platform/base/archive.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/window_placement.h"

namespace {

// The stored show state and positions; the normal rectangle is the primary screen.
WINDOWPLACEMENT FromStoredOnScreen(const StoredWindowPlacement& stored) {
    WINDOWPLACEMENT placement = FromStored(stored);
    placement.rcNormalPosition = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    return placement;
}

} // namespace

void CChildFrame::SerializeFrame(CArchive& ar) {
    if (ar.IsStoring()) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(&placement);
        const StoredWindowPlacement stored = ToStored(placement);
        ar.Write(&stored, sizeof stored);
        return;
    }
    StoredWindowPlacement stored{};
    if (ar.Read(&stored, sizeof stored) != sizeof stored)
        return;
    if (GetPageId() == -1)
        return;
    const WINDOWPLACEMENT placement = FromStoredOnScreen(stored);
    SetWindowPlacement(&placement);
}
