// How much room the buttons take, where their rows wrap, and the bar's answers to its frame's and
// dock bar's size questions.
#include <algorithm>

#include "lmr/frame/tool_bar_ex.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/dock_bar.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/reposition_bars.h"

namespace {

constexpr int kDrawnEdgeWidth = 2;
constexpr int kGripperRoom = 7;
// Doubles as a wrap width that keeps the buttons in one row and as the least length of a stretched
// bar.
constexpr int kWidest = 32767;
constexpr int kShortestAmongBars = 48;

bool IsBarSeparator(const TBBUTTON& b) {
    return (b.fsStyle & TBSTYLE_SEP) != 0;
}

// A plain separator has command id 0. A non-zero id ties the separator to the child window with
// the same id, and the layout must then treat it as a control and not as a gap.
bool CarriesBarControl(const TBBUTTON& b) {
    return IsBarSeparator(b) && b.idCommand != 0;
}

bool IsBarButtonHidden(const TBBUTTON& b) {
    return (b.fsState & TBSTATE_HIDDEN) != 0;
}

} // namespace

// Callers here pass an empty rectangle, so the insets come back as a negative width and height. A
// gripper on a horizontal bar moves left from 0 to 7, which makes the width 7 smaller, and
// subtracting that width from a size adds the room back. Each call also rewrites m_cxRightBorder,
// even when the layout is just a query.
void CToolBarEx::AdjustInsideRect(CRect& rect, BOOL bHorz) {
    m_cxRightBorder = (m_dwStyle & CBRS_ORIENT_HORZ) ? 0 : kEndInset;
    // This bar's drawn edges are wider than the platform bar's.
    InsetByBorders(rect, bHorz, kDrawnEdgeWidth);
    // A floating bar gets no gripper room even when its style has the gripper bit.
    if ((m_dwStyle & CBRS_GRIPPER) && !(m_dwStyle & CBRS_FLOATING)) {
        if (bHorz)
            rect.left += kGripperRoom;
        else
            rect.top += kGripperRoom;
    }
}

// The rectangle comes from the control as it stands, while the state flags come from the caller's
// copy, so index must mean the same position in both. That lets a layout be tried on the copy
// without touching the control.
CSize CToolBarEx::ComputeItemSize(const std::vector<TBBUTTON>& buttons, int index, DWORD dwMode) const {
    const TBBUTTON& b = buttons[static_cast<size_t>(index)];
    CRect item;
    GetToolBarCtrl().GetItemRect(index, &item);
    CSize size = item.Size();
    const int buttonHeight = HIWORD(GetToolBarCtrl().GetButtonSize());
    if (IsBarSeparator(b))
        size.cy = std::min<LONG>(size.cy, buttonHeight);
    // In a mode with neither LM_HORZ nor LM_STRETCH the control's separator takes no room,
    // matching CommitButtons, which hides it on a side-docked bar.
    if (m_bHideChildWndOnVertical && CarriesBarControl(b)) {
        if (!(dwMode & (LM_HORZ | LM_STRETCH)))
            return CSize(0, 0);
        CWnd* control = GetDlgItem(b.idCommand);
        // After a stay on a side the separator is still hidden in the control and has no usable
        // item rectangle, so the child window supplies the size for the way back to a horizontal
        // layout.
        if (IsBarButtonHidden(b) && control != nullptr && control->m_hWnd != nullptr) {
            CRect window;
            control->GetWindowRect(&window);
            size = window.Size();
        }
    }
    // For example, a separator 8 wide and 22 high that ends a row becomes 0 wide and 8 high, so it
    // adds nothing to the row's width.
    if (IsBarSeparator(b) && !CarriesBarControl(b) && (b.fsState & TBSTATE_WRAP)) {
        // A separator that ends a row is the gap between rows: as high as it was wide.
        size.cy = size.cx;
        size.cx = 0;
    }
    return size;
}

