// The report host window's life, its grid and what it hands on to the grid. Layout, painting and
// the mouse are in table_base_wnd_layout.cpp, the report tabs in report_tabs*.cpp.
#include "lmr/grid/table_base_wnd.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "lmr/grid/grid_shared.h"
#include "lmr/grid/report_grid_types.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/frame_sub_title.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/base/archive.h"
#include "platform/gdi/load_image.h"
#include "platform/window/message_map.h"

#include <cstring>

// Run-time creation by class needs the constructor without arguments to stay available.
IMPLEMENT_DYNCREATE(CTableBaseWnd, CWnd)

namespace {

constexpr const char* kTabSettingsSection = "Tab设置";
constexpr const char* kHBarWidthKey = "报价表横向滚动条宽度";
constexpr const char* kShowMarketSettingsKey = "报价里是否显示设置市场";
constexpr const char* kZoomButtonSpec = "放大.bmp,0,15,,,放大/缩小本视图";
// The report types whose table-update asks for a full reset.
constexpr int kResetTypesFirst = 97;
constexpr int kResetTypesLast = 104;
constexpr DWORD kTabsAtTopStyle = 0x28000;
constexpr DWORD kBottomTabStyle = 0x8200;
constexpr DWORD kRemovedTabStyles = 256 | 1024;

// Both the scroll bar width and the switch for the settings button are read from this file.
CString AdvanceFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "AdvanceFile.cfg";
}

bool IsMyBlocksStartPage(const CString& start) {
    return start == "自选";
}

// None of these names equals the one tested above, so Create makes at most one of the two
// additional tab bars.
bool IsCustomStartPage(const CString& start) {
    return start == "期货" || start == "外盘" || start == "原油" || start == "黄金";
}

// CreateReportGrid makes no new grid for a type outside this list, even if a grid kind is
// registered for it.
bool IsHostedReportType(int type) {
    return type == kReportSpecialIntraday || type == kReportQuote || type == 132 || type == 133 ||
           type == kReportRanking;
}

} // namespace

namespace {
// At namespace scope, so that its slots are listed from the program's start.
TableHostHooks g_tableHostHooks;
} // namespace

TableHostHooks& GetTableHostHooks() {
    return g_tableHostHooks;
}

CTableBaseWnd::CTableBaseWnd() {
    m_drag.hBarWidth = ReadIniIntDefault(kTabSettingsSection, kHBarWidthKey, 0, AdvanceFilePath());
}

// ClearTabs also runs in OnDestroy; a second run is harmless, because the first one set m_pGrid to
// null and the tab bar is touched only while it has a window.
CTableBaseWnd::~CTableBaseWnd() {
    if (m_hScrollSkin != nullptr)
        ::DeleteObject(m_hScrollSkin);
    ClearTabs(TRUE);
}

