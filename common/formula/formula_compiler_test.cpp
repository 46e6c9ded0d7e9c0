/*
 * Exercises the formula compiler from source text to tree, value and error records. Most tests
 * build a CExpression, compile a short text, then inspect its root node, its varMap or the error
 * list. That list is read without going through the expression and describes the latest compile,
 * so each check reads it before compiling anything else. ValueOf goes one step further and
 * evaluates the tree, while ExpectFirstErrors runs tables of texts against the code of their first
 * error.
 */
#include "common/formula/expression_node.h"
#include "common/formula/formula_engine_fixture.h"
#include "common/formula/node_payloads.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

using namespace formula_testing;

namespace {

// A text and the code of the first error its compile reports, 0 for none.
struct FirstErrorCase {
    const char* text;
    int firstError;
};

class CompilerTest : public FormulaEngineTest {
protected:
    // Checks both signals of a compile: a positive return exactly when an error is expected, and
    // the code of the first record. A case expecting 0 may follow a failing one, so it also shows
    // that a compile clears the records before it.
    static void ExpectFirstErrors(std::span<const FirstErrorCase> cases) {
        for (const FirstErrorCase& c : cases) {
            CExpression formula;
            EXPECT_EQ(formula.Compile(c.text) > 0, c.firstError != 0) << c.text;
            EXPECT_EQ(FirstError(), c.firstError) << c.text;
        }
    }
};

// The value of a text that compiles to a single statement.
double ValueOf(const char* text) {
    CExpression formula;
    EXPECT_EQ(formula.Compile(text), 0) << text;
    CalcParam param;
    // A failed compile leaves root null. The EXPECT above doesn't stop the function, so this check
    // keeps CalcNode off a null tree and the caller still gets a number to compare.
    return formula.root ? formula.CalcNode(formula.root, &param) : MissingValue;
}

// Powers group from the left: 2^3^2 is (2^3)^2 = 64. A leading sign takes in the whole sum or
// product after it, so -2+3 is -(2+3) = -5 and -2*3+4 is -(2*3+4) = -10. It stops at a comparison:
// -1<2 is (-1)<2 = 1, where negating the result would give -1.
TEST_F(CompilerTest, PrecedenceAndSigns) {
    struct {
        const char* text;
        double value;
    } cases[] = {
        {"1+2*3^2", 19}, {"2^3^2", 64},  {"1-2-3", -4},  {"-2+3", -5},  {"-2*3+4", -10},
        {"-1<2", 1},     {"8/2/2", 2},   {"(1+2)*3", 9}, {"|1-3|", 2},  {"!0", 1},
        {"!!3", 1},      {"1 AND 0", 0}, {"1 OR 0", 1},  {"0 或 2", 1}, {"1 && 2>1", 1},
        {"１＋２", 3},   {"2--1", 3},    {"3>=3", 1},    {"3=>4", 0},   {"3<>3", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ValueOf(c.text), c.value) << c.text;
}

// The spelling decides the operator, and not always as expected: => compiles as plain equality,
// not as >=, and a doubled > counts as one. Full-width signs give the same operator as their ASCII
// forms.
TEST_F(CompilerTest, ComparisonForms) {
    struct {
        const char* text;
        BYTE op;
    } cases[] = {
        {"C>=O", OpGreaterEqual}, {"C=>O", OpEqual},  {"C==O", OpEqual},     {"C<>O", OpNotEqual},
        {"C!=O", OpNotEqual},     {"C!O", OpLoneNot}, {"C<=O", OpLessEqual}, {"C>>O", OpGreater},
        {"C＞O", OpGreater},      {"C<O", OpLess},
    };
    for (const auto& c : cases) {
        CExpression formula;
        // ASSERT rather than EXPECT, because the next line dereferences root.
        ASSERT_EQ(formula.Compile(c.text), 0) << c.text;
        EXPECT_EQ(formula.root->op, c.op) << c.text;
    }
    EXPECT_DOUBLE_EQ(ValueOf("3!2"), 0) << "the lone ! evaluates to 0";
}

TEST_F(CompilerTest, ErrorRecords) {
    // begin and end are byte offsets into the text, with end one past the last byte. Each Chinese
    // character takes two bytes, so in 收盘价+FOO the name starts at 3*2+1 = 7 and ends at 10. When
    // an operand is missing at the end of the text both offsets equal its length, as in C+ with 2
    // and 2. The ErrBlockBraces cases carry no position and give -1 for both.
    struct {
        const char* text;
        int code;
        int begin;
        int end;
        const char* text1;
    } cases[] = {
        {"  /* note */ ", ErrNoStatement, 13, 13, ""},
        {")", ErrUnrecognised, 0, 1, ")"},
        {"5:C", ErrArguments, 0, 1, "\" 5 \"为非法字符! (\" 5 \"前面必须有字母)"},
        {"FOO+1", ErrUnknownName, 0, 3, "FOO"},
        {"收盘价+FOO", ErrUnknownName, 7, 10, "FOO"},
        {"(C+1", ErrCloseParen, 4, 4, "("},
        {"|C", ErrCloseBar, 2, 2, "|"},
        {";;", ErrUnrecognised, 0, 2, ";;"},
        {"C;;", ErrUnrecognised, 2, 3, ";"},
        {"COLOR(1)", ErrUnrecognised, 5, 8, "(1)"},
        {"\"X#WEEKS\"", ErrPeriodName, 3, 9, "WEEKS"},
        {"\"A.Y", ErrNoClosingQuote, 3, 4, ""},
        {"C*-1", ErrAfterTimes, 2, 4, "*"},
        {"C+", ErrAfterPlus, 2, 2, "+"},
        {"C/", ErrAfterDivide, 2, 2, "/"},
        {"C^", ErrAfterPower, 2, 2, "^"},
        {"C>", ErrAfterComparison, 2, 2, ">"},
        {"C AND", ErrAfterAnd, 5, 5, "&&"},
        {"C,", ErrAfterComma, 2, 2, "\xA7"},
        {"X:", ErrAfterDefine, 2, 2, ":"},
        {"X:=", ErrAfterAssign, 3, 3, ":="},
        {"!", ErrAfterNot, 1, 1, "!"},
        {"ELSE X:=1", ErrBlockBraces, -1, -1, ""},
        {"WHILE(C>O) X:=1", ErrBlockBraces, -1, -1, ""},
        {"X:C;X:O", ErrNameExists, 4, 7, "X"},
        {"HIGH:C", ErrNameExists, 0, 6, "HIGH"},
    };
    for (const auto& c : cases) {
        CExpression formula;
        EXPECT_GT(formula.Compile(c.text), 0) << c.text;
        nodErrorInfo* record = GetErrorAt(0);
        ASSERT_NE(record, nullptr) << c.text;
        EXPECT_EQ(record->code, c.code) << c.text;
        EXPECT_EQ(record->begin, c.begin) << c.text;
        EXPECT_EQ(record->end, c.end) << c.text;
        EXPECT_GBK_EQ(c.text1, record->GetText1()) << c.text;
    }
}

// The return value matches the number of records here: the parenthesis itself, then the missing
// statement. The cursor stays at 0, where the compile stopped; after a success it is -1, as
// RecompilingStartsAfresh checks.
TEST_F(CompilerTest, AStrayParenthesisIsFollowedByNoStatement) {
    CExpression formula;
    EXPECT_EQ(formula.Compile(")"), 2);
    EXPECT_EQ(GetErrorAt(0)->code, ErrUnrecognised);
    EXPECT_EQ(GetErrorAt(1)->code, ErrNoStatement);
    EXPECT_EQ(formula.root, nullptr);
    EXPECT_EQ(formula.cursor, 0);
    EXPECT_EQ(formula.Compile(""), 0) << "an empty text is no compile at all";
}

TEST_F(CompilerTest, ArgumentCountsAndHelpText) {
    // The help line has to be on disk before the compile, since its text is appended to the
    // message of the argument error checked below.
    platform::testing::WriteTestFile("Setting/FunctionHelp.cfg", "[MA]\r\nMA0=简单移动平均\r\n");
    for (const char* text : {"MA(C)", "MA(C,5,1)"}) {
        CExpression formula;
        EXPECT_EQ(formula.Compile(text), 2) << text << ": then no statement";
        EXPECT_EQ(FirstError(), ErrArguments) << text;
        EXPECT_EQ(GetErrorAt(0)->begin, 0);
        // The range covers just the two letters of the function name, not its argument list.
        EXPECT_EQ(GetErrorAt(0)->end, 2);
        EXPECT_GBK_EQ("\" MA \"函数参数错误! 简单移动平均", GetErrorAt(0)->GetText1()) << text;
    }
    // The number of accepted arguments can vary: BLOCKCALC takes two or three but not one.
    // ABS(1,2) passes because the comma expression counts as a single argument, which
    // NameResolution checks in the tree.
    const FirstErrorCase cases[] = {
        {"MA(C,5)", 0},         {"BLOCKCALC(C,O,H)", 0},
        {"BLOCKCALC(C,O)", 0},  {"BLOCKCALC(C)", ErrArguments},
        {"ABS(1,2)", 0},        {"ABS 5", 0},
        {"STROUT('a','b')", 0}, {"C(1)", ErrArguments},
        {"IF(C>O,1,0)", 0},     {"IF(C>O,1)", ErrArguments},
    };
    ExpectFirstErrors(cases);
    CExpression split;
    ASSERT_EQ(split.Compile("MA(C,5)"), 0);
    auto* call = dynamic_cast<FunctionParam*>(split.root->callData);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->arguments->GetCount(), 2);
    EXPECT_EQ(call->arguments->GetAt(1)->op, OpNumber);
}

TEST_F(CompilerTest, NameResolution) {
    // A colour written as one word is split into a call of COLOR with the six digits as its
    // argument. The first pair of digits lands in the lowest byte, so FF0000 evaluates to 255 and
    // not to 0xFF0000.
    CExpression colour;
    ASSERT_EQ(colour.Compile("colorFF0000"), 0);
    ASSERT_EQ(colour.root->op, OpCall);
    EXPECT_GBK_EQ("COLOR", *colour.root->GetName());
    auto* call = dynamic_cast<FunctionParam*>(colour.root->callData);
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->arguments->GetCount(), 1);
    EXPECT_GBK_EQ("FF0000", *call->arguments->GetAt(0)->GetName());
    CalcParam param;
    EXPECT_DOUBLE_EQ(colour.CalcNode(colour.root, &param), 255);