// Walks the wrap flags already set in the copy and returns the right end of the widest row and the
// lowest bottom edge, without borders. Hidden buttons are skipped, but a hidden separator with a
// control still counts, since it may reappear on commit.
CSize CToolBarEx::MeasureButtons(const std::vector<TBBUTTON>& buttons, DWORD dwMode) const {
    CPoint cursor(0, 0);
    CSize result(0, 0);
    int rowHeight = 0, rowCount = 0;
    const int buttonHeight = HIWORD(GetToolBarCtrl().GetButtonSize());
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const TBBUTTON& b = buttons[static_cast<size_t>(i)];
        if (IsBarButtonHidden(b) && !CarriesBarControl(b))
            continue;
        const CSize size = ComputeItemSize(buttons, i, dwMode);
        result.cx = std::max<LONG>(result.cx, cursor.x + size.cx);
        result.cy = std::max<LONG>(result.cy, cursor.y + size.cy);
        rowHeight = std::max<int>(rowHeight, size.cy);
        cursor.x += size.cx;
        if (!IsBarButtonHidden(b))
            ++rowCount;
        if (b.fsState & TBSTATE_WRAP) {
            // A row holding nothing but its separator would otherwise be as low as the gap itself,
            // so it is given the height of a button.
            if (rowCount == 1 && IsBarSeparator(b))
                rowHeight = buttonHeight;
            cursor.x = 0;
            // The gap is added on top of the row: buttons 22 high followed by a wrapping separator
            // 8 wide put the next row at 30.
            cursor.y += rowHeight + (IsBarSeparator(b) ? size.cy : 0);
            rowHeight = 0;
            rowCount = 0;
        }
    }
    return result;
}

// Sets fresh wrap flags in the copy and returns the number of rows, which is 1 even for an empty
// list. With width 60 and items of 23, 23, a separator of 8 and 23, the running width reaches 54,
// the last button would make it 77, and the row ends at the separator. Width 0 puts ordinary
// buttons one to a row.
int CToolBarEx::WrapButtons(std::vector<TBBUTTON>& buttons, int nWidth, DWORD dwMode) const {
    for (TBBUTTON& b : buttons)
        b.fsState &= static_cast<BYTE>(~TBSTATE_WRAP);
    int rows = 1, x = 0, rowStart = 0;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const TBBUTTON& b = buttons[static_cast<size_t>(i)];
        if (IsBarButtonHidden(b) && !CarriesBarControl(b))
            continue;
        const int width = ComputeItemSize(buttons, i, dwMode).cx;
        // The first item of a row is accepted however wide it is; otherwise a narrow width could
        // not be laid out.
        if (x + width <= nWidth || i == rowStart) {
            x += width;
            continue;
        }
        int wrapAt = -1;
        // The nearest plain separator looking back is preferred, so groups stay together. The
        // search starts at i itself, because the item that does not fit may be that separator.
        for (int k = i; k >= rowStart && wrapAt < 0; --k) {
            const TBBUTTON& c = buttons[static_cast<size_t>(k)];
            if (IsBarSeparator(c) && !CarriesBarControl(c) && !IsBarButtonHidden(c))
                wrapAt = k;
        }
        // Without a separator in the row, the break falls after the last visible button before i.
        // Separators with controls are passed over in both searches, so they do not end a row.
        for (int k = i - 1; k >= rowStart && wrapAt < 0; --k) {
            const TBBUTTON& c = buttons[static_cast<size_t>(k)];
            if (!IsBarButtonHidden(c) && !CarriesBarControl(c))
                wrapAt = k;
        }
        // There is nowhere to break, as when just hidden items or controls precede this one, so
        // the row is allowed to run over the width.
        if (wrapAt < 0) {
            x += width;
            continue;
        }
        buttons[static_cast<size_t>(wrapAt)].fsState |= TBSTATE_WRAP;
        ++rows;
        rowStart = wrapAt + 1;
        // Goes back to the break, so items between it and the one that did not fit are measured
        // again as part of the new row.
        i = wrapAt;
        x = 0;
    }
    return rows;
}

