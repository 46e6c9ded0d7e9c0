/*
 * Runs a frame window whose outer splitter holds two columns of two panes, and passes a chosen
 * instrument on to the pages in them. Requests arrive as a registered message, a command or
 * dropped data, and end in a change of instrument, a pane shown or hidden, or a message to one
 * page. On an instrument change the pages take the code first and one batched data request
 * follows, because the request is built from the pages. The handlers share m_panes and m_pStock.
 */
#include "lmr/info/pages/info_advance_frame.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/program_lifetime.h"
#include "lmr/info/pages/info_advance_view_base.h"
#include "lmr/info/pages/view_trees.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/ask_collection.h"
#include "lmr/views/frame_sub_title.h"
#include "lmr/views/page_type_maps.h"
#include "lmr/views/st_splitter_wnd.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/page_load_flag.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_info.h"
#include "common/stock/code_info.h"
#include "common/stock/market_words.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNCREATE(CInfoAdvanceFrame, CChildFrame)

BEGIN_MESSAGE_MAP(CInfoAdvanceFrame, CChildFrame)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_REGISTERED_MESSAGE(messages::InfoModuleOperateMessage(), &CInfoAdvanceFrame::OnInfoModuleOperate)
ON_COMMAND_RANGE(info_frame::kFirstFrameCommand, info_frame::kLastFrameCommand,
                 &CInfoAdvanceFrame::OnFrameCommand)
ON_UPDATE_COMMAND_UI_RANGE(info_frame::kFirstFrameCommand, info_frame::kLastFrameCommand,
                           &CInfoAdvanceFrame::OnUpdateFrameCommand)
END_MESSAGE_MAP()

namespace {
using namespace info_frame;

// The outer splitter lays its panes side by side, the two columns stack theirs.
constexpr int kOuterLevel = 0;
constexpr int kLeftLevel = 1;
constexpr int kRightLevel = 2;
constexpr int kLeftTopHeight = 500;
constexpr int kRightTopHeight = 355;
constexpr int kMinPaneSize = 10;
constexpr DWORD kBatchFlags = 1;
// The financial tables take a formula compiled again as one dropped on them.
constexpr WPARAM kFormulaChosen = 0x1002;
constexpr WPARAM kFormulaDropped = 0x1003;
// A day period chosen while the frame shows: the "财务" page brings up the pages that go with it.
constexpr WPARAM kPartnerPagesWanted = 4109;
// The order in which the panes come back to their last pages at the start.
constexpr int kRestoreOrder[] = {kPaneLeftTop, kPaneRightTop, kPaneRightBottom, kPaneLeftBottom};

StockUserInfo* FindByCode(LPCSTR code) {
    return FindStockByCode(code, 0, SearchByCode, FALSE);
}

} // namespace

CInfoAdvanceFrame::CInfoAdvanceFrame() = default;

CInfoAdvanceFrame::~CInfoAdvanceFrame() = default;

// Nests a two-row splitter in one cell of the outer splitter, which must already exist. The child
// window id from IdFromRowCol is what makes the outer splitter find the column as its pane.
BOOL CInfoAdvanceFrame::CreateColumn(ST_SplitterWnd* splitter, int column, int topHeight,
                                     CCreateContext* context) {
    if (!splitter->CreateStatic(m_outer.get(), 2, 1, WS_CHILD | WS_VISIBLE, m_outer->IdFromRowCol(0, column)))
        return FALSE;
    return splitter->CreateView(0, 0, RUNTIME_CLASS(CInfoAdvanceViewBase), CSize(0, topHeight), context) &&
           splitter->CreateView(1, 0, RUNTIME_CLASS(CInfoAdvanceViewBase), CSize(0, 0), context);
}

