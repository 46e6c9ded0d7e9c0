// A page split into two cells of a splitter, stacked or side by side, each cell a page that may be
// split in turn: the split page's analysis units are inserted, deleted and zoomed this way. The
// page frame's view list follows every change: the cells of the tree, depth first.
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/st_splitter_wnd.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <algorithm>
#include <vector>

namespace {
// The kind is also stored as the page's subtype, where 0 stands for a page that is not split.
constexpr int kSplitRows = 1;
constexpr int kSplitColumns = 2;
// The split units' borders take the split page's border colour.
constexpr short kSplitUnitColourId = 135;
constexpr int kSplitUnitStyle = CUOSplitterWnd::kStyleProportional;

// Hands out the address of the colour inside the property entry, not a copy; null when there is no
// public data or no such entry.
const COLORREF* SplitUnitColourSource() {
    ColorProperty* entry =
        GetPublicData() != nullptr ? GetPublicData()->GetColorProperty(kSplitUnitColourId) : nullptr;
    return entry != nullptr ? &entry->colour : nullptr;
}

// Takes the pointer by reference, so the page's member is null afterwards. Destroying the window
// also destroys the child windows still in it: a cell that must live on has to be moved out first.
void DeleteSplitterObject(CSplitterWnd*& splitter) {
    if (splitter != nullptr && ::IsWindow(splitter->m_hWnd))
        splitter->DestroyWindow();
    delete splitter;
    splitter = nullptr;
}
// The unit's content moves into the cell, which shows it from now on.
int MoveShownViewTo(CUOSplitViewBase* unit, CViewCutPage* cell) {
    // The cast also gives null for a null cell, so a cell that could not be created ends here with
    // 0 and the content stays in the unit.
    auto* target = dynamic_cast<CUOTabManagerView*>(cell);
    if (target == nullptr || unit->GetMainChartView() == nullptr)
        return 0;
    return unit->MoveViewsTo(target);
}
} // namespace

// Splits only a page that has neither a splitter nor a pane, and answers 1 when it did. The
// subtype is set before the splitter is made, so a failed creation has to put it back to 0.
int CViewCutPage::SplitPage(int kind) {
    if (HasSplitter() || !HasNoPane() || (kind != kSplitRows && kind != kSplitColumns))
        return 0;
    RemoveState(0x40, TRUE);
    SetSubType(kind);
    const bool rows = kind == kSplitRows;
    ST_SplitterWnd* splitter = CreateUnitSplitter(kind);
    if (splitter == nullptr) {
        SetSubType(0);
        return 0;
    }
    for (int index = 0; index < 2; ++index)
        MakeSplitCell(rows, index);
    CRect rect;
    GetDrawRect(&rect);
    LogicalToDeviceRect(&rect);
    // Both cells get an equal share in whole pixels: a height of 401 gives two rows of 200. A
    // negative extent is raised to 0.
    for (int row = 0; row < splitter->GetRowCount(); ++row)
        splitter->SetRowInfo(row, std::max(0, rect.Height() / splitter->GetRowCount()), 0);
    for (int column = 0; column < splitter->GetColumnCount(); ++column)
        splitter->SetColumnInfo(column, std::max(0, rect.Width() / splitter->GetColumnCount()), 0);
    // Sizes given by SetRowInfo and SetColumnInfo take effect only when the layout is
    // recalculated.
    splitter->RecalcLayout();
    splitter->MoveWindow(&rect, TRUE);
    for (CViewCutPage* cell : {m_pSubPage1, m_pSubPage2})
        if (cell != nullptr)
            cell->SetPageRect(RECT{}, -1);
    RebuildFrameViewList(GetFrameViewList());
    return 1;
}

