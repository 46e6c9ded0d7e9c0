/*
 * Keeps a ladder of twenty rows filled from two independent answers: ordinary quotes write the
 * inner ten rows, level answers the outer ten. Asks run down from level 10 in row 0 to level 1 in
 * row 9, bids from level 1 in row 10 to level 10 in row 19. MakeAsk requests the outer levels,
 * OnAnswer sends each answer to its handler, and both handlers write through WriteLevel. The
 * volume unit is shared: HandleMainStock sets it and level answers use what the last quote left,
 * so outer rows already written keep their old scale until the next level answer.
 */
#include "lmr/chart/tables/draw_r_stock_bs_ten.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/stock_quote_answers.h"
#include "lmr/settings/public_data.h"

#include "common/config/answer_extras.h"
#include "common/stock/market_kind.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"

#include <cstring>
#include <vector>

namespace {

constexpr WORD kTenLevelsAnswer = 0x020A;
constexpr WORD kTenLevelsPush = 0x0A0B;
constexpr int kTenListHead = 20;
constexpr int kTenCountAt = 16;
constexpr int kTenPageStyleFill = 0x10;
// Indexed by level - 1, so a level has to lie between 1 and 10.
constexpr const char kTenLevelDigits[] = "一二三四五六七八九十";
// Each digit is one double-byte character.
constexpr int kTenDigitBytes = 2;

// The label of a level: "卖" or "买" and the level's digit.
CString TenLevelLabel(const char* side, int level) {
    // Level 3 starts at byte 4 and takes two bytes, 三.
    return CString(side) + CString(kTenLevelDigits + (level - 1) * kTenDigitBytes, kTenDigitBytes);
}

// The 32-bit count of a list answer, 0 when the packet ends before its head does or it is negative.
int TenListCount(const AnswerView& received) {
    const LONG count = received.Holds(0, 1, kTenListHead) ? received.Read<LONG>(kTenCountAt).value_or(0) : 0;
    return count > 0 ? static_cast<int>(count) : 0;
}

} // namespace

CDrawRStockBSTen::CDrawRStockBSTen(const RECT& rect, int value) : CDrawRTable(rect), value(value) {
    AddStyle(0x9F00);
    FollowPageFrames();
    SetHelpText("[商品-右小图基本信息]");
}

int CDrawRStockBSTen::BuildCells(CUOView* view) {
    ColorProperty* fixed = TableColour("固定文本");
    const TableLinePen grid = TableGridPen();
    TableLine price(0, "价格", 0x8800, 1, nullptr, nullptr, 0);
    price.minSize = 40;
    const TableLine change(0, "涨跌", 0x8A00, 1, nullptr, nullptr, 0);
    // The closing lines of the two sides are set only while this page style is off.
    const bool gridLines = !GetPublicData()->TestWindowStyle(kTenPageStyleFill);
    std::vector<TableLine> labels;
    for (int row = 0; row < kRows; ++row) {
        const bool ask = row < kRows / 2;
        // Row 0 gives level 10 and row 9 level 1; row 10 starts again at level 1 and row 19 ends
        // at level 10.
        const int level = ask ? kRows / 2 - row : row - kRows / 2 + 1;
        labels.emplace_back(0, TenLevelLabel(ask ? "卖" : "买", level).GetString(), 0x4A00, 2, fixed, nullptr,
                            0);
        // The best ask closes the ask side and the tenth bid the table.
        if (gridLines && (row == kRows / 2 - 1 || row == kRows - 1))
            labels.back().linePen = grid;
    }
    itemCount = kRows;
    return Setup(0, 2, kRows, 1, "固定文本", grid, {price, change}, labels, view);
}

// Both records are the base class's ask with only the type in its first two bytes replaced, so the
// remaining fields agree. A null from the base is passed on before the extra lists are touched.
BYTE* CDrawRStockBSTen::MakeAsk(StockUserInfo** stockOut, BYTE serial, int* outLength, int askId,
                                std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                std::vector<int>* lengths) {
    BYTE* ask = CDrawRTable::MakeAsk(stockOut, serial, outLength, askId, stocks, packets, lengths);
    if (ask == nullptr)
        return nullptr;
    // Without an outLength the ask is taken to be one head and one code long.
    const int length =
        outLength != nullptr ? *outLength : static_cast<int>(sizeof(AskDataHead) + sizeof(CodeInfo));
    if (packets != nullptr && lengths != nullptr) {
        // The copy has to be added before the buffer gets its second type, because the same buffer
        // is then returned as the push request.
        std::memcpy(ask, &kTenLevelsAnswer, sizeof(WORD));
        packets->emplace_back(ask, ask + length);
        lengths->push_back(length);
    }
    std::memcpy(ask, &kTenLevelsPush, sizeof(WORD));
    return ask;
}

