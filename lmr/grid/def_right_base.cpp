/*
 * Gives the panels of the right side a common window that owns one grid. The grid comes from the
 * derived class's CreateGrid, when the window is created or when a stock is set and there is none
 * yet, and it is deleted with the window. WindowProc sends sizes to Layout, painting to OnDraw,
 * and keys and double clicks to handlers that may pass them on to the parent or the current page.
 * Other functions hand request packets to a caller, and CreateRightPanel turns a command id into a
 * new panel.
 */
#include "lmr/grid/def_right_base.h"

#include "common/messages/registered_messages.h"
#include "lmr/grid/def_right_panels.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/grid/wnd_pie_chart.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/window/paint_dc.h"

#include <cstring>
#include <map>

IMPLEMENT_DYNCREATE(CDefRightBase, CWnd)

namespace {

constexpr int kGridTopGap = 2;

// Null when there is no active frame or when it is not a page frame.
CPageFrameBase* ActiveRightFrame() {
    return dynamic_cast<CPageFrameBase*>(GetActiveGridFrame());
}

// The map is built on first use, so a registration made during static initialization already finds
// it.
std::map<UINT, RightPanelMaker>& RegisteredRightPanels() {
    static std::map<UINT, RightPanelMaker> makers;
    return makers;
}

// The search starts at the parent, so the window itself is never the answer; a null window or one
// without a handle gives null.
template <typename Wanted> Wanted* NearestAncestor(CWnd* window) {
    for (CWnd* up = window != nullptr && window->GetSafeHwnd() != nullptr ? window->GetParent() : nullptr;
         up != nullptr; up = up->GetParent())
        if (auto* found = dynamic_cast<Wanted*>(up))
            return found;
    return nullptr;
}

} // namespace

CDefRightBase::~CDefRightBase() {
    DestroyGrid();
}

BOOL CDefRightBase::Create(CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id, nullptr);
}

void CDefRightBase::DestroyGrid() {
    // The destructor may call this after WM_DESTROY already has; the pointer is null by then and
    // deleting it does nothing.
    delete m_grid;
    m_grid = nullptr;
}

// Takes over the grid: the caller gets it back with a window, or gets null and the grid is already
// deleted.
CUOGridTable* CDefRightBase::CreateGridWindow(CUOGridTable* grid, UINT id) {
    if (grid != nullptr &&
        grid->Create(CRect(0, 0, 0, 0), this, id, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP) != 0) {
        // The grid takes the panel's style, which is not yet visible while the panel is created.
        grid->ShowWindow(SW_SHOWNA);
        return grid;
    }
    delete grid;
    return nullptr;
}

// The result is a new[] array that the receiver has to delete[]. An empty packet gives 0, with the
// length set to 0 as well.
LRESULT CDefRightBase::HandOverRequest(const std::vector<BYTE>& packet, WORD* length) {
    if (length != nullptr)
        *length = static_cast<WORD>(packet.size());
    if (packet.empty())
        return 0;
    auto* bytes = new BYTE[packet.size()];
    std::memcpy(bytes, packet.data(), packet.size());
    return reinterpret_cast<LRESULT>(bytes);
}

// The id has to match twice, in wParam and in the structure, before a panel answers; otherwise the
// result is null.
RightPanelAsk* CDefRightBase::PanelAskFor(UINT panelId, WPARAM wParam, LPARAM lParam) {
    if (lParam == 0 || wParam != panelId)
        return nullptr;
    auto* ask = reinterpret_cast<RightPanelAsk*>(lParam);
    return ask->panelId == static_cast<int>(panelId) ? ask : nullptr;
}

// Clears the length first, so a panel that then returns without a packet reports no bytes. The
// serial is cut to its low byte: 0x1234 gives 0x34.
BYTE CDefRightBase::StartHandOver(RightPanelAsk& ask) {
    if (ask.length != nullptr)
        *ask.length = 0;
    return ask.serial != nullptr ? static_cast<BYTE>(*ask.serial) : 0;
}

void CDefRightBase::Activate(UINT panelId, StockUserInfo* stock) {
    if (kBottomSideWindowCommands.Contains(panelId) && stock != nullptr)
        SetStock(stock);
}

void CDefRightBase::SetStock(StockUserInfo* stock) {
    if (stock != m_stock)
        m_stock = stock;
    // Makes up for a grid that WM_CREATE did not give; an existing grid is kept when the stock
    // changes.
    if (m_grid == nullptr)
        m_grid = CreateGrid();
}

void CDefRightBase::Layout(const RECT& rect) {
    if (m_grid == nullptr || m_grid->GetSafeHwnd() == nullptr)
        return;
    RECT place = rect;
    // Only the top moves, so the grid gets lower by the gap: a client area from 0 to 100 puts it
    // at 2 to 100.
    place.top += kGridTopGap;
    m_grid->MoveWindow(&place, TRUE);
    m_grid->Invalidate(FALSE);
}

