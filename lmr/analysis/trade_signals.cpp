// The trading-system test's signals for one stock: the stock's bars read from the local store, the
// trading-system formula evaluated over them with the service's data source, and up to three output
// lines handed back from the first bar of the test interval on.
#include "common/config/period_info.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/output_line.h"
#include "common/formula/symbol_table.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"
#include "common/stock/market_kind.h"
#include "common/store/data_manager_base.h"
#include "common/tradetest/exch_calc_request.h"
#include "lmr/analysis/formula_calc.h"

#include <cstring>
#include <exception>
#include <vector>

namespace {

// Results of CalcTradeSignals. Callers see the plain numbers, and the tests compare with them, so
// the values must stay as they are.
constexpr int kSignalsStored = 0;
// Given when the request's arrays refuse a series or when an exception ends the evaluation.
constexpr int kSignalsFailed = 1;
// Also the answer for a request without a stock code and for an end date on or before the first
// bar.
constexpr int kSignalsNoBars = 100;
constexpr int kSignalsBadRequest = 101;
// Covers a formula or first line that is not found, and an evaluation over a single bar.
constexpr int kSignalsNotEvaluable = 103;

constexpr WORD kHistoryRequestType = 0x0402;
constexpr WORD kHistoryRequestCount = 3;
constexpr int kHistoryPartSize = 20;
constexpr int kAllStoredBars = 1;

// Where a bisection on the bar dates ended: the last middle, and the bounds it remembered.
struct DateSearch {
    int candidate = -1;
    int lower = -1;
    int upper = -1;
    bool exact = false;
};

// Expects bars in ascending date order and count above 0. Without an exact hit, the last middle is
// either the first bar after the date or the bar just before it, so callers compare that bar once
// more. For 15 in {10, 20, 30} the middles are 1 and then 0, and candidate ends at 0, one short of
// the bar wanted.
DateSearch BisectDates(DWORD date, const StockDay* bars, int count) {
    DateSearch search;
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        search.candidate = mid;
        if (bars[mid].date > date) {
            hi = mid - 1;
            // This is the bar below the middle, so it becomes -1 when even bar 0 lies after the
            // date.
            search.upper = hi;
        } else if (bars[mid].date == date) {
            search.exact = true;
            return search;
        } else {
            search.lower = mid;
            lo = mid + 1;
        }
    }
    if (search.lower < 0 || search.upper < 0)
        return search;
    // Between the two bounds the first change from one side of the date to the other is the answer.
    const int from = std::min(search.lower, search.upper);
    const int to = std::max(search.lower, search.upper);
    int side = 0;
    for (int i = from; i < to; ++i) {
        if (bars[i].date == date)
            continue;
        const int here = bars[i].date < date ? -1 : 1;
        if (side == 0) {
            side = here;
        } else if (here != side) {
            search.candidate = i;
            break;
        }
    }
    return search;
}

// A trading system's parameters set to a combination's values for one evaluation, then put back, so
// the formula that charts draw stays as it was.
class ParameterValuesScope {
public:
    // Acts only when the number of values equals the number of parameters; otherwise nothing is
    // saved or changed. A parameter that is not numeric still uses up its position, so values[i]
    // always belongs to parameter i.
    ParameterValuesScope(CExpression* formula, const double* values, int count) {
        CMapVariabile* params = formula != nullptr ? formula->GetParamMap() : nullptr;
        if (values == nullptr || params == nullptr || params->GetOrderCount() != count)
            return;
        for (int i = 0; i < count; ++i) {
            auto* numeric = dynamic_cast<CNumericValue*>(params->GetOrderAt(i));
            // The old value is recorded before SetCurrent overwrites it, which is what lets the
            // destructor undo the change on every way out, exceptions included.
            m_saved.emplace_back(numeric, numeric != nullptr ? numeric->GetValue(nullptr) : 0.0);
            if (numeric != nullptr)
                numeric->SetCurrent(values[i]);
        }
    }
    // A copy would write the saved values back a second time, possibly while the original scope is
    // still in use.
    ParameterValuesScope(const ParameterValuesScope&) = delete;
    ParameterValuesScope& operator=(const ParameterValuesScope&) = delete;
    ~ParameterValuesScope() {
        for (auto& [numeric, value] : m_saved)
            if (numeric != nullptr)
                numeric->SetCurrent(value);
    }

private:
    std::vector<std::pair<CNumericValue*, double>> m_saved;
};

