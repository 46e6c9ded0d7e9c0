// The commands of an analysis unit: closing its content, the locks of the unit and of its cell's
// width and height, code linkage and the two list-following switches, and inserting content.
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_content.h"
#include "lmr/views/uo_split_view_base.h"

#include "platform/window/input_api.h"

namespace {
constexpr UINT kCloseContentCommand = 40508;
constexpr DWORD kUnitLocked = 0x800;
constexpr DWORD kWidthLocked = 0x2000;
constexpr DWORD kHeightLocked = 0x4000;
constexpr DWORD kFollowsQuoteList = 0x8000000;
constexpr DWORD kLastPageLink = 0x20000000;
} // namespace

BOOL CUOSplitViewBase::IsWidthLocked() {
    return !HasSplitter() && TestState(kWidthLocked) != 0;
}

BOOL CUOSplitViewBase::IsHeightLocked() {
    return !HasSplitter() && TestState(kHeightLocked) != 0;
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
    case kCloseContentCommand:
        RemoveState(kWidthLocked | kHeightLocked, FALSE);
        CloseCurrentContent();
        return TRUE;
    case kLockCellCommand:
        ToggleState(kUnitLocked);
        return TRUE;
    case kLockWidthCommand:
        ToggleState(kWidthLocked);
        return TRUE;
    case kLockHeightCommand:
        ToggleState(kHeightLocked);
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
