/*
 * Lays out the tick list's columns, resets its running values for a new instrument, scrolls it by
 * wheel and keys, and asks for and writes the rows of a market index. The column set chosen in
 * SetColumnSet decides what cells 2 to 4 mean, so every row writer has to follow it. SetStocks
 * clears the last volume, price, quote and time, because each new trade is measured against them.
 * For an index, MakeAsk requests the other codes and AddIndexRow turns each answered quote into a
 * row.
 */
#include "lmr/chart/tables/draw_tick_list.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/input_api.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kIndexListKind = 0x100;
constexpr int kMostIndexCodes = 20;

struct TickColumn {
    const char* caption;
    WORD style;
    WORD align;
    const char* colour;
};

// Cell 0 is the time (the name in set 5) and cell 1 the price. Cell 2 is the change in sets 3 to 5
// and the volume in the others; set 1 adds the trade count, set 2 the open-interest change and
// trade nature. Any other number gets the three-column default.
std::vector<TickColumn> ColumnsOfSet(int set) {
    const char* volume = "现手;总手;总持";
    switch (set) {
    case 1:
        return {{" 时间", 0x8A00, 0, "日期/时间"},
                {"价格", 0x0300, 2, nullptr},
                {"    手", 0x1A00, 2, volume},
                {"   笔", 0x8A00, 2, nullptr}};
    case 2:
        return {{" 时间  ", 0x8200, 0, "日期/时间"},
                {"  价格  ", 0x0200, 1, nullptr},
                {"  现手 ", 0x1200, 1, nullptr},
                {" 仓差 ", 0x8200, 1, nullptr},
                {"开平 ", 0x8300, 2, nullptr}};
    case 3:
        return {
            {" 时间", 0x8300, 0, "日期/时间"}, {"价格", 0x0A00, 1, nullptr}, {"涨跌 ", 0x1A00, 2, nullptr}};
    case 4:
        return {
            {" 时间", 0x8A00, 0, "日期/时间"}, {"价格", 0x0A00, 1, nullptr}, {"涨跌 ", 0x1A00, 2, nullptr}};
    case 5:
        return {
            {"  名称", 0x8300, 0, "日期/时间"}, {"价格", 0x0A00, 1, nullptr}, {"  涨跌", 0x1A00, 2, nullptr}};
    default:
        return {{"   时间", 0x8A00, 0, "日期/时间"},
                {"价格", 0x0300, 2, nullptr},
                {"    手数", 0x1A00, 2, volume}};
    }
}

} // namespace

// The order of the tests matters. Volume 10 with change -10 closes on both sides, 10 with 10 opens
// on both sides, and 10 with 0 only changes hands; after that the sign of the change tells closing
// from opening, and the bid flag picks the side.
CString GetFuturesTradeNature(int volume, int change, BOOL atBid) {
    if (volume + change == 0)
        return "双平仓";
    if (volume == change)
        return "双开仓";
    if (change == 0)
        return "换手";
    if (change < 0)
        return atBid ? "空平仓" : "多平仓";
    return atBid ? "多开仓" : "空开仓";
}

CDrawRStockTick::CDrawRStockTick(const RECT& rect) : CDrawRTable(rect) {
    AddStyle(kCaptionRow);
    if (!PageAsksForFrames())
        RemoveStyle(kFrameTop);
    SetHelpText("[商品-右小图明]");
}

// Returns 0 without a stock, which matches none of the masked market tests used for the rows.
WORD CDrawRStockTick::Market() const {
    return stocks != nullptr && stockCount > 0 ? stocks[0].code.market : 0;
}