// Chooses wrap flags for a wanted length, which is a height when bVert is set and a width
// otherwise. WrapButtons takes a width in both cases, so a height has to be searched for.
void CToolBarEx::FitButtons(std::vector<TBBUTTON>& buttons, int nLength, BOOL bVert, DWORD dwMode) const {
    if (bVert) {
        WrapButtons(buttons, 0, dwMode);
        int low = MeasureButtons(buttons, dwMode).cx;
        WrapButtons(buttons, kWidest, dwMode);
        int high = MeasureButtons(buttons, dwMode).cx;
        // A wider row means fewer rows, so the search narrows between the one-button width and the
        // single-row width. Four buttons of 23 by 22 and a height of 44 start with 23 and 92; the
        // first probe, 57, gives two rows of two, exactly 44 high, and the search stops.
        while (low < high) {
            const int middle = (low + high) / 2;
            WrapButtons(buttons, middle, dwMode);
            const int height = MeasureButtons(buttons, dwMode).cy;
            if (height > nLength) {
                // The two bounds are adjacent and the lower one is too tall, so the upper one is
                // taken.
                if (middle == low) {
                    WrapButtons(buttons, high, dwMode);
                    break;
                }
                low = middle;
            } else if (height < nLength) {
                if (middle == high) {
                    WrapButtons(buttons, low, dwMode);
                    break;
                }
                high = middle;
            } else {
                break;
            }
        }
        return;
    }
    const int target = WrapButtons(buttons, nLength, dwMode);
    // Looks for the narrowest width with the same number of rows, so no empty strip is left at the
    // right. When width 0 gives that number too, there is nothing to search. Five buttons of 23 in
    // a width of 80 make two rows, and the search ends at 69, since 68 would need three.
    if (WrapButtons(buttons, 0, dwMode) != target) {
        int low = 0, high = nLength;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (low == middle) {
                WrapButtons(buttons, high, dwMode);
                break;
            }
            if (WrapButtons(buttons, middle, dwMode) == target)
                high = middle;
            else
                low = middle;
        }
    }
    // Separators that end a row measure as 0 wide, so the widest row can be narrower than the
    // width found; the flags are set again for that real width.
    WrapButtons(buttons, MeasureButtons(buttons, dwMode).cx, dwMode);
}

