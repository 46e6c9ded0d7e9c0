/*
 * Turns bars into eight value columns and builds FormulaValue arrays from them only when a caller
 * asks for elements. RequestSeries fills the columns and refreshes the ex-rights list and finance
 * record; GetSeries and GetColumn serve the result, and from the first GetSeries on the elements
 * count instead of the column. Other data is asked of one window shared by the whole process
 * through AskHost, whose integer answer callers cast as needed. LoadAlignedToHost joins both
 * paths: it fetches another instrument's bars, lines them up with hostSource's dates and loads
 * them through RequestSeries.
 */
#include "common/formula/uo_data_source.h"

#include "common/formula/prof_finance_file.h"
#include "common/messages/registered_messages.h"
#include "common/stock/fixed_text.h"
#include "common/store/field_values.h"

#include "common/stock/stock_user_info.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

IMPLEMENT_DYNCREATE(CUODataSource, CObject)

namespace {

HWND hostDataWindow = nullptr;

// Host period type -> period unit and units per bar.
struct PeriodRow {
    int type;
    int unit;
    int count;
};
constexpr PeriodRow kPeriods[] = {{1, 192, 1},  {2, 48, 1},   {3, 48, 3},    {4, 48, 6},   {5, 48, 12},
                                  {6, 16, 1},   {7, 16, 7},   {8, 16, 30},   {10, 48, 36}, {11, 48, 24},
                                  {12, 48, 48}, {13, 16, 90}, {14, 16, 360}, {15, 192, 3}, {16, 192, 10}};

// Formula-language period codes of the data import -> host period type; 0 for any other code.
int OtherPeriodType(int code) {
    switch (code) {
    case 10:
        return 6;
    case 11:
        return 7;
    case 12:
        return 8;
    case 13:
        return 14;
    default:
        return 0;
    }
}

constexpr LONG kMissingField = MissingValue;

// The marker passes through undivided, so that later comparisons with MissingValue still match;
// 1234 with unit 100 gives 12.34.
double PriceValue(LONG field, double unit) {
    return field == kMissingField ? static_cast<double>(MissingValue) : field / unit;
}

// The code text without the blanks that pad it.
CString TrimmedCode(const CodeInfo& code) {
    CString text = CodeInfoToText(&code);
    text.TrimRight(' ');
    return text;
}

void SetCode(CodeInfo& code, LPCSTR text) {
    SetFixedFieldText(code.code, sizeof(code.code), text);
}

} // namespace

// Units start at 1.0, so a load that passes 0 for them leaves raw values unscaled. lastRefresh
// starts in 1990, which lets the first SetOtherPeriod send its refresh request at once.
CUODataSource::CUODataSource(const DataSourceRequest* request)
    : volumeUnit(1.0), amountUnit(1.0), priceUnit(1.0), priceDecimals(0), periodUnit(0), periodCount(0),
      tradeRecords(10), seriesCache(10), barCount(0), bars(nullptr), hostSource(nullptr), financeRecord{},
      drawA(0), drawB(0), drawC(0), drawRect{}, diskRecords(10), otherPeriodType(0),
      lastRefresh(1990, 1, 1, 1, 1, 0), otherPeriod(nullptr),
      profFinance(std::make_unique<ProfFinanceFile>()),
      blockFinance(std::make_unique<ProfFinanceFile>()), m_request{} {
    if (request)
        m_request = *request;
}

// Defined here because the unique_ptr members need ProfFinanceFile complete, and the header only
// declares it. otherPeriod is owned; hostSource and bars belong to others and are left alone.
CUODataSource::~CUODataSource() {
    ClearSeries();
    delete otherPeriod;
}

void CUODataSource::SetHostDataWindow(HWND hwnd) {
    hostDataWindow = hwnd;
}

HWND CUODataSource::GetHostDataWindow() {
    return hostDataWindow;
}

