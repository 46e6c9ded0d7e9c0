/*
 * Asks for an instrument's recent snapshots and turns the answer, and the quotes pushed after it,
 * into grid rows. MakePanelRequest clears the rows and builds the ask; OnAnswer then sends a
 * history answer to the fill method for its type and a push to OnPushEntry. Both ways end in
 * AppendSnapshotRow, which writes a trade text and five level texts of four lines each. That line
 * count matters, because DrawCell sets the row height from the cell it draws. m_requested
 * remembers what the rows were asked for, and m_lastInterest carries the futures open interest
 * from one update to the next.
 */
#include "lmr/grid/grid_buy_sell_order.h"

#include "common/stock/market_kind.h"
#include "common/stock/real_time_record.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/frame/received_data.h"
#include "lmr/grid/def_right_base.h"
#include "lmr/grid/grid_table_detail_base.h"
#include "lmr/grid/marked_lines.h"
#include "lmr/grid/market_word.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "lmr/tables/command_ids.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CGridBuySellOrder, CGridRightBase)

namespace {

// MakePanelRequest picks one of these three codes by market class, and OnAnswer uses the same code
// in the answer to pick the record reader.
constexpr WORD kOrderAskStock = 0x0602;
constexpr WORD kOrderAskHongKong = 0x0607;
constexpr WORD kOrderAskFutures = 0x0608;
constexpr int kOrderFewestSnapshots = 5;
// First of six consecutive column ids, 11082 to 11087: the trade, then the five levels.
constexpr WORD kOrderTradeColumn = 11082;
// The setter's flag word 9: the column given by its index.
constexpr int kOrderSetByIndex = kCellColumnIsIndex | kCellColumnIsId;
constexpr short kOrderSelectedBack = 89;
constexpr short kOrderBack = 4;
// Has the same value as kCellDropTarget in the cell's state word.
constexpr UINT kOrderCellFramed = 0x4;
// Byte offsets from the start of the quote body, after the entry head. They are read in the order
// number, volume, number, volume, the line order of a level cell.
constexpr int kFuturesFurtherOffsets[] = {76, 80, 84, 88};

// Four zero-value lines, the second and fourth as volumes.
CString ZeroLevel() {
    CString volume = GetZeroValueText();
    // The mark replaces the first character, and an empty text has no first character to replace.
    if (!volume.IsEmpty())
        volume.SetAt(0, '?');
    return JoinMarkedLines({GetZeroValueText(), volume, GetZeroValueText(), volume});
}

} // namespace

CGridBuySellOrder::CGridBuySellOrder() {
    SetHelpText("[商品-右小图盘]");
    // The object is registered before it has a window, and the destructor must undo it so that no
    // pointer to a dead grid stays behind.
    RegisterDataWindow(this);
}

CGridBuySellOrder::~CGridBuySellOrder() {
    UnregisterDataWindow(this);
}

int CGridBuySellOrder::CreateWithRowHeight(const RECT& rect, CWnd* parent, UINT id, DWORD windowStyle) {
    if (Create(rect, parent, id, windowStyle) == 0)
        return 0;
    // The grid takes its parent's style, which is not yet visible while a panel is created.
    if (windowStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNA);
    // Only a starting value: DrawCell replaces it with the measured height once a row is painted.
    defaultRowHeight = kDefaultRowHeight;
    // With no fixed rows, the tests of rowCount against fixedRowCount elsewhere simply ask whether
    // there is any row.
    SetFixedRowCount(0);
    return 1;
}

void CGridBuySellOrder::ResetColumnIndexMap(const CString& name) {
    // The old columns go first, so that a second call does not add the six ids again.
    RemoveColumns(0, -1);
    // The order of adding matters: AppendSnapshotRow addresses the columns by index, with the
    // trade at 0 and level k at 1 + k.
    for (WORD id = kOrderTradeColumn; id <= kOrderTradeColumn + 5; ++id)
        AddColumn(id);
    CGridRightBase::ResetColumnIndexMap(name);
}

void CGridBuySellOrder::OnLButtonDblClk(UINT, CPoint) {
    // The frame carries out the command; without an active frame the double click does nothing.
    if (CWnd* frame = GetActiveGridFrame())
        frame->SendMessage(WM_COMMAND, kBrokerDetailCommand, 0);
}