int CDrawRStockTick::SetColumnSet(CUOView* view, int set) {
    // Returning early keeps the rows; columnSet starts at -1, so the first real set is laid out.
    if (set == columnSet)
        return 0;
    columnSet = set;
    ColorProperty* captionColour = TableColour("右小图分笔图字段");
    std::vector<TableLine> columnFormats;
    for (const TickColumn& column : ColumnsOfSet(set))
        columnFormats.emplace_back(0, column.caption, column.style, column.align, captionColour,
                                   column.colour != nullptr ? TableColour(column.colour) : nullptr, 0);
    const TableLine row(0, "", 0, 2, captionColour, nullptr, 0);
    const TableLinePen pen = TableGridPen();
    return Setup(0xFFFF, static_cast<int>(columnFormats.size()), 1, 1, "固定文本", pen, columnFormats, {row},
                 view);
}

void CDrawRStockTick::SetStocks(const StockUserInfo* records, int count, CUOView* view) {
    CDrawRTable::SetStocks(records, count, view);
    StockUserInfo* stock = GetStock();
    if (view == nullptr || stock == nullptr || GetCurrentMainFrame(view) == nullptr)
        return;
    // Reset so that the first trade of the new instrument is not measured against the old one's
    // volume, price or time.
    itemCount = 0;
    priceUnit = GetCodePriceUnit(&stock->code);
    priceDecimals = static_cast<SHORT>(GetCodeDecimals(&stock->code));
    lastVolume = 0;
    lastPrice = 0;
    volumeUnit = 0;
    lastCount = 0;
    lastBid = lastAsk = 0;
    lastMinute = 0;
    lastStamp = 0;
    lastSecond = 0;
    referencePrice = 0;
    // Buffered texts carry row numbers; left here, they would be replayed into the new
    // instrument's rows.
    bufferedTexts.clear();
}

BOOL CDrawRStockTick::SetRect(const RECT& rect, CUOView* view) {
    if (!CDrawRTable::SetRect(rect, view))
        return FALSE;
    // Keeps the newest row in view: 30 items in 18 rows put row 12 first.
    ScrollTo(view, 0, itemCount - rowCount);
    return TRUE;
}

BOOL CDrawRStockTick::OnMouseWheel(UINT, short delta, int x, int y) {
    const POINT point{x, y};
    if (!::PtInRect(&m_rect, point))
        return FALSE;
    // One wheel notch is 120, so a delta of 240 moves two rows up; a smaller turn moves nothing
    // but still counts as handled.
    const int steps = delta / 120;
    for (int i = 0; i < std::abs(steps); ++i)
        OnKeyDown(steps > 0 ? VK_UP : VK_DOWN, 1, 0, m_view);
    return TRUE;
}

BOOL CDrawRStockTick::OnKeyDown(UINT key, UINT, UINT, CUOView* view) {
    if (cellTexts.empty() || itemCount == 0 || scrollPos.y < 0)
        return FALSE;
    RepaintCell(CellIndex(scrollPos.x, scrollPos.y), view);
    int y = scrollPos.y;
    switch (key) {
    case VK_UP:
        if (--y < 0)
            return FALSE;
        break;
    case VK_DOWN: {
        RECT after{};
        // Asks for the cell one past the last item: if it is not shown or ends below the list,
        // there is still something to scroll to.
        const BOOL shown = GetCellRect(std::max<int>(selectedCell.x, 0), itemCount, &after);
        const bool moreThanFit = !shown || after.bottom > m_rect.bottom;
        if (!moreThanFit || y + 1 >= itemCount)
            return FALSE;
        ++y;
        break;
    }
    case VK_LEFT:
        if (groupCount < 2)
            return FALSE;
        y -= rowCount;
        // There is no group further left, so the position stays: from row 5 with 18 rows, -13 goes
        // back to 5.
        if (y < 0)
            y += rowCount;
        break;
    case VK_RIGHT:
        if (groupCount < 2)
            return FALSE;
        y += rowCount;
        // Past the end it wraps to the same place in the first group: with 18 rows and 30 items,
        // row 20 goes to 38 and then to 2.
        if (y > itemCount)
            y %= rowCount;
        break;
    default:
        return FALSE;
    }
    // One row per key: the first shown row is the row the key moved to.
    ScrollTo(view, scrollPos.x, y);
    if (view != nullptr)
        view->RedrawObject(this);
    return TRUE;
}

