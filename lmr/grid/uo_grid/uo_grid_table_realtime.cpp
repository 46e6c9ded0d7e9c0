// One quote row from one real-time record: 23 columns by id, for every market class. The reference
// of prices and changes is the previous settlement where the market settles on one, else the
// previous close; markets with negative prices measure changes against the absolute close.
#include "common/stock/stock_user_info.h"
#include "common/store/market_info_texts.h"
#include "lmr/chart/kline/negative_quote_markets.h"
#include "lmr/grid/market_word.h"
#include "lmr/grid/real_time_quote_records.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr WORD kForexMarketClass = 0x8000;
constexpr WORD kFuturesMarketClass = 0x4000;
// Compared with the whole market word, unlike the two classes above, which are compared with its
// top four bits.
constexpr WORD kBareQuoteMarket = 0x5100;
constexpr int kChangeFlag = kCellUnitFlag128;
constexpr short kAmplitudeFormat = 0x40;

// The fields the row shows, read from the body by its class's own layout; missing ones are 0.
struct QuoteRowFields {
    LONG open = 0;
    LONG high = 0;
    LONG low = 0;
    LONG latest = 0;
    DWORD volume = 0;
    LONG openInterest = 0;
    LONG bid = 0;
    LONG bidVolume = 0;
    LONG ask = 0;
    LONG askVolume = 0;
    LONG previousSettlement = 0;
    LONG hand = 0;
    LONG previousOpenInterest = 0;
};

// Copies the record out, so the body needs no particular alignment and is not changed. No length
// is passed: the caller must supply a body of at least sizeof(Record) bytes.
template <typename Record> Record ReadBody(const void* body) {
    Record record;
    std::memcpy(&record, body, sizeof(Record));
    return record;
}

// The four prices come from a head shared by the layouts; the rest depends on the top four bits of
// the market. An unlisted class keeps just those prices.
QuoteRowFields ReadQuoteRowFields(const CodeInfo& code, const void* body) {
    QuoteRowFields fields;
    const QuotePriceHead prices = ReadBody<QuotePriceHead>(body);
    fields.open = prices.open;
    fields.high = prices.high;
    fields.low = prices.low;
    fields.latest = prices.latest;
    switch (code.market & 0xF000) {
    case 0x1000:
        // Indices share the class 0x1000 with stocks but have their own record, from which no bid
        // or ask is taken.
        if (IsIndexMarket(code.market)) {
            const auto index = ReadBody<IndexQuoteRecord>(body);
            fields.volume = index.totalVolume;
            fields.hand = index.hand;
        } else {
            const auto stock = ReadBody<StockQuoteRecord>(body);
            fields.volume = stock.totalVolume;
            fields.bid = stock.bids[0].price;
            fields.bidVolume = static_cast<LONG>(stock.bids[0].volume);
            fields.ask = stock.asks[0].price;
            fields.askVolume = static_cast<LONG>(stock.asks[0].volume);
            fields.hand = stock.hand;
        }
        break;
    case 0x2000: {
        const auto hk = ReadBody<HKQuoteRecord>(body);
        fields.volume = hk.totalVolume;
        fields.bid = hk.bidPrice;
        fields.bidVolume = static_cast<LONG>(hk.bidVolumes[0]);
        fields.ask = hk.askPrice;
        fields.askVolume = static_cast<LONG>(hk.askVolumes[0]);
        fields.hand = hk.hand;
        break;
    }
    case 0x4000:
    case 0x5000: {
        const auto futures = ReadBody<FuturesQuoteRecord>(body);
        fields.volume = futures.totalVolume;
        fields.openInterest = static_cast<LONG>(futures.openInterest);
        fields.bid = futures.bidPrice;
        fields.bidVolume = static_cast<LONG>(futures.bidVolume);
        fields.ask = futures.askPrice;
        fields.askVolume = static_cast<LONG>(futures.askVolume);
        fields.previousSettlement = futures.previousSettlement;
        fields.hand = futures.hand;
        fields.previousOpenInterest = static_cast<LONG>(futures.previousOpenInterest);
        break;
    }
    // A foreign-exchange record gives bid and ask rates here; volume, open interest and settlement
    // stay 0.
    case kForexMarketClass: {
        const auto forex = ReadBody<ForexQuoteRecord>(body);
        fields.bid = forex.bidRate;
        fields.ask = forex.askRate;
        break;
    }
    default:
        break;
    }
    // The hand is the divisor for InHands, so a record without one counts in single units instead
    // of dividing by zero.
    if (fields.hand == 0)
        fields.hand = 1;
    return fields;
}