AskPacket CGridBuySellOrder::MakePanelRequest(StockUserInfo* stock, BYTE serial) {
    if (stock == nullptr)
        return {};
    const WORD market = stock->code.market;
    WORD type = 0;
    if (IsStockClass(market))
        type = kOrderAskStock;
    else if (IsHongKongClass(market))
        type = kOrderAskHongKong;
    else if (IsAnyFuturesClass(market))
        type = kOrderAskFutures;
    else
        return {};
    // The whole struct is compared, not just the code, so a changed prevClose also leads to a new
    // request. An empty grid asks again even for the same instrument.
    if (rowCount > fixedRowCount && std::memcmp(&m_requested, stock, sizeof(StockUserInfo)) == 0) {
        ShowLastRow();
        return {};
    }
    // From here the grid stays empty until an answer or a push arrives. The remembered open
    // interest belongs to the previous instrument and must go with its rows.
    m_requested = *stock;
    DeleteNonFixedRows();
    m_lastInterest = 0;
    AskPacket packet = MakeInstrumentAsk(kRequestSize, type, serial, m_requesterToken, stock->code, 2);
    RECT client{0, 0, 0, 0};
    // Before the window exists the height stays 0, and the count below falls back to the minimum.
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    // Enough rows to fill the window, plus one for a partly visible row. A height of 602 with rows
    // of 86 gives 7 + 1 = 8; a height of 300 gives 3 + 1 = 4, which is raised to 5. The inner max
    // keeps a row height of 0 from dividing by zero.
    const int wanted =
        std::max(kOrderFewestSnapshots,
                 static_cast<int>(client.bottom - client.top) / std::max(1, GetDefaultRowHeight()) + 1);
    const WORD count = static_cast<WORD>(wanted);
    // The count takes bytes 30 and 31 of the 36-byte request.
    std::memcpy(packet.data() + 30, &count, sizeof(count));
    return packet;
}

StockUserInfo* CGridBuySellOrder::RowsInstrument() {
    // A hosting panel without an instrument gives null; the page's instrument is used only when
    // the parent is not such a panel.
    if (auto* panel = dynamic_cast<CDefRightBase*>(GetParent()))
        return panel->GetStock();
    return GetFocusStock();
}

int CGridBuySellOrder::OnAnswer(const AnswerView& received) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    if (!IsCurrentAskSerial(packet, length))
        return 0;
    // Pushes are matched by instrument rather than by requester, so they must be handled before
    // the token test below.
    if (IsAnswerType(packet, length, 0)) {
        StockUserInfo* stock = RowsInstrument();
        int room = 0;
        // FindRealTimeEntry also reports in room how many bytes the entry may use, which
        // OnPushEntry checks before it copies anything.
        const BYTE* entry = stock != nullptr ? FindRealTimeEntry(packet, length, stock, &room) : nullptr;
        if (entry != nullptr)
            OnPushEntry(entry, room);
        return 0;
    }
    // A history answer to another requester must not replace this grid's rows.
    if (received.Requester() != m_requesterToken)
        return 0;
    DWORD day = 0;
    const WORD type = received.Type();
    // In each branch an unreadable or empty answer leaves the present rows alone, because rows are
    // deleted only inside the fill methods.
    if (type == kOrderAskStock) {
        std::vector<SnapshotRecord> records;
        if (ReadStockSnapshotAnswer(packet, length, records, day) && !records.empty())
            FillStockSnapshots(records);
    } else if (type == kOrderAskHongKong) {
        std::vector<HkSnapshotRecord> records;
        if (ReadHkSnapshotAnswer(packet, length, records, day) && !records.empty())
            FillHKSnapshots(records);
    } else if (type == kOrderAskFutures) {
        std::vector<FuturesSnapshotRecord> records;
        if (ReadFuturesSnapshotAnswer(packet, length, records) && !records.empty())
            FillFuturesSnapshots(records);
    }
    return 0;
}

bool CGridBuySellOrder::BeginFill(StockUserInfo** stock) {
    // Unlike RowsInstrument, this has no fallback to the page's instrument: a grid outside such a
    // panel is not filled from history.
    auto* panel = dynamic_cast<CDefRightBase*>(GetParent());
    *stock = panel != nullptr ? panel->GetStock() : nullptr;
    if (*stock == nullptr || GetActiveGridFrame() == nullptr)
        return false;
    // Deleting comes after both checks, so a refused fill keeps the old rows.
    DeleteNonFixedRows();
    return true;
}

