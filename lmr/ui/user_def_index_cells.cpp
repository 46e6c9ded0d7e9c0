/*
 * Lays out the column's cells and turns quote packets into figures per instrument, with no window
 * and no state of its own. A request is built from the block's stocks; the answer is read by
 * ForEachUserDefQuote, which hands each usable record to a visitor, and the record's body can then
 * go to UserItemFiguresFromRecord. The market class decides there whether a record counts and
 * which price is its reference, and SetUserItemChange derives the change and the percent.
 */
#include "lmr/ui/user_def_index_cells.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/grid/real_time_quote_records.h"

#include "common/stock/data_head.h"
#include "common/stock/market_words.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kArrowsAndGaps = 39;
constexpr int kCellGap = 3;
constexpr int kFirstCellTop = 21;
constexpr int kCellInset = 5;
constexpr int kNameDrop = 10;
constexpr int kPriceHalfWidth = 70;
constexpr int kPriceHeight = 26;
constexpr int kValueLeft = 40;
constexpr int kRightValueInset = 67;
constexpr int kAskTrailer = 8;

} // namespace

std::vector<UserItemObj> LayoutUserDefCells(int width, int height, int itemCount) {
    int rows = std::max(0, (height - kArrowsAndGaps) / kUserDefCellStep);
    // The height is shared out before the rows are cut to the items, so a short list keeps the
    // cell size of a full column: height 800 gives 6 rows of (800 - 18 - 39) / 6 = 123 pixels, and
    // 2 items then use 3 of them. A height under 157 gives no rows, and the test avoids a division
    // by zero.
    const int cellHeight = rows > 0 ? (height - kCellGap * rows - kArrowsAndGaps) / rows : 0;
    if (rows >= itemCount + 1)
        rows = itemCount + 1;
    std::vector<UserItemObj> cells(static_cast<size_t>(rows));
    const int half = (width - 2 * kCellInset) / 2;
    for (int i = 0; i < rows; ++i) {
        UserItemObj& cell = cells[static_cast<size_t>(i)];
        // The last cell ends at height - 21 or above, so it stays clear of the lower arrow band.
        const int top = kFirstCellTop + kCellGap * i + i * cellHeight;
        const int bottom = top + cellHeight;
        const int h = bottom - top;
        const int a = (4 * h - 80) / 15;
        const int b = (2 * h - 40) / 5;
        const int c = (h - 20) / 6;
        cell.frame.SetRect(kCellInset, top, width - kCellInset, bottom);
        cell.nameArea.SetRect(kCellInset, top + kNameDrop, width - kCellInset, bottom);
        cell.priceBox.SetRect(kCellInset + half - kPriceHalfWidth, top + kNameDrop + a,
                              kCellInset + half + kPriceHalfWidth, top + kNameDrop + kPriceHeight + a);
        const int y1 = top + kNameDrop + a + b;
        const int y2 = y1 + c;
        cell.changeValue.SetRect(kValueLeft, y1, width - kCellInset, y2);
        cell.percentValue.SetRect(width - kRightValueInset, y1, width - kCellInset, y2);
        cell.highValue.SetRect(kValueLeft, y2, width - kCellInset, bottom);
        cell.lowValue.SetRect(width - kRightValueInset, y2, width - kCellInset, bottom);
    }
    return cells;
}

int LastFirstVisibleItem(int itemCount, int cellCount) {
    // 10 items in 6 cells give 5: items 5 to 9, then the plus cell. Fewer items than cells give 0.
    return std::max(0, itemCount - cellCount + 1);
}

