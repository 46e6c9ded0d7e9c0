/*
 * Asks for a stock's financial reports, thins the answer to one report per year and shows a
 * movable window of charts over a fixed order of items. SetStock copies the stock and calls
 * RequestData, which empties the page and sends the request; OnAcceptData later matches the answer
 * by type and serial, and OnFinanceAnswer stores the reports and lays the page out again.
 * LayoutFigures turns the shared state (m_stock, m_records, m_firstItem) into the figures'
 * contents, so it has to run after a change to that state and before OnDraw. The scroll keys and
 * the wheel reach OnVScroll as WM_VSCROLL messages, so they share its clamping.
 */
#include "lmr/views/graphic_finance_view.h"
#include "lmr/tables/command_ids.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_base_dc.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/comm_notify_record.h"
#include "common/controls/customs_mem_dc.h"
#include "common/controls/data_tip.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CUOGraphicFinanceView, CViewCutPage)

BEGIN_MESSAGE_MAP(CUOGraphicFinanceView, CViewCutPage)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(WM_ERASEBKGND, &CUOGraphicFinanceView::OnEraseBackground)
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

constexpr char kTipTitle[] = "财务图示提示";
constexpr int kPictureExport = 2;

// The unit is an index into kUnits, not a divisor.
struct FinanceItem {
    const char* name;
    int unit;
};
// The unit records; the last has no item.
const FinanceUnit kUnits[] = {{1000, "千元"}, {1000000, "百万"}, {10000, "万股"}, {1, "元"}, {1, "％"}};
// The enumerators index kUnits by position, so both must keep the same order: kTenThousandShares
// is 2 and kUnits[2] is the record with divisor 10000.
enum UnitSlot { kThousand, kMillion, kTenThousandShares, kYuan, kPercent };
// Ordered by item id less one, which is also the order of the values in a report: item 22 is
// kItems[21] and values[21]. Moving an entry would put a name and unit on another item's figures.
const FinanceItem kItems[39] = {
    {"应收款", kThousand},
    {"备用", kMillion},
    {"总股本", kTenThousandShares},
    {"国家股", kTenThousandShares},
    {"发起人法人股", kTenThousandShares},
    {"法人股", kTenThousandShares},
    {"B股", kTenThousandShares},
    {"H股", kTenThousandShares},
    {"流通A股", kTenThousandShares},
    {"职工股", kTenThousandShares},
    {"A2转配股", kTenThousandShares},
    {"总资产", kThousand},
    {"流动资产", kThousand},
    {"固定资产", kThousand},
    {"无形资产", kThousand},
    {"长期投资", kThousand},
    {"流动负债", kThousand},
    {"长期负债", kThousand},
    {"资本公积金", kThousand},
    {"每股公积金", kYuan},
    {"股东权益", kThousand},
    {"主营收入", kThousand},
    {"主营利润", kThousand},
    {"其他利润", kThousand},
    {"营业利润", kThousand},
    {"投资收益", kThousand},
    {"补贴收入", kThousand},
    {"营业外收支", kThousand},
    {"上年损益调整", kThousand},
    {"利润总额", kThousand},
    {"税后利润", kThousand},
    {"净利润", kThousand},
    {"未分配利润", kThousand},
    {"每股未分配", kYuan},
    {"每股收益", kYuan},
    {"每股净资产", kYuan},
    {"调整每股收益", kYuan},
    {"股东权益比", kPercent},
    {"资产收益率", kPercent},
};

constexpr int kItemCount = static_cast<int>(kFinanceChartOrder.size());
constexpr size_t kAnswerCountOffset = 16;
constexpr size_t kAnswerRecordsOffset = 20;
// A report counted in four-byte words: the date and 39 values make 40, or 160 bytes.
constexpr int kRecordWords = 40;
constexpr int kTitleExtra = 30;
// The wheel delta of one notch, as Windows reports it.
constexpr int kWheelStep = 120;
constexpr int kDrawOption = 3;

} // namespace

CString FinanceItemName(int id) {
    return id >= 1 && id <= 39 ? CString(kItems[id - 1].name) : CString();
}

// Goes through two tables: id 3 gives kItems[2], whose unit 2 gives {10000, "万股"}. The result
// points into a static table, so the caller must not free it, and it is null for ids outside 1 to
// 39.
const FinanceUnit* FinanceItemUnit(int id) {
    return id >= 1 && id <= 39 ? &kUnits[kItems[id - 1].unit] : nullptr;
}

