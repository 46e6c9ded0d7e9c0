#include "lmr/chart/right/cut_r_major_index.h"
#include "lmr/chart/drawing/figures/title_reach.h"

#include "lmr/chart/drawing/figures/draw_title.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/same_stock_record.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_r_index_form.h"
#include "lmr/chart/tables/draw_stock_title.h"
#include "lmr/chart/tables/draw_tick_list.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"

#include "common/formula/output_line.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "lmr/tables/command_ids.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/win_thread.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD kSmallTrendStyle = 0x4000;
constexpr WORD kIndexPaneFlags = 0x18;
constexpr int kTrendGapBelowForm = 10;
constexpr int kTrendBottomGap = 3;
constexpr int kTickListIndexColumns = 5;
constexpr WPARAM kOpenPageKind = 0x1000;
constexpr int kTitleNameLength = 64;
constexpr UINT kTitleFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

bool IndexContains(const CUOBase* object, int x, int y) {
    const RECT r = RectOf(object);
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// A click on the title opens the multi-instrument combination page in the page frame.
BOOL OpenCombinationPage(CUOView* view) {
    CUOBaseMainFrame* frame = GetCurrentMainFrame(view);
    if (frame == nullptr)
        return FALSE;
    if (HWND window = frame->GetFrameWindow())
        ::SendMessage(window, WM_COMMAND, kMultiStockCommand, 0);
    return TRUE;
}

// The form's help text over the form, else the lower child's; the pane's own without both.
CString IndexHelpTextAt(const CUOBase* pane, const CUOBase* form, const CUOBase* lower, int x, int y) {
    if (form == nullptr || lower == nullptr)
        return pane->GetHelpText();
    return IndexContains(form, x, y) ? form->GetHelpText() : lower->GetHelpText();
}

CString IndexName(const StockUserInfo& stock) {
    return CString(stock.name, static_cast<int>(strnlen(stock.name, kTitleNameLength)));
}

// The text height of the title font plus its leading and two pixels, measured on the view's window
// (or the screen when it has none).
int MeasureTitleHeight(CUOView* view) {
    CWnd* window = view != nullptr ? view->GetWnd() : nullptr;
    const HWND handle = window != nullptr ? window->m_hWnd : nullptr;
    const HDC dc = handle != nullptr ? ::GetDC(handle) : ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = nullptr;
    if (CFont* font = FindChartFont("名称标题文本"))
        previous = ::SelectObject(dc, static_cast<HFONT>(*font));
    TEXTMETRIC metrics{};
    ::GetTextMetrics(dc, &metrics);
    if (previous != nullptr)
        ::SelectObject(dc, previous);
    if (handle != nullptr)
        ::ReleaseDC(handle, dc);
    else
        ::DeleteDC(dc);
    return metrics.tmHeight + metrics.tmExternalLeading + 2;
}

template <typename Table> Table* IndexTable(Table* table, CUOView* view, const StockUserInfo* stock) {
    table->SetView(view);
    table->Build(view);
    table->SetStocks(stock, 1, view);
    return table;
}

} // namespace

CCutRMajorIndexTech::CCutRMajorIndexTech(const RECT& rect, StockUserInfo* stock, CUOView* view)
    : CCutBase(rect, view) {
    if (stock == nullptr)
        return;
    title = IndexTable(new CDrawRStockTitle(RECT{}), view, stock);
    form = IndexTable(new CDrawRIndexForm(RECT{}), view, stock);
    trend = new CCutStockTrend(RECT{}, view, stock, kSmallTrendStyle);
    trend->AddStyle(kSmallTrendStyle);
    trend->SetHelpText("[大盘-右小图势]");
    m_arFigures.push_back(title);
    m_arFigures.push_back(form);
    m_arFigures.push_back(trend);
    AddChild(trend);
    for (CUODrawObj* figure : trend->m_arFigures)
        m_arFigures.push_back(figure);
    SetStock(stock);
    AddFlag(kIndexPaneFlags);
    SetHelpText("[大盘-右小图基本信息]");
}

CCutRMajorIndexTech::~CCutRMajorIndexTech() {
    CCutRMajorIndexTech::FreeData();
}

// The trend pane owns its figures; the pane frees its three children itself and only forgets the list.
void CCutRMajorIndexTech::FreeData() {
    delete title;
    title = nullptr;
    if (trend != nullptr)
        trend->FreeData();
    delete trend;
    trend = nullptr;
    delete form;
    form = nullptr;
    m_arFigures.clear();
    m_children.clear();
    CCutBase::FreeData();
}