AskPacket BuildUserDefQuoteAsk(BYTE serial, DWORD requester, const std::vector<StockUserInfo*>& stocks,
                               std::vector<StockUserInfo*>* listed) {
    std::vector<const StockUserInfo*> known;
    for (const StockUserInfo* stock : stocks)
        if (stock != nullptr)
            known.push_back(stock);
    if (known.empty())
        return {};
    AskPacket packet(sizeof(AskDataHead) + known.size() * sizeof(CodeInfo) + kAskTrailer, 0);
    AskDataHead head{};
    head.type = kUserDefQuoteAsk;
    head.serial = serial;
    head.key = requester;
    head.code = known.front()->code;
    head.count = static_cast<SHORT>(known.size());
    head.option = kUserDefAskFlag;
    std::memcpy(packet.data(), &head, sizeof head);
    BYTE* entry = packet.data() + sizeof head;
    for (const StockUserInfo* stock : known) {
        std::memcpy(entry, &stock->code, sizeof(CodeInfo));
        entry += sizeof(CodeInfo);
    }
    // Filled only once there is a packet, so an empty request leaves the list as it was.
    if (listed != nullptr)
        for (StockUserInfo* stock : stocks)
            if (stock != nullptr)
                listed->push_back(stock);
    return packet;
}

int UserItemKindOf(WORD market) {
    // Tested before the index codes, so an index code of these two classes still gives 3.
    const WORD marketClass = MarketClassOf(market);
    if (marketClass == 0x4000 || marketClass == 0x5000)
        return 3;
    if (IsStockIndexCode(market))
        return 2;
    if (marketClass == 0x8000)
        return 1;
    return 0;
}

void SetUserItemChange(UserItemFigures* figures, int previousClose) {
    // The sign lives in the change alone: 950 against 1000 gives -50 and 5.0 percent.
    figures->change = figures->latest - previousClose;
    figures->changePercent =
        previousClose != 0 ? std::abs(static_cast<double>(figures->change)) * 100.0 / previousClose : 0.0;
}

bool UserItemFiguresFromRecord(const StockUserInfo& stock, int previousClose, const BYTE* body,
                               UserItemFigures* figures) {
    // Decided before anything is written, so a false result leaves the figures untouched.
    const int kind = UserItemKindOf(stock.code.market);
    if (kind == 0 || body == nullptr)
        return false;
    QuotePriceHead prices;
    // Copied out because a body inside a packet need not be aligned for its struct.
    std::memcpy(&prices, body, sizeof prices);
    figures->kind = kind;
    figures->latest = prices.latest;
    figures->high = prices.high;
    figures->low = prices.low;
    figures->reference = previousClose;
    if (kind == 3) {
        FuturesQuoteRecord futures;
        std::memcpy(&futures, body, sizeof futures);
        // Futures are judged against the previous settlement when the record has one, while the
        // change below is still measured from the previous close.
        if (futures.previousSettlement >= 1)
            figures->reference = futures.previousSettlement;
    }
    SetUserItemChange(figures, previousClose);
    return true;
}

int ForEachUserDefQuote(const BYTE* packet, int length, const UserDefQuoteVisit& visit) {
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet, length);
    if (!head || length < kUserDefRecordsOffset)
        return 0;
    const SHORT count = head->Read<SHORT>(kUserDefCountOffset).value_or(0);
    if (count <= 0)
        return 0;
    int visited = 0;
    WalkRealTimeRecords(packet, length, kUserDefRecordsOffset, count, 0, &head->Code(),
                        [&](int, const BYTE* entry, int bodySize) {
                            RealTimeEntryHead record;
                            std::memcpy(&record, entry, sizeof record);
                            StockUserInfo* stock = GetStockUserInfo(&record.code, FALSE);
                            // Unknown instruments and bodies shorter than their market's record
                            // are skipped, not counted; returning true keeps the walk going to the
                            // next record.
                            if (stock == nullptr || stock->code.market == 0 || stock->code.code[0] == '\0' ||
                                bodySize < GetRealTimeRecordSize(&stock->code, 0))
                                return true;
                            // The body points into the packet, so a visitor must copy what it
                            // wants to keep beyond the packet's life.
                            visit(record, *stock, entry + sizeof record);
                            ++visited;
                            return true;
                        });
    return visited;
}