    CExpression abs;
    ASSERT_EQ(abs.Compile("ABS(1,2)"), 0);
    call = dynamic_cast<FunctionParam*>(abs.root->callData);
    ASSERT_EQ(call->arguments->GetCount(), 1);
    EXPECT_EQ(call->arguments->GetAt(0)->op, OpSeparator) << "one argument: the comma node";

    CExpression shadowed;
    auto* param2 = new CNumericValue;
    param2->SetCurrent(5);
    // With the maximum at 100 the current value 5 is in range, so a range error can't interfere
    // with the name lookup under test.
    param2->SetMaximum(100);
    shadowed.AddParam("HIGH", param2);
    ASSERT_EQ(shadowed.Compile("HIGH"), 0);
    EXPECT_EQ(shadowed.root->op, OpCall) << "the built-in wins over the parameter";

    CExpression named;
    auto* n = new CNumericValue;
    n->SetCurrent(5);
    n->SetMaximum(100);
    named.AddParam("N", n);
    ASSERT_EQ(named.Compile("X:=N;Y:Ｘ+n;"), 0) << "names are folded and upper-cased";
}

// A block statement becomes an entry of its own in varMap, named after its keyword and holding its
// own expression. The three entries are X, IF and Y; the assignment to X inside the braces adds
// none to the outer map and is no duplicate name.
TEST_F(CompilerTest, BlocksAndEntries) {
    CExpression block;
    ASSERT_EQ(block.Compile("X:=0;IF(C>O){X:=1;}Y:X;"), 0);
    ASSERT_NE(block.varMap, nullptr);
    ASSERT_EQ(block.varMap->GetOrderCount(), 3);
    EXPECT_GBK_EQ("IF", block.varMap->GetOrderAt(1)->name);
    CExpression* statement = block.varMap->GetOrderAt(1)->GetExpression();
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(statement->root->op, OpIf);

    // One semicolon after a closing brace is optional, but a second one is an error. A block left
    // open is reported as ErrBlockBraces, or as ErrElseBrace when it belongs to the ELSE branch.
    const FirstErrorCase cases[] = {
        {"X:=0;IF(C>O){X:=1;};Y:X;", 0},
        {"X:=0;IF(C>O){X:=1;}ELSE{X:=2;}Y:X;", 0},
        {"X:=0;IF(C>O){X:=1;}ELSE IF(C<O){X:=2;}Y:X;", 0},
        {"X:=0;IF(C>O){X:=1;}ELSE IF(C<O){X:=2;}ELSE{X:=3;};Y:X;", 0},
        {"I:=0;WHILE(I<5){I:=I+1;};", 0},
        {"IF(C>O){BREAK}", 0},
        {"X:=0;IF(C>O){X:=1;", ErrBlockBraces},
        {"X:=0;IF(C>O){X:=1;{", ErrBlockBraces},
        {"X:=0;IF(C>O){X:=1;};;", ErrUnrecognised},
        {"X:=0;IF(C>O){X:=1;}ELSE{X:=2;{", ErrElseBrace},
    };
    ExpectFirstErrors(cases);

    CExpression plain;
    plain.SetFlag(FormulaIfWithoutBlock);
    EXPECT_GT(plain.Compile("IF(C>O){X:=1;}"), 0);
    EXPECT_EQ(FirstError(), ErrUnrecognised) << "without blocks the brace is left over";
}

