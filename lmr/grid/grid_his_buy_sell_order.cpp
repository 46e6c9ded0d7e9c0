/*
 * Requests, stores and draws the order-book snapshots of one day. RequestData sends what
 * MakeRequestPacket builds; OnAnswer replaces m_snapshots with the answer and has the rows
 * calculated anew, while a push goes through OnRealTimeEntry and appends one record. FillDetailRow
 * turns a record into marked text lines, which DrawLines later paints. m_day steers all of this:
 * its comparison with GetToday() decides the day sent, the title, the menu and whether pushes are
 * taken.
 */
#include "lmr/grid/grid_his_buy_sell_order.h"

#include "common/stock/bourse_registry.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/frame/received_data.h"
#include "lmr/grid/marked_lines.h"
#include "lmr/grid/market_word.h"
#include "lmr/grid/page_title.h"
#include "lmr/grid/table_base_wnd.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/paint_dc.h"

#include <chrono>
#include <cstring>

IMPLEMENT_DYNAMIC(CGridHisBuySellOrder, CGridTrendDetail)

namespace {

constexpr WORD kSnapshotAskType = 0x0602;
constexpr WORD kFuturesSnapshotAskType = 0x0608;
constexpr int kSnapshotRequestSize = 36;
// Stored in the signed count field of the request head, hence the cast to SHORT there.
constexpr WORD kAllSnapshots = 0xFFF0;
constexpr int kSnapshotDayOffset = 32;
// Offsets within a stock push's record, counted after the entry head: the levels of both sides
// fill the 80 bytes from 24 up to 104.
constexpr int kSnapshotEntryHandOffset = 104;
constexpr int kSnapshotEntryLevelsOffset = 24;
constexpr int kRowHeightWithoutDc = 70;
// The trade column; the five ids after it, 11083 to 11087, are the level columns, best level
// first.
constexpr WORD kTradeColumn = 11082;
constexpr UINT kSnapshotStripMask = 0x100;
constexpr UINT kSnapshotArrowMask = 0x200;
constexpr short kSnapshotSelectedBack = 89;
constexpr short kSnapshotBack = 4;
constexpr int kSendWithChannel = 2;

} // namespace

// Counts calendar days, not trading days, so a step back from a Monday gives the Sunday. With days
// = 0 it serves as a plain date check: a valid day comes back unchanged, anything else as 0.
DWORD ShiftTradeDay(DWORD day, int days) {
    using namespace std::chrono;
    // 20240108 splits into year 2024, month 1 and day 8.
    const year_month_day date{year(static_cast<int>(day / 10000)), month(day / 100 % 100),
                              std::chrono::day(day % 100)};
    // The check must come before sys_days, which would otherwise turn 20230229 into 1 March 2023
    // instead of rejecting it.
    if (!date.ok())
        return 0;
    const year_month_day shifted{sys_days(date) + std::chrono::days(days)};
    return static_cast<DWORD>(static_cast<int>(shifted.year()) * 10000 +
                              static_cast<unsigned>(shifted.month()) * 100 +
                              static_cast<unsigned>(shifted.day()));
}

CGridHisBuySellOrder::CGridHisBuySellOrder() {
    ModifyStyleFlags(kGridStretchColumns, FALSE);
    displayParam.sectionCount = kPresetSections;
    SetHelpText("[买卖盘明细]");
}

// Takes back the registration that WindowProc makes on WM_CREATE.
CGridHisBuySellOrder::~CGridHisBuySellOrder() {
    UnregisterDataWindow(this);
}

// The day commands are carried out before the base class sees them and never reach it. On
// WM_CREATE the base runs first; a result of -1 means the window is not coming into being, so it
// is not registered.
LRESULT CGridHisBuySellOrder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && RunMenuCommand(LOWORD(wParam)))
        return 0;
    const LRESULT result = CGridTrendDetail::WindowProc(message, wParam, lParam);
    if (message == WM_CREATE && result != -1) {
        RegisterDataWindow(this);
        SetRowHeightFromFont();
    }
    return result;
}

// Makes room for the four text lines of a cell: with a letter 16 pixels high the row is 4 * 16 + 4
// = 68. The fixed fallback stays when there is no window to get a device context from or the
// measurement fails.
void CGridHisBuySellOrder::SetRowHeightFromFont() {
    int height = kRowHeightWithoutDc;
    if (GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        platform::ScopedSelect font(dc, GetGridFont(kGridDynamicFont) != nullptr
                                            ? GetGridFont(kGridDynamicFont)->GetSafeHandle()
                                            : nullptr);
        SIZE size{0, 0};
        if (GetTextExtentPoint32(dc, "A", 1, &size))
            height = 4 * size.cy + 4;
    }
    defaultRowHeight = height;
}