bool HasSeries(const CLineProperty* line) {
    return line != nullptr && line->series != nullptr;
}

} // namespace

// Walks from the back so that RemoveAt does not shift entries still to be visited. Both arrays
// shrink together, because entry i of one belongs to entry i of the other.
void CFormulaCalc::CalcRetData::TrimLines(int n) {
    for (INT_PTR i = lines.GetSize() - 1; i >= n && i >= 0; --i) {
        delete lines[i];
        lines.RemoveAt(i);
        lineVariables.RemoveAt(i);
    }
}

// Null means either an index out of range or a slot left empty for a missing statement.
CLineProperty* CFormulaCalc::CalcRetData::GetLine(int i) const {
    return i >= 0 && i < lines.GetSize() ? lines[i] : nullptr;
}

void CFormulaCalc::CalcRetData::AllocLines(int n) {
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        if (lines[i] != nullptr)
            lines[i]->SetSeriesSize(n, lines[i]->count);
}

void CFormulaCalc::CalcRetData::FreeLines() {
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        delete lines[i];
    lines.RemoveAll();
    lineVariables.RemoveAll();
    // These three point at lines owned by the array, so they would dangle after the deletes.
    line1 = line2 = line3 = nullptr;
}

// Gives the first bar on or after the date, or count when the date lies after the last bar;
// callers must check for count before using it as an index. With {10, 20, 30}, 15 gives 1 and 35
// gives 3. No bars gives -1.
int CFormulaCalc::FindDayIndex(DWORD date, const StockDay* bars, int count) {
    if (count <= 0 || bars == nullptr)
        return -1;
    const DateSearch search = BisectDates(date, bars, count);
    int candidate = std::min(search.candidate, count);
    if (!search.exact && candidate < count && bars[candidate].date < date)
        ++candidate;
    return candidate;
}

// Differs from FindDayIndex for a date after the last bar, where it gives -1 instead of count. For
// 25 in {10, 20, 30} the bisection ends at bar 2, and bar 1 lies before the date, so 2 is the
// answer. For 15 it ends at bar 0 and the bar after it is taken.
int CFormulaCalc::FindFirstDayIndex(DWORD date, const StockDay* bars, int count) {
    if (count <= 0 || bars == nullptr)
        return -1;
    const int m = BisectDates(date, bars, count).candidate;
    if (bars[m].date == date)
        return m;
    if (date < bars[0].date)
        return 0;
    if (bars[m].date > date && m > 0 && bars[m - 1].date < date)
        return m;
    if (m + 1 < count && bars[m + 1].date > date)
        return m + 1;
    return -1;
}

// With prepare set, it also builds calc's lines, one slot per statement, and records the formula;
// without it, only the name is looked up. CalcOutputs therefore has to make the preparing call
// first.
CValue* CFormulaCalc::FindOutputVariable(CalcRetData* calc, const CString& lineName, const CString& formulaName,
                                         int kind, int prepare) {
    CExpression* formula = FindTableFormula(formulaName, kind);
    if (formula == nullptr || calc == nullptr)
        return nullptr;
    if (prepare != 0) {
        CMapVariabile* statements = formula->varMap;
        if (statements == nullptr || statements->GetOrderCount() == 0)
            return nullptr;
        int outputs = 0;
        for (INT_PTR i = 0; i < statements->GetOrderCount(); ++i) {
            const CValue* statement = statements->GetOrderAt(i);
            // At least one statement must be drawn, but once one is, the undrawn statements get
            // lines too, since others may read their series.
            outputs += statement != nullptr && (statement->flags & EntryDrawn) ? 1 : 0;
        }
        if (outputs == 0) {
            calc->FreeLines();
            return nullptr;
        }
        // Lines left over from a formula with more statements are dropped, while those that still
        // fit are used again.
        calc->TrimLines(static_cast<int>(statements->GetOrderCount()));
        calc->formula = formula;
        for (INT_PTR i = 0; i < statements->GetOrderCount(); ++i) {
            CValue* statement = statements->GetOrderAt(i);
            if (statement == nullptr)
                continue;
            if (calc->GetLine(static_cast<int>(i)) == nullptr) {
                auto* line = new CLineProperty;
                line->dataSource = SharedDataSource();
                // Lines keep the statements' positions: a missing one in between stays empty.
                while (calc->lines.GetSize() < i) {
                    calc->lines.Add(nullptr);
                    calc->lineVariables.Add(nullptr);
                }
                calc->lines.Add(line);
                calc->lineVariables.Add(nullptr);
            }
            calc->lineVariables[i] = statement;
        }
        // An empty name picks the last statement only in the preparing call, so it is a default
        // for the first line and not for the second or third.
        if (lineName.IsEmpty())
            return statements->GetOrderAt(statements->GetOrderCount() - 1);
    }
    return FindVariable(formula, lineName);
}