// Opening texts repeated depth times around an innermost text, then the closing texts.
std::string NestedText(const std::string& open, const std::string& inner, const std::string& close,
                       int depth) {
    std::string text;
    // Reserves the exact final length, for example (1+1)*200+1 = 401 bytes for 200 pairs of
    // brackets around one digit.
    text.reserve((open.size() + close.size()) * static_cast<size_t>(depth) + inner.size());
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST_F(CompilerTest, NestingStopsAtTheLimitWithAnError) {
    const int limit = kMaxFormulaNesting;
    // The temporary string lives until the end of the full expression, so the pointer from c_str()
    // stays valid while ValueOf compiles and evaluates.
    EXPECT_DOUBLE_EQ(ValueOf(NestedText("(", "1", ")", limit).c_str()), 1);
    struct {
        const char* what;
        std::string prefix, open, inner, close;
        // How many times the form nests exactly at the limit.
        int atLimit;
    } forms[] = {
        {"brackets", "X:", "(", "1", ")", limit},
        {"negations", "X:", "!", "1", "", limit},
        {"signs", "X:", "-", "1", "", limit},
        {"calls", "X:", "ABS ", "1", "", limit},
        // Each operator in a row makes the tree one level deeper.
        {"operators in a row", "X:1", "+1", "", "", limit},
        // The comparison of the innermost block's condition is two levels inside the blocks around it:
        // its bracket and its operator.
        {"blocks", "", "IF(1>0){", "Y:=1;", "}", limit - 2},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.what);
        CExpression atLimit;
        EXPECT_EQ(atLimit.Compile((f.prefix + NestedText(f.open, f.inner, f.close, f.atLimit)).c_str()), 0);
        // One level too many tests the exact boundary. The depth of 100000 shows that the compile
        // gives up at the limit instead of recursing on until the stack runs out.
        for (int depth : {f.atLimit + 1, 100000}) {
            CExpression tooDeep;
            EXPECT_GT(tooDeep.Compile((f.prefix + NestedText(f.open, f.inner, f.close, depth)).c_str()), 0)
                << depth;
            EXPECT_EQ(FirstError(), ErrNestingTooDeep) << depth;
            EXPECT_EQ(tooDeep.root, nullptr);
        }
    }
    CExpression tooDeep;
    tooDeep.Compile(("X:" + NestedText("(", "1", ")", limit + 1) + ";").c_str());
    ASSERT_NE(GetErrorAt(0), nullptr);
    // With a limit of 200 this is 2 bytes for the prefix plus 201 opening brackets, so offset 203.
    EXPECT_EQ(GetErrorAt(0)->begin, 2 + limit + 1) << "the place is just inside the bracket one too deep";
    // The expected text spells out 200 and does not follow kMaxFormulaNesting, so a change of the
    // limit has to be checked against this line too.
    EXPECT_GBK_EQ("嵌套超过200层", GetErrorAt(0)->GetText1());
}