// Works on a copy of the buttons, and their state reaches the control just when LM_COMMIT is
// given, so size queries leave the buttons alone. A bar with CBRS_SIZE_FIXED keeps the wrap flags
// it has. The returned size includes the borders.
CSize CToolBarEx::LayoutButtons(DWORD dwMode, int nLength) {
    CToolBarCtrl& control = GetToolBarCtrl();
    std::vector<TBBUTTON> buttons(static_cast<size_t>(control.GetButtonCount()));
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        control.GetButton(i, &buttons[static_cast<size_t>(i)]);
    const bool dynamic = (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0;
    if (!(m_dwStyle & CBRS_SIZE_FIXED)) {
        // The order of the cases matters: the remembered width comes before the dock modes, and
        // these before an explicit length, where -1 means that none was given.
        if (dynamic && (dwMode & LM_MRUWIDTH)) {
            WrapButtons(buttons, static_cast<int>(m_nMRUWidth), dwMode);
        } else if (dynamic && (dwMode & LM_HORZDOCK)) {
            WrapButtons(buttons, kWidest, dwMode);
        } else if (dynamic && (dwMode & LM_VERTDOCK)) {
            WrapButtons(buttons, 0, dwMode);
        } else if (dynamic && nLength != -1) {
            CRect inside(0, 0, 0, 0);
            AdjustInsideRect(inside, (dwMode & LM_HORZ) != 0);
            const BOOL height = (dwMode & LM_LENGTHY) != 0;
            // The length is that of the whole bar. The inside size is negative, so adding it
            // leaves the buttons' share: 200 with an inside width of -10 gives 190.
            FitButtons(buttons, nLength + (height ? inside.Height() : inside.Width()), height, dwMode);
        } else if (dynamic && (m_dwStyle & CBRS_FLOATING)) {
            WrapButtons(buttons, static_cast<int>(m_nMRUWidth), dwMode);
        } else {
            WrapButtons(buttons, (dwMode & LM_HORZ) ? kWidest : 0, dwMode);
        }
    }
    CSize size = MeasureButtons(buttons, dwMode);
    if (dwMode & LM_COMMIT) {
        // Stored before the borders are added, because the value is later passed to WrapButtons as
        // a width for the buttons alone.
        if (dynamic && (m_dwStyle & CBRS_FLOATING))
            m_nMRUWidth = static_cast<UINT>(size.cx);
        CommitButtons(buttons);
    }
    CRect inside(0, 0, 0, 0);
    AdjustInsideRect(inside, (dwMode & LM_HORZ) != 0);
    size.cx -= inside.Width();
    size.cy -= inside.Height();
    if (dwMode & LM_STRETCH) {
        if (dwMode & LM_HORZ)
            size.cx = std::max<LONG>(size.cx, kWidest);
        else
            size.cy = std::max<LONG>(size.cy, kWidest);
    }
    return size;
}

// Expects one entry for each button of the control, in the same order. It first brings the control
// separators up to date in the copy, then writes the differences to the control, and moves the
// child windows last, since their places come from the control's new item rectangles.
void CToolBarEx::CommitButtons(std::vector<TBBUTTON>& buttons) {
    m_bDelayedButtonLayout = FALSE;
    const bool onSide = (m_dwStyle & CBRS_ORIENT_VERT) != 0;
    CToolBarCtrl& control = GetToolBarCtrl();
    for (TBBUTTON& b : buttons) {
        if (!CarriesBarControl(b))
            continue;
        CWnd* window = GetDlgItem(b.idCommand);
        if (window == nullptr || window->m_hWnd == nullptr)
            continue;
        CRect rect;
        window->GetWindowRect(&rect);
        // For a separator this field holds the width, so the gap follows the current width of its
        // child window.
        b.iBitmap = rect.Width();
        if (onSide && m_bHideChildWndOnVertical)
            b.fsState |= TBSTATE_HIDDEN;
        else
            b.fsState &= static_cast<BYTE>(~TBSTATE_HIDDEN);
    }
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        TBBUTTON now{};
        control.GetButton(i, &now);
        const TBBUTTON& b = buttons[static_cast<size_t>(i)];
        // Unchanged buttons are skipped, which spares the control needless updates.
        if (now.fsState == b.fsState && now.iBitmap == b.iBitmap)
            continue;
        // By position: separators share the command id 0.
        TBBUTTONINFO info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_BYINDEX | TBIF_STATE | (IsBarSeparator(b) ? TBIF_IMAGE : 0);
        info.fsState = b.fsState;
        info.iImage = b.iBitmap;
        control.SetButtonInfo(i, &info);
    }
    const bool hideControls = onSide && m_bHideChildWndOnVertical;
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        const int id = child->GetDlgCtrlID();
        const int index = id != 0 ? CommandToIndex(static_cast<UINT>(id)) : -1;
        // A child with id 0, or one whose button is no longer on the bar, has no place to stand
        // and is hidden.
        if (index < 0) {
            child->ShowWindow(SW_HIDE);
            continue;
        }
        CRect item, window;
        control.GetItemRect(index, &item);
        child->GetWindowRect(&window);
        // Centres the child in its item: 22 in 30 gives an offset of 4. A child taller than the
        // item starts at the item's top instead of above it.
        const int offset = (item.Height() - window.Height()) / 2;
        child->SetWindowPos(nullptr, item.left, item.top + (offset >= 1 ? offset : 0), 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        child->ShowWindow(hideControls ? SW_HIDE : SW_SHOW);
    }
    // The buttons now stand as laid out: nothing is left for the next paint to lay out.
    m_bDelayedButtonLayout = FALSE;
}

// More than a calculation: it can dock a neighbour again with a shorter rectangle. Without a dock
// bar or a window the size comes back unchanged.
CSize CToolBarEx::FitAmongDockedBars(CSize size, BOOL bHorz) {
    if (m_pDockBar == nullptr || m_pDockBar->m_hWnd == nullptr || m_hWnd == nullptr)
        return size;
    CRect mine;
    GetWindowRect(&mine);
    if (!bHorz)
        mine.bottom = mine.top + size.cy;
    bool neighbours = false;
    for (CControlBar* other : m_pDockBar->m_arrBars) {
        if (other == nullptr || other == this || other->m_hWnd == nullptr || !other->IsVisible())
            continue;
        CRect r;
        other->GetWindowRect(&r);
        // Bars count as sharing a row or column when their top or left edges are exactly equal.
        if (bHorz ? r.top != mine.top : r.left != mine.left)
            continue;
        neighbours = true;
        const LONG myStart = bHorz ? mine.left : mine.top;
        const LONG myEnd = myStart + (bHorz ? size.cx : size.cy);
        const LONG otherStart = bHorz ? r.left : r.top;
        const LONG otherEnd = bHorz ? r.right : r.bottom;
        // A neighbour that begins inside this bar's span cuts it: a start at 100, a length of 300
        // and a neighbour at 250 leave 150. The end is worked out anew for each neighbour, so
        // earlier cuts count.
        if (otherStart > myStart && otherStart < myEnd) {
            (bHorz ? size.cx : size.cy) = otherStart - myStart;
        } else if (myStart > otherStart && myStart < otherEnd) {
            CRect cut = r;
            (bHorz ? cut.right : cut.bottom) = myStart;
            m_pDockSite->DockControlBar(other, static_cast<CDockBar*>(m_pDockBar), &cut);
        }
    }
    if (!neighbours || m_pDockSite == nullptr)
        return size;
    CRect frame;
    m_pDockSite->GetWindowRect(&frame);
    if (bHorz) {
        const LONG past = mine.left + size.cx - frame.right;
        if (past > 0)
            size.cx -= past;
        // Applied last, so the minimum wins over the cuts above: a neighbour 30 away still leaves
        // a length of 48.
        size.cx = std::max<LONG>(size.cx, kShortestAmongBars);
    } else {
        const LONG past = mine.top + size.cy - frame.bottom - 20;
        if (past > 0)
            size.cy -= past;
        size.cy = std::max<LONG>(size.cy, kShortestAmongBars);
    }
    return size;
}