// Overwrites m_pSplitter without looking at it, so the caller must have made sure that the page
// has none. The member is set before the window exists; when CreateStatic fails, the object is
// deleted and the member is null again.
ST_SplitterWnd* CViewCutPage::CreateUnitSplitter(int kind) {
    const bool rows = kind == kSplitRows;
    auto* splitter = new ST_SplitterWnd(0, rows ? FALSE : TRUE);
    m_pSplitter = splitter;
    if (!splitter->CreateStatic(this, rows ? 2 : 1, rows ? 1 : 2, WS_CHILD | WS_VISIBLE,
                                AFX_IDW_PANE_FIRST)) {
        DeleteSplitterObject(m_pSplitter);
        return nullptr;
    }
    splitter->SetSplitStyle(kSplitUnitStyle, SplitUnitColourSource(), 0xFFFFFF);
    return splitter;
}

// Index 1 is row 1, column 0 when stacked and row 0, column 1 when side by side. The cell is
// remembered as sub-page 1 or 2, the links that the walks over the tree follow.
CViewCutPage* CViewCutPage::MakeSplitCell(bool rows, int index) {
    CCreateContext context;
    const int row = rows ? index : 0;
    const int column = rows ? 0 : index;
    m_pSplitter->CreateView(row, column, RUNTIME_CLASS(CUOSplitViewBase), CSize(0, 0), &context);
    auto* cell = dynamic_cast<CViewCutPage*>(m_pSplitter->GetPane(row, column));
    (index == 0 ? m_pSubPage1 : m_pSubPage2) = cell;
    // CreateView leaves the initial update to the caller when it is handed a context, so it is
    // done here.
    if (cell != nullptr)
        cell->OnInitialUpdate();
    return cell;
}

void CViewCutPage::FitSplitterToPage() {
    if (!HasSplitter())
        return;
    CRect rect;
    GetDrawRect(&rect);
    LogicalToDeviceRect(&rect);
    m_pSplitter->MoveWindow(&rect, TRUE);
    // MoveWindow to an unchanged size sends no WM_SIZE, so the layout is recalculated explicitly.
    m_pSplitter->RecalcLayout();
}

void CViewCutPage::ResetTopUnitLayout() {
    if (auto* top = dynamic_cast<CUOSplitViewBase*>(GetTopWindow()); top != nullptr && top->HasSplitter())
        top->m_pSplitter->RecalcLayout();
}

// The unit is split and its content moves into one cell, leaving the other one new. With where 1
// the content goes to the second cell, so the new cell lies left or above; with any other value
// but the zoom command it goes to the first. Answers 0 when no unit is found or the split is
// refused.
int CViewCutPage::InsertUnit(int where, int kind, BOOL tryHost) {
    CUOSplitViewBase* unit = FindParentSplitView();
    if (unit == nullptr && tryHost && GetHostView() != this)
        unit = GetHostView()->FindParentSplitView();
    if (unit == nullptr)
        return 0;
    // Here where carries a command id instead of a side: nothing is inserted, and the unit's zoom
    // is toggled in each enclosing splitter.
    if (where == kZoomCellCommand) {
        ZoomInEverySplit(unit, FALSE);
        return 0;
    }
    ResetTopUnitLayout();
    const int split = unit->SplitPage(kind);
    if (unit == this || split == 0)
        return split;
    return MoveShownViewTo(unit, where == 1 ? unit->m_pSubPage2 : unit->m_pSubPage1);
}

// A page without a split view above it may use the one above its host view. The top-bottom
// insertion does not try the host and answers 0 for such a page.
int CViewCutPage::InsertUnitLeftRight(int where) {
    return InsertUnit(where, kSplitColumns, TRUE);
}

int CViewCutPage::InsertUnitTopBottom(int where) {
    return InsertUnit(where, kSplitRows, FALSE);
}

