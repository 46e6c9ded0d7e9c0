// The bar commands of the docking dialog bars: close, open, zoom to a share of the frame, move to a
// side, toggle the sibling bars; the bar menu that offers them, and the opening and closing that
// follow the page a page frame shows.
#include "lmr/frame/dialogs/dlg_tool_bar_base.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"

#include "common/controls/zov_menu.h"
#include "platform/window/frame_wnd.h"

namespace {

// The share of the frame each zoom command gives the bar.
double ZoomShare(UINT id) {
    switch (id) {
    case CDlgToolBarBase::kZoom30Command:
        return 0.3;
    case CDlgToolBarBase::kZoom50Command:
        return 0.5;
    case CDlgToolBarBase::kZoom75Command:
        return 0.75;
    default:
        // Also stands for kZoom100Command; callers pass only ids 102 to 105, because they sort out
        // close and open first.
        return 1.0;
    }
}

DWORD SideOfCommand(UINT id) {
    switch (id) {
    case CDlgToolBarBase::kToTopCommand:
        return CDlgToolBarBase::kDockedTop;
    case CDlgToolBarBase::kToBottomCommand:
        return CDlgToolBarBase::kDockedBottom;
    case CDlgToolBarBase::kToLeftCommand:
        return CDlgToolBarBase::kDockedLeft;
    default:
        // kToRightCommand lands here; both callers check the range 106 to 109 before asking.
        return CDlgToolBarBase::kDockedRight;
    }
}

// Page types whose pages are wide enough to want the bar open by default.
bool IsWidePageType(int pageType) {
    return pageType == 3 || pageType == 4 || pageType == 15;
}

} // namespace

bool CDlgToolBarBase::ToggleSiblingBar(WORD id) {
    // The cast yields null both for an id the map lacks and for a bar of another class, so either
    // case answers false.
    auto* bar = dynamic_cast<CDlgToolBarBase*>(FindControlBar(GetBarRegistry(), id));
    if (bar == nullptr || bar->m_hWnd == nullptr)
        return false;
    bar->ToggleBar(-1);
    return true;
}

void CDlgToolBarBase::OnBarCommand(UINT nID) {
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return;
    // Ids 111 to 114 select a sibling by distance from kBottomBarId, so 113 means kBottomBarId +
    // 2. None of these commands reaches the resizing steps below.
    if (nID >= kToggleBottomBarCommand && nID <= kHideDockedCommand) {
        if (nID == kHideDockedCommand) {
            if (ControlBarMap* map = GetBarRegistry())
                map->ForEach([](CControlBar* bar) {
                    if (bar->m_pDockSite != nullptr && bar->m_hWnd != nullptr)
                        bar->m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
                });
        } else if (!ToggleSiblingBar(static_cast<WORD>(kBottomBarId + (nID - kToggleBottomBarCommand))) &&
                   nID == kToggleBottomBarCommand) {
            // Without a bottom bar the page frame gets the command of the information-mines button.
            if (auto* page = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()))
                page->RunMenuCommand(kInfoMinesCommand, {});
        }
        return;
    }
    auto* frame = dynamic_cast<CFrameWnd*>(GetParent());
    if (frame == nullptr)
        return;
    if (nID >= kCloseCommand && nID <= kZoom100Command) {
        int extent = 1;
        if (nID == kOpenCommand) {
            const CSize size = GetDefaultSize();
            extent = HasStyle(kHorizontalSides) ? size.cy : size.cx;
            // Comes before the extent comparison, so a hidden bar that already has its default
            // extent is still shown.
            frame->ShowControlBar(this, TRUE, FALSE);
        } else if (nID != kCloseCommand) {
            // The cast cuts off the fraction. GetMenuCheck computes the same product with the same
            // cast, so both must change together or the tick is lost.
            extent = static_cast<int>(FrameExtent() * ZoomShare(nID));
        }
        if (extent == GetExtent())
            return;
        SetExtent(extent);
    } else if (nID >= kToTopCommand && nID <= kToRightCommand) {
        // Closing leaves an extent of 1 in the saved size, so a closed bar moved with
        // kRestoreSavedSize would stay a line on the same axis.
        const CSize size = HasStyle(kRestoreSavedSize) ? m_sizeSaved : GetDefaultSize();
        frame->ShowControlBar(this, TRUE, FALSE);
        const DWORD side = SideOfCommand(nID);
        SetBarStyle(side);
        // The old side is cleared first because ApplyResize switches on the masked value and
        // matches only when exactly one side bit is set.
        m_dwPlacement = (m_dwPlacement & ~kAnySide) | side;
        SetExtent((side & kHorizontalSides) ? size.cy : size.cx);
    }
    FinishBarCommand(frame);
}