BYTE* CDrawRStockTick::MakeAsk(StockUserInfo** stockOut, BYTE serial, int* outLength, int,
                               std::vector<StockUserInfo*>* codes, AskPacketList*, std::vector<int>*) {
    if (outLength != nullptr)
        *outLength = 0;
    StockUserInfo* index = GetStock();
    CUOBaseMainFrame* frame = GetCurrentMainFrame(m_view);
    if (index == nullptr || frame == nullptr || !IsIndexMarket(index->code.market))
        return nullptr;
    StockLinkParam record{};
    record.flags = kIndexListKind;
    record.code = index->code;
    int count = 0;
    std::vector<StockUserInfo*> list;
    frame->FillStockList(&record, &count, &list, nullptr);
    const int n = static_cast<int>(list.size());
    if (n < 1)
        return nullptr;
    const int length = static_cast<int>(sizeof(AskDataHead)) + 8 * n;
    // Zero-filled, so the slots passed over below go out as empty codes. The buffer is handed to
    // the caller, who owns it.
    auto* ask = new BYTE[static_cast<size_t>(length)]();
    AskDataHead head{};
    head.type = 0x0201;
    head.serial = serial;
    head.key = AskRequesterId(this);
    head.code = index->code;
    head.count = static_cast<SHORT>(n);
    std::memcpy(ask, &head, sizeof(head));
    const bool skipMiddle = (index->code.market & 0xFFF0) == 0x1200;
    // The limit counts the codes copied, not the positions: the middle positions a Shenzhen index
    // leaves empty do not use it up.
    int copied = 0;
    for (int j = 1; j < n && copied < kMostIndexCodes; ++j) {
        StockUserInfo* member = list[static_cast<size_t>(j)];
        if (member == nullptr || (skipMiddle && j >= 6 && j <= 18))
            continue;
        // Position j goes to slot j - 1, since position 0 is not sent. A skipped position leaves
        // its slot empty instead of closing the gap, so with the middle left out position 19 still
        // lands in slot 18.
        std::memcpy(ask + sizeof(head) + 8 * (j - 1), &member->code, sizeof(CodeInfo));
        ++copied;
        if (codes != nullptr)
            codes->push_back(member);
    }
    if (stockOut != nullptr)
        *stockOut = index;
    if (outLength != nullptr)
        *outLength = length;
    return ask;
}

void CDrawRStockTick::AddIndexRow(const BYTE* record, const StockUserInfo* stock) {
    const int P = stock->prevClose;
    const int U = GetCodePriceUnit(&stock->code);
    const int D = GetCodeDecimals(&stock->code);
    CString name = stock->GetName();
    if (name.IsEmpty())
        name = CodeInfoToText(&stock->code);
    int row = -1;
    for (int i = 0; i < itemCount; ++i) {
        // Rows are matched by name, so a later quote of the same index overwrites its row instead
        // of adding one.
        if (GetCellText(0, i) == name) {
            row = i;
            break;
        }
    }
    if (row < 0) {
        row = itemCount++;
        if (CellIndex(0, row) < 0)
            AddRows(1);
    }
    LONG latest = 0;
    std::memcpy(&latest, record + 8 + 12, sizeof(latest));
    CString text;
    SetCellText(0, row, name);
    FormatLong(latest, P, priceUnit, priceDecimals, text, 0);
    SetCellText(1, row, text);
    // The zero text stands unless there is a latest price and the change, read back past its sign
    // character, is at least 0.001.
    FormatLong(0, P, U, D, text, 0);
    if (latest > 0) {
        CString change;
        FormatLong(latest - P, 0, U, D, change, 0);
        if (std::abs(std::atof(change.Mid(1))) >= 0.001)
            text = change;
    }
    SetCellText(2, row, text);
    if (columnSet == 1)
        SetCellText(3, row, " ");
}