// Compares each report's year, date / 10000, with that of the next one, so the reports of a year
// must stand together in date order; nothing is sorted here. From 20210930, 20211230 and 20220330
// the last two stay: an unfinished year keeps its latest report.
void KeepYearEnds(std::vector<FinanceChartRecord>& records) {
    std::vector<FinanceChartRecord> kept;
    // The last report is kept without looking further; testing that first also keeps records[i +
    // 1] inside the vector.
    for (size_t i = 0; i < records.size(); ++i)
        if (i + 1 == records.size() || records[i + 1].date / 10000 != records[i].date / 10000)
            kept.push_back(records[i]);
    records = std::move(kept);
}

CUOGraphicFinanceView::CUOGraphicFinanceView() {
    // CreatePointFont takes tenths of a point, so 120 is a 12-point font.
    m_nameFont.CreatePointFont(120, "FixedSys");
    m_codeFont.CreatePointFont(120, "Arial");
}

// The unique_ptr to StockUserInfo needs the complete type where it is destroyed; this file
// includes stock_user_info.h.
CUOGraphicFinanceView::~CUOGraphicFinanceView() = default;

int CUOGraphicFinanceView::OnCreate(LPCREATESTRUCT create) {
    if (CViewCutPage::OnCreate(create) == -1)
        return -1;
    // Created with an empty rectangle; LayOutPage gives the bar its place once the client size is
    // known.
    m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, kScrollBarId);
    m_scrollBar.SetNotifyWnd(m_hWnd);
    // One figure per cell, three with the default rows and columns. The figures are made once and
    // refilled on each layout, so scrolling changes what they show and not how many there are.
    for (int i = 0; i < m_rows * m_columns; ++i) {
        auto figure = std::make_unique<CUOGraphicFinanceFigure>(this);
        figure->SetHostView(this);
        m_figures.push_back(std::move(figure));
    }
    UpdateScrollBar();
    return 0;
}

void CUOGraphicFinanceView::OnInitialUpdate() {
    // The scroll view's own scrolling gets an empty extent, since the page moves by items through
    // m_scrollBar and m_firstItem rather than by pixels.
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
    if (m_stock != nullptr)
        if (StockUserInfo* stock = GetStockByCodeInfo(&GetPageRecord()->code, FALSE))
            SetStock(stock, 1);
}

// The client area without the strip that LayOutPage gives the scroll bar; the title and the charts
// both take their width from here.
void CUOGraphicFinanceView::GetDrawRect(RECT* out) {
    GetClientRect(out);
    out->right -= kScrollBarWidth;
}

// The tallest of three fonts plus kTitleExtra: the name font, the code font and the one the DC
// already holds, which the null entry stands for. LayoutFigures and DrawTitle both call this, so
// the charts begin where the title band ends.
int CUOGraphicFinanceView::GetTitleHeight() {
    CClientDC dc(this);
    int height = 0;
    for (CFont* font : {&m_nameFont, &m_codeFont, static_cast<CFont*>(nullptr)}) {
        // Each font is deselected before the next is tried, so the null entry measures the DC's
        // own font and the DC is released without a page font in it.
        HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font->m_hObject) : nullptr;
        SIZE size{};
        ::GetTextExtentPoint32(dc, "ABCDEFGH  01234567", 18, &size);
        height = std::max<int>(height, size.cy);
        if (old != nullptr)
            ::SelectObject(dc, old);
    }
    return height + kTitleExtra;
}

void CUOGraphicFinanceView::OnSize(UINT type, int cx, int cy) {
    CViewCutPage::OnSize(type, cx, cy);
    LayOutPage(cx, cy);
}

// Runs on a size change and again when an answer arrives. The order of the first two steps is
// free, but LayoutFigures has to come after m_records and m_firstItem are set.
void CUOGraphicFinanceView::LayOutPage(int cx, int cy) {
    // A minimised window reports a zero size; the last layout is then kept.
    if (cx <= 0 || cy <= 0)
        return;
    if (m_scrollBar.m_hWnd != nullptr) {
        m_scrollBar.MoveWindow(cx - kScrollBarWidth, 0, kScrollBarWidth, cy, TRUE);
        m_scrollBar.ShowWindow(SW_SHOW);
    }
    UpdateScrollBar();
    LayoutFigures(nullptr);
}