// Builds the windows from the outside in, then fills the panes and restores the saved layout.
// Returning FALSE makes MFC give up creating the frame.
BOOL CInfoAdvanceFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    SetPageId(kInfoAdvancePageId);
    GetPageDefinition().pageId = kInfoAdvancePageId;
    CCreateContext context;
    if (pContext != nullptr)
        context = *pContext;
    context.m_pNewViewClass = RUNTIME_CLASS(CInfoAdvanceViewBase);
    m_outer = std::make_unique<ST_SplitterWnd>(kOuterLevel, TRUE);
    m_left = std::make_unique<ST_SplitterWnd>(kLeftLevel, FALSE);
    m_right = std::make_unique<ST_SplitterWnd>(kRightLevel, FALSE);
    if (!m_outer->CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST) ||
        !CreateColumn(m_left.get(), 0, kLeftTopHeight, &context) ||
        !CreateColumn(m_right.get(), 1, kRightTopHeight, &context)) {
        m_left.reset();
        m_right.reset();
        m_outer.reset();
        return FALSE;
    }
    // The map is complete before the first BuildPages call, so GetPane can already find the other
    // panes while one is building. It holds plain pointers and does not own the views.
    const std::pair<int, CWnd*> cells[] = {{kPaneLeftTop, m_left->GetPane(0, 0)},
                                           {kPaneLeftBottom, m_left->GetPane(1, 0)},
                                           {kPaneRightTop, m_right->GetPane(0, 0)},
                                           {kPaneRightBottom, m_right->GetPane(1, 0)}};
    for (const auto& [key, cell] : cells)
        if (auto* pane = dynamic_cast<CInfoAdvanceViewBase*>(cell))
            m_panes[key] = pane;
    for (const auto& [key, pane] : m_panes)
        pane->BuildPages(key);
    for (ST_SplitterWnd* splitter : {m_outer.get(), m_left.get(), m_right.get()})
        splitter->RestoreLayout();
    return TRUE;
}

// The order matters: the pages must be in place before the stock is handed to the panes, and the
// panes must have it before the request is built. RequestPageData runs even when SetCurrentStock
// refuses the stock.
void CInfoAdvanceFrame::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CChildFrame::InitialUpdateFrame(pDoc, bMakeVisible);
    for (int key : kRestoreOrder)
        if (CInfoAdvanceViewBase* pane = GetPane(key))
            pane->RestoreLastPage(DefaultPageOfPane(key));
    SetCurrentStock(GetCurrentStock(), 0);
    RequestPageData();
}

CInfoAdvanceViewBase* CInfoAdvanceFrame::GetPane(int key) const {
    const auto found = m_panes.find(key);
    return found != m_panes.end() && HasLiveWindow(found->second) ? found->second : nullptr;
}

// Compares addresses without following the pointer, so a null or foreign value gives 0, which
// ToggleFromPane takes as the left column.
int CInfoAdvanceFrame::PaneKeyOf(const CInfoAdvanceViewBase* pane) const {
    for (const auto& [key, known] : m_panes)
        if (known == pane)
            return key;
    return 0;
}

// Pages in a hidden pane or a hidden frame are left out, so code changes sent through this list
// pass them by. ToggleFromPane makes up for that when a pane comes back.
std::vector<CViewCutPage*> CInfoAdvanceFrame::VisiblePages() {
    std::vector<CViewCutPage*> pages;
    for (int key : kPaneKeys) {
        CInfoAdvanceViewBase* pane = GetPane(key);
        if (pane == nullptr || !pane->IsWindowVisible())
            continue;
        if (CViewCutPage* page = pane->GetCurrentPageView(); page != nullptr && page->IsWindowVisible())
            pages.push_back(page);
    }
    return pages;
}

StockUserInfo* CInfoAdvanceFrame::GetCurrentStock() {
    // The record is looked up again each time: a market initialised afresh replaces its records.
    if (m_pStock != nullptr) {
        const CodeInfo code = m_pStock->code;
        if (StockUserInfo* current = GetStockUserInfo(&code, FALSE); current == m_pStock)
            return m_pStock;
    }
    // The fallback is the last code recorded, not the code of the record just given up, and then
    // kFirstStartCode. If neither is found, the result is null.
    StockUserInfo* stock = FindByCode(LastCode());
    m_pStock = stock != nullptr ? stock : FindByCode(kFirstStartCode);
    return m_pStock;
}

// Reaches hidden panes too, unlike a change sent to VisiblePages. A null stock or a stock index
// leaves the current stock as it was. With no panes yet, the stock is remembered although the
// result is 0.
int CInfoAdvanceFrame::SetCurrentStock(StockUserInfo* stock, int flag) {
    if (stock == nullptr || IsStockIndexCode(stock->code.market))
        return 0;
    m_pStock = stock;
    if (m_panes.empty())
        return 0;
    for (const auto& [key, pane] : m_panes)
        if (HasLiveWindow(pane))
            pane->SetCode(stock, flag, nullptr, nullptr);
    return 1;
}

