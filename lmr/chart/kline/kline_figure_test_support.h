#pragma once
// Test and benchmark support of the K-line figures: a deterministic walk of daily bars, the formula
// engine with its tables and built-in functions, formulas compiled and registered by name in the
// settings' formula table, and figures laid out in a rectangle.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/chart_data_source.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/public_data.h"

#include "common/formula/builtin_functions.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_errors.h"
#include "common/formula/formula_keys.h"
#include "common/formula/host_memory.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "platform/gdi/cdc.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace kline_testing {

// The dates of n bars on a test calendar of 28-day months, one a day from the first date (yyyymmdd).
inline std::vector<DWORD> TestCalendarDates(int n, DWORD first) {
    std::vector<DWORD> dates;
    int year = static_cast<int>(first / 10000), month = static_cast<int>(first / 100 % 100),
        day = static_cast<int>(first % 100);
    for (int i = 0; i < n; ++i) {
        dates.push_back(static_cast<DWORD>(year * 10000 + month * 100 + day));
        if (++day > 28) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    return dates;
}

// n daily bars from 2024-01-02 on (calendar days, no weekends skipped): a random walk of closes
// around 12.000 in price units of 1000, the same for the same seed.
inline std::vector<StockDay> SeededBars(int n, uint32_t seed = 20240102) {
    std::vector<StockDay> bars(static_cast<size_t>(n));
    uint32_t state = seed;
    const auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % 1000);
    };
    LONG close = 12000;
    const std::vector<DWORD> dates = TestCalendarDates(n, 20240102);
    for (size_t i = 0; i < bars.size(); ++i) {
        StockDay& bar = bars[i];
        const LONG open = close + (next() - 500) / 5;
        close = std::max<LONG>(1000, open + (next() - 500) / 2);
        bar = StockDay{};
        bar.date = dates[i];
        bar.open = open;
        bar.close = close;
        bar.high = std::max(open, close) + next() / 10;
        bar.low = std::min(open, close) - next() / 10;
        bar.volume = static_cast<DWORD>(1000 + next() * 10);
        bar.amount = static_cast<LONG>(bar.volume) * close / 1000;
    }
    return bars;
}

// The engine as the main frame sets it up: host memory, the three process-wide tables with the
// built-in functions, and the settings' formula table. Formulas registered here are freed with it.
class FormulaEngine {
public:
    FormulaEngine() {
        HostAlloc = HostMemoryAlloc;
        HostFree = HostMemoryFree;
        for (CMapVariabile*& table : m_tables)
            table = new CMapVariabile;
        RegisterBuiltinFunctions(&m_tables[2]);
        SetGlobalTables(m_tables);
        GetPublicData()->BuildHostContext();
        m_table = GetPublicData()->m_formulaTable;
    }
    ~FormulaEngine() {
        for (const auto& [name, kind] : m_registered)
            RemoveFormulaKey(m_table, name, kind);
        for (CExpValue* value : m_values)
            delete value;
        SetGlobalTables(nullptr);
        for (CMapVariabile*& table : m_tables)
            table = FreeSymbolTable(table, true);
    }
    FormulaEngine(const FormulaEngine&) = delete;
    FormulaEngine& operator=(const FormulaEngine&) = delete;

    // Compiles text as a formula of that name and kind with the parameters (name, value) and
    // registers it; null when it does not compile.
    CExpression* Register(const char* name, const char* text,
                          std::initializer_list<std::pair<const char*, double>> params = {},
                          BYTE kind = FormulaKindIndicator, DWORD flags = 0) {
        auto* formula = new CExpression;
        formula->name = name;
        formula->kind = kind;
        formula->SetFlags(flags);
        for (const auto& [paramName, value] : params) {
            auto* param = new CNumericValue;
            param->SetMinimum(0);
            param->SetMaximum(1000);
            param->SetStep(1);
            param->SetCurrent(value);
            formula->AddParam(paramName, param);
        }
        auto* holder = new CExpValue(formula);
        m_values.push_back(holder);
        ClearErrors();
        if (formula->Compile(text) != 0) {
            nodErrorInfo* error = GetErrorAt(0);
            lastError = error != nullptr ? GetErrorText(error->code) : CString();
            return nullptr;
        }
        AddFormula(m_table, name, holder);
        m_registered.emplace_back(name, kind);
        return formula;
    }

    // The first compile error of the last formula that failed, as the engine words it.
    CString lastError;

private:
    CMapVariabile* m_tables[3] = {nullptr, nullptr, nullptr};
    CMapVariabile* m_table = nullptr;
    std::vector<CExpValue*> m_values;
    std::vector<std::pair<CString, BYTE>> m_registered;
};

// Bars in a pane's data holder and the engine's data source over them (prices as stored).
struct BarSeries {
    explicit BarSeries(std::vector<StockDay> bars) : holder(nullptr, 0, nullptr), source(MakeBarSource()) {
        holder.SetBars(bars.data(), static_cast<int>(bars.size()));
        Reload();
    }
    // After the bars changed in place, as the pane reloads them.
    void Reload() { LoadBarSource(source.get(), const_cast<StockDay*>(holder.GetBars()), holder.GetCount()); }
    SeriesUpdate Update(SHORT kind = SeriesUpdate::kKLineAnswer) {
        SeriesUpdate update;
        update.kind = kind;
        update.count = holder.GetCount();
        update.bars = const_cast<StockDay*>(holder.GetBars());
        return update;
    }
    OverlayStockData holder;
    BarSourcePtr source;
};

// Paints the pane as its view does: the visible figures, each in a context state of its own, then
// what the pane draws around them.
inline void PaintPaneAsView(CCutTechAnalysis& pane, CDC& dc, CUOView& view) {
    for (CUODrawObj* figure : pane.m_arFigures) {
        if (figure->IsVisible()) {
            const int saved = dc.SaveDC();
            figure->Draw(&dc, &view);
            dc.RestoreDC(saved);
        }
    }
    pane.Draw(&dc, &view);
}

} // namespace kline_testing