// Used for cells past the last item. The figure still gets its rectangle, but loses its title and
// data, so that nothing of the item it showed before scrolling remains.
void CUOGraphicFinanceView::BlankFigure(CUOGraphicFinanceFigure* figure, const CRect& cell) {
    figure->SetRect(cell, this);
    figure->SetTitle(CString());
    figure->FreeData();
    figure->Redraw(this);
}

// Returns 0 when the choice of a file is given up, otherwise the result of ExportPicture. The
// chosen type is not passed on, as the export kind is fixed.
int CUOGraphicFinanceView::ExportData() {
    CString path;
    int type = 0;
    // The figures leave as a picture only.
    if (!ChooseExportFile(kExportPictureFile, &path, &type))
        return 0;
    return ExportPicture(path, GetParent(), kPictureExport);
}

CUOGraphicFinanceFigure* CUOGraphicFinanceView::HitTestFigure(POINT point) const {
    CString text;
    return HitTestFigure(point, text);
}

// Asks the figures in page order and stops at the first that reports a tip for the point; that
// call is also what fills the text. Expects logical coordinates.
CUOGraphicFinanceFigure* CUOGraphicFinanceView::HitTestFigure(POINT point, CString& tip) const {
    for (const auto& figure : m_figures)
        if (figure->GetTipText(tip, point) != 0)
            return figure.get();
    return nullptr;
}

void CUOGraphicFinanceView::OnViewMouseMove(UINT flags, int x, int y) {
    CPoint point(x, y);
    // The figures are tested in logical coordinates, while the tip is placed from the untouched
    // client coordinates below, so the two points must stay separate.
    DeviceToLogicalPoint(&point);
    CString text;
    if (HitTestFigure(point, text) == nullptr) {
        CViewCutPage::OnViewMouseMove(flags, x, y);
        return;
    }
    CPoint screen(x, y);
    ClientToScreen(&screen);
    ShowDialogTip(screen.x, screen.y, kTipTitle, text, 0, this, FALSE);
}

// Fills the figures row by row from item m_firstItem on. A given rectangle is used whole; without
// one the area is the draw rectangle less the title band. Without a stock the figures stay as they
// were.
int CUOGraphicFinanceView::LayoutFigures(const RECT* given) {
    CRect area;
    if (given != nullptr) {
        area = *given;
    } else {
        GetDrawRect(&area);
        area.top += GetTitleHeight();
    }
    const int cellWidth = area.Width() / m_columns;
    const int cellHeight = area.Height() / m_rows;
    if (m_stock == nullptr)
        return 0;
    CPtrArray records;
    // The array holds pointers into m_records, so the vector must not grow or shrink while the
    // figures are being filled.
    for (FinanceChartRecord& record : m_records)
        records.Add(&record);
    for (int row = 0; row < m_rows; ++row) {
        const int top = area.top + row * cellHeight;
        // The bottom is one pixel short of the next row's top: with an area from 40 to 610 a cell
        // is 190 high, and the rows run 40 to 229, 230 to 419 and 420 to 609. A cell height of
        // zero gives bottom < top and ends the layout.
        const int bottom = top + cellHeight - 1;
        if (bottom < top)
            return 0;
        for (int column = 0; column < m_columns; ++column) {
            // The figure's place on the page; adding m_firstItem gives its place in
            // kFinanceChartOrder. At m_firstItem 9 the figures show positions 9, 10 and 11.
            const int p = row * m_columns + column;
            if (p >= static_cast<int>(m_figures.size()))
                return 0;
            CUOGraphicFinanceFigure* figure = m_figures[static_cast<size_t>(p)].get();
            const CRect cell(area.left + column * cellWidth, top, area.left + (column + 1) * cellWidth,
                             bottom);
            figure->SetStock(m_stock.get());
            const int n = m_firstItem + p;
            if (n >= kItemCount) {
                BlankFigure(figure, cell);
                // Leaves this row only. With one column the following rows still run and are
                // blanked in turn: at m_firstItem 18 figure 0 shows the last item and figures 1
                // and 2 become blank.
                break;
            }
            const int id = kFinanceChartOrder[static_cast<size_t>(n)];
            figure->SetRect(cell, this);
            // Ids start at 1 and the fields of a report at 0.
            figure->SetFieldIndex(id - 1);
            figure->SetUnit(FinanceItemUnit(id));
            figure->FillFromRecords(records, kRecordWords);
            // The figure adds its unit to the name.
            figure->SetTitle(FinanceItemName(id));
            // The colour follows the position in the order, not the id, so an item keeps its
            // colour while the page scrolls. The eleven colours repeat: position 11 takes colour 0
            // again.
            const COLORREF colour =
                kFinanceChartColours[static_cast<size_t>(n) % kFinanceChartColours.size()];
            figure->SetBarColours(-1, colour, colour, colour, FALSE);
            figure->Redraw(this);
        }
    }
    return 0;
}