// Returns the index of the last bar evaluated, or -1 on failure. One bar therefore gives 0, which
// CalcTradeSignals counts as too little.
int CFormulaCalc::CalcOutputs(const CString& formulaName, int kind, const CString& lineName1,
                              const CString& lineName2, const CString& lineName3, CalcRetData* calc, int& begin,
                              int& end) {
    if (calc == nullptr)
        return -1;
    // Names are resolved once per CalcRetData. A later call with the same object keeps the
    // variables found first, whatever names it passes, so another formula needs a fresh object.
    if (calc->prepared == 0) {
        calc->prepared = 1;
        calc->variable1 = FindOutputVariable(calc, lineName1, formulaName, kind, 1);
        calc->variable2 = FindOutputVariable(calc, lineName2, formulaName, kind, 0);
        calc->variable3 = FindOutputVariable(calc, lineName3, formulaName, kind, 0);
    }
    if (calc->variable1 == nullptr || calc->formula == nullptr)
        return -1;
    calc->AllocLines(end - begin);
    CExpression* formula = calc->formula;
    // Later statements read the series of earlier ones through the formula's output lines.
    CArray<CLineProperty*, CLineProperty*>* previous = formula->outputLines;
    formula->outputLines = &calc->lines;
    formula->varMap->calcBegin = 0;
    formula->varMap->calcEnd = static_cast<DWORD>(std::max(end, 0));
    // Statement order matters: statement i can read only series that the passes before it have
    // filled. Each pass starts at bar 0, so look-back functions see the bars ahead of the test
    // interval.
    for (INT_PTR i = 0; i < calc->lines.GetSize(); ++i) {
        CLineProperty* line = calc->lines[i];
        CValue* variable = calc->lineVariables[i];
        if (line == nullptr || variable == nullptr)
            continue;
        // Three separate tests, not a chain, because two requested names may mean the same
        // statement and then share its line. A name that matched no statement leaves its line
        // pointer unset.
        if (variable == calc->variable1)
            calc->line1 = line;
        if (variable == calc->variable2)
            calc->line2 = line;
        if (variable == calc->variable3)
            calc->line3 = line;
        line->name = variable->name;
        line->dataSource = SharedDataSource();
        variable->CalcSeries(line, 0, end, nullptr, nullptr);
    }
    formula->outputLines = previous;
    return end >= 1 ? end - 1 : -1;
}