// Drops whatever columns exist and adds the trade column and the five level columns, then calls
// CUOGridTable's version directly, past the immediate base class.
void CGridHisBuySellOrder::ResetColumnIndexMap(const CString& name) {
    RemoveColumns(0, -1);
    for (WORD id = kTradeColumn; id <= kTradeColumn + 5; ++id)
        AddColumn(id);
    CUOGridTable::ResetColumnIndexMap(name);
}

// Gives 0 without an instrument or market data. TakeDay then refuses every day, since any real
// date is greater than 0.
DWORD CGridHisBuySellOrder::GetToday() const {
    const StockUserInfo* stock = GetInstrument();
    const CUOBourseInfo* bourse = stock != nullptr ? GetBourseInfo(stock->code.market) : nullptr;
    return bourse != nullptr ? static_cast<DWORD>(bourse->tradeDate) : 0;
}

// The base call has to come first, because GetToday() depends on the instrument. Each new link
// also puts the list back to the current day.
void CGridHisBuySellOrder::SetTableParam(const StockLinkParam* param) {
    CGridTrendDetail::SetTableParam(param);
    m_day = GetToday();
}

CString CGridHisBuySellOrder::GetDayTitle() const {
    if (m_day == GetToday())
        return "今日买卖盘明细";
    CString title;
    title.Format("%d年%d月%d日买卖盘明细", static_cast<int>(m_day / 10000),
                 static_cast<int>(m_day / 100 % 100), static_cast<int>(m_day % 100));
    return title;
}

// Returns an empty packet without an instrument or for a market that is neither stock, Hong Kong
// nor futures; callers must test for that. Futures have an ask type of their own but share the
// layout.
AskPacket CGridHisBuySellOrder::MakeRequestPacket(BYTE serial, int, std::vector<StockUserInfo*>* stocks,
                                                  std::vector<AskPacket>*) {
    const StockUserInfo* stock = GetInstrument();
    if (stock == nullptr)
        return {};
    const WORD market = stock->code.market;
    WORD type = 0;
    if (IsStockClass(market) || IsHongKongClass(market))
        type = kSnapshotAskType;
    else if (IsAnyFuturesClass(market))
        type = kFuturesSnapshotAskType;
    else
        return {};
    AskPacket packet = MakeInstrumentRequest(type, serial, stocks);
    // The growth is filled with zeros, which leaves bytes 30 and 31 at 0. The head pointer is
    // taken only afterwards, since resizing may move the buffer.
    packet.resize(kSnapshotRequestSize, 0);
    auto* head = reinterpret_cast<AskDataHead*>(packet.data());
    head->count = static_cast<SHORT>(kAllSnapshots);
    const SHORT all = -1;
    std::memcpy(packet.data() + 28, &all, sizeof(all));
    // The current day is sent as 0, an earlier one as its YYYYMMDD number. RequestData relies on
    // this when it reads the day back from the cached packet.
    const DWORD day = m_day == GetToday() ? 0 : m_day;
    std::memcpy(packet.data() + kSnapshotDayOffset, &day, sizeof(day));
    return packet;
}

void CGridHisBuySellOrder::RequestData() {
    const StockUserInfo* stock = GetInstrument();
    if (stock == nullptr)
        return;
    // The last request doubles as the record of what has been asked: the same instrument and day
    // means there is nothing to do. A cached day of 0 stands for the current day and so also
    // matches m_day when that equals GetToday().
    if (m_cachedRequest.size() == kSnapshotRequestSize &&
        std::memcmp(m_cachedRequest.data() + kAskRecordHead, &stock->code, sizeof(CodeInfo)) == 0) {
        DWORD cachedDay = 0;
        std::memcpy(&cachedDay, m_cachedRequest.data() + kSnapshotDayOffset, sizeof(cachedDay));
        if (cachedDay == m_day || (cachedDay == 0 && m_day == GetToday()))
            return;
    }
    // The old rows go before the request is sent, so the list doesn't show one day's snapshots
    // under another day's title while the answer is awaited.
    ClearRecords();
    DeleteNonFixedRows();
    RunBackgroundCalc();
    const BYTE serial = NextAskSerial(1);
    std::vector<StockUserInfo*> stocks;
    AskPacket packet = MakeRequestPacket(serial, 0, &stocks, nullptr);
    if (packet.empty())
        return;
    // Copied here, because the packet itself is moved into the batch below.
    m_cachedRequest = packet;
    if (GetActiveGridFrame() != nullptr) {
        std::vector<AskPacket> packets{std::move(packet)};
        SendAskBatch(serial, packets, stocks, kSendWithChannel);
    }
    if (HasOwnerView())
        ShowInPageTitle(GetHostWnd(), GetDayTitle(), stock->code);
}