// Looks the stock up again by code instead of handing out m_stock, which is a private copy with
// only some fields filled by SetStock. Falls back to the base page when there is no stock or the
// lookup finds none.
StockUserInfo* CUOGraphicFinanceView::GetCurrentStock(int word) {
    StockUserInfo* shown = m_stock != nullptr ? GetStockByCodeInfo(&m_stock->code, FALSE) : nullptr;
    return shown != nullptr ? shown : CViewCutPage::GetCurrentStock(word);
}

// A null stock changes nothing. The page keeps its own copy, so the caller's record need not
// outlive the call.
void CUOGraphicFinanceView::SetStock(const StockUserInfo* stock, int) {
    if (stock == nullptr)
        return;
    SetCurrentStock(stock);
    if (m_stock == nullptr)
        m_stock = std::make_unique<StockUserInfo>();
    // The copy and the page record must hold the new code before RequestData, which reads the code
    // from m_stock.
    m_stock->code = stock->code;
    std::memcpy(m_stock->name, stock->name, sizeof m_stock->name);
    std::memcpy(m_stock->abbreviation, stock->abbreviation, sizeof m_stock->abbreviation);
    m_stock->prevClose = stock->prevClose;
    m_stock->avgVolume5 = stock->avgVolume5;
    GetPageRecord()->code = stock->code;
    RequestData();
    UpdateFrameCaption(0);
    Invalidate();
}

// Returns 1 when a request went out. The page is emptied first, even if no request can follow, so
// the bars of the previous stock never stand under the new name.
int CUOGraphicFinanceView::RequestData() {
    m_records.clear();
    m_firstItem = 0;
    LayoutFigures(nullptr);
    OnScroll(MAKEWORD(SB_LINEUP, SB_TOP), 0);
    CPageFrameBase* frame = GetActiveChildFrame();
    const CodeInfo* code = m_stock != nullptr ? &m_stock->code : &GetPageRecord()->code;
    if (frame == nullptr || code->code[0] == '\0')
        return 0;
    // Layout: type at 0, serial at 2, requester at 4, code at 8, count at 16, code again at 20.
    // The code's 8 bytes end at 28, the full size; the gaps stay zero.
    BYTE request[kRequestSize] = {};
    const WORD type = kFinanceRequest;
    std::memcpy(request, &type, sizeof type);
    // OnAcceptData compares byte 2 of an answer with NextAskSerial(0), so this serial ties the
    // answer to the request.
    request[2] = NextAskSerial(1);
    const DWORD requester = GetAskToken();
    std::memcpy(request + 4, &requester, sizeof requester);
    std::memcpy(request + 8, code, sizeof *code);
    const WORD count = 1;
    std::memcpy(request + 16, &count, sizeof count);
    std::memcpy(request + 20, code, sizeof *code);
    frame->SendPacket(request, static_cast<int>(sizeof request), 1, 0);
    return 1;
}

// Builds no packet and reports length 0: this page sends its request itself, through SendRequests
// and RequestData.
BYTE* CUOGraphicFinanceView::MakeAsk(StockUserInfo**, BYTE, int* outLength, int, std::vector<StockUserInfo*>*,
                                     AskPacketList*, std::vector<int>*) {
    if (outLength != nullptr)
        *outLength = 0;
    return nullptr;
}

