#pragma once
// Test fixture for the series built-ins: bars made from a column of closes (kGap for a bar without
// one), evaluated through a formula text, the answer read as one line.
#include "common/formula/formula_engine_fixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace formula_testing {

constexpr LONG kGap = MissingValue;

// Element-wise within tolerance(expected element); missing must match missing exactly.
template <class Tolerance>
void ExpectSeriesWithin(const std::vector<double>& actual, const std::vector<double>& expected,
                        const std::string& what, Tolerance tolerance) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == M)
            EXPECT_EQ(actual[i], M) << what << " bar " << i;
        else
            EXPECT_NEAR(actual[i], expected[i], tolerance(expected[i])) << what << " bar " << i;
    }
}

// Element-wise within a small tolerance.
inline void ExpectSeriesNear(const std::vector<double>& actual, const std::vector<double>& expected,
                             const std::string& what) {
    ExpectSeriesWithin(actual, expected, what, [](double) { return 1e-9; });
}

// Element-wise to 1e-12 relative (absolute near 0).
inline void ExpectSeriesClose(const std::vector<double>& actual, const std::vector<double>& expected,
                              const std::string& what) {
    ExpectSeriesWithin(actual, expected, what, [](double e) { return 1e-12 * std::max(1.0, std::fabs(e)); });
}

class SeriesBuiltinTest : public FormulaEngineTest {
protected:
    // Day bars from 2026-03-02 on; open, high and low equal the close unless given.
    static std::unique_ptr<CUODataSource> Closes(const std::vector<LONG>& closes,
                                                 DWORD firstDate = 20260302) {
        std::vector<StockDay> days;
        for (size_t i = 0; i < closes.size(); ++i) {
            StockDay day{};
            day.date = firstDate + static_cast<DWORD>(i);
            day.open = day.high = day.low = day.close = closes[i];
            day.amount = closes[i] == kGap ? kGap : closes[i] * 10;
            day.volume = 100;
            days.push_back(day);
        }
        return FromDays(days);
    }
    static std::unique_ptr<CUODataSource> FromDays(std::vector<StockDay> days) {
        auto source = std::make_unique<CUODataSource>();
        source->RequestSeries(days.data(), static_cast<int>(days.size()), 1, 1, 0, 1, 0, FALSE);
        return source;
    }

    // The line X of the formula text over source.
    static std::vector<double> Eval(const std::string& text, CUODataSource* source) {
        auto run = Calc(text.c_str(), source);
        EXPECT_EQ(run->errors, 0) << text;
        return run->Line("X");
    }

    // What a formula text answers run once over the whole source: a number, or SeriesResult for a line.
    static double WholeAnswer(const char* text, CUODataSource* source) {
        CExpression formula;
        EXPECT_EQ(formula.Compile(text), 0) << text;
        CalcParam param;
        param.dataSource = source;
        return formula.root ? formula.CalcNode(formula.root, &param) : MissingValue;
    }

    // The value of a formula text at one bar, asked for as a single-bar request.
    static double AtBar(const char* text, CUODataSource* source, LONG index) {
        CExpression formula;
        EXPECT_EQ(formula.Compile(text), 0) << text;
        CalcParam single;
        single.dataSource = source;
        single.SetFlags(CalcSingleBar);
        single.index = index;
        const double value = formula.root ? formula.CalcNode(formula.root, &single) : MissingValue;
        EXPECT_EQ(single.series, nullptr) << text << " answers with a number";
        return value;
    }

    struct Case {
        const char* text;
        std::vector<double> expected;
    };
    // Each case's text as the line X, exactly.
    static void ExpectCases(CUODataSource* source, const std::vector<Case>& cases) {
        for (const Case& c : cases)
            EXPECT_EQ(Eval(std::string("X:") + c.text, source), c.expected) << c.text;
    }
    // Each case's text as the line X, to 1e-12 relative.
    static void ExpectCasesClose(CUODataSource* source, const std::vector<Case>& cases) {
        for (const Case& c : cases)
            ExpectSeriesClose(Eval(std::string("X:") + c.text, source), c.expected, c.text);
    }
};

// A reference table of testdata/: one row of numbers per line after the header, an empty field
// read as missing.
inline std::vector<std::vector<double>> ReadTable(const std::string& name) {
    std::ifstream file(std::string(LMR_FORMULA_TESTDATA) + "/" + name);
    EXPECT_TRUE(file.good()) << name;
    std::vector<std::vector<double>> rows;
    std::string line;
    std::getline(file, line);
    while (std::getline(file, line)) {
        std::vector<double> row;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ','))
            row.push_back(field.empty() ? M : std::stod(field));
        if (!line.empty() && line.back() == ',')
            row.push_back(M);
        rows.push_back(row);
    }
    return rows;
}

// One column of a reference table, row by row.
inline std::vector<double> TableColumn(const std::vector<std::vector<double>>& table, size_t column) {
    std::vector<double> values;
    for (const auto& row : table)
        values.push_back(row[column]);
    return values;
}

} // namespace formula_testing