void CDefRightBase::OnKeyDown(UINT key, UINT, UINT) {
    // Plus and minus go to the parent and still reach Default below.
    if (key == VK_ADD || key == VK_SUBTRACT)
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_KEYDOWN, key, 0);
    if (m_grid != nullptr && m_grid->GetSafeHwnd() != nullptr && m_grid->IsWindowVisible() &&
        (key == VK_UP || key == VK_DOWN)) {
        const CellRange visible = m_grid->GetVisibleNonFixedCellRange();
        // With rows 5 to 14 visible, down focuses row 14 and up row 4, just above the view; at the
        // top the row stays 0. The scroll by one line follows.
        const int row = key == VK_DOWN ? visible.maxRow : std::max(0, visible.minRow - 1);
        m_grid->SetFocusCell(row, visible.minCol);
        m_grid->EnsureVisible(row, visible.minCol);
        m_grid->SendMessage(WM_VSCROLL, key == VK_DOWN ? SB_LINEDOWN : SB_LINEUP, 0);
        m_grid->RelayoutAfterSize(0);
        return;
    }
    Default();
}

void CDefRightBase::OnLButtonDblClk(UINT flags, CPoint point) {
    if (CWnd* parent = GetParent()) {
        // The parent expects its own client coordinates, so the point goes through screen
        // coordinates. The mask on x keeps a negative value from spilling into the half that holds
        // y.
        POINT converted = point;
        ClientToScreen(&converted);
        parent->ScreenToClient(&converted);
        parent->SendMessage(WM_LBUTTONDBLCLK, flags,
                            static_cast<LPARAM>((converted.y << 16) | (converted.x & 0xFFFF)));
    }
}

// Here wParam is the address of the grid object, not its window handle, and lParam points to the
// key's MSG. 1 means that the page received the key, 0 that it was not taken.
LRESULT CDefRightBase::OnParentMessage(WPARAM wParam, LPARAM lParam) {
    if (m_grid == nullptr || wParam != reinterpret_cast<WPARAM>(m_grid) || lParam == 0)
        return 0;
    const UINT key = static_cast<UINT>(reinterpret_cast<const MSG*>(lParam)->wParam);
    // The grid scrolls with the arrows itself.
    if (key >= VK_LEFT && key <= VK_DOWN)
        return 0;
    CPageFrameBase* frame = ActiveRightFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return 0;
    page->SendMessage(WM_KEYDOWN, key, 0);
    return 1;
}

CWnd* CDefRightBase::FindOwnerPage() {
    return NearestAncestor<CViewCutPage>(this);
}

CWnd* CDefRightBase::FindOwnerFrame() {
    return NearestAncestor<CPageFrameBase>(this);
}

int CDefRightBase::ActivateInFrame(CWnd* window) {
    auto* frame = NearestAncestor<CPageFrameBase>(this);
    if (frame == nullptr)
        return 0;
    frame->SetActivePane(window);
    return 1;
}

LRESULT CDefRightBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A registered message gets its number at run time and so can't be a case label below.
    if (message == messages::ParentMessage())
        return OnParentMessage(wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        // The base class goes first; if it refuses the window, no grid is made.
        if (CWnd::WindowProc(message, wParam, lParam) == -1)
            return -1;
        m_grid = CreateGrid();
        return 0;
    }
    case WM_DESTROY:
        // The grid goes with the panel's window while it is still whole: destroyed later as a
        // child window it would delete itself behind the panel's back.
        DestroyGrid();
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_SIZE: {
        RECT client;
        GetClientRect(&client);
        Layout(client);
        return 0;
    }
    case WM_PAINT: {
        CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        OnDraw(&dc, client);
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims that the background is erased, so Windows doesn't fill it before WM_PAINT and
        // OnDraw has to cover the whole area itself.
        return 1;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        // The casts to short keep the sign, as mouse coordinates can be negative. The parent gets
        // the click before the default handling.
        OnLButtonDblClk(static_cast<UINT>(wParam),
                        CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_CONTEXTMENU:
        OnContextMenuHook();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// The returned panel has no window until Create is called. The five fixed ids are matched first,
// so a maker registered under one of them is not used; an unknown id or an empty maker gives null.
std::unique_ptr<CDefRightBase> CreateRightPanel(UINT panelId) {
    switch (panelId) {
    case kBottomFinanceCommand:
        return std::make_unique<CDefFinance>();
    case kBottomOrderBookCommand:
        return std::make_unique<CDefBuySellOrder>();
    case kBottomRightsIssueCommand:
        return std::make_unique<CDefRightPlacing>();
    case kBottomValueCommand:
        return std::make_unique<CDefRightChartValue>();
    case kBottomStatisticsCommand:
        return std::make_unique<CWndPieChart>();
    default: {
        const auto found = RegisteredRightPanels().find(panelId);
        return found != RegisteredRightPanels().end() && found->second ? found->second() : nullptr;
    }
    }
}

void RegisterRightPanel(UINT panelId, RightPanelMaker make) {
    // A later registration for the same id replaces the earlier one.
    RegisteredRightPanels()[panelId] = std::move(make);
}