// The price is marked by comparison with reference, the volume by comparison with 0. At a unit of
// 100, a volume of 1000 appears as 10.
void CDrawRStockBSTen::WriteLevel(int row, LONG price, LONG volume, int reference) {
    const StockUserInfo* stock = GetStock();
    CString text;
    FormatLong(price, reference, GetCodePriceUnit(&stock->code), GetCodeDecimals(&stock->code), text, 0);
    SetCellText(0, row, text);
    FormatUnsigned(static_cast<DWORD>(volume), 0, volumeUnit, 0, text, 0);
    SetCellText(1, row, text);
}

void CDrawRStockBSTen::HandleMainStock(const BoundedBytes& quote, const BoundedBytes&, CDC*, int reference) {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return;
    if (reference <= 0)
        reference = stock->prevClose;
    // Set before the loop because WriteLevel divides by it. A unit of 0 or less becomes 100, which
    // keeps the divisor positive.
    const int unit = GetVolumeUnitOfCode(&stock->code, quote.Field<WORD>(104));
    volumeUnit = unit > 0 ? unit : kDefaultVolumeUnit;
    // Each side has five price and volume pairs of eight bytes, bids from 24 and asks from 64.
    // Level 1 fills rows 9 and 10; level 5 reads its ask at 96 for row 5 and its bid at 56 for row
    // 14.
    for (int level = 1; level <= 5; ++level) {
        const int bidAt = 24 + 8 * (level - 1);
        const int askAt = 64 + 8 * (level - 1);
        WriteLevel(kRows / 2 - level, quote.Field<LONG>(askAt), quote.Field<LONG>(askAt + 4), reference);
        WriteLevel(kRows / 2 - 1 + level, quote.Field<LONG>(bidAt), quote.Field<LONG>(bidAt + 4), reference);
    }
}

void CDrawRStockBSTen::HandleTenLevels(const AnswerView& received, CDC*) {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return;
    const auto writeLevels = [&](const BoundedBytes& levels) {
        // Offsets count from behind the entry's code. Level 6 reads its bid at 0 and its ask at 40
        // for rows 15 and 4, level 10 its bid at 32 and its ask at 72 for rows 19 and 0.
        for (int level = 6; level <= 10; ++level) {
            const int bidAt = 8 * (level - 6);
            const int askAt = 40 + 8 * (level - 6);
            WriteLevel(kRows / 2 - level, levels.Field<LONG>(askAt), levels.Field<LONG>(askAt + 4),
                       stock->prevClose);
            WriteLevel(kRows / 2 - 1 + level, levels.Field<LONG>(bidAt), levels.Field<LONG>(bidAt + 4),
                       stock->prevClose);
        }
        return true;
    };
    received.ForEachEntryOfCode(kTenListHead, TenListCount(received), kLevelEntrySize, stock->code,
                                writeLevels);
}

void CDrawRStockBSTen::OnAnswer(const AnswerView& received, CUOView* view) {
    if (!TakesAnswer(received))
        return;
    const BYTE* packet = received.Data();
    const int length = received.Length();
    if (IsAnswerType(packet, length, kTenLevelsAnswer) || IsAnswerType(packet, length, kTenLevelsPush)) {
        HandleTenLevels(received, nullptr);
    } else {
        const auto fill = [this](const BoundedBytes& quote, const BoundedBytes& trade, int reference) {
            HandleMainStock(quote, trade, nullptr, reference);
        };
        // A refused answer ends here without a repaint, and so does a list that filled a hidden
        // table. Level answers repaint in either state.
        const StockAnswer taken = DispatchStockQuote(*this, received, view, fill);
        if (taken == StockAnswer::kRefused || (taken == StockAnswer::kListFilled && !IsVisible()))
            return;
    }
    RepaintWhole(view);
}