// Creating the window runs OnCreate before CWnd::Create returns, so the scroll bars exist before
// the tab bars are made. If the window fails, no tab bar has been made yet. The main bar is filled
// last, because its section can come from the first tab of the custom bar.
BOOL CTableBaseWnd::Create(const StockLinkParam* pageParam, const RECT& rect, CWnd* parent, UINT id) {
    m_pHostParent = parent;
    const CString start = ReadStartPageChoice();
    const BOOL myBlocksMode = IsMyBlocksStartPage(start);
    const BOOL customMode = IsCustomStartPage(start);
    if (!CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, parent, id, nullptr))
        return FALSE;
    if (myBlocksMode)
        CreateTabBar(m_tabMyBlocks);
    if (customMode)
        CreateTabBar(m_tabCustom);
    StyleTabBars(myBlocksMode, customMode);

    CStringArray pageLines;
    // Only a host placed in a cut page has a stored tab record; elsewhere LoadTabs gets null for
    // both the lines and the record.
    const bool fromPage = GetParentPage() != nullptr;
    if (fromPage)
        m_pageTabRecord.SplitText(pageLines);
    // LoadTabs gets the address of this copy, so the caller's record stays as it was.
    StockLinkParam param{};
    if (pageParam != nullptr)
        param = *pageParam;
    CString section;
    if (myBlocksMode) {
        // The load target is 1 or 2 only while that additional bar is loaded, and is back at 0
        // before LoadTabs runs for the main bar.
        m_loadTarget = 1;
        LoadMyBlockTabs(pageParam);
        const int myBlocks = m_tabMyBlocks->FindItemByText("我的板块", 0);
        // Selects the tab before the one found: index 3 selects 2. An index of 0, or a negative
        // one, selects 0.
        m_tabMyBlocks->SetCurSel(std::max(myBlocks, 1) - 1);
        m_loadTarget = 0;
    }
    if (customMode) {
        m_loadTarget = 2;
        LoadCustomPageTabs(pageParam);
        m_loadTarget = 0;
        m_tabCustom->SetCurSel(0);
        if (ZovTCItem* first = m_tabCustom->GetTCItem(0))
            section = first->text;
    }
    m_tabMain.Create(this, kTabBarStyle, static_cast<UINT>(-1));
    m_tabMain.AddMarketTabs(static_cast<DWORD>(m_marketTabMask), nullptr);
    LoadTabs(pageParam != nullptr ? &param : nullptr, 0, section,
             fromPage && pageLines.GetSize() > 0 ? &pageLines : nullptr,
             fromPage ? &m_pageTabRecord : nullptr);
    return TRUE;
}

// The caller's unique_ptr owns the bar, and a bar it held before is freed. The returned pointer is
// only borrowed.
CZovCoolTab* CTableBaseWnd::CreateTabBar(std::unique_ptr<CZovCoolTab>& bar) {
    bar = std::make_unique<CZovCoolTab>();
    bar->Create(this, kTabBarStyle, static_cast<UINT>(-1));
    bar->AddMarketTabs(static_cast<DWORD>(m_marketTabMask), nullptr);
    return bar.get();
}

// With tabs on top only the main bar is changed. Otherwise the main bar and whichever additional
// bar is in use get the same style, with the settings button added when the ini value is not 0.
void CTableBaseWnd::StyleTabBars(BOOL myBlocksMode, BOOL customMode) {
    if (m_tabMain.GetSkin().quoteTabsOnTop) {
        m_tabMain.AddStyle(kTabsAtTopStyle);
        return;
    }
    DWORD style = kBottomTabStyle;
    if (ReadIniIntDefault(kTabSettingsSection, kShowMarketSettingsKey, 0, AdvanceFilePath()) != 0)
        style |= CZovCoolTab::kStyleSettingsButton;
    auto restyle = [style](CZovCoolTab* bar) {
        bar->RemoveStyle(kRemovedTabStyles);
        bar->AddStyle(style);
    };
    restyle(&m_tabMain);
    if (myBlocksMode && m_tabMyBlocks != nullptr)
        restyle(m_tabMyBlocks.get());
    if (customMode && m_tabCustom != nullptr)
        restyle(m_tabCustom.get());
}

// Returning -1 makes the window's creation fail. The scroll bars start with empty rectangles and
// get their places from the layout later.
int CTableBaseWnd::OnCreate(LPCREATESTRUCT create) {
    if (CWnd::OnCreate(create) == -1)
        return -1;
    m_hScroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, kHScrollId);
    m_vScroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kVScrollId);
    m_hScrollSkin = ::LoadBitmap(nullptr, MAKEINTRESOURCE(kScrollSkinBitmap));
    if (m_hScrollSkin != nullptr) {
        m_hScroll.SetSkin(m_hScrollSkin);
        m_vScroll.SetSkin(m_hScrollSkin);
    }
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GridShared::Get().DefaultFont()->m_hObject), FALSE);
    // The zoom button is offered only where the direct parent is a cut page.
    if (dynamic_cast<CViewCutPage*>(GetParent()) != nullptr)
        m_zoomButton.AddButton(kZoomButtonSpec, 0);
    return 0;
}