BOOL CCutRMajorIndexTech::SetRect(const RECT& rect, CUOView* view) {
    CUODrawObj::SetRect(rect, view);
    Layout(rect, view, 0);
    return TRUE;
}

int CCutRMajorIndexTech::Layout(const RECT& rect, CUOView* view, int proportional) {
    if (title == nullptr || form == nullptr || trend == nullptr)
        return 0;
    const int titleHeight = RectOf(title).bottom - RectOf(title).top;
    title->SetRect(RECT{rect.left, rect.top, rect.right, rect.top + titleHeight}, view);
    const RECT below{rect.left, rect.top + titleHeight, rect.right, rect.bottom};
    const int height = below.bottom - below.top;
    if (trendShownAlone) {
        trend->SetRect(RECT{below.left, below.top, below.right, below.bottom - kTrendBottomGap}, view);
        return 1;
    }
    int formHeight = height / 2;
    const RECT current = RectOf(form);
    if (proportional && !::IsRectEmpty(&current)) {
        RECT both{};
        const RECT trendRect = RectOf(trend);
        ::UnionRect(&both, &current, &trendRect);
        if (both.bottom > both.top)
            formHeight = static_cast<int>(static_cast<double>(height) * (current.bottom - current.top) /
                                          (both.bottom - both.top));
    }
    form->SetRect(RECT{below.left, below.top, below.right, below.top + formHeight}, view);
    trend->SetRect(RECT{below.left, RectOf(form).bottom + kTrendGapBelowForm, below.right,
                        below.bottom - kTrendBottomGap},
                   view);
    return 1;
}

BOOL CCutRMajorIndexTech::OnLButtonDown(UINT, int x, int y, CUOView*) {
    return TitleReachHit(title, x, y) && OpenCombinationPage(m_view);
}

BOOL CCutRMajorIndexTech::OnSetCursor(int, int x, int y) {
    return SetTitleReachCursor(title, x, y);
}

// Shows the trend chart alone, or below the form again.
BOOL CCutRMajorIndexTech::OnLButtonDblClk(UINT, int, int, CUOView* view) {
    if (trend == nullptr || !trend->HasStyle(kSmallTrendStyle))
        return FALSE;
    const BOOL alone = trendShownAlone;
    form->SetVisible(alone, view, TRUE);
    trendShownAlone = !alone;
    Layout(m_rect, view, 0);
    return FALSE;
}

BYTE* CCutRMajorIndexTech::MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                                   std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                   std::vector<int>* lengths) {
    if (trend == nullptr)
        return nullptr;
    return trend->MakeAsk(stock, serial, outLength, askId, stocks, packets, lengths);
}

BOOL CCutRMajorIndexTech::ChangeStock(StockUserInfo* stock) {
    if (stock == nullptr || trend == nullptr ||
        (m_ownStock != nullptr && SameStockRecord(*m_ownStock, *stock)))
        return FALSE;
    SetStock(stock);
    title->SetStocks(m_ownStock.get(), 1, m_view);
    form->SetStocks(m_ownStock.get(), 1, m_view);
    trend->ChangeStock(m_ownStock.get());
    return FALSE;
}

CString CCutRMajorIndexTech::GetHelpTextAt(int x, int y) {
    return IndexHelpTextAt(this, form, trend, x, y);
}

CCutRMajorIndexTrend::CCutRMajorIndexTrend(const RECT& rect, StockUserInfo* stock, CUOView* view)
    : CCutBase(rect, view) {
    if (stock == nullptr)
        return;
    const ColorProperty* name = FindChartColor("名称文本");
    title =
        new CDrawTitle(RECT{}, IndexName(*stock), name != nullptr ? &name->colour : nullptr, kTitleFormat);
    title->SetView(view);
    titleHeight = MeasureTitleHeight(view);
    form = IndexTable(new CDrawRIndexForm(RECT{}), view, stock);
    ticks = new CDrawRStockTick(RECT{});
    ticks->SetHelpText("[大盘-右小图明]");
    ticks->SetView(view);
    ticks->SetColumnSet(view, kTickListIndexColumns);
    ticks->SetStocks(stock, 1, view);
    m_arFigures.push_back(title);
    m_arFigures.push_back(form);
    m_arFigures.push_back(ticks);
    SetStock(stock);
    AddFlag(kIndexPaneFlags);
    SetHelpText("[大盘-右小图基本信息]");
}