// Climbs from the unit to its splitter and on to the page that owns it, then collapses that page
// onto the other cell. A unit that lies in no splitter is left alone.
void CViewCutPage::DeleteUnit() {
    CUOSplitViewBase* unit = FindParentSplitView();
    CWnd* splitter = unit != nullptr ? unit->GetParent() : nullptr;
    auto* node = splitter != nullptr ? dynamic_cast<CUOSplitViewBase*>(splitter->GetParent()) : nullptr;
    if (node == nullptr || dynamic_cast<CUOSplitViewBase*>(node->m_pSubPage1) == nullptr ||
        dynamic_cast<CUOSplitViewBase*>(node->m_pSubPage2) == nullptr)
        return;
    // The frame is fetched first because the collapse destroys the splitter together with the
    // unit's window in it; after that only locals are used.
    CPageFrameBase* frame = GetPageFrame();
    if (unit == node->m_pSubPage1)
        node->CollapseSplit(node->m_pSubPage2);
    else if (unit == node->m_pSubPage2)
        node->CollapseSplit(node->m_pSubPage1);
    if (frame != nullptr)
        if (CViewCutPage* top = frame->GetMainPage(); top != nullptr && ::IsWindow(top->m_hWnd))
            top->RebuildFrameViewList(frame->GetViewList());
}

// Changes the link only, not the windows. A null old page is refused, as it would otherwise match
// an empty slot.
int CViewCutPage::ReplaceSubPage(CViewCutPage* old, CViewCutPage* now) {
    if (old == nullptr)
        return 0;
    if (m_pSubPage1 == old)
        m_pSubPage1 = now;
    else if (m_pSubPage2 == old)
        m_pSubPage2 = now;
    else
        return 0;
    return 1;
}

// The active pane and the view list are cleared before the splitter goes, so that neither keeps
// pointing at a destroyed cell. The surviving cell must already have left the splitter.
void CViewCutPage::ForgetSplit() {
    SetLastClickedPage(nullptr);
    if (CPageFrameBase* frame = GetPageFrame())
        frame->SetActivePane(nullptr);
    if (std::vector<CUOBaseView*>* views = GetFrameViewList())
        views->clear();
    DeleteSplitterObject(m_pSplitter);
    SetSubType(0);
    m_pSubPage1 = m_pSubPage2 = nullptr;
    RebuildFrameViewList(GetFrameViewList());
}

// Puts the survivor where this page stands, in a splitter, in the frame or without a parent, then
// destroys this page. Any other parent gives 0 before a link or window is changed.
int CViewCutPage::CollapseSplit(CViewCutPage* survivor) {
    if (survivor == nullptr || !::IsWindow(survivor->m_hWnd))
        return 0;
    ResetTopUnitLayout();
    CWnd* parent = GetParent();
    auto* splitter = dynamic_cast<CUOSplitterWnd*>(parent);
    CPageFrameBase* frame = nullptr;
    if (splitter != nullptr) {
        if (auto* unit = dynamic_cast<CViewCutPage*>(splitter->GetParent()))
            unit->ReplaceSubPage(this, survivor);
        splitter->ReplacePane(this, survivor);
    } else if (parent != nullptr) {
        frame = dynamic_cast<CPageFrameBase*>(parent);
        if (frame == nullptr)
            return 0;
        if (CWnd* first = frame->GetWindow(GW_CHILD)) {
            // An MFC frame finds its main pane by control id, so the survivor takes over the id of
            // the frame's first child, read before the pages are swapped.
            const int id = first->GetDlgCtrlID();
            frame->SetMainPage(survivor, TRUE);
            survivor->SetParent(frame);
            ::SetWindowLongPtr(survivor->m_hWnd, GWLP_ID, id);
        }
    }
    // The survivor leaves the splitter that goes with this page.
    if (splitter == nullptr && frame == nullptr)
        survivor->SetParent(nullptr);
    if (survivor == m_pSubPage1)
        m_pSubPage1 = nullptr;
    if (survivor == m_pSubPage2)
        m_pSubPage2 = nullptr;
    ForgetSplit();
    CRect rect;
    // The place is read while this page still has a window, and turned into the parent's client
    // coordinates, which MoveWindow expects for a child.
    GetWindowRect(&rect);
    if (parent != nullptr)
        parent->ScreenToClient(&rect);
    // An MFC view deletes itself once its window is destroyed, so the lines below use only locals.
    DestroyWindow();
    survivor->MoveWindow(&rect, TRUE);
    if (splitter != nullptr) {
        splitter->RecalcLayout();
        splitter->Invalidate();
    }
    survivor->Invalidate();
    return 1;
}

