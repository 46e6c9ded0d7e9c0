/*
 * Builds the rows of a quote form and turns quote records into the texts of its cells. FormRows
 * lists the rows for a kind, the whole left group and then the right, and BuildRows hands them to
 * the table. FillValues and WriteEtfValues collect their texts in that same order and write each
 * to the cell of its index. Nothing else links a text to its caption, so a row added, removed or
 * moved in one place needs the same change in the other.
 */
#include "lmr/chart/tables/draw_quote_form.h"

#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/round_half_away.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/hk_quote_record.h"
#include "lmr/settings/public_data.h"

#include "common/stock/code_info.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "common/store/field_values.h"
#include "common/store/finance_tables.h"
#include "platform/base/byte_fields.h"

#include <cmath>
#include <cstring>
#include <vector>

LONG historyReferencePrice = 0;

namespace {

constexpr int kPageStyleFewSeparators = 0x10;
constexpr WORD kFormValueRow = 0x0A00;
constexpr WORD kFormSignedRow = 0x8A00;
constexpr WORD kFormArrowRow = 0x2A00;
constexpr const char* kVolumeColour = "现手;总手;总持";
// A null colour name makes BuildRows pass no colour object for the row's values.
constexpr const char* kByMarker = nullptr;
// Brings the ETF's own prices to the scale of the basket prices, so that one reference and one
// unit serve the whole form.
constexpr int kEtfMultiplier = 1000;

// kUnlessFew draws its line only while the page lacks the few-separators style; kAlways ignores
// that style.
enum Separator { kNoLine, kAlways, kUnlessFew };

struct FormRow {
    const char* caption;
    WORD style;
    const char* colour;
    Separator line;
};

const char* const kCircled[] = {"①", "②", "③", "④", "⑤"};

// Owns the caption, because level captions are joined at run time. In those rows the FormRow's own
// caption is null, so the text must be read from here.
struct BuiltRow {
    CString caption;
    FormRow row;
};

// The form's price texts against the reference price P in units of U with D decimals, and its
// volume texts in units of L.
struct FormValueTexts {
    int P;
    int U;
    int D;
    int L;
    CString Price(LONG value) const { return CUODrawObj::FormatLong(value, P, U, D, 0); }
    CString Volume(DWORD value) const {
        CString out;
        CUODrawObj::FormatUnsigned(value, 0, L, 0, out, 0);
        return out;
    }
};

// Adds five level rows, with a line allowed only under the fifth. With the prefix 卖 and descending
// set, the captions run from 卖⑤ to 卖①. A null prefix leaves them blank, for the volumes of the
// right group that stand beside captioned prices.
void AddLevels(std::vector<BuiltRow>& out, const char* prefix, bool descending, Separator last,
               const char* colour) {
    for (int i = 0; i < 5; ++i) {
        const int digit = descending ? 4 - i : i;
        const CString caption = prefix != nullptr ? CString(prefix) + kCircled[digit] : CString();
        out.push_back({caption, {nullptr, kFormValueRow, colour, i == 4 ? last : kNoLine}});
    }
}

void Add(std::vector<BuiltRow>& out, const FormRow& row) {
    out.push_back({row.caption, row});
}

// Both groups must have the same number of rows, since BuildRows halves the total: 21 each for an
// ETF, 17 for a bond, 18 for the other kinds.
std::vector<BuiltRow> FormRows(int kind) {
    std::vector<BuiltRow> left;
    std::vector<BuiltRow> right;
    if (kind == CDrawRStockForm::kEtf) {
        AddLevels(left, "股票卖", true, kUnlessFew, kByMarker);
        AddLevels(left, "ETF买", false, kAlways, kByMarker);
        AddLevels(left, "股票买", true, kUnlessFew, kByMarker);
        AddLevels(left, "ETF卖", false, kAlways, kByMarker);
        Add(left, {"成交", kFormValueRow, kByMarker, kNoLine});
        for (Separator line : {kUnlessFew, kAlways, kUnlessFew, kAlways})
            AddLevels(right, nullptr, false, line, kVolumeColour);
        Add(right, {" IOPV", kFormValueRow, kVolumeColour, kUnlessFew});
    } else {
        Add(left, {"委比", kFormSignedRow, kByMarker, kAlways});
        AddLevels(left, "卖", true, kUnlessFew, kByMarker);
        AddLevels(left, "买", false, kAlways, kByMarker);
        Add(left, {"成交", kFormValueRow, kByMarker, kNoLine});
        Add(left, {"涨跌", kFormArrowRow, kByMarker, kNoLine});
        Add(left, {"幅度", kFormSignedRow, kByMarker, kNoLine});
        Add(left, {"总手", kFormValueRow, "总手;手数", kNoLine});
        Add(right, {" 委差", kFormValueRow, kByMarker, kAlways});
        AddLevels(right, nullptr, false, kUnlessFew, kVolumeColour);
        AddLevels(right, nullptr, false, kAlways, kVolumeColour);
        for (const char* caption : {" 均价", " 开盘", " 最高", " 最低"})
            Add(right, {caption, kFormValueRow, kByMarker, kNoLine});
        if (kind == CDrawRStockForm::kBond) {
            Add(left, {"换手", kFormValueRow, kVolumeColour, kUnlessFew});
            Add(left, {"利息", kFormValueRow, "固定文本", kNoLine});
            Add(right, {" 量比", kFormValueRow, kVolumeColour, kUnlessFew});
            Add(right, {" 全价", kFormValueRow, "固定文本", kNoLine});
        } else if (kind == CDrawRStockForm::kFund) {
            Add(left, {"净值", kFormValueRow, kVolumeColour, kUnlessFew});
            Add(left, {"外盘", kFormValueRow, "上涨", kUnlessFew});
            Add(left, {"累计净值", kFormValueRow, kVolumeColour, kNoLine});
            Add(right, {" 量比", kFormValueRow, kVolumeColour, kUnlessFew});
            Add(right, {" 内盘", kFormValueRow, "下跌", kUnlessFew});
            // The blank row stands opposite 累计净值 and keeps the two groups equal.
            Add(right, {" ", kFormValueRow, kVolumeColour, kNoLine});
        } else {
            Add(left, {"换手", kFormValueRow, kVolumeColour, kNoLine});
            Add(left, {"现手", kFormValueRow, kVolumeColour, kUnlessFew});
            Add(left, {"外盘", kFormValueRow, "上涨", kUnlessFew});
            Add(right, {" 量比", kFormValueRow, kVolumeColour, kNoLine});
            Add(right, {" 总额", kFormValueRow, kVolumeColour, kUnlessFew});
            Add(right, {" 内盘", kFormValueRow, "下跌", kUnlessFew});
        }
    }
    // With the right group appended, its first row has the index of the left group's size, 18 for
    // a stock.
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// A count shown whole up to ten thousand, then in 万 or 亿 with two decimals.
CString BigCount(LONG value) {
    CString text;
    // The limits belong to the smaller form: 10000 is still shown whole, 12345 gives 1.23万, and
    // 100000000 is still counted in 万. Negative values take this branch as well.
    if (value <= 10000) {
        CUODrawObj::FormatLong(value, 0, 1, 0, text, 0);
    } else if (value <= 100000000) {
        CUODrawObj::FormatLong(value, 0, 10000, 2, text, 0);
        text += "万";
    } else {
        CUODrawObj::FormatLong(value, 0, 100000000, 2, text, 0);
        text += "亿";
    }
    return text;
}

} // namespace

CDrawRStockForm::CDrawRStockForm(const RECT& rect, int formKind) : CDrawRTable(rect), kind(formKind) {
    AddStyle(kFormatsByRow | kFixedRows | kFrameBottom | kFrameTop);
    FollowPageFrames();
    // The page style is read once here but again at each BuildRows, so a later change of it
    // reaches the row separators and not this flag.
    if (GetPublicData()->TestWindowStyle(kPageStyleFewSeparators))
        AddStyle(0x10000000);
    SetHelpText("[商品-右小图基本信息]");
}

int CDrawRStockForm::BuildRows(CUOView* view) {
    const TableLinePen pen = TableGridPen();
    ColorProperty* fixed = TableColour("固定文本");
    const bool fewSeparators = GetPublicData()->TestWindowStyle(kPageStyleFewSeparators) != 0;
    std::vector<TableLine> rowFormats;
    for (const BuiltRow& built : FormRows(kind)) {
        const FormRow& row = built.row;
        // The formats are stored in FormRows order, which makes a row's position here its index in
        // SetCellText.
        TableLine format(0, built.caption, row.style, 2, fixed,
                         row.colour != nullptr ? TableColour(row.colour) : nullptr, 0);
        if (row.line == kAlways || (row.line == kUnlessFew && !fewSeparators)) {
            format.style |= TableLine::kSeparator;
            format.linePen = pen;
        }
        rowFormats.push_back(format);
    }
    const TableLine column(0, "12345", 0x0300, 1, fixed, nullptr, 0);
    const int count = static_cast<int>(rowFormats.size());
    // Setup gets the rows of one group, 18 for a stock, while itemCount covers both groups, 36.
    Setup(0, 1, count / 2, 2, "固定文本", pen, {column}, rowFormats, view);
    itemCount = count;
    return 1;
}

// A reference of at least 1 from the caller wins. Otherwise the previous close comes from the
// instrument found by its code text, or from the form's own record when the lookup finds none.
// Without an instrument the result is 0, which FillValues treats as no reference.
int CDrawRStockForm::ReferencePrice(int reference) const {
    if (reference >= 1)
        return reference;
    const StockUserInfo* stock = stocks != nullptr && stockCount > 0 ? &stocks[0] : nullptr;
    if (stock == nullptr)
        return 0;
    const CString code = CodeInfoToText(&stock->code);
    const StockUserInfo* listed = FindStockByCode(code, 0, 1, FALSE);
    return listed != nullptr ? listed->prevClose : stock->prevClose;
}

CString TurnoverRateText(const CodeInfo& code, double volume, int hands, const char* withoutCapital) {
    const HisFinanceData* finance = FindFinanceData(&code);
    if (finance == nullptr)
        return withoutCapital;
    // An index has no circulating capital: its rate is 0.
    double shares = GetCirculatingHands(finance, &code);
    // The invalid mark must become 0 before the comparisons below, or it would be used as a real
    // capital figure. With 0 neither division runs.
    if (shares == kInvalidFieldValue)
        shares = 0;
    double turnover = 0;
    // The rate is kept in hundredths of a percent. For a volume of 5000000, 2000000 circulating
    // and 100 to the hand, it is 5000000 / (200 * 100) = 250, shown as 2.50%.
    if (shares > 10000)
        turnover = volume / (shares / 10000 * hands);
    else if (shares != 0)
        turnover = volume / (shares * hands);
    CString text;
    CUODrawObj::FormatDoubleEx(turnover, 0, 100, 2, text, 0);
    // A dash from the formatter stands for no value and gets no percent sign.
    if (text != " －")
        text += "%";
    return text;
}

CString VolumeRatioText(const StockUserInfo& stock, double volume, int minuteIndex) {
    CString text;
    // Without an average the ratio would divide by zero.
    if (stock.avgVolume5 == 0) {
        CUODrawObj::FormatLong(0, 0, 1, 0, text, 0);
        return text;
    }
    // The minute index counts from 0, so one is added: it gives the minutes traded and keeps the
    // first minute from dividing by zero. With 240 points in a day, an average of 1000000 and a
    // volume of 600000 at index 59, the result is 600000 * 100 * 240 / (1000000 * 60) = 240, shown
    // as 2.40.
    const double ratio = volume * 100 * GetTrendPointCount(stock.code.market) /
                         (static_cast<double>(stock.avgVolume5) * (minuteIndex + 1));
    CUODrawObj::FormatLong(ClampToInt(RoundHalfAway(ratio)), 0, 100, 2, text, 0);
    return text;
}

// Reads stocks[0] without a check; FillValues calls it only after GetStock() has returned an
// instrument.
CString CDrawRStockForm::TurnoverText(double volume, int hands) const {
    return TurnoverRateText(stocks[0].code, volume, hands, " －");
}

// Gathers one text for each row and writes the cells at the end. When the quote, supplement, frame
// or instrument is missing it returns early, and the cells keep their former texts.
void CDrawRStockForm::FillValues(const BoundedBytes& quote, const QuoteSupplement* supplement, CDC*,
                                 int reference) {
    if (quote.Data() == nullptr || supplement == nullptr || GetCurrentMainFrame(m_view) == nullptr ||
        GetStock() == nullptr)
        return;
    const StockUserInfo& stock = stocks[0];
    const int P = ReferencePrice(reference);
    const int U = GetCodePriceUnit(&stock.code);
    const int D = GetCodeDecimals(&stock.code);
    int H = GetVolumeUnitOfCode(&stock.code, quote.Field<WORD>(104));
    // H divides the volumes below, so it must not be 0.
    if (H < 1)
        H = 100;
    // L is the unit of the order-book volumes and of 委差, and H that of the totals. They differ
    // only for market 0x110A, where L is 100 whatever H is.
    const int L = (stock.code.market & 0xFFF0) == 0x1100 && (stock.code.market & 0xF) == 10 ? 100 : H;
    // Summed as doubles, since five 32-bit volumes can exceed 32 bits.
    double buys = 0;
    double sells = 0;
    for (int k = 0; k < 5; ++k) {
        buys += quote.Field<DWORD>(28 + 8 * k);
        sells += quote.Field<DWORD>(68 + 8 * k);
    }
    const LONG latest = quote.Field<LONG>(12);
    const DWORD volume = quote.Field<DWORD>(16);
    const float amount = quote.Field<float>(20);
    // Its meaning depends on the kind: the net value of a fund in ten-thousandths, or the interest
    // of a bond in hundredths. Other kinds do not use it.
    const LONG figure = quote.Field<LONG>(108);
    std::vector<CString> texts;
    CString text;
    const FormValueTexts form{P, U, D, L};
    // An empty book would divide by zero, and an even one has nothing to show. Otherwise the ratio
    // is in hundredths of a percent: buys of 3000 against sells of 1000 give 2000 * 10000 / 4000 =
    // 5000, shown as 50.00.
    if (buys + sells != 0 && buys - sells != 0) {
        const int ratio = ClampToInt(RoundHalfAway((buys - sells) * 10000 / (buys + sells)));
        FormatLong(ratio, 0, 100, 2, text, 4);
    } else {
        FormatLong(0, 0, 0, 0, text, 0);
    }
    texts.push_back(text);
    // Sell prices run from the fifth level to the first and buy prices from the first to the
    // fifth, as the captions do. The best sell and the best buy so meet in the middle.
    for (int k = 4; k >= 0; --k)
        texts.push_back(form.Price(quote.Field<LONG>(64 + 8 * k)));
    for (int k = 0; k < 5; ++k)
        texts.push_back(form.Price(quote.Field<LONG>(24 + 8 * k)));
    texts.push_back(form.Price(latest));
    // Without a trade or a reference the change has no meaning, and the percentage would divide by
    // zero.
    if (latest < 1 || P < 1) {
        texts.push_back(form.Price(0));
        texts.push_back(form.Price(0));
    } else {
        FormatLong(latest - P, 0, U, D, text, 16);
        texts.push_back(text);
        // With a latest price of 1050 against 1000 this formats 5000 in units of 1000, a change of
        // 5.00.
        FormatLong((latest - P) * 100, 0, P, 2, text, 20);
        texts.push_back(text);
    }
    texts.push_back(BigCount(static_cast<LONG>(volume / static_cast<DWORD>(H))));
    if (kind == kFund) {
        FormatLong(figure, 0, 10000, 2, text, 0);
        texts.push_back(text);
        texts.push_back(BigCount(static_cast<LONG>(supplement->outerVolume / static_cast<DWORD>(H))));
        // No value is filled in for 累计净值, but its place must be taken, or the texts of the right
        // group would all move up one row.
        texts.push_back(" ");
    } else {
        texts.push_back(TurnoverText(volume, H));
        if (kind == kBond) {
            FormatLong(figure, 0, 100, 2, text, 3);
            texts.push_back(text);
        } else {
            FormatUnsigned(supplement->currentVolume, 0, H, 0, text, 0);
            texts.push_back(text);
            texts.push_back(BigCount(static_cast<LONG>(supplement->outerVolume / static_cast<DWORD>(H))));
        }
    }
    // The right group starts here. Its volumes follow the same level order as the prices on the
    // left, so that each stands beside its own price.
    FormatLong(static_cast<int>(buys - sells), 0, L, 0, text, 0);
    texts.push_back(text);
    for (int k = 4; k >= 0; --k)
        texts.push_back(form.Volume(quote.Field<DWORD>(68 + 8 * k)));
    for (int k = 0; k < 5; ++k)
        texts.push_back(form.Volume(quote.Field<DWORD>(28 + 8 * k)));
    if (volume == 0) {
        texts.push_back(form.Price(0));
    } else {
        // In floating point: volume x 100 overflows 32 bits and drops below the hand size on thin days.
        double average = static_cast<double>(amount) * U / (static_cast<double>(volume) * 100.0 / H);
        // The fraction is dropped before the factor of 10, so a market that takes the factor
        // always gets a last digit of 0: 1234.7 becomes 1234 and then 12340.
        average = std::trunc(average);
        if ((stock.code.market & 0xF000) == 0x1000 && (stock.code.market & 0xF) == 3)
            average *= 10;
        texts.push_back(form.Price(static_cast<LONG>(average)));
    }
    texts.push_back(form.Price(quote.Field<LONG>(0)));
    texts.push_back(form.Price(quote.Field<LONG>(4)));
    texts.push_back(form.Price(quote.Field<LONG>(8)));
    texts.push_back(VolumeRatioText(stock, volume, supplement->minuteIndex));
    if (kind == kBond) {
        if (latest != 0) {
            // The interest is in hundredths, so ten times it matches a price in thousandths: with
            // U at 1000, interest 123 and price 101500 give 102730, or 102.73.
            FormatLong(figure * 10 + latest, 0, U, D, text, 0);
            texts.push_back(text);
        } else {
            // Without a latest price the cell keeps its present text. The size before the push is
            // the index this text will get.
            texts.push_back(GetCellText(0, static_cast<int>(texts.size())));
        }
    } else if (kind == kFund) {
        texts.push_back(BigCount(static_cast<LONG>(supplement->innerVolume / static_cast<DWORD>(H))));
        FormatDoubleEx(0, 0, 10000, 2, text, 0);
        texts.push_back(text);
    } else {
        // Amounts above 100000000 show two decimals in 亿, those above 10000 whole 万.
        if (amount > 100000000) {
            FormatDouble(amount, 0, 100000000, 2, text, 0);
            text += "亿";
        } else if (amount > 10000) {
            FormatDouble(amount, 0, 10000, 0, text, 0);
            text += "万";
        } else {
            FormatDouble(static_cast<double>(amount) * 100, P, 1, 0, text, 0);
        }
        texts.push_back(text);
        texts.push_back(BigCount(static_cast<LONG>(supplement->innerVolume / static_cast<DWORD>(H))));
    }
    for (int i = 0; i < static_cast<int>(texts.size()); ++i)
        SetCellText(0, i, texts[static_cast<size_t>(i)]);
}

void CDrawRStockForm::FillEtfValues(const BoundedBytes& record, CDC*, int reference) {
    WriteEtfValues(record, reference, TRUE);
}

// Writes all 42 cells, or only those of the ETF's own quote when withBasket is false. The basket
// cells then keep what the last full record gave them, instead of the zeros of a record that has
// no basket.
void CDrawRStockForm::WriteEtfValues(const BoundedBytes& record, int reference, BOOL withBasket) {
    if (record.Data() == nullptr || GetCurrentMainFrame(m_view) == nullptr || GetStock() == nullptr)
        return;
    const CodeInfo code = record.Field<CodeInfo>(8);
    // Accepts only records whose market has 1 in its top digit and 9 in its lowest; others leave
    // the form unchanged.
    if ((code.market & 0xF000) != 0x1000 || (code.market & 0xF) != 9)
        return;
    // The quote's 112 bytes end at 152, where the basket's 152 begin.
    const BoundedBytes quote = record.Part(40, kQuoteSize);
    const BoundedBytes basket = record.Part(152, kEtfRecordSize - 152);
    const StockUserInfo& stock = stocks[0];
    // A reference from the caller is taken as it stands, so it must already include the
    // multiplier.
    const int P = reference >= 1 ? reference : kEtfMultiplier * ReferencePrice(0);
    const int U = GetCodePriceUnit(&stock.code);
    const int D = GetCodeDecimals(&stock.code);
    int L = GetVolumeUnitOfCode(&stock.code, quote.Field<WORD>(104));
    // The fallback unit is 1 here, against 100 in FillValues.
    if (L < 1)
        L = 1;
    const auto scaled = [&](int offset) { return quote.Field<LONG>(offset) * kEtfMultiplier; };
    const FormValueTexts form{P, U, D, L};
    std::vector<CString> texts;
    // The basket holds its buy levels at 0 and its sell levels at 40, each a price followed by its
    // volume. The basket's sells come first, then the ETF's buys, the basket's buys and the ETF's
    // sells; the volumes below repeat this order.
    for (int k = 4; k >= 0; --k)
        texts.push_back(form.Price(basket.Field<LONG>(40 + 8 * k)));
    for (int k = 0; k < 5; ++k)
        texts.push_back(form.Price(scaled(24 + 8 * k)));
    for (int k = 4; k >= 0; --k)
        texts.push_back(form.Price(basket.Field<LONG>(8 * k)));
    for (int k = 0; k < 5; ++k)
        texts.push_back(form.Price(scaled(64 + 8 * k)));
    texts.push_back(form.Price(scaled(12)));
    for (int k = 4; k >= 0; --k)
        texts.push_back(form.Volume(basket.Field<DWORD>(44 + 8 * k)));
    for (int k = 0; k < 5; ++k)
        texts.push_back(form.Volume(quote.Field<DWORD>(28 + 8 * k)));
    for (int k = 4; k >= 0; --k)
        texts.push_back(form.Volume(basket.Field<DWORD>(4 + 8 * k)));
    for (int k = 0; k < 5; ++k)
        texts.push_back(form.Volume(quote.Field<DWORD>(68 + 8 * k)));
    texts.push_back(form.Price(basket.Field<LONG>(112) * kEtfMultiplier));
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        // Basket rows are the first and third five of each group, and the IOPV.
        const int inGroup = i % 21;
        const bool basketRow = inGroup < 5 || (inGroup >= 10 && inGroup < 15) || i == 41;
        if (withBasket || !basketRow)
            SetCellText(0, i, texts[static_cast<size_t>(i)]);
    }
}
