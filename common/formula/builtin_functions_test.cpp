/*
 * Checks the built-in functions of the formula language on two levels. The table test walks the
 * entries of m_tables[2] and compares counts, ids and shared implementations with fixed totals.
 * The other tests either call an entry's Invoke with a hand-made argument list, or compile a
 * one-statement formula through Eval, then look at both the value and the CalcParam left behind.
 * Tests that need bars install a small source with SetDefaultDataSource before compiling and hold
 * it until they end.
 */
#include "common/formula/expression_node.h"
#include "common/formula/formula_engine_fixture.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace formula_testing;

namespace {

class BuiltinTest : public FormulaEngineTest {
protected:
    // Null both for an unknown name and for a table value that is not a CFunExpresion, so one null
    // check covers the two cases.
    CFunExpresion* Entry(const char* name) {
        CValue* value = nullptr;
        return m_tables[2]->Lookup(name, value) ? dynamic_cast<CFunExpresion*>(value) : nullptr;
    }
};

TEST_F(BuiltinTest, TheTable) {
    CMapVariabile* table = m_tables[2];
    // An ASSERT rather than an EXPECT, because GetOrderAt(271) is dereferenced further down.
    ASSERT_EQ(table->GetOrderCount(), 272);
    EXPECT_EQ(table->GetCount(), 272) << "every name once";
    std::set<WORD> ids;
    std::map<int, int> argCounts;
    std::vector<std::string> variable;
    for (INT_PTR i = 0; i < table->GetOrderCount(); ++i) {
        auto* entry = dynamic_cast<CFunExpresion*>(table->GetOrderAt(i));
        ASSERT_NE(entry, nullptr);
        // Ids are not unique: 272 entries share 228 ids, so 44 entries repeat an id already seen.
        ids.insert(entry->id);
        ++argCounts[entry->argCount];
        if (entry->flags & FunVariableArity)
            variable.push_back(entry->GetFunName().GetString());
        EXPECT_NE(entry->implementation, nullptr);
        if (entry->id == 65535) {
            EXPECT_EQ(entry->category, 0) << entry->GetFunName().GetString();
        }
    }
    EXPECT_EQ(ids.size(), 228u);
    // The names were collected in table order, so moving one of these registrations past another
    // fails here even if the set stays the same.
    EXPECT_EQ(variable, (std::vector<std::string>{"BLOCKCALC", "FINANCE", "PROFFINON", "PROFFIN", "STROUT",
                                                  "DATETOSTR", "DLLINPUT"}));
    // Argument count mapped to number of entries. The numbers add up to 272, so adding a built-in
    // changes this map as well as the totals above.
    EXPECT_EQ(argCounts, (std::map<int, int>{
                             {0, 120}, {1, 43}, {2, 59}, {3, 22}, {4, 16}, {5, 5}, {6, 5}, {7, 1}, {8, 1}}));
    EXPECT_GBK_EQ("ADVANCE", table->GetOrderAt(0)->name);
    EXPECT_GBK_EQ("CM", table->GetOrderAt(271)->name);

    ASSERT_NE(Entry("收盘价"), nullptr);
    EXPECT_EQ(Entry("C")->implementation, Entry("CLOSE")->implementation);
    EXPECT_EQ(Entry("收盘价")->implementation, Entry("CLOSE")->implementation);
    EXPECT_EQ(Entry("收盘价")->id, 210);
    EXPECT_EQ(Entry("SETTLE")->id, 219);
    EXPECT_GBK_EQ("SETTLE", Entry("SETTLE")->GetFunName());
    EXPECT_NE(Entry("SETTLE")->implementation, Entry("NETVALUE")->implementation);
    EXPECT_EQ(Entry("STICK")->category, 13);
    EXPECT_EQ(Entry("MA")->category, 9);
}

TEST_F(BuiltinTest, RegistrationNeedsATable) {
    RegisterBuiltinFunctions(nullptr);
    // The second case: a valid pointer to a null table, which must stay null.
    CMapVariabile* none = nullptr;
    RegisterBuiltinFunctions(&none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(BuiltinTest, ANullArgumentListMakesTheNodeMissing) {
    CExpression formula;
    for (const char* name : {"RGB", "STROUT", "WHILE", "PLAYSOUND", "COLOR"}) {
        CFunExpresion* entry = Entry(name);
        ASSERT_NE(entry, nullptr) << name;
        double out = 0;
        CalcParam param;
        // 0 is a failure answer, as -1 is the preset that means success.
        EXPECT_EQ(entry->Invoke(&formula, nullptr, &param, &out), 0) << name;
    }
    double out = 0;
    EXPECT_EQ(Entry("COLORRED")->Invoke(&formula, nullptr, nullptr, &out), -1)
        << "constants take no arguments";
    EXPECT_DOUBLE_EQ(out, 255);
}

// The value of a one-statement formula and the record it leaves.
double Eval(const char* text, CalcParam& param) {
    CExpression formula;
    EXPECT_EQ(formula.Compile(text), 0) << text;
    // A failed compile is only an EXPECT, so execution gets here without a root; the null test
    // turns that into MissingValue instead of a crash.
    return formula.root ? formula.CalcNode(formula.root, &param) : MissingValue;
}

TEST_F(BuiltinTest, StyleAndColourKeywords) {
    // mark is the expected param.index afterwards: 1 for a colour, 2 for a line style, 7 where the
    // built-in leaves the preset alone. Colours keep red in the lowest byte, so RGB(255,128,0) is
    // 255 + 128 * 256 = 33023. Components wrap to a byte: 256 becomes 0 and -1 becomes 255, giving
    // 65280.
    struct {
        const char* text;
        double value;
        LONG mark;
    } cases[] = {
        {"COLORRED", 255, 1},
        {"COLORGREEN", 65280, 1},
        {"COLORBLUE", 16711680, 1},
        {"COLORCYAN", 12615680, 1},
        {"COLORBROWN", 128, 1},
        {"COLORLIMAGENTA", 9451763, 1},
        {"DASH", 1, 2},
        {"SOLID", 0, 2},
        {"DASHDOTDOT", 4, 2},
        {"STICK", 1, 7},
        {"NOTDRAWLINETEXT", 196608, 7},
        {"NOTMAXMIN", 1073741824, 7},
        {"DRAW3D", 0, 7},
        {"RGB(255,128,0)", 33023, 1},
        {"RGB(256,-1,0)", 65280, 1},
        {"COLOR00FF00", 65280, 1},
        {"COLORff0000", 255, 1},
        {"OPERATOR(1,2,3)", 1, 7},
        {"CONTINUE", ContinueSignal, 7},
        {"BREAK", BreakSignal, 7},
        {"DLLINPUT(1)", SeriesResult, 7},
    };
    for (const auto& c : cases) {
        CalcParam param;
        // Preset to a number that is neither 1 nor 2, so that an untouched index can be told from
        // a written one.
        param.index = 7;
        EXPECT_DOUBLE_EQ(Eval(c.text, param), c.value) << c.text;
        EXPECT_EQ(param.index, c.mark) << c.text;
        EXPECT_EQ(param.series, nullptr) << c.text;
    }
}

TEST_F(BuiltinTest, ColourTextTooShort) {
    nodElement text;
    text.op = OpNumber;
    text.SetName("FFF");
    ExpressionNodeList args;
    args.GetArray().push_back(&text);
    CExpression formula;
    CalcParam param;
    param.index = 7;
    // Starts at 1 so that the expected 0 proves the call wrote a result.
    double out = 1;
    EXPECT_EQ(Entry("COLOR")->Invoke(&formula, &args, &param, &out), -1);
    EXPECT_DOUBLE_EQ(out, 0);
    EXPECT_EQ(param.index, 7) << "no mark";
    // The pairs are "1G", "2x" and "3Z"; each stops at its first non-hex character, leaving 1, 2
    // and 3.
    text.SetName("1G2x3Z");
    EXPECT_EQ(Entry("COLOR")->Invoke(&formula, &args, &param, &out), -1);
    EXPECT_DOUBLE_EQ(out, 1 + 256 * 2 + 65536 * 3) << "each pair as far as its digits go";
}

TEST_F(BuiltinTest, WhileCopiesItsCondition) {
    // Each pair is open, then close: O is 1, 1, 2 and C is 0 on every bar, which makes O/C a
    // division by zero.
    auto source = MakeSource({{1, 0}, {1, 0}, {2, 0}});
    SetDefaultDataSource(source.get());
    // own is the value of the node itself, series what lands in param. A condition that is 0 on
    // every bar answers 0 yet still copies its series; one true bar or missing bars answer
    // SeriesResult; a constant answers itself with no series.
    struct {
        const char* condition;
        double own;
        std::vector<double> series;
    } cases[] = {
        {"C>0", 0, {0, 0, 0}},
        {"O>1", SeriesResult, {0, 0, 1}},
        {"O/C>1", SeriesResult, {M, M, M}},
        {"3", 3, {}},
    };
    for (const char* name : {"WHILE", "IF"}) {
        for (const auto& c : cases) {
            CExpression formula;
            ASSERT_EQ(formula.Compile(c.condition), 0) << c.condition;
            ExpressionNodeList args;
            args.GetArray().push_back(formula.root);
            CalcParam param;
            double out = 0;
            EXPECT_EQ(Entry(name)->Invoke(&formula, &args, &param, &out), -1);
            EXPECT_DOUBLE_EQ(out, c.own) << name << " " << c.condition;
            EXPECT_EQ(Values(param.series, param.count), c.series) << name << " " << c.condition;
        }
    }
}

TEST_F(BuiltinTest, TextAndSoundOutputs) {
    // The close is 0, 0, 2, so only the last bar can trigger the sound.
    auto source = MakeSource({{1, 0}, {1, 0}, {1, 2}});
    SetDefaultDataSource(source.get());
    CalcParam strout;
    EXPECT_DOUBLE_EQ(Eval("STROUT('上涨','b')", strout), SeriesResult);
    ASSERT_EQ(strout.count, 2) << "one element per argument, not per bar";
    EXPECT_GBK_EQ("上涨b", SeriesText(&strout));

    CalcParam sound;
    EXPECT_DOUBLE_EQ(Eval("PLAYSOUND(C,'ding.wav')", sound), MissingValue);
    ASSERT_EQ(sound.count, 3);
    EXPECT_TRUE(sound.TestFlag(CalcDrawResult));
    ASSERT_NE(sound.series[2].attachment, nullptr);
    EXPECT_EQ(sound.series[2].attachment->kind, 12);
    EXPECT_DOUBLE_EQ(sound.series[2].attachment->number, 2);
    EXPECT_GBK_EQ("ding.wav", *sound.series[2].attachment->text);
    EXPECT_DOUBLE_EQ(sound.series[2].value, 2);
    EXPECT_EQ(sound.series[1].attachment, nullptr);

    // No sound is attached when the condition is false on every bar (O is 1 throughout) or when it
    // is a constant instead of a series, even a true one.
    for (const char* quiet : {"PLAYSOUND(O<1,'ding.wav')", "PLAYSOUND(1,'ding.wav')"}) {
        CalcParam none;
        Eval(quiet, none);
        for (int i = 0; i < none.count; ++i)
            EXPECT_EQ(none.series[i].attachment, nullptr) << quiet;
    }
}

} // namespace