TEST_F(CompilerTest, RecompilingStartsAfresh) {
    CExpression formula;
    // Compiling the same text twice would fail with ErrNameExists if the entries X and Y survived
    // from the first run.
    ASSERT_EQ(formula.Compile("X:C;Y:O;"), 0);
    ASSERT_EQ(formula.Compile("X:C;Y:O;"), 0) << "the entries of the first compile went with its tree";
    EXPECT_EQ(formula.varMap->GetOrderCount(), 2);
    EXPECT_EQ(formula.cursor, -1);
    EXPECT_EQ(formula.CompileText("C+1"), 0) << "a text without its two NULs compiles too";
    EXPECT_EQ(formula.root->op, OpAdd);
}

// Using a parameter whose current value lies outside its limits fails the compile, here with 500
// against a maximum of 100, and no tree is left behind.
TEST_F(CompilerTest, ParameterOutOfRange) {
    CExpression formula;
    auto* n = new CNumericValue;
    n->SetCurrent(500);
    n->SetMinimum(1);
    n->SetMaximum(100);
    formula.AddParam("N", n);
    EXPECT_GT(formula.Compile("C+N"), 0);
    EXPECT_EQ(FirstError(), ErrParamRange);
    EXPECT_GBK_EQ("N参数,超过最大值", GetErrorAt(0)->GetText1());
    EXPECT_EQ(formula.root, nullptr);
}

