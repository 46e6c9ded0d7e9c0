#pragma once
// A formula environment of its own for programs outside the terminal (the CSV tool, the
// benchmarks): the host memory callbacks, the three symbol tables with the built-ins, and a data
// source filled from bar records.
#include "common/formula/formula_driver.h"
#include "common/formula/host_records.h"
#include "common/formula/output_line.h"

#include <memory>
#include <string>
#include <vector>

class CExpression;
class CMapVariabile;
class CUODataSource;

// Prices are kept in thousandths in the bar records.
constexpr int kPriceUnit = 1000;

class FormulaSession {
public:
    FormulaSession();
    ~FormulaSession();
    FormulaSession(const FormulaSession&) = delete;
    FormulaSession& operator=(const FormulaSession&) = delete;

    // Replaces the bars of the data source; minute bars set a one-minute period, others a day period.
    void LoadBars(std::vector<StockDay> bars, bool minuteBars);
    CUODataSource* Source() { return m_source.get(); }

    // Compiles text (GBK); false with a message in *error on failure.
    bool Compile(const std::string& text, std::string* error);
    // Computes every output of the compiled formula over the bars into lines (kept until the next
    // call or the end of the session).
    const CLinePropertyArray& Run();

private:
    CMapVariabile* m_tables[3] = {nullptr, nullptr, nullptr};
    std::unique_ptr<CUODataSource> m_source;
    std::unique_ptr<CExpression> m_formula;
    std::vector<StockDay> m_bars;
    CLinePropertyArray m_lines;
};
