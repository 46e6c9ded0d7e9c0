/*
 * Turns an 80-byte index quote into the 22 cells of a form. Build sets the captions, OnAnswer
 * decides whether an answer concerns the index shown, and FillValues does the arithmetic and
 * writes every cell in one pass. The answer kinds differ in where the record starts and whether
 * they bring a previous close; from there on they share one path. A form set to a past day is
 * filled only from past-day answers, and any other form is not filled from those. An answer too
 * short for a whole record leaves the cells as they are.
 */
#include "lmr/chart/tables/draw_r_index_form.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_r_answers.h"

#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr WORD kIndexRowStyle = 0xa00;
constexpr WORD kIndexArrowRowStyle = 0x2a00;
constexpr int kIndexRecordAt = 16;
// TakeAnswer reads the LONG just before this record, at 20, as the previous close of that day.
constexpr int kIndexPastRecordAt = 24;
constexpr int kQuoteListHead = 20;

struct IndexRow {
    const char* caption;
    const char* colour;
};

// The position is the cell number FillValues writes. Build lays the rows out as two groups of
// eleven, so row n + 11 is the counterpart of row n. The last five captions are empty because
// their cells hold the values for captions 6 to 10: the buy volume captioned in row 6 is written
// to cell 17.
constexpr IndexRow kIndexRows[CDrawRIndexForm::kRows] = {
    {"成交", nullptr},    {"涨跌", nullptr},    {"涨幅", nullptr},    {"总手", nullptr},
    {"金额", nullptr},    {"委比", nullptr},    {"委买手数", "上涨"}, {"委卖手数", "下跌"},
    {"上涨家数", "上涨"}, {"平盘家数", "平盘"}, {"下跌家数", "下跌"}, {" 昨收", nullptr},
    {" 开盘", nullptr},   {" 最高", nullptr},   {" 最低", nullptr},   {" 振幅", "上涨"},
    {" 委差", nullptr},   {"", "上涨"},         {"", "下跌"},         {"", "上涨"},
    {"", "平盘"},         {"", "下跌"}};

// Zero becomes dashes. Other counts are left-aligned in three places with a blank where a sign
// would be, so 7 gives " 7 " and 120 gives " 120".
CString CountText(int count) {
    CString text;
    if (count == 0)
        text.Format(" %s ", "--");
    else
        text.Format("% -3d", count);
    return text;
}

} // namespace

CDrawRIndexForm::CDrawRIndexForm(const RECT& rect) : CDrawRTable(rect) {
    AddStyle(kFrameTop | kFrameBottom | kFixedRows | kFormatsByRow);
    SetHelpText("[大盘-右小图基本信息]");
}

int CDrawRIndexForm::Build(CUOView* view) {
    ColorProperty* fixed = TableColour("固定文本");
    const TableLine column(0, "", 0x300, 1, fixed, nullptr, 0);
    std::vector<TableLine> rowFormats;
    for (int i = 0; i < kRows; ++i) {
        const IndexRow& row = kIndexRows[i];
        rowFormats.emplace_back(0, row.caption, i == 1 ? kIndexArrowRowStyle : kIndexRowStyle, 2, fixed,
                                row.colour != nullptr ? TableColour(row.colour) : nullptr, 0);
    }
    const TableLinePen pen = TableGridPen();
    itemCount = kRows;
    return Setup(0, 1, 11, 2, "固定文本", pen, {column}, rowFormats, view);
}

