#include "platform/window/defer_window_pos.h"

#include <vector>

#include "platform/window/window_api.h"

struct DeferredPlacements {
    struct Placement {
        HWND hWnd;
        HWND insertAfter;
        int x, y, cx, cy;
        UINT flags;
    };
    std::vector<Placement> placements;
};

HDWP BeginDeferWindowPos(int nNumWindows) {
    if (nNumWindows < 0)
        return nullptr;
    auto* set = new DeferredPlacements;
    set->placements.reserve(static_cast<size_t>(nNumWindows));
    return set;
}

HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy,
                    UINT uFlags) {
    if (!hWinPosInfo)
        return nullptr;
    if (!::IsWindow(hWnd)) {
        delete hWinPosInfo;
        return nullptr;
    }
    for (auto& p : hWinPosInfo->placements) {
        if (p.hWnd == hWnd) {
            p = {hWnd, hWndInsertAfter, x, y, cx, cy, uFlags};
            return hWinPosInfo;
        }
    }
    hWinPosInfo->placements.push_back({hWnd, hWndInsertAfter, x, y, cx, cy, uFlags});
    return hWinPosInfo;
}

BOOL EndDeferWindowPos(HDWP hWinPosInfo) {
    if (!hWinPosInfo)
        return FALSE;
    BOOL all = TRUE;
    for (const auto& p : hWinPosInfo->placements) {
        // A window destroyed by an earlier placement's messages is passed over.
        if (::IsWindow(p.hWnd) && !::SetWindowPos(p.hWnd, p.insertAfter, p.x, p.y, p.cx, p.cy, p.flags))
            all = FALSE;
    }
    delete hWinPosInfo;
    return all;
}
