// The column evaluator against the element evaluator: every built-in of the table, called with
// series, plain numbers and conditions as arguments, over bars with a blank start, a gap and a flat
// stretch, gives the same lines bit for bit (values, flag words, attachments and line marks) whether
// its statements run by columns or by elements; and a statement runs by columns exactly when every
// node has a column form and its inputs carry nothing a column cannot hold.
#include "common/formula/column_evaluator.h"

#include "common/formula/formula_driver.h"
#include "common/formula/formula_engine_fixture.h"
#include "common/formula/seeded_random_test_support.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace formula_testing;

namespace {

constexpr LONG kGap = MissingValue;

// 600 days, more than two strips of an operator chain: three blank days before the first trade, a
// two-day gap after day 20 and a three-day gap across the first strip's end (days 255 to 257), six
// flat days from day 30 (open, high, low and close all 1000, the same volume), a random walk
// elsewhere.
std::vector<StockDay> ComparisonDays() {
    std::vector<StockDay> days(600);
    uint64_t state = 0x2545F4914F6CDD1Dull;
    LONG close = 1000;
    for (size_t i = 0; i < days.size(); ++i) {
        formula_testing::NextSeededRandom(state);
        StockDay& day = days[i];
        day.date = static_cast<DWORD>(20250102 + i);
        const bool blank = i < 3 || i == 21 || i == 22 || (i >= 255 && i <= 257);
        if (blank) {
            day.open = day.high = day.low = day.close = day.amount = kGap;
            day.volume = static_cast<DWORD>(kGap);
            continue;
        }
        const bool flat = i >= 30 && i < 36;
        close = flat ? 1000 : std::max<LONG>(500, close + static_cast<LONG>(state % 81) - 40);
        day.open = flat ? close : close + static_cast<LONG>(state >> 40) % 31 - 15;
        day.high = flat ? close : std::max(day.open, close) + static_cast<LONG>(state >> 20) % 9;
        day.low = flat ? close : std::min(day.open, close) - static_cast<LONG>(state >> 30) % 9;
        day.close = close;
        day.volume = flat ? 4000 : 1000 + static_cast<DWORD>(state % 9000);
        day.amount = static_cast<LONG>(day.volume) * close / 100;
    }
    return days;
}

// Arguments by count: series, conditions, plain numbers, a per-bar period, and the roles swapped.
const std::vector<std::vector<std::string>>& ArgumentSets(int count) {
    static const std::vector<std::vector<std::vector<std::string>>> sets = {
        {{}},
        {{"C"}, {"C>O"}, {"5"}, {"C-REF(C,1)"}},
        {{"C", "5"}, {"C", "IF(C>O,3,5)"}, {"5", "C"}, {"C>O", "2"}, {"3", "5"}, {"C", "H"}, {"V", "0"}},
        {{"C", "5", "1"}, {"C>O", "H", "L"}, {"C", "IF(C>O,3,5)", "2"}, {"H", "L", "C"}, {"C", "0", "0"}},
        {{"C", "5", "1", "2"}, {"H", "L", "C", "1"}, {"C>O", "H", "L", "C"}},
        {{"C>O", "H", "L", "1", "0"}, {"C", "5", "1", "2", "3"}},
        {{"C>O", "H", "L", "1", "0", "255"}, {"C", "H", "L", "5", "1", "2"}},
        {{"C>O", "H", "C<O", "L", "1", "0", "255"}},
        {{"C>O", "H", "C<O", "L", "C>REF(C,2)", "C", "1", "0"}},
    };
    return sets[static_cast<size_t>(std::min(count, static_cast<int>(sets.size()) - 1))];
}

std::string CallText(const CString& name, const std::vector<std::string>& args) {
    std::string text = name.GetString();
    for (size_t i = 0; i < args.size(); ++i)
        text += (i == 0 ? "(" : ",") + args[i];
    return args.empty() ? text : text + ")";
}

// Why two lines differ, or empty when they are the same bit for bit.
std::string Difference(const CLineProperty& a, const CLineProperty& b) {
    if (a.count != b.count)
        return "counts " + std::to_string(a.count) + " and " + std::to_string(b.count);
    if (a.int1 != b.int1 || a.drawFlags != b.drawFlags)
        return "line marks";
    for (int i = 0; i < a.count; ++i) {
        const FormulaValue& x = a.series[i];
        const FormulaValue& y = b.series[i];
        if (std::memcmp(&x.value, &y.value, sizeof x.value) != 0) {
            char text[96];
            std::snprintf(text, sizeof text, "bar %d: %.17g and %.17g", i, x.value, y.value);
            return text;
        }
        if (x.flags != y.flags)
            return "flags at bar " + std::to_string(i);
        if (!x.attachment != !y.attachment)
            return "attachment at bar " + std::to_string(i);
        if (x.attachment &&
            (x.attachment->kind != y.attachment->kind || !x.attachment->text != !y.attachment->text ||
             (x.attachment->text && *x.attachment->text != *y.attachment->text)))
            return "attachment contents at bar " + std::to_string(i);
    }
    return "";
}

// Whether a column can hold the line: no flag word and no attachment on any element.
bool Plain(const CLineProperty& line) {
    for (int i = 0; i < line.count; ++i)
        if (line.series[i].flags != MissingValue || line.series[i].attachment)
            return false;
    return true;
}

class ColumnEvaluatorTest : public FormulaEngineTest {
protected:
    void SetUp() override {
        FormulaEngineTest::SetUp();
        m_days = ComparisonDays();
        m_source.RequestSeries(m_days.data(), static_cast<int>(m_days.size()), 1, 1, 0, 100, 2, FALSE);
    }
    void TearDown() override {
        m_source.ClearSeries();
        FormulaEngineTest::TearDown();
    }