// The market kinds whose open, high, low, bid and ask mean nothing; they are shown blank.
bool HasNoSessionPrices(WORD market) {
    // The lowest four bits are ignored, so 0x5221 counts as 0x5220.
    const WORD kind = market & 0xFFF0;
    return kind == 0x5220 || kind == 0x5650 || kind == 0x5660;
}

CString VolumeText(DWORD volume) {
    char text[32];
    // 99999 is written in full, 100000 becomes "10.00万" and 100000000 becomes "1.00亿".
    if (volume < 100000)
        std::snprintf(text, sizeof(text), "%lu", static_cast<unsigned long>(volume));
    else if (volume < 100000000)
        std::snprintf(text, sizeof(text), "%.2lf万", volume / 10000.0);
    else
        std::snprintf(text, sizeof(text), "%.2lf亿", volume / 100000000.0);
    return text;
}

// "0" with as many decimals as the price has.
CString LevelChangeText(short decimals) {
    // Two decimals give "0.00"; zero decimals give "0" without a point.
    CString text("0");
    if (decimals > 0)
        text += "." + CString(std::string(static_cast<size_t>(decimals), '0').c_str());
    return text;
}

// The decimals a foreign-exchange inverse rate shows: fewer as the rate grows.
short InverseRateDecimals(long long quotient) {
    // The quotient is the whole part of the inverse rate: 125 gets two decimals, and a rate below
    // 1 has quotient 0 and gets four.
    if (quotient >= 10000)
        return 0;
    if (quotient >= 1000)
        return 1;
    if (quotient >= 100)
        return 2;
    return quotient >= 10 ? 3 : 4;
}

} // namespace

// Returns the column index, or -1 when the grid has no such column. The text is emptied first, so
// it stays empty unless the lookup fills it. The key joins code and column id, as in "AB12-10057".
int CUOGridTable::GetCustomText(WORD columnId, const CString& codeText, WORD market, CString& text) {
    text.Empty();
    const int index = FindColumnIndex(columnId);
    if (index < 0)
        return -1;
    CString key;
    key.Format("%s-%d", static_cast<LPCSTR>(codeText), columnId);
    FindStockInfoText(key, market, text);
    return index;
}

// A product such as a change times 100 can leave 32 bits; such a value goes through the
// floating-point setter with the same rules.
int CUOGridTable::SetCellWide(int row, int col, long long value, int reference, int divisor, short decimals,
                              int flags, const GridItem* colours) {
    // A change of 30000000 times 100 is 3000000000, above the int limit of 2147483647, so it takes
    // the double path below.
    if (value >= INT_MIN && value <= INT_MAX)
        return SetCellLong(row, col, static_cast<int>(value), reference, divisor, decimals, flags, colours);
    return SetCellDouble(row, col, static_cast<double>(value), reference, divisor, decimals, flags, colours);
}

void CUOGridTable::FillRowRealTime(int row, StockUserInfo* stock, int priceUnit, short decimals,
                                   int previousClose, const void* body, const TradeTally* detail,
                                   const GridItem* highlight, int cellFlags) {
    if (stock == nullptr || body == nullptr)
        return;
    // FillRealTimeRow does not make this call itself, so a caller that goes straight there does
    // without it.
    LoadStockInfoIni(stock->code.market, 1);
    FillRealTimeRow(row, stock, priceUnit, decimals, previousClose, body, body, detail, highlight, cellFlags);
}