void CInfoAdvanceFrame::SendPagesBatch(const std::vector<CViewCutPage*>& pages) {
    const BYTE serial = NextAskSerial(1);
    AskPacketList packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks;
    for (CViewCutPage* page : pages) {
        AppendPageAsk(page, serial, &packets, &lengths, false);
        // The record names what the page shows; a page without panes has no other instrument.
        StockUserInfo* stock = GetStockUserInfo(&page->GetPageRecord()->code, FALSE);
        // Only a repeat that directly follows is dropped: pages on A, A, B, A leave A, B, A in the
        // list.
        if (stock != nullptr && (stocks.empty() || stocks.back() != stock))
            stocks.push_back(stock);
    }
    if (!packets.empty())
        SendAskBatch(serial, packets, stocks, kBatchFlags);
}

void CInfoAdvanceFrame::RequestPageData() {
    if (!GetPageLoadComplete())
        return;
    const std::vector<CViewCutPage*> pages = VisiblePages();
    if (pages.empty()) {
        CChildFrame::RequestPageData();
        return;
    }
    SendPagesBatch(pages);
    UpdateFrameSubTitle(CString(), 0);
}

int CInfoAdvanceFrame::RedrawAllViews() {
    for (int key : kPaneKeys)
        if (CInfoAdvanceViewBase* pane = GetPane(key))
            pane->RedrawAll(0, nullptr);
    return 0;
}

// Hands out the current stock, so a caller with a new one must set m_pStock first. The skipped
// page neither takes the code nor joins the data request: of four pages with one skipped, the
// result is 3.
int CInfoAdvanceFrame::SendCodeToPages(const std::vector<CViewCutPage*>& pages, const CViewCutPage* skipped,
                                       const StockLinkParam* link) {
    StockUserInfo* stock = GetCurrentStock();
    std::vector<CViewCutPage*> taking;
    for (CViewCutPage* page : pages) {
        if (page == skipped)
            continue;
        page->SetCode(stock, 0, link, nullptr);
        taking.push_back(page);
    }
    SendPagesBatch(taking);
    return static_cast<int>(taking.size());
}

// Makes the record's stock current on behalf of the page that sent it. The key chooses who
// follows: the visible pages, those other than the sender, or, with another key, none; the caption
// and last code are updated regardless. A null stock or a sender that is no page changes nothing.
LRESULT CInfoAdvanceFrame::ChangeCodeFrom(const InfoModuleOperateRecord& record) {
    auto* stock = reinterpret_cast<StockUserInfo*>(record.messageLParam);
    if (stock == nullptr)
        return 0;
    auto* sender = dynamic_cast<CViewCutPage*>(CWnd::FromHandlePermanent(record.sender));
    if (sender == nullptr)
        return 0;
    // Noted before the pages take the code and made active again at the end. Its window may be
    // gone by then, hence the check there.
    CViewCutPage* remembered = GetCurrentPage();
    m_pStock = stock;
    StockLinkParam link = *sender->GetPageRecord();
    link.type = sender->GetPageKind();
    link.code = stock->code;
    const WPARAM key = record.messageWParam;
    if (key == InfoModuleOperateRecord::kKeyEveryPage || key == InfoModuleOperateRecord::kKeyOtherPages)
        SendCodeToPages(VisiblePages(), key == InfoModuleOperateRecord::kKeyOtherPages ? sender : nullptr,
                        &link);
    sender->UpdateFrameCaption(0);
    SetLastCode(CodeInfoToText(&stock->code));
    if (HasLiveWindow(remembered)) {
        SetActiveViewEx(remembered, TRUE);
        remembered->SetFocus();
    }
    return 1;
}