    struct Lines {
        CLinePropertyArray lines;
        std::vector<bool> byColumns;
        ~Lines() { FreeFormulaLines(lines); }
    };

    // Every entry of the formula by the driver's column run, noting which ran by columns.
    void ByColumns(CExpression& formula, Lines& out) {
        FormulaColumnRun run;
        for (INT_PTR i = 0; i < formula.varMap->GetOrderCount(); ++i) {
            auto* entry = dynamic_cast<CExpValue*>(formula.varMap->GetOrderAt(i));
            auto* line = new CLineProperty;
            out.lines.Add(line);
            line->dataSource = &m_source;
            out.byColumns.push_back(entry && run.ComputeLine(entry, line, m_source.barCount));
        }
    }
    // Every entry by the element evaluator alone, as statements ran before there were columns.
    void ByElements(CExpression& formula, Lines& out) {
        for (INT_PTR i = 0; i < formula.varMap->GetOrderCount(); ++i) {
            auto* entry = dynamic_cast<CExpValue*>(formula.varMap->GetOrderAt(i));
            auto* line = new CLineProperty;
            out.lines.Add(line);
            line->dataSource = &m_source;
            line->SetSeriesSize(m_source.barCount, 0);
            CExpression* statement = entry ? entry->GetExpression() : nullptr;
            if (!statement)
                continue;
            entry->lastResult.firstBar = 0;
            entry->lastResult.endBar = m_source.barCount;
            statement->EvaluateInto(line, 0, m_source.barCount, nullptr, nullptr);
            entry->lastResult.series = line->series;
        }
    }

    // The formulas' parameter N, 3 within 1 .. 100.
    static void AddParameterN(CExpression& formula) {
        auto* n = new CNumericValue;
        n->SetCurrent(3);
        n->SetMinimum(1);
        n->SetMaximum(100);
        formula.AddParam("N", n);
    }

    // Compares the two evaluations of text (with a parameter N of 3); false when it does not compile.
    // byColumns says which statements run by columns; a statement beyond those it names reads the
    // one before it, and runs by columns exactly when that one's line is plain.
    bool Compare(const std::string& text, const std::vector<bool>& byColumns) {
        CExpression formula;
        AddParameterN(formula);
        ClearErrors();
        if (formula.Compile(text.c_str()) != 0) {
            ClearErrors();
            return false;
        }
        Lines elements;
        ByElements(formula, elements);
        Lines columns;
        ByColumns(formula, columns);
        EXPECT_EQ(columns.lines.GetSize(), elements.lines.GetSize()) << text;
        for (INT_PTR i = 0; i < columns.lines.GetSize() && i < elements.lines.GetSize(); ++i) {
            const size_t at = static_cast<size_t>(i);
            EXPECT_EQ(Difference(*columns.lines[i], *elements.lines[i]), "") << text << " line " << i;
            const bool expected = at < byColumns.size() ? byColumns[at] : Plain(*elements.lines[i - 1]);
            EXPECT_EQ(columns.byColumns[at], expected)
                << text << " line " << i << (expected ? " ran by elements" : " ran by columns");
        }
        ClearErrors();
        return true;
    }