// Builds the four lines of the first column: time, price against the previous close, volume and
// side. A trade at the best bid counts as a sale and any other price as a purchase: with a bid of
// 1000, a price of 1000 gives 卖 and 1001 gives 买.
CString CGridBuySellOrder::TradeText(StockUserInfo* stock, int minute, LONG price, double volume, int divisor,
                                     LONG bid) {
    char volumeText[kFormattedValueSize];
    FormatDoubleValue(volume, 0, divisor, 0, volumeText, 0);
    // The mark overwrites the first character, so this relies on the formatter leaving a sign
    // place there; a digit would be lost.
    volumeText[0] = '?';
    return JoinMarkedLines({FormatInstrumentMinute(stock, minute),
                            MarkedPriceLine(price, stock->prevClose, GetCodePriceUnit(&stock->code),
                                            static_cast<short>(GetCodeDecimals(&stock->code))),
                            volumeText, price == bid ? CString("-卖") : CString("+买")});
}

void CGridBuySellOrder::AppendSnapshotRow(const CString& trade, const CString (&levels)[5]) {
    // The trade text goes into the first column as the row is inserted; a negative index means
    // that no row was made.
    const int row = InsertRow(trade);
    if (row < 0)
        return;
    for (int k = 0; k < 5; ++k)
        SetCellText(row, 1 + k, levels[k], kOrderSetByIndex, nullptr);
}

void CGridBuySellOrder::ShowLastRow() {
    if (rowCount > fixedRowCount)
        EnsureVisible(rowCount - 1, 0);
    // The rows can be filled before the window exists, when there is nothing to repaint.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CGridBuySellOrder::FillStockSnapshots(const std::vector<SnapshotRecord>& records) {
    StockUserInfo* stock = nullptr;
    if (!BeginFill(&stock))
        return;
    const int priceUnit = GetCodePriceUnit(&stock->code);
    const auto decimals = static_cast<short>(GetCodeDecimals(&stock->code));
    // The hand size of the first record serves for the whole answer, so BeginFill's caller must
    // not pass an empty list; OnAnswer checks that.
    const int divisor = GetVolumeUnit(stock->code.market, records.front().hand);
    for (size_t i = 0; i < records.size(); ++i) {
        const SnapshotRecord& record = records[i];
        // Records carry the running total of the day, while a row shows what was traded since the
        // record before. Totals of 500 and 800 give 500 for the first row, which has no
        // predecessor, and 300 for the second.
        const double total = record.totalVolume;
        const double traded = i > 0 && record.totalVolume > records[i - 1].totalVolume
                                  ? total - records[i - 1].totalVolume
                                  : total;
        CString levels[5];
        // Each level cell holds ask price, ask volume, bid price and bid volume, in that order.
        for (int k = 0; k < 5; ++k)
            levels[k] =
                JoinMarkedLines({MarkedPriceLine(record.asks[k].price, stock->prevClose, priceUnit, decimals),
                                 MarkedVolumeLine(record.asks[k].volume, divisor),
                                 MarkedPriceLine(record.bids[k].price, stock->prevClose, priceUnit, decimals),
                                 MarkedVolumeLine(record.bids[k].volume, divisor)});
        AppendSnapshotRow(
            TradeText(stock, record.minute, record.price, traded, divisor, record.bids[0].price), levels);
    }
    ShowLastRow();
}

// Converts the records to the stock form and lets FillStockSnapshots do the rest. It does not call
// BeginFill itself, since the stock fill does. The order of the records is kept, which the volume
// differences depend on.
void CGridBuySellOrder::FillHKSnapshots(const std::vector<HkSnapshotRecord>& records) {
    auto* panel = dynamic_cast<CDefRightBase*>(GetParent());
    const StockUserInfo* stock = panel != nullptr ? panel->GetStock() : nullptr;
    if (stock == nullptr)
        return;
    std::vector<SnapshotRecord> stepped;
    const int priceUnit = GetCodePriceUnit(&stock->code);
    for (const HkSnapshotRecord& record : records)
        stepped.push_back(HkSnapshotToSnapshot(record, stock->code.market, priceUnit, stock->prevClose));
    FillStockSnapshots(stepped);
}