// Ignores 0 (no valid date), the day already shown and any day after the current one. YYYYMMDD
// numbers compare in date order: with 20240108 as today, a step to 20240109 changes nothing.
void CGridHisBuySellOrder::TakeDay(DWORD day) {
    if (day == 0 || day == m_day || day > GetToday())
        return;
    m_day = day;
    RequestData();
}

// Returns true for a day command even when the day stays as it is, so that WindowProc treats it as
// handled.
bool CGridHisBuySellOrder::RunMenuCommand(UINT id) {
    if (id != kPickDayCommand && id != kDayBeforeCommand && id != kDayAfterCommand)
        return false;
    // m_day is 0 while no trading date is known; there is then no date to step from or to preset
    // the picker with.
    if (ShiftTradeDay(m_day, 0) == 0)
        return true;
    if (id == kPickDayCommand) {
        DWORD picked = m_day;
        // A shift by 0 turns a picked value that is no date into 0, which TakeDay refuses.
        if (HisBuySellDatePicker && HisBuySellDatePicker(this, &picked))
            TakeDay(ShiftTradeDay(picked, 0));
    } else {
        TakeDay(ShiftTradeDay(m_day, id == kDayBeforeCommand ? -1 : 1));
    }
    return true;
}

void CGridHisBuySellOrder::CompleteReportMenu(CMenu* menu) {
    CGridTrendDetail::CompleteReportMenu(menu);
    // The entries go in from position 3 of the base's menu, each behind the one before: separator,
    // pick, day after, day before. For the current day the day after is left out and the day
    // before moves up to position 5.
    UINT at = 3;
    menu->InsertMenu(at++, MF_BYPOSITION | MF_SEPARATOR);
    menu->InsertMenu(at++, MF_BYPOSITION | MF_STRING, kPickDayCommand, "选择日期");
    if (m_day < GetToday())
        menu->InsertMenu(at++, MF_BYPOSITION | MF_STRING, kDayAfterCommand, "后一日");
    menu->InsertMenu(at, MF_BYPOSITION | MF_STRING, kDayBeforeCommand, "前一日");
}

// Type 0 is a quote push and is dealt with before the serial check, as it answers no request.
// Anything else must carry the current serial or belong to the shown instrument.
int CGridHisBuySellOrder::OnAnswer(const AnswerView& received) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const StockUserInfo* stock = GetInstrument();
    if (stock == nullptr)
        return 0;
    if (IsAnswerType(packet, length, 0)) {
        int room = 0;
        if (const BYTE* entry = FindRealTimeEntry(packet, length, GetInstrument(), &room))
            OnRealTimeEntry(entry, room);
        return 0;
    }
    if (!IsCurrentAskSerial(packet, length) && !IsAnswerForStock(received))
        return 0;
    std::vector<SnapshotRecord> records;
    DWORD day = 0;
    if (received.Type() == kStockSnapshotAnswerType) {
        ReadStockSnapshotAnswer(packet, length, records, day);
    } else if (received.Type() == kHongKongSnapshotAnswerType) {
        std::vector<HkSnapshotRecord> hk;
        if (ReadHkSnapshotAnswer(packet, length, hk, day)) {
            // Hong Kong records are converted to the stock form, so the rows and the sort handle a
            // single record type.
            const int priceUnit = GetRowContext().priceUnit;
            for (const HkSnapshotRecord& record : hk)
                records.push_back(
                    HkSnapshotToSnapshot(record, stock->code.market, priceUnit, stock->prevClose));
        }
    }
    // An unknown type, an unreadable answer or one without records leaves the present list and day
    // untouched.
    if (records.empty())
        return 0;
    ClearRecords();
    // The answer's day wins over the asked one; 0 means it names none and m_day stays.
    if (day != 0)
        m_day = day;
    m_snapshots = std::move(records);
    // When no background calculation starts, the rows are worked out here at once.
    if (!StartBackgroundCalc())
        RunBackgroundCalc();
    return 0;
}

