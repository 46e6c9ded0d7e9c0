/*
 * Stands in for the program's host window, so that a test can drive the real message path. Proc
 * sorts the requests by wParam and reads lParam as the type that goes with each code. Instrument
 * and signal requests go through FindEntry to the entries filled by Add; a signal request then has
 * the formula computed over the entry's bars and the chosen lines put into the request. Answers
 * are pointers into this object, so it has to outlive whoever keeps them.
 */
#pragma once
// A host window for tests of the trading-system test: it answers "Compile Data" on the test's thread
// as the program does, evaluating the request's formula with the formula engine over bars held in
// memory. The run's parameter values are applied for each evaluation and the formula's own values
// are put back before the answer, so a test never changes the formula. A range is a market word: its
// instruments are those of that market. Its group choice plays the user choosing groupChoice.
#include "common/formula/formula_definition.h"
#include "common/formula/formula_driver.h"
#include "common/formula/output_line.h"
#include "common/formula/stock_area.h"
#include "common/formula/symbol_table.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "common/tradetest/exch_calc_request.h"
#include "formix/systest/exch_host.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace systest_testing {

// Closes in price units of a deterministic swinging walk, dated from 2020-01-01 on.
inline std::vector<StockDay> SwingingBars(int count, int seed) {
    // Two sine waves, about 44 and 14 bars long, ride on a drift of half a unit a bar. With k = 0
    // and seed = 0 the close is 1000, the high 1015 and the low 985. The waves take off at most
    // 260, so closes stay above 700. The seed only shifts the waves, so instruments with different
    // seeds swing at different times.
    std::vector<StockDay> bars;
    for (int k = 0; k < count; ++k) {
        StockDay bar{};
        // The date is a plain count that rises with k: k = 31 gives 20200132, which orders the
        // bars but is no calendar day.
        bar.date = static_cast<DWORD>(20200101 + k);
        bar.close = 1000 + static_cast<LONG>(std::lround(200 * std::sin((k + seed) / 7.0) +
                                                         60 * std::sin((k + 3 * seed) / 2.3) + k * 0.5));
        bar.open = bar.close;
        bar.high = bar.close + 15;
        bar.low = bar.close - 15;
        bar.volume = 1000;
        bar.amount = bar.close;
        bars.push_back(bar);
    }
    return bars;
}

class FormulaHostWindow {
public:
    struct Entry {
        StockUserInfo info;
        std::vector<StockDay> bars;
    };

    // The window is tied to this object's address, through which Proc finds its way back; that is
    // also why copying is ruled out below.
    FormulaHostWindow() {
        hwnd = platform::testing::CreateOwnedTestWindow(this, "LmrExchFormulaHost", &FormulaHostWindow::Proc,
                                                        WS_POPUP, {0, 0, 10, 10});
    }
    // A test may have destroyed the window itself, hence the check. The areas in groupChoice are
    // deleted by hand because a CArray of pointers does not delete what they point to.
    ~FormulaHostWindow() {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        for (INT_PTR i = 0; i < groupChoice.GetSize(); ++i)
            delete groupChoice[i];
    }
    FormulaHostWindow(const FormulaHostWindow&) = delete;
    FormulaHostWindow& operator=(const FormulaHostWindow&) = delete;

    // The returned reference stays valid through later calls, since the vector moves only the
    // unique_ptr and not the Entry.
    Entry& Add(WORD market, const char* code, std::vector<StockDay> bars) {
        auto entry = std::make_unique<Entry>();
        entry->info.code.market = market;
        // At most six characters are copied and no terminator is added; a shorter code leaves the
        // remaining characters as they were.
        std::memcpy(entry->info.code.code, code, std::min<size_t>(std::strlen(code), 6));
        entry->bars = std::move(bars);
        entries.push_back(std::move(entry));
        return *entries.back();
    }