// Tabs and grid go first, while this window still exists; the base class's handling comes last.
void CTableBaseWnd::OnDestroy() {
    ClearTabs(TRUE);
    if (m_pHtmlView != nullptr) {
        m_pHtmlView->DestroyWindow();
        m_pHtmlView = nullptr;
    }
    CPageLinkedWnd::OnDestroy();
}

// A grid deletes itself when its window goes; deleting it once here, whose destructor clears that
// flag and destroys the window, frees it exactly once.
void CTableBaseWnd::ClearTabs(BOOL deleteGrid) {
    m_tabItems.clear();
    if (m_tabMain.GetSafeHwnd() != nullptr)
        m_tabMain.DeleteAllItems();
    if (deleteGrid && m_pGrid != nullptr) {
        CUOGridTable* grid = m_pGrid;
        // The member is cleared before the delete, because destroying the grid's window can send
        // messages back here, and the forwarding methods must then find no grid.
        m_pGrid = nullptr;
        delete grid;
    }
    m_tabDefs.RemoveAll();
}

// Each item is allocated on its own, so its address stays valid when the vector grows; the tabs
// hold such addresses as plain numbers in their param.
TabItemData* CTableBaseWnd::NewItem() {
    m_ownedItems.push_back(std::make_unique<TabItemData>());
    TabItemData* item = m_ownedItems.back().get();
    item->owner = this;
    return item;
}

// A bar that is null or has no window yet counts as having no tabs.
int CTableBaseWnd::TabCount(CZovCoolTab* bar) {
    return bar != nullptr && bar->GetSafeHwnd() != nullptr ? bar->GetItemCount() : 0;
}

CString CTableBaseWnd::CurrentTabTextOf(CZovCoolTab* bar) {
    ZovTCItem* tab = bar != nullptr ? bar->GetCurTCItem() : nullptr;
    return tab != nullptr ? tab->text : CString();
}

// Messages.

// A table command is answered 0 here, before the class library's routing, which answers 1.
LRESULT CTableBaseWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the low word, the command id, decides; the notification code in the high word is not
    // looked at.
    if (message == WM_COMMAND && RunTableCommand(LOWORD(wParam)))
        return 0;
    return CWnd::WindowProc(message, wParam, lParam);
}

// Size, key and scroll messages are mapped with ON_MESSAGE, so their handlers get the raw wParam
// and lParam. The two tab messages have numbers registered at run time and need the registered
// form.
BEGIN_MESSAGE_MAP(CTableBaseWnd, CPageLinkedWnd)
ON_REGISTERED_MESSAGE(messages::ActiveTabChangedMessage(), &CTableBaseWnd::OnActiveTabChangedMessage)
ON_REGISTERED_MESSAGE(messages::ActiveTabRightUpMessage(), &CTableBaseWnd::OnActiveTabRightUpMessage)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_SIZE, &CTableBaseWnd::OnSizeMessage)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_MESSAGE(WM_KEYDOWN, &CTableBaseWnd::OnKeyToGrid)
ON_MESSAGE(WM_HSCROLL, &CTableBaseWnd::OnHScrollMessage)
ON_MESSAGE(WM_VSCROLL, &CTableBaseWnd::OnVScrollMessage)
END_MESSAGE_MAP()

LRESULT CTableBaseWnd::OnActiveTabChangedMessage(WPARAM index, LPARAM notify) {
    return OnActiveTabChange(static_cast<int>(index), reinterpret_cast<TabNotifyInfo*>(notify));
}

LRESULT CTableBaseWnd::OnActiveTabRightUpMessage(WPARAM index, LPARAM notify) {
    return OnActiveTabRButtonUp(static_cast<int>(index), reinterpret_cast<TabNotifyInfo*>(notify));
}

// The window is sized first; the layout then reads the signed sizes.
LRESULT CTableBaseWnd::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    Default();
    // Through the cast to short a low word of 0xFFFF arrives as -1, not as 65535.
    OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return 0;
}