// Leaves the form untouched without record data, an instrument or a main frame. Texts are gathered
// first and written together at the end, so no old value stays beside new ones.
void CDrawRIndexForm::FillValues(const BoundedBytes& record, CDC*, int previousClose) {
    StockUserInfo* stock = GetStock();
    if (record.Data() == nullptr || stock == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return;
    // May still be 0 after the fallback, which is why the percentage and the amplitude test it
    // before dividing.
    int P = previousClose;
    if (P <= 0)
        P = ListedPreviousClose(*stock);
    const int unit = GetCodePriceUnit(&stock->code);
    const int dec = GetCodeDecimals(&stock->code);
    const LONG open = record.Field<LONG>(0);
    const LONG high = record.Field<LONG>(4);
    const LONG low = record.Field<LONG>(8);
    const LONG latest = record.Field<LONG>(12);
    const DWORD volume = record.Field<DWORD>(16);
    const float amount = record.Field<float>(20);
    const int advancing = record.Field<WORD>(24);
    const int declining = record.Field<WORD>(26);
    // A non-zero count at 58 takes precedence over the one at 28.
    const WORD laterMembers = record.Field<WORD>(58);
    const int members = laterMembers != 0 ? laterMembers : record.Field<WORD>(28);
    const LONG buy = record.Field<LONG>(32);
    const LONG sell = record.Field<LONG>(36);
    // Cells 6 to 10 keep this blank, since their values go to cells 17 to 21.
    std::vector<CString> texts(kRows, CString(" "));
    FormatLong(latest, P, unit, dec, texts[0], 0);
    // Without a latest value the subtraction would show the whole previous close as a loss, so 0
    // is formatted instead.
    if (latest > 0)
        FormatLong(latest - P, 0, unit, dec, texts[1], 0);
    else
        FormatLong(0, P, unit, dec, texts[1], 0);
    // Change in percent of the previous close: 3030 against 3000 gives 30 * 100 / 3000 = 1.
    if (P == 0 || latest <= 0)
        FormatLong(0, 0, 0, 0, texts[2], 4);
    else
        FormatLong((latest - P) * 100, 0, P, dec, texts[2], 4);
    // Both bounds are exclusive: 10000 is printed in full, 50000 as 5万 and 250000000 as 2.50亿.
    if (volume > 100000000) {
        FormatLong(static_cast<int>(volume), 0, 100000000, 2, texts[3], 0);
        texts[3] += "亿";
    } else if (volume > 10000) {
        FormatLong(static_cast<int>(volume), 0, 10000, 0, texts[3], 0);
        texts[3] += "万";
    } else {
        FormatLong(static_cast<int>(volume), 0, 1, 0, texts[3], 0);
    }
    // The amount is counted in hundreds, so the limits are a hundredth of 亿 and 万: 2500000 stands
    // for 250000000 and prints as 2.50亿.
    if (amount > 1000000) {
        FormatDouble(amount, 0, 1000000, 2, texts[4], 0);
        texts[4] += "亿";
    } else if (amount > 100) {
        FormatDouble(amount, 0, 100, 0, texts[4], 0);
        texts[4] += "万";
    } else {
        FormatDouble(static_cast<double>(amount) * 100, P, 1, 0, texts[4], 0);
    }
    // Formed in 64 bits because the sum of two LONG volumes may not fit in 32.
    const long long difference = static_cast<long long>(buy) - sell;
    const long long sum = static_cast<long long>(buy) + sell;
    // Scaled by 10000 and shown over 100 to keep two decimals: 300 to buy and 100 to sell give 200
    // * 10000 / 400 = 5000, shown as 50.00. Equal volumes, two zeros included, skip the division.
    if (difference != 0 && sum != 0)
        FormatLong(static_cast<int>(difference * 10000.0 / sum), 0, 100, 2, texts[5], 4);
    else
        FormatLong(0, 0, 0, 0, texts[5], 0);
    FormatUnsigned(static_cast<DWORD>(buy), 0, 1, 0, texts[17], 0);
    FormatUnsigned(static_cast<DWORD>(sell), 0, 1, 0, texts[18], 0);
    texts[19] = CountText(advancing);
    // Unchanged is what the other two counts leave: 50 members with 30 up and 15 down give 5.
    // Counts that exceed the members give 0, shown as dashes.
    texts[20] = CountText(std::max(members - declining - advancing, 0));
    texts[21] = CountText(declining);
    FormatLong(P, P, unit, dec, texts[11], 0);
    FormatLong(open, P, unit, dec, texts[12], 0);
    FormatLong(high, P, unit, dec, texts[13], 0);
    FormatLong(low, P, unit, dec, texts[14], 0);
    // Amplitude is measured against the previous close, not the low: 3050 and 2990 against 3000
    // give 60 * 100 / 3000 = 2.00.
    if (P > 0)
        FormatLong((high - low) * 100, 0, P, 2, texts[15], 4);
    else
        FormatLong(0, 0, 0, 2, texts[15], 4);
    FormatLong(static_cast<int>(difference), 0, 1, 0, texts[16], 0);
    for (int row = 0; row < kRows; ++row)
        SetCellText(0, row, texts[static_cast<size_t>(row)]);
}

// Relies on OnAnswer having compared the head's code with the instrument. Passing 0 as the
// previous close makes FillValues use the listed one.
void CDrawRIndexForm::TakeAnswer(const AnswerView& received) {
    const StockUserInfo* stock = GetStock();
    const bool pastDay = HasStyle(kPastDay) != 0;
    const BYTE* packet = received.Data();
    const int length = received.Length();
    switch (received.Type()) {
    case 0x0702:
    case 0x0703:
    case 0x0704:
    case 0x0705:
    case 0x0706:
        if (!pastDay && received.Holds(kIndexRecordAt, 1, kIndexQuoteSize))
            FillValues(received.Part(kIndexRecordAt, kIndexQuoteSize), nullptr, 0);
        break;
    case 0x0304:
    case 0x0309:
        // Which past day the trend pane shows is asked of it; without a trend pane every past day counts.
        if (pastDay && received.Holds(kIndexPastRecordAt, 1, kIndexQuoteSize))
            FillValues(received.Part(kIndexPastRecordAt, kIndexQuoteSize), nullptr,
                       received.Read<LONG>(20).value_or(0));
        break;
    case 0x0201: {
        // The count is the head's last field: a packet that ends before it holds no quotes.
        if (pastDay || length < kQuoteListHead)
            break;
        // Returning true moves on to the next entry, false ends the walk. The first entry with the
        // instrument's code ends it even when its body is too short to fill from.
        WalkRealTimeRecords(
            packet, length, 20, received.Read<SHORT>(16).value_or(0), 0, nullptr,
            [&](int, const BYTE* entry, int body) {
                CodeInfo code{};
                std::memcpy(&code, entry, sizeof(code));
                if (!(code == stock->code))
                    return true;
                if (body >= kIndexQuoteSize)
                    FillValues(received.Part(static_cast<size_t>(entry - packet) + kQuoteEntryHeadSize,
                                             kIndexQuoteSize),
                               nullptr, 0);
                return false;
            });
        break;
    }
    default:
        break;
    }
}

void CDrawRIndexForm::OnAnswer(const AnswerView& received, CUOView* view) {
    if (!TakesAnswer(received))
        return;
    const BYTE* packet = received.Data();
    const int length = received.Length();
    StockUserInfo* stock = GetStock();
    // A list is searched for the instrument's own entry instead of being judged by the code in its
    // head.
    if (IsAnswerType(packet, length, 0)) {
        const BYTE* item = nullptr;
        if (HasStyle(kPastDay) || FindQuoteItem(packet, length, stock->code, &item) < 0)
            return;
        // Records of this code must be at least as long as the part read from the item below.
        if (GetRealTimeRecordSize(&stock->code, 0) < kIndexQuoteSize)
            return;
        FillValues(received.Part(static_cast<size_t>(item - packet) + kQuoteEntryHeadSize, kIndexQuoteSize),
                   nullptr, 0);
        // A hidden form has taken its new values already and skips only the drawing.
        if (!IsVisible())
            return;
    } else {
        if (!IsSameCode(&received.Code(), &stock->code))
            return;
        TakeAnswer(received);
    }
    RepaintWhole(view);
}