int CUOGraphicFinanceView::OnAcceptData(WPARAM, void* record) {
    const auto* notice = static_cast<const CommNotifyRecord*>(record);
    // Four bytes are the least that hold the type and the serial read below.
    if (notice == nullptr || notice->pData == nullptr || notice->dwDataLength < 4)
        return 0;
    const auto* packet = static_cast<const BYTE*>(notice->pData);
    if (BoundedBytes(packet, notice->dwDataLength).Field<WORD>(0) != kFinanceRequest ||
        packet[2] != NextAskSerial(0))
        return 0;
    OnFinanceAnswer(packet, notice->dwDataLength);
    // 1 means the packet was this page's, even if it brought no reports.
    return 1;
}

std::vector<FinanceChartRecord> ReadFinanceAnswer(const BYTE* packet, size_t length) {
    std::vector<FinanceChartRecord> records;
    if (packet == nullptr || length < kAnswerRecordsOffset)
        return records;
    const BoundedBytes answer(packet, length);
    // The count is signed. It is tested for being positive before the cast to size_t in the loop,
    // where a negative one would become huge.
    const int count = answer.Field<SHORT>(kAnswerCountOffset);
    // Only the reports the packet holds.
    const size_t held = (length - kAnswerRecordsOffset) / sizeof(FinanceChartRecord);
    // The smaller of the stated and the held count wins: a packet of 280 bytes holds (280 - 20) /
    // 160 = 1 whole report, whatever it states.
    for (size_t i = 0; count > 0 && i < std::min(static_cast<size_t>(count), held); ++i) {
        records.push_back(
            answer.Field<FinanceChartRecord>(kAnswerRecordsOffset + i * sizeof(FinanceChartRecord)));
    }
    return records;
}

// An answer without reports leaves m_records as they are and skips the layout; RequestData has
// already emptied them.
void CUOGraphicFinanceView::OnFinanceAnswer(const BYTE* packet, size_t length) {
    if (packet == nullptr || length < kAnswerRecordsOffset ||
        BoundedBytes(packet, length).Field<SHORT>(kAnswerCountOffset) <= 0)
        return;
    m_records = ReadFinanceAnswer(packet, length);
    KeepYearEnds(m_records);
    SetFinanceData();
}

void CUOGraphicFinanceView::SetFinanceData() {
    CRect client;
    GetClientRect(&client);
    LayOutPage(client.Width(), client.Height());
    Invalidate();
}

void CUOGraphicFinanceView::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    CCustomsMemDC buffer(dc, client);
    // OnEraseBackground paints nothing, so the whole client area has to be filled here before the
    // title and figures.
    CBrush back;
    back.CreateSolidBrush(GetChartBackColor());
    buffer.FillRect(&client, &back);
    DrawTitle(&buffer);
    for (const auto& figure : m_figures) {
        // Figures that are not visible are skipped, yet keep their data for the next layout.
        if (figure == nullptr || !figure->IsVisible())
            continue;
        figure->SetHostFlag(kDrawOption, FALSE);
        figure->SetHostView(this);
        figure->SetStock(m_stock.get());
        CUOBaseDC borrowed(&buffer);
        figure->Draw(&borrowed, this);
    }
}

