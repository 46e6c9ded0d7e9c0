/*
 * Connects the grid code's frame hooks to the concrete page-frame classes, so that grid code
 * reaches frames only through GetGridFrameHooks(). Each hook is filled through the caller's
 * ServiceSet. The hooks for the active frame, its page name and the own-selection switch look the
 * frame up at the time of the call, so they follow a change of page.
 */
#include "lmr/grid/grid_frame_services.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/grid/zov_drag_wnd.h"
#include "lmr/services/service_slot.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_frame_of.h"
#include "lmr/views/skinned_popup_menu.h"

void InstallGridFrameHooks(ServiceSet& services) {
    GridFrameHooks& grids = GetGridFrameHooks();
    services.Fill(grids.activeChildFrame, [] { return static_cast<CWnd*>(GetActiveChildFrame()); });
    services.Fill(grids.childFrameOf, [](const CWnd* window) -> CWnd* { return PageFrameOf(window); });
    services.Fill(grids.pageTabHeight, &CUOChildFrame::PageTabHeightOf);
    services.Fill(grids.trackSkinnedPopupMenu,
                  [](CWnd* frame, CMenu* menu, int x, int y, UINT flags, int style) {
                      return static_cast<BOOL>(TrackSkinnedPopupMenu(frame, menu, x, y, flags, style));
                  });
    // A dragged row or column shows the grid's drag window over the pointer.
    services.Fill(grids.createDragGhost, &CZOVDragWnd::MakeGhost);
    // With no active frame, or one of another class, the cast gives null and the name is empty.
    services.Fill(grids.currentPageName, [] {
        auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
        return frame != nullptr ? frame->GetPageName() : CString();
    });
    services.Fill(grids.showOwnSelectionPage, [] {
        if (CPageFrameBase* frame = GetActiveChildFrame())
            frame->SendMessage(WM_COMMAND, kOwnSelectionCommand, 0);
    });
}