// SendMessage returns after the window has handled the request, so argument may point at a
// caller's local. A result of 0 reads as null to callers that expect a pointer.
LRESULT CUODataSource::AskHost(UINT id, const void* argument) {
    if (!hostDataWindow || !IsWindow(hostDataWindow))
        return 0;
    return SendMessage(hostDataWindow, messages::CompileDataMessage(), id,
                       reinterpret_cast<LPARAM>(argument));
}

// A type without a row becomes the unit itself and leaves periodCount as it was: type 9 gives unit
// 9. The request is replaced in either case, and a null one zeroes it.
void CUODataSource::SetPeriod(const DataSourceRequest* request, int type) {
    periodUnit = type;
    for (const PeriodRow& row : kPeriods) {
        if (row.type == type) {
            periodUnit = row.unit;
            periodCount = row.count;
        }
    }
    m_request = request ? *request : DataSourceRequest{};
}

// An array of the right length is reused, so element pointers handed out earlier stay valid across
// loads of the same bar count, though GetSeries rewrites their values.
void CUODataSource::SizeSeries(CDataSourceUseData* entry, int n) const {
    if (n <= 0) {
        delete[] entry->series;
        entry->series = nullptr;
        entry->count = 0;
        return;
    }
    if (n == entry->count && entry->series)
        return;
    delete[] entry->series;
    entry->series = new FormulaValue[static_cast<size_t>(n)];
    entry->count = n;
}

// No list from the host keeps the old ex-rights entries, while an empty list clears them. The
// finance record differs: no answer zeroes it.
void CUODataSource::RefreshFromHost() {
    auto* list =
        reinterpret_cast<const CArray<ChuQuanData*, ChuQuanData*>*>(AskHost(HostExRights, &m_request.code));
    if (list) {
        exRights.RemoveAll();
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            if (const ChuQuanData* entry = list->GetAt(i))
                exRights.Add(*entry);
        }
    }
    LoadFinanceRecord(&m_request.code);
}

int CUODataSource::RequestSeries(StockDay* stockBars, int count, int volumeUnitArg, int amountUnitArg, WORD,
                                 int priceUnitArg, SHORT priceDecimalsArg, BOOL append) {
    if (volumeUnitArg != 0)
        volumeUnit = FormulaValue(volumeUnitArg);
    if (amountUnitArg != 0)
        amountUnit = FormulaValue(amountUnitArg);
    if (priceUnitArg != 0)
        priceUnit = FormulaValue(priceUnitArg);
    if (priceDecimalsArg >= 0)
        priceDecimals = priceDecimalsArg;

    // Append skips the old bars only when the count grew: 100 to 103 starts at bar 100, while 103
    // to 103 or 103 to 100 converts from bar 0 again.
    const int previous = barCount;
    const int first = append && previous > 0 && previous < count ? previous : 0;
    // The bars below give every bar its prices and amount; the other columns stay missing where a bar
    // has no value.
    const auto everyBarWritten = [stockBars](WORD id) {
        return stockBars && (id <= SeriesClose || id == SeriesAmount);
    };
    for (WORD id = SeriesOpen; id <= SeriesSettlement; ++id) {
        CDataSourceUseData*& entry = seriesCache[id];
        if (!entry)
            entry = new CDataSourceUseData;
        Column& column = m_columns[id];
        // Bars kept from an earlier load are what their element series say, when those were made.
        if (first > 0 && !column.fromBars)
            KeepElementValues(id, first);
        // resize gives MissingValue to new elements only. The fill below also resets old values
        // from first on in columns the loop may skip, or a volume of the previous load would show
        // through.
        column.values.resize(static_cast<size_t>(std::max(count, 0)), ColumnElement{MissingValue});
        if (!everyBarWritten(id))
            std::fill(column.values.begin() + first, column.values.end(), ColumnElement{MissingValue});
        column.fromBars = true;
    }
    RefreshFromHost();

    barCount = count;
    bars = stockBars;
    if (!stockBars)
        return 1;
    const double price = priceUnit.value;
    const DWORD volumeDivisor = static_cast<DWORD>(static_cast<LONG>(volumeUnit.value));
    const auto values = [this](WORD id) { return m_columns[id].values.data(); };
    ColumnElement* open = values(SeriesOpen);
    ColumnElement* high = values(SeriesHigh);
    ColumnElement* low = values(SeriesLow);
    ColumnElement* close = values(SeriesClose);
    ColumnElement* volume = values(SeriesVolume);
    ColumnElement* amount = values(SeriesAmount);
    ColumnElement* date = values(SeriesDate);
    ColumnElement* settlement = values(SeriesSettlement);
    for (int i = first; i < count; ++i) {
        const StockDay& bar = stockBars[i];
        open[i].value = PriceValue(bar.open, price);
        high[i].value = PriceValue(bar.high, price);
        low[i].value = PriceValue(bar.low, price);
        close[i].value = PriceValue(bar.close, price);
        // Unsigned whole-number division: 1050 by a unit of 100 gives 10, and 99 gives 0. A
        // divisor of 0 leaves the volume missing.
        if (bar.volume != static_cast<DWORD>(kMissingField) && volumeDivisor != 0)
            volume[i].value = bar.volume / volumeDivisor;
        amount[i].value = PriceValue(bar.amount, amountUnit.value);
        if (bar.date != static_cast<DWORD>(kMissingField))
            date[i].value = bar.date;
        if (bar.settlement > 0)
            settlement[i].value = PriceValue(bar.settlement, price);
    }
    return 1;
}

