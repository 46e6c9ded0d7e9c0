#pragma once
// The market data a formula evaluates over: the bars of one instrument and period turned into eight
// cached series, and everything else (units, finance figures, other instruments' bars) asked of the
// host program's data window by synchronous requests.
#include "common/formula/column_param.h"
#include "common/formula/formula_value.h"
#include "common/formula/host_records.h"
#include "platform/base/carray.h"
#include "platform/base/cmap.h"
#include "platform/base/coll_types.h"
#include "platform/base/runtime_class.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_time.h"

#include <memory>
#include <vector>

class ProfFinanceFile;
struct CalcParam;
struct ColumnElement;
struct JiaoYiKaiAndPing;
struct MarketKindEntry;
struct RetDiskData;
struct StockUserInfo;

// Data ids of the cached series.
enum DataSourceSeriesId : WORD {
    SeriesOpen = 1,
    SeriesHigh = 2,
    SeriesLow = 3,
    SeriesClose = 4,
    SeriesVolume = 5,
    SeriesAmount = 6,
    SeriesDate = 7,
    SeriesSettlement = 8,
};

// Ids of the host requests; the answer is the message result.
enum HostDataRequest : UINT {
    HostRefreshFigure = 82,
    HostFigureSessions = 83,
    HostMarketKindEntry = 84,
    HostStockByCodeText = 65537,
    HostPriceUnit = 65538,
    HostPriceDecimals = 65539,
    HostBars = 65540,
    HostFinanceRecord = 65541,
    HostExRights = 65542,
    HostQuoteRecord = 65543,
    HostStockByCode = 65544,
};

// One cached series, from the ordinary heap.
struct CDataSourceUseData {
    FormulaValue* series = nullptr;
    int count = 0;
};

class CUODataSource : public CObject {
    DECLARE_DYNCREATE(CUODataSource)
public:
    explicit CUODataSource(const DataSourceRequest* request = nullptr);
    ~CUODataSource() override;

    // The window that answers the requests; none by default.
    static void SetHostDataWindow(HWND hwnd);
    static HWND GetHostDataWindow();
    // Sends the request to the host data window and returns its answer; 0 without sending when there
    // is no such window.
    static LRESULT AskHost(UINT id, const void* argument);

    void SetPeriod(const DataSourceRequest* request, int type);
    DataSourceRequest* GetRequest() { return &m_request; }

    // Converts count bars into the cached series; append keeps the bars already converted when only
    // new ones were added. Unit arguments of 0 and negative decimals keep the stored ones. Returns 1.
    // The bars' values are kept as columns; the FormulaValue series are made of them when first
    // asked for, so a load evaluated only by columns makes none.
    int RequestSeries(StockDay* stockBars, int count, int volumeUnitArg, int amountUnitArg, WORD reserved,
                      int priceUnitArg, SHORT priceDecimalsArg, BOOL append);
    // The cached series of a data id (barCount elements), or null.
    FormulaValue* GetSeries(WORD id) const;
    // The same series as a column of its values for the column evaluator; null without the series.
    // Once the element series were handed out, the column is taken from them, and plain is false when
    // an element carries flags or an attachment, which a column cannot hold.
    const ColumnElement* GetColumn(WORD id, bool& plain);
    virtual void ClearSeries();

    // Index and cross-instrument sources: one bar per bar of the host source, on its dates.
    void SetHostSource(CUODataSource* host);
    int LoadAlignedToHost(LPCSTR code);

    void LoadFinanceRecord(const CodeInfo* code);
    FormulaValue GetFinanceItem(int fieldId);
    FormulaValue GetFinanceItemByNumber(int n);
    // Quote figure index of an instrument (the current one when codeText is null or empty), from the
    // host's latest quote record.
    FormulaValue GetFinanceValue(int index, int extra, LPCSTR codeText = nullptr);
    // Circulating capital in hands.
    FormulaValue GetCapital();

    // The market-kind entry of the current instrument's market, or null.
    const MarketKindEntry* GetMarketInfo();
    LRESULT QueryFigureState();

    // The source of a longer period (codes 10 day, 11 week, 12 month, 13 year) for the data import.
    void SetOtherPeriod(int code);
    BOOL IsOtherPeriodCurrent(int code) const;

    void SetDrawContext(const RECT& rect, int a, int b, int c);

    // Professional finance items: the values of one instrument (the current one for an empty code)
    // or of a block's average, for the records dated start to end or at the dates a date series
    // carries (plus yearOffset years). SeriesResult with the series in param, or MissingValue.
    double GetProfFinanceSeries(LPCSTR item, int start, int end, const CalcParam* dateSeries, int yearOffset,
                                LPCSTR codeText, CalcParam* param);
    double GetBlockFinanceSeries(LPCSTR item, LPCSTR blockName, int start, int end,
                                 const CalcParam* dateSeries, int yearOffset, CalcParam* param);
    // Fills holder with the block's records from startDate to endDate averaged per date; their count.
    int BlockAverage(LPCSTR blockName, int startDate, int endDate, ProfFinanceFile& holder);

    FormulaValue volumeUnit;
    FormulaValue amountUnit;
    FormulaValue priceUnit;
    SHORT priceDecimals;
    int periodUnit;
    int periodCount;
    // Trade open/close records by name. The data source never fills or reads them, and whoever
    // files an entry owns it.
    CTypedPtrMap<CMapStringToPtr, CString, JiaoYiKaiAndPing*> tradeRecords;
    CTypedPtrMap<CMapWordToPtr, WORD, CDataSourceUseData*> seriesCache;
    int barCount;
    // The records of the last load; not owned.
    StockDay* bars;
    // The source this one is aligned to; not owned.
    CUODataSource* hostSource;
    CArray<ChuQuanData, const ChuQuanData&> exRights;
    HisFinanceData financeRecord;
    int drawA;
    int drawB;
    int drawC;
    RECT drawRect;
    // Disk records by id; like tradeRecords, never filled or read here and not ours to delete.
    CTypedPtrMap<CMapWordToPtr, WORD, RetDiskData*> diskRecords;
    int otherPeriodType;
    CTime lastRefresh;
    CUODataSource* otherPeriod;
    // The finance records of the last instrument and of the last block average asked for.
    std::unique_ptr<ProfFinanceFile> profFinance;
    std::unique_ptr<ProfFinanceFile> blockFinance;

private:
    // Gives the entry a series of n elements (their values unset), none for n of 0 or less.
    void SizeSeries(CDataSourceUseData* entry, int n) const;
    void RefreshFromHost();
    // The column of a data id takes the values of the first n elements of its element series.
    void KeepElementValues(WORD id, int n);
    FormulaValue FinanceFigure(double (*read)(const HisFinanceData*, int), int number);

    DataSourceRequest m_request;
    // The values of one data id. After a load they are the bars' own (fromBars), and the element
    // series are made of them on demand; once those are made, the elements are what counts and
    // values are taken from them when the column evaluator asks (current).
    struct Column {
        std::vector<ColumnElement> values;
        bool fromBars = false;
        bool current = false;
        bool plain = true;
    };
    mutable Column m_columns[SeriesSettlement + 1];
};