// Cuts the bars at the end date, evaluates the formula from bar 0 of what is left, and hands back
// the values from the start date on. The result is one of the constants above.
int CFormulaCalc::CalcTradeSignals(TExchCalcRequest* request) {
    InitCalcData();
    if (request == nullptr)
        return kSignalsBadRequest;
    try {
        int multiple = 0;
        WORD unit = 0;
        if (GetPeriodTypeInfo(request->period, &multiple, &unit, nullptr) == 0)
            return kSignalsBadRequest;
        BYTE history[2 * kHistoryPartSize] = {};
        std::memcpy(history, &kHistoryRequestType, sizeof(kHistoryRequestType));
        std::memcpy(history + 16, &kHistoryRequestCount, sizeof(kHistoryRequestCount));
        BarRequestBody body{};
        body.periodCount = static_cast<SHORT>(multiple);
        body.periodUnit = unit;
        if (request->code != nullptr)
            body.code = *request->code;
        // The request is two parts of kHistoryPartSize bytes. The body starts at offset 20, so
        // BarRequestBody must not outgrow the second part.
        std::memcpy(history + kHistoryPartSize, &body, sizeof(body));

        CDataManagerBase* reader = Reader();
        CUODataSource* source = SharedDataSource();
        if (reader == nullptr || source == nullptr || request->code == nullptr)
            return kSignalsNoBars;
        CDataExtraction::BarList* list = reader->ReadData(history, &body, kAllStoredBars, request->readOption);
        if (list == nullptr || list->count <= 0 || list->bars.empty())
            return kSignalsNoBars;
        StockDay* bars = list->bars.data();
        // The smaller of the two counts keeps every index below inside the vector.
        int count = std::min<int>(list->count, static_cast<int>(list->bars.size()));

        const int priceDecimals = GetPriceDecimals(request->code);
        const int priceUnit = GetPriceUnit(request->code->market);
        const int last = FindDayIndex(static_cast<DWORD>(request->endDate), bars, count);
        // The start search gives -1 when the date lies after every bar, and a start later than the
        // end gives an index above last. Both cases fall back to the whole range from bar 0.
        int first = FindFirstDayIndex(static_cast<DWORD>(request->startDate), bars, count);
        if (first < 0 || first > last)
            first = 0;
        if (last <= 0)
            return kSignalsNoBars;
        // An end date between two bars includes the later one. When the date lies after every bar,
        // last equals count and nothing is cut. With 30 daily bars from 1 January and an end of 25
        // January, last is 24 and count becomes 25.
        if (last < count)
            count = last + 1;
        // This points into the list that the reader returned, without a copy, so it holds only as
        // long as that list is left alone. It is set before the evaluation and stays set if the
        // formula then fails.
        request->dayRecords = bars + first;
        // The test driver walks this many bars from there, one per signal value handed back.
        request->dayRecordCount = count - first;

        DataSourceRequest sourceRequest{};
        std::memcpy(&sourceRequest.head, history, std::min(sizeof(sourceRequest.head), sizeof(history)));
        sourceRequest.code = *request->code;
        source->SetPeriod(&sourceRequest, 0);
        source->LoadFinanceRecord(request->code);
        // The shared source must hold the bars before CalcOutputs runs, because each line there is
        // tied to that same source.
        source->RequestSeries(bars, count, 1, 1, static_cast<WORD>(request->requestOption), priceUnit,
                              static_cast<SHORT>(priceDecimals), FALSE);

        // The formula is looked up again by name and kind, so the table's entry is what gets
        // evaluated and what receives the parameter values.
        const CString name = request->formula != nullptr ? request->formula->GetName() : CString();
        const int kind = request->formula != nullptr ? static_cast<signed char>(request->formula->GetType()) : 0;
        // A combination of an optimisation is evaluated with its values and never left in the formula.
        ParameterValuesScope combination(FindTableFormula(name, kind), request->paramValues, request->paramCount);
        CalcRetData calc;
        int begin = 0;
        int end = count;
        if (CalcOutputs(name, kind, request->lineName1, request->lineName2, request->lineName3, &calc, begin, end) <= 0)
            return kSignalsNotEvaluable;
        if (!HasSeries(calc.line1))
            return kSignalsNotEvaluable;
        const int stored = count - first;
        // Each series keeps its own slot: a missing second line leaves slot 1 untouched and the
        // third still goes to slot 2.
        const CLineProperty* series[3] = {calc.line1, calc.line2, calc.line3};
        for (int which = 0; which < 3; ++which) {
            if (!HasSeries(series[which]))
                continue;
            // Skipping the first bars here, after the evaluation, lines value 0 up with
            // dayRecords. A refusal ends the loop, but series stored before it remain in the
            // request.
            if (request->signals == nullptr || request->signals->SetSeries(series[which]->series + first, stored, which) == 0)
                return kSignalsFailed;
        }
        return kSignalsStored;
    } catch (...) {
        // By the time control arrives here, unwinding has already put the formula's parameter
        // values back.
        return kSignalsFailed;
    }
}