// Turns a push for the current day into a snapshot. The structures are copied out with memcpy,
// because the entry lies at an arbitrary position in the packet.
void CGridHisBuySellOrder::OnRealTimeEntry(const BYTE* entry, int room) {
    const StockUserInfo* stock = GetInstrument();
    RealTimeEntryHead head{};
    std::memcpy(&head, entry, sizeof(head));
    // Days in the past take no pushes; only the stock layout carries the levels.
    if (head.tally.lastVolume == 0 || m_day != GetToday() || !IsStockClass(stock->code.market) ||
        room < kQuoteEntryHeadSize + static_cast<int>(sizeof(StockQuoteRecord)))
        return;
    StockQuoteRecord body{};
    std::memcpy(&body, entry + kQuoteEntryHeadSize, sizeof(body));
    SnapshotRecord record{};
    record.minute = head.tally.minuteIndex;
    record.previousClose = stock->prevClose;
    record.hand = static_cast<WORD>(body.hand);
    record.totalVolume = body.totalVolume;
    record.price = body.prices.latest;
    // One copy fills bids and runs on into asks, so asks must follow bids directly in
    // SnapshotRecord and both together must match the 80 bytes of the push.
    static_assert(sizeof(record.bids) + sizeof(record.asks) ==
                  kSnapshotEntryHandOffset - kSnapshotEntryLevelsOffset);
    std::memcpy(record.bids, entry + kQuoteEntryHeadSize + kSnapshotEntryLevelsOffset,
                sizeof(record.bids) + sizeof(record.asks));
    // Only the latest record is compared, and byte by byte, so a push that differs in a single
    // field counts as new.
    if (!m_snapshots.empty() && std::memcmp(&m_snapshots.back(), &record, sizeof(record)) == 0)
        return;
    m_snapshots.push_back(record);
    AppendRecordRow();
}

// The record number includes the fixed rows, so position 0 is the first data row. FALSE means that
// nothing could be written for lack of an instrument, a record or a frame.
BOOL CGridHisBuySellOrder::FillDetailRow(int row, int record, CWnd* frame, int priceUnit, short decimals,
                                         LONG) {
    StockUserInfo* stock = GetInstrument();
    const int position = record - fixedRowCount;
    if (stock == nullptr || position < 0 || position >= static_cast<int>(m_snapshots.size()) ||
        (frame == nullptr && GetActiveGridFrame() == nullptr))
        return FALSE;
    // RecordIndexAt translates the displayed position into an index of m_snapshots, as a sort
    // changes the display and not the storage.
    const SnapshotRecord& current = m_snapshots[static_cast<size_t>(RecordIndexAt(position))];
    const SnapshotRecord* previous =
        position > 0 ? &m_snapshots[static_cast<size_t>(RecordIndexAt(position - 1))] : nullptr;
    const WORD market = stock->code.market;
    if (!IsStockClass(market) && !IsHongKongClass(market))
        return TRUE;
    const LONG reference = current.previousClose;
    // A missing hand size counts as 100, which also keeps the volume division away from zero.
    const int hand = current.hand != 0 ? current.hand : 100;
    // The volume is the growth of the running total: 5000 then 9000 gives 4000, or 20 hands of
    // 200. The first row has no predecessor and shows its whole total. Doubles let a smaller total
    // give a negative number where unsigned values would wrap.
    const double traded = previous != nullptr ? static_cast<double>(current.totalVolume) -
                                                    static_cast<double>(previous->totalVolume)
                                              : static_cast<double>(current.totalVolume);
    // The last line names the side: a trade at exactly the best bid is marked as a sale, every
    // other price as a purchase.
    const CString trade = JoinMarkedLines(
        {FormatInstrumentMinute(stock, current.minute),
         MarkedPriceLine(current.price, reference, priceUnit, decimals), MarkedVolumeLine(traded, hand),
         current.price == current.bids[0].price ? CString("-卖") : CString("+买")});
    // A negative result means the row does not exist yet; it is then inserted, and the level cells
    // go to the row number InsertRow returns.
    int target = SetCellText(row, kTradeColumn, trade, kDetailPaintedCellFlags, nullptr);
    if (target < 0)
        target = InsertRow(trade);
    // From top to bottom a level cell holds ask price, ask volume, bid price and bid volume; k = 0
    // goes to column 11083.
    for (int k = 0; k < 5; ++k) {
        const CString level =
            JoinMarkedLines({MarkedPriceLine(current.asks[k].price, reference, priceUnit, decimals),
                             MarkedVolumeLine(current.asks[k].volume, hand),
                             MarkedPriceLine(current.bids[k].price, reference, priceUnit, decimals),
                             MarkedVolumeLine(current.bids[k].volume, hand)});
        SetCellText(target, kTradeColumn + 1 + k, level, kDetailPaintedCellFlags, nullptr);
    }
    return TRUE;
}