BOOL CCutRMajorIndexTrend::SetRect(const RECT& rect, CUOView* view) {
    CUODrawObj::SetRect(rect, view);
    Layout(rect, view, 1);
    return TRUE;
}

int CCutRMajorIndexTrend::Layout(const RECT& rect, CUOView* view, int) {
    if (title == nullptr)
        return 0;
    title->SetRect(RECT{rect.left, rect.top, rect.right, rect.top + titleHeight}, view);
    const int formHeight = RectOf(form).bottom - RectOf(form).top;
    const int formTop = rect.top + titleHeight;
    form->SetRect(RECT{rect.left, formTop, rect.right, formTop + formHeight}, view);
    ticks->SetRect(RECT{rect.left, RectOf(form).bottom, rect.right, rect.bottom}, view);
    return 1;
}

BOOL CCutRMajorIndexTrend::OnTitle(int x, int y) const {
    return TitleReachHit(title, x, y);
}

BOOL CCutRMajorIndexTrend::OnSetCursor(int, int x, int y) {
    return SetTitleReachCursor(title, x, y);
}

BOOL CCutRMajorIndexTrend::OnMouseWheel(UINT flags, short delta, int x, int y) {
    return ticks != nullptr && ticks->OnMouseWheel(flags, delta, x, y);
}

BOOL CCutRMajorIndexTrend::OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) {
    return ticks != nullptr && ticks->IsActive() && ticks->OnKeyDown(key, repeat, flags, view);
}

// A double click on any cell of a row opens the instrument named in the row's first cell.
BOOL CCutRMajorIndexTrend::OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) {
    if (ticks == nullptr)
        return FALSE;
    const int cell = ticks->HitTestCell(x, y, view, nullptr, nullptr) + 1;
    const int perRow = ticks->GetColumnCount();
    // A list without columns has no rows to open.
    if (cell <= 0 || perRow <= 0)
        return FALSE;
    const CString text = ticks->GetCellTextAt(cell - ((cell - 1) % perRow + 1)).Trim();
    CWnd* main = AfxGetMainWnd();
    if (text.IsEmpty() || main == nullptr || main->GetSafeHwnd() == nullptr)
        return FALSE;
    static PageOpenParam record = [] {
        PageOpenParam fresh{};
        fresh.Reset();
        return fresh;
    }();
    record.Clear();
    const StockUserInfo* found = FindStockPosition(text, 0, 2);
    if (found == nullptr)
        return FALSE;
    record.SetKey(&found->code);
    messages::PostDragRecord(main->GetSafeHwnd(), kOpenPageKind, record);
    return CCutBase::OnLButtonDblClk(flags, x, y, view);
}

BYTE* CCutRMajorIndexTrend::MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                                    std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                    std::vector<int>* lengths) {
    if (outLength != nullptr)
        *outLength = 0;
    if (ticks == nullptr)
        return nullptr;
    return ticks->MakeAsk(stock, serial, outLength, askId, stocks, packets, lengths);
}

BOOL CCutRMajorIndexTrend::ChangeStock(StockUserInfo* stock) {
    if (stock == nullptr || title == nullptr)
        return FALSE;
    SetStock(stock);
    title->SetText(IndexName(*stock), m_view);
    form->SetStocks(stock, 1, m_view);
    ticks->SetStocks(stock, 1, m_view);
    return FALSE;
}

CString CCutRMajorIndexTrend::GetHelpTextAt(int x, int y) {
    return IndexHelpTextAt(this, form, ticks, x, y);
}

BOOL CCutRMajorIndexADLBBI::OnLButtonDown(UINT, int x, int y, CUOView*) {
    return OnTitle(x, y) && OpenCombinationPage(m_view);
}

CCutBase* MakeRightIndexPane(RightIndexPaneKind kind, const RECT& rect, StockUserInfo* stock, CUOView* view) {
    switch (kind) {
    case RightIndexPaneKind::Tech:
        return new CCutRMajorIndexTech(rect, stock, view);
    case RightIndexPaneKind::Trend:
        return new CCutRMajorIndexTrend(rect, stock, view);
    case RightIndexPaneKind::Adl:
        return new CCutRMajorIndexADLBBI(rect, stock, view);
    }
    return nullptr;
}