void CGridBuySellOrder::FillFuturesSnapshots(const std::vector<FuturesSnapshotRecord>& records) {
    StockUserInfo* stock = nullptr;
    if (!BeginFill(&stock))
        return;
    const int priceUnit = GetCodePriceUnit(&stock->code);
    const auto decimals = static_cast<short>(GetCodeDecimals(&stock->code));
    for (size_t i = 0; i < records.size(); ++i) {
        const FuturesSnapshotRecord& record = records[i];
        const FuturesSnapshotRecord* previous = i > 0 ? &records[i - 1] : nullptr;
        const double total = record.totalVolume;
        const double traded = previous != nullptr && record.totalVolume > previous->totalVolume
                                  ? total - previous->totalVolume
                                  : total;
        // The change is counted from the record's reference interest unless the interest rose
        // since the previous record, when that rise is shown. With a reference of 1000 and
        // interests of 1200 and 1250 the rows show 200 and then 50.
        LONG change = record.openInterest - record.referenceInterest;
        if (previous != nullptr && record.openInterest > previous->openInterest) {
            change = record.openInterest - previous->openInterest;
            m_lastInterest = record.openInterest;
        }
        CString levels[5];
        levels[0] = JoinMarkedLines({MarkedPriceLine(record.askPrice, stock->prevClose, priceUnit, decimals),
                                     MarkedVolumeLine(record.askVolume, 1),
                                     MarkedPriceLine(record.bidPrice, stock->prevClose, priceUnit, decimals),
                                     MarkedVolumeLine(record.bidVolume, 1)});
        // Reference 0, unit 1 and no decimals make the price formatter print the open interest as
        // a plain whole number. Two zero lines complete the cell.
        levels[1] =
            JoinMarkedLines({MarkedPriceLine(record.openInterest, 0, 1, 0), MarkedVolumeLine(change, 1),
                             SplitMarkedLines(ZeroLevel())[0], SplitMarkedLines(ZeroLevel())[1]});
        levels[2] = JoinMarkedLines(
            {MarkedPriceLine(record.further[0], 0, 1, 0), MarkedVolumeLine(record.further[1], 1),
             MarkedPriceLine(record.further[2], 0, 1, 0), MarkedVolumeLine(record.further[3], 1)});
        // The unused levels still get four lines, so that DrawCell finds the same height for each
        // cell of the row.
        levels[3] = ZeroLevel();
        levels[4] = ZeroLevel();
        AppendSnapshotRow(TradeText(stock, record.minute, record.price, traded, 1, record.bidPrice), levels);
    }
    ShowLastRow();
}

void CGridBuySellOrder::OnPushEntry(const BYTE* entry, int room) {
    StockUserInfo* stock = RowsInstrument();
    RealTimeEntryHead head{};
    // The size is cast to int because room is signed; compared as unsigned, a negative room would
    // pass.
    if (stock == nullptr || room < static_cast<int>(sizeof(head)) || GetActiveGridFrame() == nullptr)
        return;
    std::memcpy(&head, entry, sizeof(head));
    // A push without a newly traded volume adds no row.
    if (head.tally.lastVolume == 0)
        return;
    const WORD market = stock->code.market;
    const BYTE* body = entry + sizeof(head);
    const int bodyRoom = room - static_cast<int>(sizeof(head));
    const int priceUnit = GetCodePriceUnit(&stock->code);
    const auto decimals = static_cast<short>(GetCodeDecimals(&stock->code));
    const LONG reference = stock->prevClose;
    CString trade;
    CString levels[5];
    // The class and the size must both fit before the body is copied. A body too short for its
    // class ends in the last branch and adds nothing.
    if (IsHongKongClass(market) && bodyRoom >= static_cast<int>(sizeof(HKQuoteRecord))) {
        HKQuoteRecord quote{};
        std::memcpy(&quote, body, sizeof(quote));
        trade = TradeText(stock, head.tally.minuteIndex, quote.prices.latest, head.tally.lastVolume, 1,
                          quote.bidPrice);
        // The quote has five volumes but one price a side, so the other prices are stepped from
        // the best one. An ask of 10000 with a step of 20 gives 10000, 10020, 10040, 10060 and
        // 10080; bids step downwards.
        const LONG askStep = GetHongKongPriceStep(quote.askPrice, market, priceUnit);
        const LONG bidStep = GetHongKongPriceStep(quote.bidPrice, market, priceUnit);
        for (int k = 0; k < 5; ++k)
            levels[k] = JoinMarkedLines(
                {MarkedPriceLine(quote.askPrice + k * askStep, reference, priceUnit, decimals),
                 MarkedVolumeLine(quote.askVolumes[k], 1),
                 MarkedPriceLine(quote.bidPrice - k * bidStep, reference, priceUnit, decimals),
                 MarkedVolumeLine(quote.bidVolumes[k], 1)});
    } else if (IsStockClass(market) && bodyRoom >= static_cast<int>(sizeof(StockQuoteRecord))) {
        StockQuoteRecord quote{};
        std::memcpy(&quote, body, sizeof(quote));
        // The hand size divides the traded volume and the level volumes alike, so the row has one
        // unit.
        const int hand = GetHandSize(&stock->code, entry);
        trade = TradeText(stock, head.tally.minuteIndex, quote.prices.latest, head.tally.lastVolume, hand,
                          quote.bids[0].price);
        for (int k = 0; k < 5; ++k)
            levels[k] = JoinMarkedLines({MarkedPriceLine(quote.asks[k].price, reference, priceUnit, decimals),
                                         MarkedVolumeLine(quote.asks[k].volume, hand),
                                         MarkedPriceLine(quote.bids[k].price, reference, priceUnit, decimals),
                                         MarkedVolumeLine(quote.bids[k].volume, hand)});
    } else if (IsAnyFuturesClass(market) && bodyRoom >= static_cast<int>(sizeof(FuturesQuoteRecord))) {
        FuturesQuoteRecord quote{};
        std::memcpy(&quote, body, sizeof(quote));
        trade = TradeText(stock, head.tally.minuteIndex, quote.prices.latest, head.tally.lastVolume, 1,
                          quote.bidPrice);
        const auto interest = static_cast<LONG>(quote.openInterest);
        // Only a rise is shown. After 1250, a push of 1262 shows 12; a following 1255 shows 0 and
        // becomes the new base.
        const LONG change = interest > m_lastInterest ? interest - m_lastInterest : 0;
        m_lastInterest = interest;
        const std::vector<CString> zero = SplitMarkedLines(ZeroLevel());
        levels[0] = JoinMarkedLines({MarkedPriceLine(quote.askPrice, reference, priceUnit, decimals),
                                     MarkedVolumeLine(quote.askVolume, 1),
                                     MarkedPriceLine(quote.bidPrice, reference, priceUnit, decimals),
                                     MarkedVolumeLine(quote.bidVolume, 1)});
        levels[1] = JoinMarkedLines(
            {MarkedPriceLine(interest, 0, 1, 0), MarkedVolumeLine(change, 1), zero[0], zero[1]});
        LONG further[4];
        // The four numbers are copied by offset from the raw body rather than taken from the quote
        // record.
        for (int i = 0; i < 4; ++i)
            std::memcpy(&further[i], body + kFuturesFurtherOffsets[i], sizeof(LONG));
        levels[2] = JoinMarkedLines({MarkedPriceLine(further[0], 0, 1, 0), MarkedVolumeLine(further[1], 1),
                                     MarkedPriceLine(further[2], 0, 1, 0), MarkedVolumeLine(further[3], 1)});
        levels[3] = ZeroLevel();
        levels[4] = ZeroLevel();
    } else {
        return;
    }
    // The trade text holds time, price, volume and side. A push that repeats the last row's text
    // is dropped, even when its levels differ.
    if (rowCount > fixedRowCount && GetItemText(rowCount - 1, 0) == trade)
        return;
    AppendSnapshotRow(trade, levels);
    ShowLastRow();
}