// The index refers to m_snapshots itself and must be in range. The trade column sorts by minute
// and a level column by its ask price, so 11083 uses asks[0].
double CGridHisBuySellOrder::GetSortKey(int index, WORD columnId) {
    const SnapshotRecord& record = m_snapshots[static_cast<size_t>(index)];
    if (columnId == kTradeColumn)
        return record.minute;
    if (columnId > kTradeColumn && columnId <= kTradeColumn + 5)
        return record.asks[columnId - kTradeColumn - 1].price;
    return 0;
}

// Enter and F5 only restore the unsorted order here and are not passed on to the base class.
void CGridHisBuySellOrder::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_RETURN || key == VK_F5) {
        ClearSort();
        return;
    }
    CGridTrendDetail::OnKeyDown(key, repeat, flags);
}

void CGridHisBuySellOrder::OnLButtonDblClk(UINT, CPoint) {
    ClearSort();
}

// Asks CUOGridCtrl directly, past the immediate base class, and stops if that has dealt with the
// click.
BOOL CGridHisBuySellOrder::OnRButtonUp(UINT flags, CPoint point) {
    if (CUOGridCtrl::OnRButtonUp(flags, point))
        return TRUE;
    // The page that owns the list offers its own menu at the cursor; a list without one shows none.
    if (CUOView* owner = GetOwnerPage()) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        owner->ShowContextMenu(nullptr, cursor.x, cursor.y, nullptr, nullptr, 0, 0);
    }
    return TRUE;
}

// Header rows, and calls without a device context or rectangle, stay with the base class; data
// rows are painted whole by DrawLines.
int CGridHisBuySellOrder::DrawCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kind,
                                   GridColumnDescriptor* column, CFont* font, const GridItem* flash) {
    if (row < fixedRowCount || dc == nullptr || rect == nullptr)
        return CGridTrendDetail::DrawCell(dc, row, col, rect, erase, kind, column, font, flash);
    DrawLines(dc, row, col, *rect, column, font);
    return 1;
}

int CGridHisBuySellOrder::DrawFixedCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kindAndClip,
                                        GridColumnDescriptor* column, CFont* font) {
    if (row < fixedRowCount || dc == nullptr || rect == nullptr)
        return CGridTrendDetail::DrawFixedCell(dc, row, col, rect, erase, kindAndClip, column, font);
    // Fetches the cell's own font, whereas DrawCell uses the font it is given.
    DrawLines(dc, row, col, *rect, column, GetCellFont(row, col));
    return 1;
}

void CGridHisBuySellOrder::DrawLines(CDC* dc, int row, int col, const RECT& rect,
                                     GridColumnDescriptor* column, CFont* font) {
    if (column == nullptr)
        column = GetColumnDescriptor(col);
    // The background is filled first, since the text goes on top; the whole row of the focus cell
    // gets the selected colour.
    dc->FillSolidRect(&rect, SettingsColour(row == focusCell.row ? kSnapshotSelectedBack : kSnapshotBack));
    platform::ScopedSelect selectFont(*dc, font != nullptr ? font->GetSafeHandle() : nullptr);
    MarkedLinesStyle style;
    style.leftInset = kCellMargin;
    style.rightInset = kCellMargin;
    // The history shows no arrow marks: the arrow style only strips the marker here.
    style.mask = column != nullptr ? column->GetMask() : 0;
    // Exchanges the arrow bit for the strip bit and keeps the others: 0x201 becomes 0x101.
    if (style.mask & kSnapshotArrowMask)
        style.mask = (style.mask & ~kSnapshotArrowMask) | kSnapshotStripMask;
    DrawMarkedLines(dc, rect, GetItemText(row, col), style);
}
