/*
 * Converts a window placement to a packed record of fixed size and back, so that the stored bytes
 * do not depend on the layout of WINDOWPLACEMENT. ToStored and FromStored mirror each other field
 * by field.
 */
#pragma once
// A window placement as it is stored: eleven 32-bit values, the length first.
#include "platform/window/window_placement.h"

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
// Eleven values of 4 bytes make 44; a changed field or stray padding stops the build here.
static_assert(sizeof(StoredWindowPlacement) == 44);

// The values are matched to the fields by position, so this list must keep the order of the
// struct's fields.
inline StoredWindowPlacement ToStored(const WINDOWPLACEMENT& placement) {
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

// The whole placement a stored record holds.
inline WINDOWPLACEMENT FromStored(const StoredWindowPlacement& stored) {
    WINDOWPLACEMENT placement{};
    placement.length = stored.length;
    placement.flags = stored.flags;
    placement.showCmd = stored.showCmd;
    placement.ptMinPosition = {stored.minX, stored.minY};
    placement.ptMaxPosition = {stored.maxX, stored.maxY};
    placement.rcNormalPosition = {stored.left, stored.top, stored.right, stored.bottom};
    return placement;
}
