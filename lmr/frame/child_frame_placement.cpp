// The page frame's window placement in the frame block of a page file: eleven 32-bit values.
#include "lmr/frame/child_frame.h"

#include "platform/base/archive.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/window_placement.h"

namespace {

#pragma pack(push, 1)
struct StoredWindowPlacement {
    UINT length;
    UINT flags;
    UINT showCmd;
    LONG minX;
    LONG minY;
    LONG maxX;
    LONG maxY;
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
#pragma pack(pop)
static_assert(sizeof(StoredWindowPlacement) == 44);

StoredWindowPlacement ToStored(const WINDOWPLACEMENT& placement) {
    return {placement.length,
            placement.flags,
            placement.showCmd,
            placement.ptMinPosition.x,
            placement.ptMinPosition.y,
            placement.ptMaxPosition.x,
            placement.ptMaxPosition.y,
            placement.rcNormalPosition.left,
            placement.rcNormalPosition.top,
            placement.rcNormalPosition.right,
            placement.rcNormalPosition.bottom};
}

// The stored show state and positions; the normal rectangle is the primary screen.
WINDOWPLACEMENT FromStoredOnScreen(const StoredWindowPlacement& stored) {
    WINDOWPLACEMENT placement{};
    placement.length = stored.length;
    placement.flags = stored.flags;
    placement.showCmd = stored.showCmd;
    placement.ptMinPosition = {stored.minX, stored.minY};
    placement.ptMaxPosition = {stored.maxX, stored.maxY};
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