TEST_F(CompilerTest, ErrorTexts) {
    EXPECT_GBK_EQ("变量不存在", GetErrorText(ErrUnknownName));
    EXPECT_GBK_EQ("while/if/else 后缺少大括号包含的语句块", GetErrorText(ErrBlockBraces));
    EXPECT_GBK_EQ("", GetErrorText(-1020));
    // A range error has no fixed text; its message, with the parameter's name in front, is in the
    // record's first text, as the test above shows.
    EXPECT_GBK_EQ("", GetErrorText(ErrParamRange));
}

TEST_F(CompilerTest, TreeCopies) {
    CExpression formula;
    ASSERT_EQ(formula.Compile("MA(C,5)+ABS(-2)"), 0);
    nodElement* copy = CopyTree(formula.root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->op, OpAdd);
    EXPECT_EQ(copy->left->callData, formula.root->left->callData) << "the copy shares the call record";
    // The copy must not carry the ownership flag: both trees point to the same call record, and
    // freeing the copy would otherwise destroy the record the original still uses.
    EXPECT_EQ(copy->left->nodeFlags & NodeOwnsFunctionParam, 0);
    EXPECT_GBK_EQ("MA", *copy->left->GetName());
    FreeTree(copy);
    // ABS is the right operand of the plus, so a search that follows left children from the root
    // never reaches it. MA is the left operand and is found even in lower case. An empty name
    // finds nothing.
    EXPECT_EQ(FindNamedNode(formula.root, "abs"), nullptr) << "only the chain of left children";
    EXPECT_EQ(FindNamedNode(formula.root, "ma"), formula.root->left);
    EXPECT_EQ(FindNamedNode(formula.root->left, ""), nullptr);
}

} // namespace