    HWND hwnd = nullptr;
    // One unit serves every market: a stored price of 1234 means 12.34.
    int priceUnit = 100;
    std::vector<std::unique_ptr<Entry>> entries;
    // The instrument of the program's current view; none unless a test sets it.
    StockUserInfo* currentStock = nullptr;
    // The group the choice hands back (owned), and the names of the group the window had when it was asked.
    ExchRangeList groupChoice;
    std::vector<std::string> groupAsked;
    int groupChoices = 0;

private:
    // A message sent from another thread is run on the thread that made the window, one at a time,
    // so m_source and m_rangeStocks need no lock.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = platform::testing::TestWindowOwner<FormulaHostWindow>(hwnd, "LmrExchFormulaHost");
        if (!self || message != messages::CompileDataMessage())
            return DefWindowProc(hwnd, message, wParam, lParam);
        switch (wParam) {
        case kExchRequestFindStock:
            return reinterpret_cast<LRESULT>(self->Find(reinterpret_cast<const CodeInfo*>(lParam)));
        case kExchRequestSignals:
            return self->CalcSignals(*reinterpret_cast<TExchCalcRequest*>(lParam));
        case kExchRequestPriceUnit:
            return self->priceUnit;
        case kExchRequestCurrentStock:
            return reinterpret_cast<LRESULT>(self->currentStock);
        case kExchRequestRangeStocks:
            return reinterpret_cast<LRESULT>(
                self->RangeStocks(reinterpret_cast<const ExchRangeList*>(lParam)));
        case kExchRequestChooseGroup:
            self->ChooseGroup(reinterpret_cast<HWND>(lParam));
            return 0;
        // A code not handled above answers 0, which a caller sees as null; the request for an
        // instrument's name is one of them.
        default:
            return 0;
        }
    }

    // Lists the instruments range by range, within a range in the order they were added. Two
    // ranges of the same market list its instruments twice. Null ranges are skipped, and a null
    // list gives an empty answer, not null.
    const ExchStockList* RangeStocks(const ExchRangeList* ranges) {
        m_rangeStocks.RemoveAll();
        for (INT_PTR i = 0; ranges && i < ranges->GetSize(); ++i) {
            for (auto& entry : entries) {
                if ((*ranges)[i] && entry->info.code.market == (*ranges)[i]->code)
                    m_rangeStocks.Add(&entry->info);
            }
        }
        return &m_rangeStocks;
    }
    // Calls back into the window while its own request is still being served: first the question
    // for its current group, then the choice. The question comes first because the choice may
    // change that group.
    void ChooseGroup(HWND window) {
        ++groupChoices;
        groupAsked.clear();
        const auto* current = reinterpret_cast<const ExchRangeList*>(
            ::SendMessage(window, messages::CompileDataMessage(), kExchGroupAsked, 0));
        // An answer of 0 leaves groupAsked empty. The names are copied, as the list belongs to the
        // window.
        for (INT_PTR i = 0; current && i < current->GetSize(); ++i)
            groupAsked.emplace_back((*current)[i]->name.GetString());
        ::SendMessage(window, messages::CompileDataMessage(), kExchGroupChosen,
                      reinterpret_cast<LPARAM>(&groupChoice));
    }

    // A null code finds nothing, and of two entries with the same code the first one added wins.
    Entry* FindEntry(const CodeInfo* code) {
        for (auto& entry : entries) {
            if (code && entry->info.code == *code)
                return entry.get();
        }
        return nullptr;
    }
    StockUserInfo* Find(const CodeInfo* code) {
        Entry* entry = FindEntry(code);
        return entry ? &entry->info : nullptr;
    }

    // The result points into lines and is gone once these are freed.
    static CLineProperty* LineNamed(const CLinePropertyArray& lines, const CString& name) {
        for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
            if (lines[i] && lines[i]->name == name)
                return lines[i];
        }
        return nullptr;
    }

    // The instrument is checked before the request itself, so an unknown code answers
    // kExchSignalsNoBars even when the formula is missing as well. Both early returns come before
    // the parameters are touched and before there are lines to free.
    int CalcSignals(TExchCalcRequest& request) {
        Entry* entry = FindEntry(request.code);
        if (!entry || entry->bars.empty())
            return kExchSignalsNoBars;
        if (!request.formula || !request.signals)
            return kExchSignalsBadPeriod;
        CMapVariabile* params = request.formula->GetParamMap();
        std::vector<double> own;
        // Values are applied only when their count matches the formula's parameters; otherwise the
        // formula runs with its own.
        const bool apply = request.paramValues && params && params->GetOrderCount() == request.paramCount;
        for (int i = 0; apply && i < request.paramCount; ++i) {
            auto* numeric = dynamic_cast<CNumericValue*>(params->GetOrderAt(i));
            // A parameter that is not numeric still gets a 0 here, so that own[i] belongs to
            // parameter i. With the second of three not numeric, own might be {5, 0, 9}, and the
            // third still gets its 9 back.
            own.push_back(numeric ? numeric->GetValue(nullptr) : 0);
            if (numeric)
                numeric->SetCurrent(request.paramValues[i]);
        }
        const int count = static_cast<int>(entry->bars.size());
        m_source.RequestSeries(entry->bars.data(), count, 1, 1, 0, 1, 0, FALSE);
        CLinePropertyArray lines;
        const int computed = CalcFormulaLines(request.formula, &m_source, lines);
        // Putting the values back directly after the calculation covers each answer chosen below.
        for (int i = 0; apply && i < request.paramCount; ++i) {
            if (auto* numeric = dynamic_cast<CNumericValue*>(params->GetOrderAt(i)))
                numeric->SetCurrent(own[static_cast<size_t>(i)]);
        }
        int answer = kExchSignalsStored;
        // An empty first name means the formula's first line. With no lines at all, LineNamed
        // finds nothing and the answer becomes kExchSignalsNotEvaluable.
        CLineProperty* buyLine = request.lineName1.IsEmpty() && lines.GetSize() > 0
                                     ? lines[0]
                                     : LineNamed(lines, request.lineName1);
        if (computed == 0 || !buyLine) {
            answer = kExchSignalsNotEvaluable;
        } else {
            const CLineProperty* wanted[3] = {buyLine, LineNamed(lines, request.lineName2),
                                              LineNamed(lines, request.lineName3)};
            // Only the buy line is required. A second or third name that matches no line leaves
            // its series untouched, while a series that SetSeries turns down ends the loop.
            for (int line = 0; line < 3 && answer == kExchSignalsStored; ++line) {
                if (wanted[line] &&
                    !request.signals->SetSeries(wanted[line]->series, wanted[line]->count, line))
                    answer = kExchSignalsRefused;
            }
            // The bars are the entry's own, so they stay readable after the answer, as long as the
            // test does not change the entry's vector. They are set even when a series was
            // refused.
            request.dayRecords = entry->bars.data();
            request.dayRecordCount = count;
        }
        // The wanted pointers lead into these lines, so they are freed only after the last
        // SetSeries.
        FreeFormulaLines(lines);
        return answer;
    }

    CUODataSource m_source;
    // A member and not a local, because its address is the answer; the next range request
    // overwrites it.
    ExchStockList m_rangeStocks;
};

} // namespace systest_testing