LRESULT CTableBaseWnd::OnHScrollMessage(WPARAM wParam, LPARAM lParam) {
    ForwardScroll(WM_HSCROLL, wParam, lParam);
    return 0;
}

LRESULT CTableBaseWnd::OnVScrollMessage(WPARAM wParam, LPARAM lParam) {
    ForwardScroll(WM_VSCROLL, wParam, lParam);
    return 0;
}

// The bars report to this window; the grid they are bound to does the scrolling.
void CTableBaseWnd::ForwardScroll(UINT message, WPARAM wParam, LPARAM lParam) {
    CMyScrollBar* bar = message == WM_VSCROLL ? &m_vScroll : &m_hScroll;
    // The bound window can be destroyed while the bar still points to it, so its handle is tested
    // before sending.
    if (bar->GetBoundWindow() != nullptr && ::IsWindow(bar->GetBoundWindow()->m_hWnd))
        bar->GetBoundWindow()->SendMessage(message, wParam, lParam);
}

// TRUE ends the command in WindowProc, FALSE leaves it to the normal routing. Ranking commands are
// tested first and count as handled whatever the grid does with them; for other ids the grid
// itself decides.
BOOL CTableBaseWnd::RunTableCommand(UINT id) {
    if (!IsGridWindow())
        return FALSE;
    if (kRankingMenuCommands.Contains(id)) {
        m_pGrid->OnRankingCommand(id);
        return TRUE;
    }
    return m_pGrid->RunMenuCommand(id) ? TRUE : FALSE;
}

LRESULT CTableBaseWnd::OnKeyToGrid(WPARAM wParam, LPARAM lParam) {
    // The key is sent, not posted, so the grid has dealt with it before this returns.
    if (IsGridWindow())
        m_pGrid->SendMessage(WM_KEYDOWN, wParam, lParam);
    return 0;
}