// One quote row being written: the record's fields, the references its prices and changes are
// measured against, and the cell style. Each Fill step writes its columns in the row's fixed order.
struct CUOGridTable::QuoteRow {
    // The initialisers build on one another: market feeds q's companions forex, settles and
    // negative, and q with forex feeds reference, then ref and priceRef. Members are initialised
    // in the order they are declared, so the declarations below must keep that order. The stock
    // must not be null.
    QuoteRow(CUOGridTable& table, int row, StockUserInfo* stock, int priceUnit, short decimals,
             int previousClose, const void* body, const GridItem* colours, int flags)
        : table(table), row(row), stock(stock), priceUnit(priceUnit), decimals(decimals),
          previousClose(previousClose), market(stock->code.market), codeText(CodeInfoToText(&stock->code)),
          q(ReadQuoteRowFields(stock->code, body)), forex((market & 0xF000) == kForexMarketClass),
          settles((market & 0xF000) == kFuturesMarketClass || IsSettlementPricedMarket(market)),
          negative(IsNegativeQuoteBlock(market)),
          reference(q.previousSettlement > 0 && !forex ? q.previousSettlement : previousClose),
          ref(static_cast<int>(reference)), priceRef(forex ? previousClose : ref), latest(q.latest),
          flags(flags), colours(colours) {
        // Read from a copy: the received packet stays as other windows will read it.
        if (HasNoSessionPrices(market))
            q.open = q.high = q.low = q.bid = q.ask = 0;
    }

    // The row refers to the table and the stock without owning them, so it must not outlive the
    // call that creates it.
    CUOGridTable& table;
    const int row;
    StockUserInfo* const stock;
    const int priceUnit;
    const short decimals;
    const int previousClose;
    const WORD market;
    const CString codeText;
    QuoteRowFields q;
    const bool forex;
    const bool settles;
    const bool negative;
    // A positive previous settlement in the record wins over the previous close, except in foreign
    // exchange. This does not depend on settles, which picks the change formulas and column 10180.
    const long long reference;
    const int ref;
    const int priceRef;
    // Kept in 64 bits so that differences multiplied by 100 cannot wrap.
    const long long latest;
    const int flags;
    const GridItem* const colours;
    // The column of the id asked last and the market's own text for it.
    int col = -1;
    CString text;

    // Sets col and text for the setters below, which write to whatever column was asked last. Call
    // this or Shown, and get true, before using them.
    bool Listed(WORD id) {
        col = table.GetCustomText(id, codeText, market, text);
        return col >= 0;
    }
    // A listed column whose market has a text of its own gets the text; true when the column
    // waits for its value.
    bool Shown(WORD id) {
        // False has two meanings here: the column is not in the grid, or it has just received the
        // market's own text. Either way the caller has nothing left to write.
        if (!Listed(id))
            return false;
        if (text.IsEmpty())
            return true;
        table.SetCellText(row, col, text, flags, colours);
        return false;
    }
    void Text(const CString& value) { table.SetCellText(row, col, value, flags, colours); }
    void Blank() { table.SetCellLong(row, col, 0, 0, 1, 0, flags, colours); }
    // The raw value is scaled by priceUnit; against is the price it is compared with, in the same
    // raw units.
    void Price(LONG value, int against) {
        table.SetCellLong(row, col, value, against, priceUnit, decimals, flags, colours);
    }
    // With a hand of 100, a volume of 1200 is written as 12.
    void InHands(long long value) { table.SetCellWide(row, col, value, 0, q.hand, 0, flags, colours); }
    void Plain(long long value) { table.SetCellWide(row, col, value, 0, 1, 0, flags, colours); }
    // A latest price of 0 gives no change. Otherwise a reference of 1000 would turn it into a fall
    // of 1000, or 100 percent.
    long long Change(long long value) const { return latest == 0 ? 0LL : value; }

    void FillLatestPrices();
    void FillChanges();
    void FillDayPrices();
    void FillVolumes(const TradeTally* detail);
    void FillDerived();
};