    std::vector<StockDay> m_days;
    CUODataSource m_source;
};

// RAND draws from the clock, so two evaluations of it differ by design.
bool Repeatable(const CString& name) {
    return name != "RAND";
}

TEST_F(ColumnEvaluatorTest, EveryBuiltinGivesTheSameLinesByColumnsAsByElements) {
    CMapVariabile* functions = GetGlobalTable(kFunctionTable);
    ASSERT_NE(functions, nullptr);
    int withColumnForm = 0;
    for (INT_PTR f = 0; f < functions->GetOrderCount(); ++f) {
        auto* function = dynamic_cast<CFunExpresion*>(functions->GetOrderAt(f));
        ASSERT_NE(function, nullptr);
        const CString name = function->GetFunName();
        if (!Repeatable(name))
            continue;
        const bool columnForm = function->columnImplementation != nullptr;
        withColumnForm += columnForm;
        bool any = false;
        std::vector<std::string> calls;
        for (const std::vector<std::string>& args : ArgumentSets(function->argCount))
            calls.push_back(CallText(name, args));
        // WHILE opens a block (the case below); COLOR is written as a colour name.
        if (name == "WHILE")
            continue;
        if (name == "COLOR")
            calls = {"C,COLOR00FF80", "COLORFF0000"};
        // The second statement reads the first, as later statements of a formula do.
        for (const std::string& call : calls)
            any = Compare("X:" + call + ";Y:X*2+C;", {columnForm}) || any;
        EXPECT_TRUE(any) << name.GetString() << ": no call of it compiled";
    }
    EXPECT_GT(withColumnForm, 200) << "most built-ins have a column form";
}

TEST_F(ColumnEvaluatorTest, StatementsRunByElementsWhereAColumnCannotHoldWhatTheyMeet) {
    struct Case {
        const char* text;
        std::vector<bool> byColumns;
    };
    const Case cases[] = {
        // Plain numbers all along.
        {"A:MA(C,5);B:EMA(A,3)-REF(A,1);S:(A-B)*2,COLORSTICK;", {true, true, true}},
        // SAR colours its elements through the flag word: the line is by elements, and so is a
        // statement that reads it.
        {"S:SAR(10,2,20);T:REF(S,1);U:MA(C,3);", {false, false, true}},
        // A drawing carries attachments.
        {"D:DRAWTEXT(C>O,L,'UP');E:D+1;", {false, false}},
        // A block writes other statements' lines bar by bar: the whole formula is by elements.
        {"S:=0;I:=0;WHILE(I<3){I:=I+1;S:=S+I;}X:C*S;", {false, false, false, false}},
        // A parameter is a plain number.
        {"X:C+N;Y:MA(X,N);", {true, true}},
        // Two averages joined by an operator run in one pass; with a period per bar they do not.
        {"D:EMA(C,12)-EMA(C,26);E:MEMA(V,4)/EXPMA(C>O,3)+EMA(H,5)*EMA(L,IF(C>O,3,5));"
         "R:SMA(MAX(C-REF(C,1),0),6,1)/SMA(ABS(C-REF(C,1)),6,1)*100;Q:SMA(C,5,2)-SMA(O,BARPOS,1);",
         {true, true, true, true}},
        // Chains of operators over series, plain numbers and missing ones.
        {"A:(C-O)*2>H-L AND NOT(C<O) OR ABS(C-REF(C,1))>N;B:(1+2)*C-NULL+10/0;", {true, true}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Compare(c.text, c.byColumns)) << c.text;
}

// A run that writes lines only on demand gives, through LineValue, the values the elements would
// hold; a statement by elements that reads an earlier line by columns sees it written; and a second
// computation over fewer bars reads nothing of the first.
TEST_F(ColumnEvaluatorTest, LinesLeftUnwrittenReadAsTheElementEvaluatorWritesThem) {
    const char* const texts[] = {
        "A:MA(C,5);B:EMA(A,3)-REF(A,1);X:B>0 AND C>A;",
        // DRAWTEXT and SAR run by elements: A, then T, must be written before they read them.
        "A:MA(C,3);D:DRAWTEXT(A>O,L,'UP');S:SAR(10,2,20);T:MA(C,4);U:REF(T,1)+S;",
        // One number for the whole line.
        "K:5;M:C*K;",
    };
    std::vector<StockDay> fewer(m_days.begin(), m_days.begin() + 40);
    std::vector<StockDay>* const computations[] = {&m_days, &fewer};
    for (const char* text : texts) {
        CExpression formula;
        ASSERT_EQ(formula.Compile(text), 0) << text;
        FormulaColumnRun run{FormulaColumnRun::KeptWithLinesOnDemand{}};
        CLinePropertyArray lines;
        for (std::vector<StockDay>* days : computations) {
            m_source.RequestSeries(days->data(), static_cast<int>(days->size()), 1, 1, 0, 100, 2, FALSE);
            CalcFormulaLines(&formula, &m_source, lines, &run);
            Lines elements;
            ByElements(formula, elements);
            ASSERT_EQ(lines.GetSize(), elements.lines.GetSize()) << text;
            for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
                const CLineProperty& expected = *elements.lines[i];
                ASSERT_EQ(lines[i]->count, expected.count) << text << " line " << i;
                for (int bar = 0; bar < expected.count; ++bar) {
                    const double value = run.LineValue(lines[i], bar);
                    ASSERT_EQ(std::memcmp(&value, &expected.series[bar].value, sizeof value), 0)
                        << text << " line " << i << " bar " << bar << " of " << days->size();
                }
            }
        }
        FreeFormulaLines(lines);
    }
    ClearErrors();
}

// A caller that reads only the last bars of the lines, as a selection does, gets there exactly what
// the whole lines hold: statements that read a fixed stretch back (operators, REF, CROSS, COUNT over a
// fixed period) compute only the bars their readers need, and those whose values carry earlier bars
// (EMA, SMA, SUM over all bars, BARSLAST, MA, periods given by a parameter) still run from the first
// bar. The series are cut at lengths that put the start of the bars computed on the gaps, next to
// them and on the flat days, and a statement that meets a gap where its window starts runs again
// from the first bar.
TEST_F(ColumnEvaluatorTest, TheLastBarsComputedAloneAreThoseOfTheWholeLines) {
    const char* const texts[] = {
        "A:C>O;B:REF(C,3)-C;X:COUNT(A,5)+B;",
        "E:EMA(C,12)-EMA(C,26);D:EMA(E,9);X:COUNT(CROSS(E,D),5)>=1 AND C>REF(C,5);",
        "M:MA(C,5);X:CROSS(M,MA(C,10)) OR M>REF(M,1);",
        "S:SUM(C,0);B:BARSLAST(C>O);X:S/REF(S,2)+B;",
        "L:=REF(C,1);R:SMA(MAX(C-L,0),6,1)/SMA(ABS(C-L),6,1)*100;X:R>40 AND COUNT(C>L,3)>=2;",
        "X:REF(C,N)+COUNT(C>O,N)+COUNT(C>O,1);",
        "U:COUNT(V>REF(V,1),4);W:REF(U,2)*2-U;X:CROSS(W,1)+NOT(H>L);",
    };
    std::vector<int> lengths;
    for (int n = 3; n <= 45; ++n)
        lengths.push_back(n);
    for (int n = 250; n <= 270; ++n)
        lengths.push_back(n);
    lengths.push_back(static_cast<int>(m_days.size()));
    for (const char* text : texts) {
        CExpression formula;
        AddParameterN(formula);
        ASSERT_EQ(formula.Compile(text), 0) << text;
        for (int lastBars : {1, 3}) {
            FormulaColumnRun tail{FormulaColumnRun::KeptWithLinesOnDemand{}};
            tail.ReadOnlyLastBars(lastBars);
            CLinePropertyArray tailLines;
            for (int length : lengths) {
                m_source.RequestSeries(m_days.data(), length, 1, 1, 0, 100, 2, FALSE);
                CLinePropertyArray whole;
                CalcFormulaLines(&formula, &m_source, whole);
                CalcFormulaLines(&formula, &m_source, tailLines, &tail);
                ASSERT_EQ(tailLines.GetSize(), whole.GetSize()) << text;
                for (INT_PTR i = 0; i < whole.GetSize(); ++i) {
                    ASSERT_EQ(tailLines[i]->count, whole[i]->count) << text << " line " << i;
                    for (int bar = std::max(0, length - lastBars); bar < whole[i]->count; ++bar) {
                        const double value = tail.LineValue(tailLines[i], bar);
                        ASSERT_EQ(std::memcmp(&value, &whole[i]->series[bar].value, sizeof value), 0)
                            << text << " line " << i << " bar " << bar << " of " << length << ": " << value
                            << " and " << whole[i]->series[bar].value;
                    }
                }
                FreeFormulaLines(whole);
            }
            FreeFormulaLines(tailLines);
        }
    }
    ClearErrors();
}

} // namespace