int CGridBuySellOrder::DrawCell(CDC* dc, int row, int col, RECT* rect, BOOL, int,
                                GridColumnDescriptor* column, CFont* font, const GridItem*) {
    if (dc == nullptr || rect == nullptr)
        return 0;
    if (column == nullptr)
        column = GetColumnDescriptor(col);
    // On a raster printer neither the background nor the frame is drawn, just the text.
    const bool printing = dc->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER;
    const UINT state = GetItemState(row, col);
    if (!printing)
        dc->FillSolidRect(rect,
                          GetPublicData()->m_colors[(state & 0x2) ? kOrderSelectedBack : kOrderBack].colour);
    if ((state & kOrderCellFramed) && !printing) {
        CBrush black(RGB(0, 0, 0));
        dc->FrameRect(rect, &black);
    }
    CString text = GetItemText(row, col);
    // A blank cell is drawn as a zero value and styled like one.
    const bool zero = text.IsEmpty() || text == GetZeroValueText();
    if (text.IsEmpty())
        text = GetZeroValueText();
    platform::ScopedSelect selectFont(*dc, font != nullptr ? font->GetSafeHandle() : nullptr);
    MarkedLinesStyle style;
    style.topInset = 2;
    style.mask = column != nullptr ? column->GetMask() : 0;
    style.zeroValueCell = zero;
    style.printing = printing;
    const int lineHeight = DrawMarkedLines(dc, *rect, text, style);
    // Four lines of 16 pixels give 4 * 16 + 4 = 68.
    const int wanted = static_cast<int>(SplitMarkedLines(text).size()) * lineHeight + 4;
    // The height is known only after drawing, so it is corrected here and the grid painted again.
    // The comparison ends the cycle: the next paint finds the height right. Cells of one row with
    // different line counts would keep changing it and repaint without end.
    if (wanted != GetRowHeight(row)) {
        defaultRowHeight = wanted;
        SetRowHeight(row, wanted);
        Invalidate(FALSE);
    }
    return 1;
}