void CUOGridTable::QuoteRow::FillLatestPrices() {
    // The sign has a column of its own; an unchanged price gets a space.
    if (Shown(10076))
        Text(latest > reference ? "+" : latest < reference ? "-" : " ");
    if (Shown(10049))
        Price(q.latest, priceRef);
    // A market that equals kBareQuoteMarket gets blanks for bid and ask, whatever the record
    // holds.
    if (Shown(10055)) {
        if (market == kBareQuoteMarket)
            Blank();
        else
            Price(q.bid, priceRef);
    }
    if (Shown(10056)) {
        if (market == kBareQuoteMarket)
            Blank();
        else
            Price(q.ask, priceRef);
    }
    if (Shown(10160)) {
        // Foreign-exchange records bring no bid or ask volume, so both volume columns are blank
        // for that class.
        if (forex || market == kBareQuoteMarket)
            Blank();
        else
            InHands(q.bidVolume);
    }
    if (Shown(10161)) {
        if (forex || market == kBareQuoteMarket)
            Blank();
        else
            InHands(q.askVolume);
    }
}

// The level change texts come before any text of the market's own.
void CUOGridTable::QuoteRow::FillChanges() {
    // The percent change. Listed is used instead of Shown because Shown would write the market's
    // own text at once, ahead of the test for an unchanged price.
    if (Listed(10057)) {
        // Without a base to measure against the change is shown as nothing.
        const bool noBase = !settles && ((forex && previousClose <= 0) ||
                                         (!forex && negative && (reference == 0 || latest == 0)));
        // The change times 100 over the base gives percent: a reference of 1000 and a latest of
        // 1050 give 5000 / 1000 = 5.00.
        const long long base = forex ? previousClose : reference;
        // Dividing by the absolute close keeps the sign of the move: from -40 to -30 the change is
        // 1000, and 1000 / 40 gives 25.00, where -40 would show the rise as a fall.
        const int divisor = settles || !negative || forex ? static_cast<int>(base) : std::abs(previousClose);
        if (latest == reference)
            Text("0.00");
        else if (!text.IsEmpty())
            Text(text);
        else if (noBase)
            table.SetCellDouble(row, col, 0, 0, 0, 2, flags, colours);
        else if (settles || forex || negative)
            table.SetCellDouble(row, col, static_cast<double>(Change((latest - base) * 100)), 0, divisor, 2,
                                flags | kChangeFlag, colours);
        else
            table.SetCellWide(row, col, Change((latest - reference) * 100), 0, ref, 2, flags | kChangeFlag,
                              colours);
    }
    // The change in price, decided in the same order as the percent: unchanged, own text, no base,
    // then the value.
    if (Listed(10050)) {
        const bool noBase =
            !settles && ((forex && previousClose <= 0) || (!forex && negative && previousClose == 0));
        // Settlement-priced and ordinary markets measure from reference; foreign exchange and the
        // other markets with negative prices measure from the previous close.
        const long long base = settles || !(forex || negative) ? reference : previousClose;
        // The zero carries the price's own decimals, so three decimals give "0.000", while the
        // percent column has a fixed "0.00".
        if (latest == reference)
            Text(LevelChangeText(decimals));
        else if (!text.IsEmpty())
            Text(text);
        else if (noBase)
            table.SetCellLong(row, col, 0, 0, 0, 0, flags, colours);
        else
            table.SetCellWide(row, col, Change(latest - base), 0, priceUnit, decimals, flags | kChangeFlag,
                              colours);
    }
}

void CUOGridTable::QuoteRow::FillDayPrices() {
    if (Shown(10053))
        Price(q.high, priceRef);
    if (Shown(10054))
        Price(q.low, priceRef);
    if (Shown(10048))
        Price(q.open, priceRef);
    // The settlement is compared with itself, so it counts as neither a rise nor a fall. Markets
    // that do not settle get a blank.
    if (Shown(10180)) {
        if (settles)
            Price(ref, ref);
        else
            Blank();
    }
    // The value is the close kept with the stock, compared with the close the caller passed in.
    if (Shown(10059))
        Price(stock->prevClose, previousClose);
    // This column has no value from the record; it shows a text only where the market has one of
    // its own.
    if (Shown(10173))
        Blank();
}