// Shows or hides a neighbour of the pane in the record: the other row of its column, or the whole
// left column when no pane matches. From kPaneLeftTop, row 1 of the left splitter is toggled, so
// kPaneLeftBottom comes or goes. Pages that come back are given the current stock and asked for
// data.
LRESULT CInfoAdvanceFrame::ToggleFromPane(const InfoModuleOperateRecord& record) {
    if (!HasSplitters())
        return 0;
    const int key = PaneKeyOf(reinterpret_cast<const CInfoAdvanceViewBase*>(record.messageLParam));
    std::vector<int> shown;
    if (key == 0) {
        // Read before TogglePane, because afterwards the state no longer tells that the column was
        // hidden. Rows hidden inside it are left out.
        if (m_outer->IsPaneHidden(0)) {
            if (!m_left->IsPaneHidden(1))
                shown.push_back(kPaneLeftBottom);
            if (!m_left->IsPaneHidden(0))
                shown.push_back(kPaneLeftTop);
        }
        m_outer->TogglePane(0);
    } else {
        // A pane of a column hides or brings back the column's other row.
        const struct {
            int pane;
            ST_SplitterWnd* column;
            int otherRow;
            int otherPane;
        } rowToggles[] = {{kPaneLeftTop, m_left.get(), 1, kPaneLeftBottom},
                          {kPaneLeftBottom, m_left.get(), 0, kPaneLeftTop},
                          {kPaneRightTop, m_right.get(), 1, kPaneRightBottom},
                          {kPaneRightBottom, m_right.get(), 0, kPaneRightTop}};
        const auto toggle = std::find_if(std::begin(rowToggles), std::end(rowToggles),
                                         [key](const auto& t) { return t.pane == key; });
        if (toggle == std::end(rowToggles))
            return 0;
        if (toggle->column->IsPaneHidden(toggle->otherRow))
            shown.push_back(toggle->otherPane);
        toggle->column->TogglePane(toggle->otherRow);
    }
    std::vector<CViewCutPage*> pages;
    for (int paneKey : shown) {
        CInfoAdvanceViewBase* pane = GetPane(paneKey);
        CViewCutPage* page = pane != nullptr ? pane->GetCurrentPageView() : nullptr;
        if (page != nullptr && pane->IsWindowVisible())
            pages.push_back(page);
    }
    if (!pages.empty())
        SendCodeToPages(pages, nullptr, nullptr);
    return 1;
}

// Brings up the page and passes the record's message on to it. With a pane key, a flag decides
// whether the page is activated; without one, PaneOfPage names the pane and activation is always
// asked for. The result is the message's own, or the page's address when no message is sent, or 0
// without a page.
LRESULT CInfoAdvanceFrame::RouteToPage(const InfoModuleOperateRecord& record) {
    const BOOL create = (record.flags & InfoModuleOperateRecord::kDoNotCreate) == 0;
    CViewCutPage* page = nullptr;
    if (record.paneKey != 0) {
        if (CInfoAdvanceViewBase* pane = GetPane(record.paneKey))
            page = pane->ShowPage(record.pageId, create,
                                  (record.flags & InfoModuleOperateRecord::kActivate) != 0);
    } else if (CInfoAdvanceViewBase* pane = GetPane(PaneOfPage(record.pageId))) {
        page = pane->ShowPage(record.pageId, create, TRUE);
    }
    if (!HasLiveWindow(page))
        return 0;
    if (record.message == 0 ||
        ((record.flags & InfoModuleOperateRecord::kOnlyWhenVisible) && !page->IsWindowVisible()))
        return reinterpret_cast<LRESULT>(page);
    return page->SendMessage(record.message, record.messageWParam, record.messageLParam);
}

LRESULT CInfoAdvanceFrame::OnInfoModuleOperate(WPARAM wParam, LPARAM lParam) {
    const auto* record = reinterpret_cast<const InfoModuleOperateRecord*>(lParam);
    if (record == nullptr || IsShuttingDown())
        return 0;
    switch (wParam) {
    case info_operation::Frame:
        return ChangeCodeFrom(*record);
    case info_operation::Reset:
        return ToggleFromPane(*record);
    default:
        return RouteToPage(*record);
    }
}

int CInfoAdvanceFrame::OnCompileDragData(WPARAM kind, LPARAM item) {
    // A formula chosen in the "财务" tree goes to the financial pages on show.
    if (kind == kFormulaChosen && item != 0)
        return OnCompileUpdateData(kind, item);
    if (kind == kPartnerPagesWanted) {
        // The page is asked as it stands: neither made nor brought to the front for this.
        CInfoAdvanceViewBase* pane = GetPane(kPaneLeftTop);
        auto* finance = dynamic_cast<CViewTrees*>(
            pane != nullptr ? pane->ShowPage(kFinanceTreePage, FALSE, FALSE) : nullptr);
        return finance != nullptr ? finance->BringUpPartnerPages() : 0;
    }
    const auto* record = messages::DragRecordOf(item);
    CViewCutPage* page = GetCurrentPage();
    // The trend page is shown before the code changes, so that VisiblePages can list it and it
    // takes the code too. A record with a name, an unknown code or no current page leaves the drop
    // to the base class.
    if (kind == kDragInstrument && record != nullptr && !record->HasName() && page != nullptr)
        if (StockUserInfo* stock = GetStockUserInfo(&record->code, FALSE)) {
            // The instrument's own trend comes to the front of the pane below the trees.
            if (CInfoAdvanceViewBase* pane = GetPane(kPaneLeftBottom))
                pane->ShowPage(kTrendPage, TRUE, TRUE);
            InfoModuleOperateRecord entry;
            entry.sender = page->m_hWnd;
            entry.messageWParam = InfoModuleOperateRecord::kKeyEveryPage;
            entry.messageLParam = reinterpret_cast<LPARAM>(stock);
            return static_cast<int>(ChangeCodeFrom(entry));
        }
    return CChildFrame::OnCompileDragData(kind, item);
}

