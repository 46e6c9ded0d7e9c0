// The help file the program ships for the built-in functions, read where the editor and the
// compiler read it: every built-in has its help and short description, and a wrong call shows
// the function's call and help.
#include "common/formula/formula_engine_fixture.h"
#include "common/formula/shipped_function_help_test_support.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace formula_testing;

namespace {

class FunctionHelpFileTest : public FormulaEngineTest {
protected:
    void SetUp() override {
        FormulaEngineTest::SetUp();
        ASSERT_TRUE(InstallShippedFunctionHelp()) << "the program ships its function help";
    }
};

TEST_F(FunctionHelpFileTest, EveryBuiltinHasItsHelpAndShortDescription) {
    CMapVariabile* functions = GetGlobalTable(kFunctionTable);
    ASSERT_NE(functions, nullptr);
    ASSERT_GT(functions->GetOrderCount(), 0);
    for (INT_PTR i = 0; i < functions->GetOrderCount(); ++i) {
        auto* function = dynamic_cast<CFunExpresion*>(functions->GetOrderAt(i));
        ASSERT_NE(function, nullptr);
        const CString name = function->GetFunName();
        EXPECT_EQ(function->GetDescribe().Find(name), 0)
            << name.GetString() << ": the help starts with its call";
        EXPECT_FALSE(function->GetNoteText().IsEmpty()) << name.GetString() << " has no short description";
    }
}

TEST_F(FunctionHelpFileTest, AWrongCallShowsTheFunctionsHelp) {
    struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"X:MA(C);", "\" MA \"函数参数错误! MA(X,N)：X的N周期简单移动平均"},
        {"X:CROSS(C);", "\" CROSS \"函数参数错误! CROSS(A,B)：A从下方向上穿过B时为1，否则为0"},
        {"X:SMA(C,5);", "\" SMA \"函数参数错误! SMA(X,N,M)：X的N周期移动平均，M为权重"},
    };
    for (const auto& c : cases) {
        CExpression formula;
        EXPECT_GT(formula.Compile(c.text), 0) << c.text;
        ASSERT_EQ(FirstError(), ErrArguments) << c.text;
        EXPECT_GBK_EQ(c.shown, GetErrorAt(0)->GetText1()) << c.text;
    }
}

} // namespace