void CDlgToolBarBase::FinishBarCommand(CFrameWnd* frame) {
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    frame->RecalcLayout();
    // Overwrites the remembered size with the one just applied, including the extent of 1 after a
    // close. The height and width are copied together, so a bar keeps its former height while it
    // sits at the left.
    m_sizeSaved = m_sizeDefault;
    RecalcContentLayout();
}

UINT CDlgToolBarBase::GetMenuCheck(UINT nID) {
    if (nID >= kCloseCommand && nID <= kZoom100Command) {
        if (!HasStyle(kAnySide))
            return 0;
        const double share = nID == kCloseCommand || nID == kOpenCommand ? 1.0 : ZoomShare(nID);
        // No zoom is remembered; the tick follows from the current extents. In a frame 600 high, a
        // bar 300 high ticks the 50% item, even when it was dragged there.
        return GetExtent() == static_cast<int>(FrameExtent() * share) ? MF_CHECKED : 0;
    }
    if (nID >= kToTopCommand && nID <= kToRightCommand)
        return HasStyle(SideOfCommand(nID)) ? MF_CHECKED : 0;
    if (nID >= kToggleBottomBarCommand && nID <= kToggleBottomBarCommand + 3) {
        auto* bar = dynamic_cast<CDlgToolBarBase*>(FindControlBar(
            GetBarRegistry(), static_cast<WORD>(kBottomBarId + (nID - kToggleBottomBarCommand))));
        return bar != nullptr && bar->IsBarOpen() ? MF_CHECKED : 0;
    }
    return 0;
}

void CDlgToolBarBase::FillBarMenu(CMenu& menu) {
    const auto add = [&](UINT id, const char* text) {
        menu.AppendMenu(MF_STRING | GetMenuCheck(id), id, text);
    };
    // Only the command that would change the state is offered; an extent of one pixel counts as
    // closed although the line is visible.
    if (IsBarOpen())
        add(kCloseCommand, "关闭");
    else
        add(kOpenCommand, "打开");
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    if (HasStyle(kResizable)) {
        add(kZoom30Command, "放大到30%");
        add(kZoom50Command, "放大到50%");
        add(kZoom75Command, "放大到75%");
        add(kZoom100Command, "放大到100%");
        menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    }
    add(kToTopCommand, "位于上部");
    add(kToBottomCommand, "位于下部");
    if (m_bOffersSideColumns) {
        add(kToLeftCommand, "位于左边");
        add(kToRightCommand, "位于右边");
    }
}

void CDlgToolBarBase::ShowBarMenu() {
    CZovMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    FillBarMenu(menu);
    CPoint at;
    ::GetCursorPos(&at);
    // The bar is the menu's owner, so the chosen id arrives as its own WM_COMMAND.
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this);
}

bool CDlgToolBarBase::IsBarOpen() {
    // The live-window test must come first, since the other two need a window. IsWindowVisible
    // also fails while a parent is hidden, so the bar then counts as closed.
    return HasLiveWindow(this) && IsWindowVisible() && GetExtent() > 1;
}

void CDlgToolBarBase::ToggleBar(int mode) {
    // Read once, before a command changes it; modes other than -1, 0 and 5 do nothing.
    const bool open = IsBarOpen();
    if (mode == -1)
        OnBarCommand(open ? kCloseCommand : kOpenCommand);
    else if (mode == 0 && open)
        OnBarCommand(kCloseCommand);
    else if (mode == 5 && !open)
        OnBarCommand(kOpenCommand);
}

void CDlgToolBarBase::ShowForPage(int flag, int pageType, StockLinkParam*) {
    // Must be compared before SetLastPageType stores the new type. The stored type is shared by
    // the bars, so a call to one bar affects what the next call to another sees as a change.
    const bool typeChanged = pageType != GetLastPageType();
    if (typeChanged) {
        if (IsWidePageType(pageType))
            AddPlacement(kLastPageWide);
        else
            RemovePlacement(kLastPageWide);
        SetLastPageType(pageType);
    }
    const UINT side = SideCommand();
    if (side == 0)
        return;
    if (flag != 0) {
        if (!typeChanged && GetExtent() > 1)
            return;
        // An open bar goes back to its side with its own size, a closed one with the default.
        if (GetExtent() != 1)
            AddPlacement(kRestoreSavedSize);
        // Moving the bar to the side it already has shows it, sizes it and lays it out in one
        // step. A bar 300 high keeps 300, and a closed one gets GetDefaultSize.
        OnBarCommand(side);
        // The bit serves this one call; left set, a later move from the menu would take the saved
        // size instead of the default.
        RemovePlacement(kRestoreSavedSize);
    } else if (typeChanged || GetExtent() != 1) {
        OnBarCommand(kCloseCommand);
    }
}