// Passes a formula to the visible pages that can use it. Graph pages get a direct call with wParam
// unchanged; financial tables get the drag message with a kind of its own, so 0x1002 coming in
// reaches them as 0x1003. The result is 1 even if no page took it.
int CInfoAdvanceFrame::OnCompileUpdateData(WPARAM wParam, LPARAM lParam) {
    for (CViewCutPage* page : VisiblePages()) {
        if (IsOfClassNamed(page, "CViewGraphAnalyse"))
            page->OnFormulaUpdate(wParam, lParam);
        else if (page->GetPageRecord()->type == kFinancialTableKind)
            page->SendMessage(messages::CompileDragDataMessage(), kFormulaDropped, lParam);
    }
    return 1;
}

// Divides the client area anew: a fixed width for the left column, shares of the height for the
// rows. A size of 0 by 0, as on minimising, is ignored.
void CInfoAdvanceFrame::OnSize(UINT type, int cx, int cy) {
    CChildFrame::OnSize(type, cx, cy);
    if ((cx == 0 && cy == 0) || !HasSplitters())
        return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    if (w <= 0 || h <= 0)
        return;
    m_outer->SetColumnInfo(0, kLeftColumnWidth, kMinPaneSize);
    m_outer->SetColumnInfo(1, w - kLeftColumnWidth, kMinPaneSize);
    // The columns are the outer splitter's panes, so they get their new size here, before their
    // own rows are laid out.
    m_outer->RecalcLayout();
    // The cast cuts off fractions, so both rows can add up to one pixel less than h: a share of
    // 0.6 at height 501 would give 300 and 200.
    m_left->SetRowInfo(0, static_cast<int>(kLeftTopShare * h), kMinPaneSize);
    m_left->SetRowInfo(1, static_cast<int>((1 - kLeftTopShare) * h), kMinPaneSize);
    m_right->SetRowInfo(0, static_cast<int>(kRightTopShare * h), kMinPaneSize);
    m_right->SetRowInfo(1, static_cast<int>((1 - kRightTopShare) * h), kMinPaneSize);
    m_left->RecalcLayout();
    m_right->RecalcLayout();
}

// WM_DESTROY reaches the frame while its child windows still exist, so the layout can be read
// here, ahead of the base class's own handling.
void CInfoAdvanceFrame::OnDestroy() {
    for (ST_SplitterWnd* splitter : {m_outer.get(), m_left.get(), m_right.get()})
        if (HasLiveWindow(splitter))
            splitter->SaveLayout();
    CChildFrame::OnDestroy();
}

// The left column command goes through the frame's own message and so shares ToggleFromPane with
// the panes. Other commands go to the current pages in kPaneKeys order, hidden panes included,
// until one page handles them.
void CInfoAdvanceFrame::OnFrameCommand(UINT id) {
    if (!HasSplitters())
        return;
    if (id == kLeftColumnCommand) {
        InfoModuleOperateRecord record;
        record.sender = m_hWnd;
        SendMessage(messages::InfoModuleOperateMessage(), info_operation::Reset,
                    reinterpret_cast<LPARAM>(&record));
        return;
    }
    for (int key : kPaneKeys)
        if (CInfoAdvanceViewBase* pane = GetPane(key))
            if (CViewCutPage* page = pane->GetCurrentPageView();
                page != nullptr && page->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr))
                return;
}

// Asks the pages in the order OnFrameCommand uses, so an item's state and its action are found by
// the same search.
void CInfoAdvanceFrame::OnUpdateFrameCommand(CCmdUI* pCmdUI) {
    if (!HasSplitters())
        return;
    if (pCmdUI->m_nID == kLeftColumnCommand) {
        pCmdUI->SetCheck(m_outer->IsPaneHidden(0) ? 0 : 1);
        return;
    }
    for (int key : kPaneKeys)
        if (CInfoAdvanceViewBase* pane = GetPane(key))
            if (CViewCutPage* page = pane->GetCurrentPageView();
                page != nullptr && page->OnCmdMsg(pCmdUI->m_nID, CN_UPDATE_COMMAND_UI, pCmdUI, nullptr))
                return;
}