void CTableBaseWnd::OnRButtonDown(UINT flags, CPoint point) {
    CWnd::DefWindowProc(WM_RBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

// Returns 0 at once for a null record or a type without a report tab. Otherwise the layout and the
// data request follow even if OpenReport returns 0.
int CTableBaseWnd::ShowRecord(const StockLinkParam* record) {
    if (record == nullptr || !IsReportTabType(record->type))
        return 0;
    // OpenReport takes a pointer it may write through, so it gets a copy of the const record.
    StockLinkParam param = *record;
    const int shown = OpenReport(&param, nullptr, 1);
    RecalcLayout();
    RequestData(-1, -1, CString());
    return shown;
}

void CTableBaseWnd::ToggleLargeFont() {
    if (!IsGridWindow())
        return;
    m_pGrid->ToggleLargeFont();
    // Rows of another height change what the page of rows holds: the grid is drawn anew.
    m_pGrid->InvalidateGrid();
}

bool CTableBaseWnd::ShowsEditableList() {
    return IsGridWindow() && m_pGrid->ShowsNamedList();
}

// Kind 0 is the horizontal bar, 1 the vertical one, and another value gives null. The call also
// binds the bar to the window, which ForwardScroll then sends scroll messages to. The binding is
// made even when null is returned because the bar has no window yet.
CMyScrollBar* CTableBaseWnd::GetScrollBar(int kind, CWnd* window) {
    CMyScrollBar* bar = kind == 0 ? &m_hScroll : kind == 1 ? &m_vScroll : nullptr;
    if (bar != nullptr)
        bar->BindTo(window);
    return bar != nullptr && bar->GetSafeHwnd() != nullptr ? bar : nullptr;
}

// Forwarding to the grid.

BOOL CTableBaseWnd::IsGridWindow(CWnd* wnd) {
    // Given a window, this tests that one; given null, it tests the host's own grid. The handle is
    // checked too, since a grid object can exist without a live window.
    if (wnd != nullptr)
        return ::IsWindow(wnd->m_hWnd);
    return m_pGrid != nullptr && ::IsWindow(m_pGrid->m_hWnd);
}

// Returns the parent from before the call. With null or the present parent nothing changes, so
// passing null simply asks for the parent.
CWnd* CTableBaseWnd::SetHostParent(CWnd* parent) {
    CWnd* previous = GetParent();
    if (parent == nullptr || parent == previous)
        return previous;
    m_pHostParent = parent;
    SetParent(parent);
    return previous;
}

int CTableBaseWnd::RefreshLayout(int a, int) {
    m_tabMain.OnStyleChanged();
    RecalcLayout();
    if (!IsGridWindow())
        return 0;
    // A copy is passed, so RefreshTable does not read from the grid's own record while it may be
    // changing it.
    StockLinkParam param = m_pGrid->GetTableParam();
    return m_pGrid->RefreshTable(&param, a);
}

int CTableBaseWnd::OnGridData(int, const CommNotifyRecord* event) {
    return IsGridWindow() ? m_pGrid->TakeAnswerRecord(event) : 0;
}

// The untyped pointer must point to a CommNotifyRecord; nothing here can check that.
int CTableBaseWnd::OnAcceptData(WPARAM wParam, void* record) {
    return OnGridData(static_cast<int>(wParam), static_cast<const CommNotifyRecord*>(record));
}

// The frame's subtitle is updated even when there is no grid to ask for data.
void CTableBaseWnd::RequestData(int, int, const CString& text) {
    if (IsGridWindow())
        m_pGrid->RequestData();
    UpdateFrameSubTitle(text, 0);
}

void CTableBaseWnd::RequestData(int a, int b, int, int) {
    RequestData(a, b, CString());
}

// Goes by the focus alone, unlike GetCurrentRowStock, which prefers the selected cells.
StockUserInfo* CTableBaseWnd::GetCurrentStock() {
    return IsGridWindow() ? m_pGrid->GetFocusStock() : nullptr;
}

// The three printing methods return 1 when the grid was called and 0 when there is no live grid,
// whatever the grid itself did.
int CTableBaseWnd::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    if (!IsGridWindow())
        return 0;
    m_pGrid->OnBeginPrinting(dc, info);
    return 1;
}

int CTableBaseWnd::OnPrint(CDC* dc, CPrintInfo* info) {
    if (!IsGridWindow())
        return 0;
    m_pGrid->OnPrint(dc, info);
    return 1;
}

int CTableBaseWnd::OnEndPrinting(CDC* dc, CPrintInfo* info) {
    if (!IsGridWindow())
        return 0;
    m_pGrid->OnEndPrinting(dc, info);
    return 1;
}

int CTableBaseWnd::SaveTableText() {
    return IsGridWindow() ? m_pGrid->ExportText() : 0;
}

int CTableBaseWnd::ExportGrid(const CString& name, int kind, CWnd*) {
    return IsGridWindow() ? m_pGrid->ExportGrid(name, kind) : 0;
}

// Falls back from the grid's title to the window text and then to a single space, so the result is
// never empty.
CString CTableBaseWnd::GetTitle() {
    CString title = IsGridWindow() ? m_pGrid->GetTitle() : CString();
    if (title.IsEmpty())
        GetWindowText(title);
    return title.IsEmpty() ? CString(" ") : title;
}

// The report-information table changed: the grid reads its rows again.
void CTableBaseWnd::GridNotify(int a) {
    if (m_pGrid == nullptr)
        return;
    StockLinkParam param = m_pGrid->GetTableParam();
    m_pGrid->RefreshTable(&param, a);
}

// Without a live grid the packet is empty, which MakeAsk takes as nothing to send.
AskPacket CTableBaseWnd::MakeRequestPacket(BYTE serial, int mode, std::vector<StockUserInfo*>* stocks,
                                           std::vector<AskPacket>* packets) {
    if (!IsGridWindow())
        return AskPacket();
    return m_pGrid->MakeRequestPacket(serial, mode, stocks, packets);
}

// Hands over its packets through the list alone, so the result is null and the length 0 in each
// case. If the grid returns A and adds B and C to the further ones, the list receives A, B, C. An
// empty first packet, or no list, leaves list and lengths as they were.
BYTE* CTableBaseWnd::MakeAsk(StockUserInfo**, BYTE serial, int* outLength, int mode,
                             std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                             std::vector<int>* lengths) {
    if (outLength != nullptr)
        *outLength = 0;
    std::vector<AskPacket> further;
    AskPacket first = MakeRequestPacket(serial, mode, stocks, &further);
    if (first.empty() || packets == nullptr)
        return nullptr;
    further.insert(further.begin(), std::move(first));
    for (AskPacket& packet : further) {
        // The size is taken before the packet is moved into the list, because the move can leave
        // it empty.
        if (lengths != nullptr)
            lengths->push_back(static_cast<int>(packet.size()));
        packets->push_back(std::move(packet));
    }
    // Every packet is in the list already; the caller takes ownership only of a packet returned.
    return nullptr;
}

void CTableBaseWnd::Redraw(int, int) {
    RecalcLayout();
    // FALSE leaves the background unerased, which spares the grid a flicker.
    if (IsGridWindow())
        m_pGrid->Invalidate(FALSE);
}

// Appends to the list and returns its whole length: with 2 entries before and 3 collected the
// result is 5. The pointers are borrowed.
int CTableBaseWnd::FillStockList(std::vector<StockUserInfo*>* list, int flag) {
    if (list == nullptr || !IsGridWindow())
        return 0;
    CUOGridTable::CodeList stocks;
    m_pGrid->CollectStocks(&stocks, flag);
    for (int i = 0; i < stocks.GetSize(); ++i)
        list->push_back(stocks[i]);
    return static_cast<int>(list->size());
}

// A valid selection wins, and its top row counts; without one the focus cell's row is used. Null
// means that neither names a valid cell, or that there is no live grid.
StockUserInfo* CTableBaseWnd::GetCurrentRowStock() {
    if (!IsGridWindow())
        return nullptr;
    const CellRange selected = m_pGrid->GetSelectedCellRange();
    if (selected.IsValidIn(m_pGrid->GetRowCount(), m_pGrid->GetColumnCount()))
        return m_pGrid->GetStockByRow(selected.minRow);
    const CCellID focus = m_pGrid->GetFocusCell();
    return m_pGrid->IsValid(focus) ? m_pGrid->GetStockByRow(focus.row) : nullptr;
}

// Accessors.

StockLinkParam* CTableBaseWnd::GetGridTableParam() {
    // Points into the grid itself, so changes through it reach the grid directly, and the pointer
    // ends with the grid.
    return m_pGrid != nullptr ? const_cast<StockLinkParam*>(&m_pGrid->GetTableParam()) : nullptr;
}

int CTableBaseWnd::SetGridStocks(StockUserInfo* const* stocks, int count) {
    if (m_pGrid == nullptr)
        return 0;
    m_pGrid->SetCodeList(stocks, count);
    return 1;
}

int CTableBaseWnd::GridHasStyle(DWORD bits) {
    return m_pGrid != nullptr ? m_pGrid->HasStyle(bits) : 0;
}

CViewCutPage* CTableBaseWnd::GetParentPage() {
    return dynamic_cast<CViewCutPage*>(GetParent());
}

// Without an installed hook the host has no child frame to name.
CWnd* CTableBaseWnd::GetParentChildFrame() {
    const GridFrameHooks& hooks = GetGridFrameHooks();
    return hooks.childFrameOf ? hooks.childFrameOf(this) : nullptr;
}

// An index of -1 stands for the current tab. FALSE leaves the output untouched: no such tab, no
// item behind it, or no output given.
BOOL CTableBaseWnd::GetTabItem(TabItemData* out, int index) {
    if (index == -1)
        index = m_tabMain.GetCurSel();
    ZovTCItem* tab = m_tabMain.GetTCItem(index);
    if (out == nullptr || tab == nullptr || tab->param == 0)
        return FALSE;
    const auto* item = reinterpret_cast<const TabItemData*>(tab->param);
    // The fields are copied one by one, so a field added to TabItemData has to be added here as
    // well. The owner, grid and page pointers are copied as pointers and stay borrowed.
    out->flags = item->flags;
    std::memcpy(out->caption, item->caption, sizeof(out->caption));
    out->param = item->param;
    std::memcpy(out->secondText, item->secondText, sizeof(out->secondText));
    out->owner = item->owner;
    out->grid = item->grid;
    out->page = item->page;
    return TRUE;
}

// Null when no tab is current or when the current one carries no item.
TabItemData* CTableBaseWnd::GetCurrentTabItem() {
    ZovTCItem* tab = m_tabMain.GetCurTCItem();
    return tab != nullptr ? reinterpret_cast<TabItemData*>(tab->param) : nullptr;
}

// The other tabs' grids are hidden before the wanted window is shown, so two do not lie over each
// other. Tabs that share this window are passed over, and null just hides the tabs' grids.
void CTableBaseWnd::ShowOnlyWindow(CWnd* wnd) {
    for (int i = 0; i < m_tabMain.GetItemCount(); ++i) {
        ZovTCItem* tab = m_tabMain.GetTCItem(i);
        auto* item = tab != nullptr ? reinterpret_cast<TabItemData*>(tab->param) : nullptr;
        if (item != nullptr && item->grid != nullptr && item->grid != wnd && ::IsWindow(item->grid->m_hWnd))
            item->grid->ShowWindow(SW_HIDE);
    }
    if (wnd != nullptr && ::IsWindow(wnd->m_hWnd) && !wnd->IsWindowVisible())
        wnd->ShowWindow(SW_SHOW);
}

// The grid.

CUOGridTable* CTableBaseWnd::CreateReportGrid(const CString& name, StockLinkParam* param, TabItemData* item,
                                              UINT id) {
    // A null result leaves m_pGrid and the tab item as they were: no param, a type that is not
    // hosted or not registered, or a window that could not be created.
    if (param == nullptr)
        return nullptr;
    CUOGridTable* grid = nullptr;
    // The grid is kept when the item already has the requested type. This is decided before
    // TakeGrid writes the new param into the item.
    const bool reuse = m_pGrid != nullptr && item != nullptr && item->ReportType() == param->type;
    if (reuse) {
        grid = m_pGrid;
    } else {
        const ReportGridKind* kind =
            IsHostedReportType(param->type) ? FindReportGridKind(param->type) : nullptr;
        if (kind == nullptr)
            return nullptr;
        grid = kind->make();
        if (!CreateGridWindow(grid, id))
            return nullptr;
    }
    TableUpdateParam update;
    // Both ends count, so 97 and 104 are included. A reused grid does not get the flag.
    if (!reuse && param->type >= kResetTypesFirst && param->type <= kResetTypesLast)
        update.flags |= kTableUpdateRowsFromCodes;
    TakeGrid(grid, param, name, item, &update);
    return grid;
}

void CTableBaseWnd::DeleteGrid() {
    if (m_pGrid == nullptr)
        return;
    CUOGridTable* grid = m_pGrid;
    m_pGrid = nullptr;
    // Tab items hold plain pointers to the grid. They are cleared before the delete, so that
    // ShowOnlyWindow and Serialize do not reach a freed grid through them.
    for (const auto& owned : m_ownedItems)
        if (owned->grid == grid)
            owned->grid = nullptr;
    if (m_scratchItem.grid == grid)
        m_scratchItem.grid = nullptr;
    delete grid;
}

// Takes charge of the grid when creation fails: it is deleted here, and the caller must not use
// the pointer after FALSE.
BOOL CTableBaseWnd::CreateGridWindow(CUOGridTable* grid, UINT id) {
    if (grid == nullptr || grid->Create(CRect(0, 0, 0, 0), this, id, kGridWindowStyle) == 0) {
        delete grid;
        return FALSE;
    }
    return TRUE;
}

void CTableBaseWnd::TakeGrid(CUOGridTable* grid, const StockLinkParam* param, const CString& name,
                             TabItemData* item, TableUpdateParam* update) {
    // The grid knows its param and tab name before the column set is loaded and the update
    // applied. The item then keeps a copy of the param, which is what Serialize stores.
    grid->SetTableParam(param);
    grid->SetReportTabName(name);
    CString columnSet;
    grid->LoadTabColumnSetName(columnSet, "缺省");
    if (item != nullptr) {
        item->SetSecondText(columnSet);
        item->param = *param;
    }
    grid->ApplyTableUpdate(update);
    // Set only after the update, so during it the forwarding methods still see the earlier grid,
    // if there was one. Only the pointer is replaced here; freeing a grid is done by DeleteGrid
    // and ClearTabs.
    m_pGrid = grid;
}

// Page files.

void CTableBaseWnd::Serialize(CArchive& ar) {
    // The stored form is the tab count, then a caption and a param for each tab. Reading and
    // writing must keep the same order, as nothing in the data marks where a tab begins.
    try {
        if (ar.IsStoring()) {
            const int count = m_tabMain.GetItemCount();
            ar << count;
            for (int i = 0; i < count; ++i) {
                ZovTCItem* tab = m_tabMain.GetTCItem(i);
                auto* item = tab != nullptr ? reinterpret_cast<TabItemData*>(tab->param) : nullptr;
                // A tab without an item still writes a zeroed param, so that the number of entries
                // matches the count written before.
                StockLinkParam param = item != nullptr ? item->param : StockLinkParam{};
                ar << (tab != nullptr ? tab->text : CString());
                param.Serialize(ar);
            }
            return;
        }
        int count = 0;
        ar >> count;
        // With 5 stored tabs and 3 in the bar, entries 0 to 2 are applied. With 2 stored and 3 in
        // the bar, the third tab keeps its own caption and param.
        for (int i = 0; i < count; ++i) {
            CString caption;
            ar >> caption;
            StockLinkParam param{};
            param.Serialize(ar);
            // Surplus stored tabs are read to stay in step and dropped.
            ZovTCItem* tab = m_tabMain.GetTCItem(i);
            if (tab == nullptr)
                continue;
            tab->text = caption;
            if (auto* item = reinterpret_cast<TabItemData*>(tab->param)) {
                item->param = param;
                // The grid holds its own param, so a live one has to be told as well; its rows are
                // not refreshed here.
                if (item->grid != nullptr)
                    item->grid->SetTableParam(&param);
            }
        }
    } catch (CArchiveException* e) {
        // A broken archive ends the reading quietly, and tabs read before that keep their new
        // values. An MFC exception caught by pointer is released with Delete.
        e->Delete();
    }
}

// Pages before version 4 hold no grid part. Reading the flag byte from them would take a byte that
// belongs to whatever follows.
void CTableBaseWnd::SerializeGrid(CArchive& ar) {
    if (GetPageFileVersion() < 4)
        return;
    if (ar.IsStoring()) {
        const BYTE hasGrid = m_pGrid != nullptr ? 1 : 0;
        ar << hasGrid;
        if (hasGrid)
            m_pGrid->SerializeLayout(ar);
        return;
    }
    BYTE hasGrid = 0;
    ar >> hasGrid;
    // Any flag other than 1 means that no layout follows, so nothing more is read.
    if (hasGrid != 1)
        return;
    if (m_pGrid != nullptr) {
        m_pGrid->SerializeLayout(ar);
        return;
    }
    // A stored layout must be read even when there is no grid to take it, or the next reader would
    // start in the middle of it. This grid has no window and is dropped at once.
    CUOGridTable scratch;
    scratch.SerializeLayout(ar);
}