void CUOGraphicFinanceView::DrawTitle(CDC* dc) {
    if (m_stock == nullptr)
        return;
    CRect band;
    GetDrawRect(&band);
    band.bottom = band.top + GetTitleHeight();
    // Kept for OnVScroll, which invalidates the band by it.
    m_titleRect = band;
    CBrush fill;
    // The mask drops the high byte, which is not part of the RGB value: 0xFF000000 becomes 0,
    // black.
    fill.CreateSolidBrush(m_titleBackColour & 0xFFFFFF);
    dc->FillRect(&band, &fill);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // Name and code meet at the middle with a gap of four pixels. In a band 484 wide the middle is
    // 242: the name ends at 240 and the code starts at 244.
    const int middle = band.left + band.Width() / 2;
    const CString name = m_stock->GetName();
    CRect left(band.left, band.top, middle - 2, band.bottom);
    // This first selection returns the DC's original font. It is kept through the change to the
    // code font and put back at the end, so neither page font stays selected.
    HGDIOBJ old = ::SelectObject(*dc, m_nameFont.m_hObject);
    COLORREF oldColour = dc->SetTextColor(m_nameColour);
    ::DrawText(*dc, name, name.GetLength(), &left, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    // The length is bounded by the array, because a code that fills it has no terminating zero.
    const CString code(m_stock->code.code,
                       static_cast<int>(strnlen(m_stock->code.code, sizeof m_stock->code.code)));
    CRect right(middle + 2, band.top, band.right, band.bottom);
    ::SelectObject(*dc, m_codeFont.m_hObject);
    dc->SetTextColor(m_codeColour);
    ::DrawText(*dc, code, code.GetLength(), &right, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(*dc, old);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

void CUOGraphicFinanceView::UpdateScrollBar() {
    // Layout can run before the bar's window exists.
    if (m_scrollBar.m_hWnd == nullptr)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // SIF_DISABLENOSCROLL greys the bar instead of hiding it when there is nothing to scroll, so
    // the strip kept free for it is not left empty.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = kItemCount;
    info.nPage = 1;
    info.nPos = m_firstItem;
    m_scrollBar.SetScrollInfo(&info, TRUE);
}

// A line is one row of charts and a page m_pageStep items. Codes not listed leave the position
// alone but still refresh the page.
void CUOGraphicFinanceView::OnVScroll(UINT code, UINT position, CScrollBar*) {
    const int last = kItemCount - 1;
    int first = m_firstItem;
    switch (code) {
    case SB_LINEUP:
        first -= m_columns;
        break;
    case SB_LINEDOWN:
        first += m_columns;
        break;
    case SB_PAGEUP:
        first -= m_pageStep;
        break;
    case SB_PAGEDOWN:
        first += m_pageStep;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        first = static_cast<int>(position);
        break;
    case SB_TOP:
        first = 0;
        break;
    case SB_BOTTOM:
        first = last;
        break;
    default:
        break;
    }
    // Every step is clamped here, so the cases above may overshoot: a page down from 16 gives 19
    // and is held at 18, a line up from 0 gives -1 and is held at 0.
    m_firstItem = std::clamp(first, 0, last);
    LayoutFigures(nullptr);
    InvalidateRect(&m_titleRect, FALSE);
    Invalidate(FALSE);
    UpdateScrollBar();
}

// Whole notches only: a delta of 240 posts two page steps, one below 120 posts none. Posting lets
// the wheel message return before the page moves.
BOOL CUOGraphicFinanceView::OnMouseWheel(UINT, short delta, CPoint) {
    const int steps = std::abs(delta) / kWheelStep;
    for (int i = 0; i < steps; ++i)
        PostMessage(WM_VSCROLL, delta > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
    return TRUE;
}

void CUOGraphicFinanceView::OnKeyInput(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_PRIOR:
        // Sent rather than posted, so the page has moved when the key handler returns.
        SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
        return;
    case VK_NEXT:
        SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        return;
    case VK_END:
        SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
        return;
    case VK_HOME:
        SendMessage(WM_VSCROLL, SB_TOP, 0);
        return;
    case VK_UP:
        SendMessage(WM_VSCROLL, SB_LINEUP, 0);
        return;
    case VK_DOWN:
        SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        return;
    default:
        break;
    }
    // These keys belong to another page: it is opened, given the stock and then sent the same key.
    // The stock goes first so that the key acts on it, and page != this keeps the key from coming
    // back here.
    if (key >= VK_F2 && key <= VK_F5) {
        CPageFrameBase* frame = OpenPageFrame(-1, 1, nullptr, 0);
        CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        if (page != nullptr && page != this && m_stock != nullptr) {
            page->ShowCode(m_stock.get(), 1, nullptr);
            page->SendMessage(WM_KEYDOWN, key, 0);
        }
        return;
    }
    // Remaining keys go straight to CUOBaseView, not to the direct base CViewCutPage.
    CUOBaseView::OnKeyInput(key, repeat, flags);
}

// If the current page already is the chart it is reused; otherwise one is opened. The stock is
// read before OpenPageFrame, while this page is still the one in view.
void CViewCutPage::OnFinanceChartCommand() {
    StockUserInfo* stock = GetCurrentStock(0);
    if (auto* shown = dynamic_cast<CUOGraphicFinanceView*>(this)) {
        shown->SetStock(stock, 1);
        return;
    }
    CPageFrameBase* frame = OpenPageFrame(kFinanceChartPageId, 1, nullptr, 0);
    auto* chart = dynamic_cast<CUOGraphicFinanceView*>(frame != nullptr ? frame->GetCurrentView() : nullptr);
    if (chart == nullptr)
        return;
    // SetStock returns at once on a null stock, so the old reports are dropped separately.
    chart->ClearRecords();
    chart->SetStock(stock, 1);
}