// Lists a cell before its own cells. If A and B are the cells and A is split into C and D, the
// order is A, C, D, B, and a counter starting at 0 numbers them 1 to 4. With add FALSE the cells
// are taken out of the frame's list instead, and the list argument goes unused.
void CViewCutPage::CollectSplitCells(std::vector<CUOBaseView*>* list, BOOL add, int* counter) {
    for (CViewCutPage* cell : {m_pSubPage1, m_pSubPage2}) {
        if (cell == nullptr || !::IsWindow(cell->m_hWnd))
            continue;
        if (!add) {
            if (std::vector<CUOBaseView*>* views = GetFrameViewList())
                views->erase(std::remove(views->begin(), views->end(), cell), views->end());
        } else {
            if (counter != nullptr)
                cell->SetUnitNumber(static_cast<SHORT>(++*counter));
            if (list != nullptr)
                list->push_back(cell);
        }
        cell->CollectSplitCells(list, add, counter);
    }
}

void CViewCutPage::RebuildFrameViewList(std::vector<CUOBaseView*>* list) {
    if (list == nullptr)
        return;
    list->clear();
    auto* top = dynamic_cast<CViewCutPage*>(GetTopWindow());
    if (top == nullptr)
        return;
    // A split top page is represented by its cells and is not listed itself.
    if (top != this && !top->HasSplitter())
        list->push_back(top);
    top->CollectSplitCells(list, TRUE, nullptr);
}

// Walks outwards from the unit and toggles the zoom of the cell around it in each splitter. With
// keepZoomed, only splitters whose zoom index is -1 are toggled, so a repeated call does not undo
// the zoom. For a unit two splits deep, nodes holds the inner page, then the outer; the reverse
// loop fits the outer first.
void CViewCutPage::ZoomInEverySplit(CWnd* unit, BOOL keepZoomed) {
    std::vector<CViewCutPage*> nodes;
    for (CWnd* window = unit; window != nullptr;) {
        auto* splitter = dynamic_cast<ST_SplitterWnd*>(window->GetParent());
        if (splitter == nullptr)
            break;
        if (!keepZoomed || splitter->GetZoomIndex() == -1)
            splitter->ToggleZoom(window);
        if (auto* node = dynamic_cast<CViewCutPage*>(splitter->GetParent()))
            nodes.push_back(node);
        window = dynamic_cast<CUOSplitViewBase*>(splitter->GetParent());
    }
    // The inner splitters follow the cells the outer ones gave a new size.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
        (*node)->FitSplitterToPage();
}

int CViewCutPage::MaximisePageInFrame(CWnd* page) {
    ZoomInEverySplit(page, TRUE);
    return 0;
}

// These commands split this page itself, which works only while it is empty. The unit commands
// below split the enclosing unit and carry its content along.
void CViewCutPage::OnPageSplitCommand(UINT id) {
    switch (id) {
    case kEnclosingPagesCommand:
        MaximisePageInFrame(this);
        break;
    case kTableModeTwoCommand:
        SplitPage(kSplitColumns);
        break;
    case kTableModeOneCommand:
        SplitPage(kSplitRows);
        break;
    default:
        break;
    }
}

void CViewCutPage::OnUnitCommand(UINT id) {
    switch (id) {
    case kInsertCellLeftCommand:
        InsertUnitLeftRight(1);
        break;
    case kInsertCellRightCommand:
        InsertUnitLeftRight(0);
        break;
    case kInsertCellAboveCommand:
        InsertUnitTopBottom(1);
        break;
    case kInsertCellBelowCommand:
        InsertUnitTopBottom(0);
        break;
    case kDeleteCellCommand:
        DeleteUnit();
        break;
    case kZoomCellCommand:
        InsertUnitLeftRight(kZoomCellCommand);
        break;
    default:
        break;
    }
}
