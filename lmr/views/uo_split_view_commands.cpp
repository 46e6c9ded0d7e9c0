// The commands of an analysis unit: closing its content, the locks of the unit and of its cell's
// width and height, code linkage and the two list-following switches, and inserting content.
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_content.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/st_splitter_wnd.h"
#include "lmr/views/uo_split_view_base.h"

#include "common/config/page_load_flag.h"
#include "platform/window/input_api.h"

namespace {
constexpr DWORD kUnitLocked = 0x800;
constexpr DWORD kWidthLocked = 0x2000;
constexpr DWORD kHeightLocked = 0x4000;
constexpr DWORD kFollowsQuoteList = 0x8000000;
constexpr DWORD kLastPageLink = 0x20000000;

// The splitter around the cell keeps the cell's present width (height) while its unit locks it.
void LockCellSize(CUOSplitViewBase* unit, DWORD flags, BOOL columns) {
    if (auto* splitter = dynamic_cast<ST_SplitterWnd*>(unit->GetParent())) {
        int size = 0;
        splitter->LockPaneSize(unit, &size, flags, columns);
    }
}
} // namespace

BOOL CUOSplitViewBase::IsWidthLocked() {
    return !HasSplitter() && TestState(kWidthLocked) != 0;
}

BOOL CUOSplitViewBase::IsHeightLocked() {
    return !HasSplitter() && TestState(kHeightLocked) != 0;
}

BOOL CUOSplitViewBase::RestoreZoomedUnit() {
    auto* splitter = dynamic_cast<ST_SplitterWnd*>(GetParent());
    CPageFrameBase* frame = GetPageChildFrame();
    if (splitter == nullptr || splitter->GetZoomIndex() == -1 || frame == nullptr)
        return FALSE;
    // The pages that change size meanwhile are not to be taken as being opened again.
    SetPageLoadComplete(0);
    frame->SendMessage(WM_COMMAND, kZoomCellCommand, 0);
    SetPageLoadComplete(1);
    return TRUE;
}

void CUOSplitViewBase::ToggleState(DWORD bit) {
    if (TestState(bit))
        RemoveState(bit, TRUE);
    else
        AddState(bit, TRUE);
}

BOOL CUOSplitViewBase::RunUnitCommand(UINT id) {
    if (HasSplitter() || !HasNoPane())
        return FALSE;
    switch (id) {
    case kCloseUnitContentCommand:
        RemoveState(kWidthLocked | kHeightLocked, FALSE);
        LockCellSize(this, 0, TRUE);
        LockCellSize(this, 0, FALSE);
        CloseCurrentContent();
        return TRUE;
    case kLockCellCommand:
        ToggleState(kUnitLocked);
        return TRUE;
    case kLockWidthCommand:
        ToggleState(kWidthLocked);
        LockCellSize(this, TestState(kWidthLocked), TRUE);
        return TRUE;
    case kLockHeightCommand:
        ToggleState(kHeightLocked);
        LockCellSize(this, TestState(kHeightLocked), FALSE);
        return TRUE;
    case kCodeLinkCommand:
        ToggleState(kStateCodeLinkage);
        return TRUE;
    case kFollowQuoteListCommand:
        ToggleState(kFollowsQuoteList);
        return TRUE;
    case kLastPageLinkCommand:
        ToggleState(kLastPageLink);
        return TRUE;
    default:
        if (FindPageContentItem(static_cast<int>(id)) == nullptr)
            return FALSE;
        InsertContent(static_cast<int>(id), (::GetKeyState(VK_CONTROL) & 0x8000) != 0);
        return TRUE;
    }
}

void CUOSplitViewBase::OnUnitCommandRange(UINT id) {
    RunUnitCommand(id);
}