// Called before barCount changes and before fromBars is set, while the elements still describe the
// earlier bars. Positions beyond the elements made get MissingValue.
void CUODataSource::KeepElementValues(WORD id, int n) {
    Column& column = m_columns[id];
    const FormulaValue* series = GetSeries(id);
    CDataSourceUseData* entry = nullptr;
    const int made = series && seriesCache.Lookup(id, entry) && entry ? entry->count : 0;
    column.values.resize(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        column.values[static_cast<size_t>(i)].value = i < made ? series[i].value : MissingValue;
}

// Before elements exist, the bars' own values are returned directly. Afterwards one copy of the
// elements serves until the next load or ClearSeries. The pointer refers to the column's storage,
// which a load may move.
const ColumnElement* CUODataSource::GetColumn(WORD id, bool& plain) {
    plain = true;
    if (id >= std::size(m_columns))
        return nullptr;
    Column& column = m_columns[id];
    if (column.fromBars)
        return barCount > 0 ? column.values.data() : nullptr;
    // The element series were handed out, and what their holders did to them counts.
    const FormulaValue* series = GetSeries(id);
    if (!series)
        return nullptr;
    if (!column.current) {
        column.values.resize(static_cast<size_t>(std::max(barCount, 0)));
        column.plain = true;
        for (size_t i = 0; i < column.values.size(); ++i) {
            column.values[i].value = series[i].value;
            column.plain = column.plain && series[i].flags == MissingValue && !series[i].attachment;
        }
        column.current = true;
    }
    plain = column.plain;
    return column.values.data();
}

// Const, yet it builds the elements and switches the column over to them, hence the mutable
// columns. A load with no bars leaves the entry without an array, so the result is null.
FormulaValue* CUODataSource::GetSeries(WORD id) const {
    CDataSourceUseData* entry = nullptr;
    if (!seriesCache.Lookup(id, entry) || !entry)
        return nullptr;
    if (id < std::size(m_columns) && m_columns[id].fromBars) {
        // The elements are made of the bars' values when they are first asked for after a load.
        Column& column = m_columns[id];
        SizeSeries(entry, barCount);
        for (int i = 0; i < entry->count; ++i)
            entry->series[i] = FormulaValue(column.values[static_cast<size_t>(i)].value);
        column.fromBars = false;
        column.current = false;
    }
    return entry->series;
}

// Entries and arrays are freed here, so pointers from GetSeries and GetColumn end with this call.
// barCount and bars keep their values.
void CUODataSource::ClearSeries() {
    for (Column& column : m_columns)
        column = Column{};
    POSITION pos = seriesCache.GetStartPosition();
    while (pos) {
        WORD id;
        CDataSourceUseData* entry;
        seriesCache.GetNextAssoc(pos, id, entry);
        if (entry)
            delete[] entry->series;
        delete entry;
    }
    seriesCache.RemoveAll();
}

// The low four bits of the market are masked off, so hosts in 0x1201 and 0x1200 both turn 1A0001
// into 2A01. Only the code text changes; LoadAlignedToHost later takes the market from the host's
// stock record.
void CUODataSource::SetHostSource(CUODataSource* host) {
    hostSource = host;
    if (!host)
        return;
    // An index follows the exchange of the instrument it is shown with.
    const WORD group = host->m_request.code.market & 0xFFF0;
    const CString code = TrimmedCode(m_request.code);
    if (code.CompareNoCase("1A0001") == 0 && group == 0x1200)
        SetCode(m_request.code, "2A01");
    else if (code.CompareNoCase("2A01") == 0 && group == 0x1100)
        SetCode(m_request.code, "1A0001");
}

// Returns 1 after a load, -1 without host bars or window, 0 when the host does not know the
// instrument and -3 when it has no bars for it. A source filled here has null bars and so cannot
// itself be the host of another.
int CUODataSource::LoadAlignedToHost(LPCSTR code) {
    if (!hostSource || !hostSource->bars || hostSource->barCount <= 0 || !hostDataWindow ||
        !IsWindow(hostDataWindow))
        return -1;
    if (code && *code)
        SetCode(m_request.code, code);

    auto* stock = reinterpret_cast<const StockUserInfo*>(AskHost(HostStockByCode, &m_request.code));
    if (!stock)
        return 0;
    // The bar request below carries this code, so the market has to be corrected first.
    m_request.code.market = stock->code.market;

    BarRequestBody body{};
    body.periodCount = static_cast<SHORT>(hostSource->periodCount);
    body.periodUnit = static_cast<WORD>(hostSource->periodUnit);
    body.code = m_request.code;
    const BarRequestArgument argument{&body, &m_request};
    auto* answer = reinterpret_cast<const BarListAnswer*>(AskHost(HostBars, &argument));
    if (!answer || !answer->bars || answer->count <= 0)
        return -3;

    // answer is read again after these two requests, so the host must keep its bar list valid
    // across them. The mask keeps the low 16 bits: 0x70002 gives 2 decimals.
    const SHORT decimals = static_cast<SHORT>(AskHost(HostPriceDecimals, &m_request.code) & 0xFFFF);
    const int unit = static_cast<int>(AskHost(HostPriceUnit, &m_request.code));

    const int hostCount = hostSource->barCount;
    std::unique_ptr<StockDay[]> aligned(new StockDay[static_cast<size_t>(hostCount)]());
    const StockDay* begin = answer->bars;
    const StockDay* end = answer->bars + answer->count;
    for (int i = 0; i < hostCount; ++i) {
        const DWORD date = hostSource->bars[i].date;
        // The binary search relies on the host's bars being in ascending date order.
        const StockDay* found =
            std::lower_bound(begin, end, date, [](const StockDay& bar, DWORD key) { return bar.date < key; });
        StockDay& target = aligned[static_cast<size_t>(i)];
        if (found != end && found->date == date) {
            target = *found;
        } else {
            // settlement keeps the 0 from the array's value initialisation, which RequestSeries
            // turns into MissingValue.
            target.date = kMissingField;
            target.open = target.high = target.low = target.close = target.amount = kMissingField;
            target.volume = kMissingField;
        }
    }
    RequestSeries(aligned.get(), hostCount, 1, 0, 0, unit, decimals, FALSE);
    // RequestSeries stored the address of aligned, which is freed on return.
    bars = nullptr;
    return 1;
}

void CUODataSource::LoadFinanceRecord(const CodeInfo* code) {
    auto* record = reinterpret_cast<const HisFinanceData*>(AskHost(HostFinanceRecord, code));
    if (record)
        financeRecord = *record;
    else
        financeRecord = HisFinanceData{};
}

FormulaValue CUODataSource::FinanceFigure(double (*read)(const HisFinanceData*, int), int number) {
    if (financeRecord.valid == 0)
        LoadFinanceRecord(&m_request.code);
    if (financeRecord.valid == 0)
        return FormulaValue(LowestValue);
    return FormulaValue(read(&financeRecord, number));
}

FormulaValue CUODataSource::GetFinanceItem(int fieldId) {
    return FinanceFigure(GetFinanceFieldValue, fieldId);
}

FormulaValue CUODataSource::GetFinanceItemByNumber(int n) {
    return FinanceFigure(GetFinanceValueByIndex, n);
}

// The price unit is asked for the code in the quote, not for the text passed in. Without a quote
// the result is LowestValue and no unit is requested.
FormulaValue CUODataSource::GetFinanceValue(int index, int /*extra*/, LPCSTR codeText) {
    const CString code = codeText && *codeText ? CString(codeText) : CodeInfoToText(&m_request.code);
    auto* quote =
        reinterpret_cast<const RealtimeQuoteRecord*>(AskHost(HostQuoteRecord, static_cast<LPCSTR>(code)));
    if (!quote)
        return FormulaValue(LowestValue);
    const int unit = static_cast<int>(AskHost(HostPriceUnit, &quote->code));
    return FormulaValue(GetQuoteColumnValue(quote, index, unit));
}

// The low four bits decide first: 0x1102 reads item 11155, while index markets give 0 and the rest
// read 11157. A figure of 12.5 returns as 1250; LowestValue is left unscaled so callers can still
// recognise it.
FormulaValue CUODataSource::GetCapital() {
    const WORD market = m_request.code.market;
    FormulaValue capital;
    if ((market & 0xF) == 2)
        capital = GetFinanceItem(11155);
    else if (IsIndexMarket(market))
        return FormulaValue(0.0);
    else
        capital = GetFinanceItem(11157);
    if (capital.value != static_cast<double>(LowestValue))
        capital.SetDouble(capital.value * 100);
    return capital;
}

const MarketKindEntry* CUODataSource::GetMarketInfo() {
    WORD market = m_request.code.market;
    const LRESULT answer = AskHost(HostMarketKindEntry, &market);
    if (answer == -1)
        return nullptr;
    return reinterpret_cast<const MarketKindEntry*>(answer);
}

LRESULT CUODataSource::QueryFigureState() {
    return AskHost(HostFigureSessions, "");
}

// Only prepares the other source: it gets this instrument and the period, and no bars are loaded.
// Code 11 gives type 7, so unit 16 and count 7.
void CUODataSource::SetOtherPeriod(int code) {
    const int type = OtherPeriodType(code);
    if (type == 0)
        return;
    if (!otherPeriod)
        otherPeriod = new CUODataSource;
    otherPeriod->SetPeriod(&m_request, type);
    otherPeriod->otherPeriodType = type;

    const CTime now = CTime::GetCurrentTime();
    // At most one request a minute; any full minute since the last one will do.
    if (now.GetTime() - lastRefresh.GetTime() >= 60) {
        lastRefresh = now;
        AskHost(HostRefreshFigure, "");
    }
}

// Compares code text without case or trailing blanks, so a change to another code after
// SetOtherPeriod makes this FALSE until that is called again.
BOOL CUODataSource::IsOtherPeriodCurrent(int code) const {
    const int type = OtherPeriodType(code);
    if (!otherPeriod || type == 0)
        return FALSE;
    if (TrimmedCode(otherPeriod->m_request.code).CompareNoCase(TrimmedCode(m_request.code)) != 0)
        return FALSE;
    return otherPeriod->otherPeriodType == type;
}

void CUODataSource::SetDrawContext(const RECT& rect, int a, int b, int c) {
    drawRect = rect;
    drawA = a;
    drawB = b;
    drawC = c;
}