void CUOGridTable::QuoteRow::FillVolumes(const TradeTally* detail) {
    // The total is written as it stands, not divided by the hand as the bid, ask and last volumes
    // are.
    if (Shown(10171)) {
        if (forex || q.volume == 0)
            Blank();
        else
            Text(VolumeText(q.volume));
    }
    if (Shown(10172)) {
        if (forex)
            Blank();
        else
            Plain(q.openInterest);
    }
    // The subtraction is done in 64 bits, so two 32-bit open interests far apart cannot wrap.
    if (Shown(10182)) {
        if (forex)
            Blank();
        else
            // The sign column carries a fall; the number itself is written without its own minus.
            table.SetCellWide(row, col, static_cast<long long>(q.openInterest) - q.previousOpenInterest, 0, 1,
                              0, flags | kChangeFlag, colours);
    }
    // Without a tally the last volume counts as 0. Both columns below show the same number.
    const long long lastVolume = detail != nullptr ? detail->lastVolume : 0;
    for (WORD id : {WORD(10052), WORD(10175)})
        if (Shown(id)) {
            if (forex)
                Blank();
            else
                InHands(lastVolume);
        }
}

// The inverse rate, the amplitude, the code and the name.
void CUOGridTable::QuoteRow::FillDerived() {
    // A latest price of 0 has no inverse and must not reach the division, so 0 is written instead.
    if (Shown(10077)) {
        if (latest == 0) {
            Price(0, previousClose);
        } else {
            // Prices are whole numbers scaled by the unit, so the scaled inverse is unit * unit /
            // latest: with unit 10000, a rate of 1.25 is 12500 and gives 8000, or 0.8000. The
            // 64-bit unit matters because 100000 squared no longer fits in 32 bits.
            const long long unit = priceUnit;
            const short shownDecimals = forex ? InverseRateDecimals(unit / latest) : decimals;
            table.SetCellWide(row, col, unit * unit / latest, previousClose, priceUnit, shownDecimals, flags,
                              colours);
        }
    }
    // The day's span in percent of the reference: high 1100, low 1000 and reference 1000 give
    // 10000 / 1000 = 10.00. Markets whose session prices were cleared get 0, as high and low are
    // both 0.
    if (Shown(10070)) {
        const bool noBase = forex ? previousClose <= 0 || stock->prevClose <= 0 : previousClose == 0;
        const double amplitude =
            noBase ? 0 : static_cast<double>((static_cast<long long>(q.high) - q.low) * 100);
        table.SetCellDoubleEx(row, col, amplitude, 0, ref, 2, flags, colours, kAmplitudeFormat);
    }
    // Code and name use Listed and ignore text, so a market's own text does not replace them.
    if (Listed(10058))
        Text(codeText);
    if (Listed(10047))
        Text(stock->GetName());
}

// Leaves the row untouched when stock or body is null, which has to be tested before QuoteRow
// reads both in its constructor. A null detail is allowed and counts as no last volume.
void CUOGridTable::FillRealTimeRow(int row, StockUserInfo* stock, int priceUnit, short decimals,
                                   int previousClose, const void* body, const void* /*sameBody*/,
                                   const TradeTally* detail, const GridItem* highlight, int cellFlags) {
    if (stock == nullptr || body == nullptr)
        return;
    // The record is decoded once here, and the steps below share the result. They also share col
    // and text, which each column request overwrites.
    QuoteRow quoteRow(*this, row, stock, priceUnit, decimals, previousClose, body, highlight, cellFlags);
    quoteRow.FillLatestPrices();
    quoteRow.FillChanges();
    quoteRow.FillDayPrices();
    quoteRow.FillVolumes(detail);
    quoteRow.FillDerived();
}