// Passes no LM_COMMIT, so the control's buttons keep their state; the result is then fitted to the
// neighbouring bars, which may move them.
CSize CToolBarEx::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    DWORD mode = (bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0);
    CSize size = LayoutButtons(mode, -1);
    size.cy += 1;
    return FitAmongDockedBars(size, bHorz);
}

CSize CToolBarEx::CalcDynamicLayout(int nLength, DWORD dwMode) {
    // Just a plain question for the docked size is handled below; a given length, the remembered
    // width or a commit goes straight to LayoutButtons.
    const bool dockQuery =
        nLength == -1 && (dwMode & (LM_HORZDOCK | LM_VERTDOCK)) && !(dwMode & (LM_MRUWIDTH | LM_COMMIT));
    if (!dockQuery)
        return LayoutButtons(dwMode, nLength);
    // The docked size: the buttons in one row (or one column), as they stand.
    const BOOL horz = (dwMode & LM_HORZDOCK) != 0;
    CSize size = LayoutButtons((dwMode & LM_STRETCH) | (horz ? LM_HORZ : 0), -1);
    if (m_nResourceId == kAnchorResource) {
        const int count = GetToolBarCtrl().GetButtonCount();
        CRect first;
        if (count > 0)
            GetToolBarCtrl().GetItemRect(0, &first);
        // The anchor bar's width is counted from its first button: 10 buttons 24 wide give 272,
        // and an empty bar gives 32. It is published for OnSizeParent, which places the anchored
        // bars by it, so this query has to come before their placing.
        size.cx = count * first.Width() + 32;
        s_anchorWidth = size.cx;
    }
    return size;
}

BOOL CToolBarEx::IsAnchored() const {
    return m_nResourceId >= kFirstAnchoredResource && m_nResourceId <= kLastAnchoredResource;
}

LRESULT CToolBarEx::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    CRect rect;
    DWORD mode = 0;
    if (layout == nullptr || !TakeLayoutSpace(layout, &rect, &mode))
        return 0;
    // Without a deferred-position handle the frame is just asking how much room the bars take, so
    // nothing is committed or moved.
    if (layout->hDWP == nullptr)
        return 0;
    // The laid-out buttons go to the control once the bar is really placed.
    LayoutButtons(mode & ~LM_STRETCH, -1);
    LayoutButtons((mode & ~(LM_STRETCH | LM_HORZDOCK | LM_VERTDOCK)) | LM_COMMIT, -1);
    if (m_nResourceId == kAnchorResource) {
        rect.left -= 6;
        rect.right -= 26;
        // The anchored bars copy these edges, so the anchor bar must be placed before them in a
        // layout pass.
        s_anchorTop = rect.top;
        s_anchorBottom = rect.bottom;
    } else if (IsAnchored()) {
        rect.top = s_anchorTop;
        rect.bottom = s_anchorBottom;
        // With an anchor width of 272 the bar starts at 232.
        rect.left = s_anchorWidth - 40;
        // The room left for later windows begins right under the anchor's row, so a bar joining
        // that row takes no height of its own.
        layout->rect.top = s_anchorBottom;
    }
    AfxRepositionWindow(layout, m_hWnd, &rect);
    return 0;
}
