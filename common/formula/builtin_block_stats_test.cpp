/*
 * Runs the block statistics without a block report: the fixture builds a member list, hangs it on
 * a hand-made call node and invokes the built-in found by name. The fake host supplies finance
 * figures, which the first test switches on halfway to cover both outcomes. The second test goes
 * through a compiled formula, where no list is attached.
 */
#include "common/formula/block_member_quote.h"
#include "common/formula/builtin_bars_fixture.h"
#include "common/formula/data_source_host_fixture.h"

using namespace formula_testing;

namespace {

// Block members handed to the block statistics as the block report does: one op-172 node whose
// payload is the member list.
class BlockStatsTest : public SeriesBuiltinTest {
protected:
    void AddMember(LONG preClose, LONG lastPrice, DWORD volume, float amount, LONG unitFlag = 1) {
        auto quote = std::make_unique<BlockMemberQuote>();
        // One code for all members, so they get the same host answers and their changes differ
        // only through preClose and lastPrice.
        quote->code = Request(0x1101, "600000").code;
        quote->preClose = preClose;
        quote->lastPrice = lastPrice;
        quote->volume = volume;
        quote->amount = amount;
        quote->volumeUnitFlag = unitFlag;
        // The list keeps a raw pointer; m_quotes owns the record, whose address stays put when the
        // vector grows.
        m_list.members.Add(quote.get());
        m_quotes.push_back(std::move(quote));
    }
    // The value of the named entry called with the member list, and the status it leaves.
    double Call(const char* name, int& status) {
        CValue* entry = nullptr;
        EXPECT_TRUE(m_tables[2]->Lookup(name, entry)) << name;
        auto* function = dynamic_cast<CFunExpresion*>(entry);
        CUODataSource* bound = &m_shared;
        CExpression formula;
        formula.SetDataSourceLink(&bound);
        nodElement node;
        node.op = OpOtherData;
        node.callData = &m_list;
        ExpressionNodeList args;
        args.GetArray().push_back(&node);
        FormulaValue result;
        // A value none of these statistics reports, so an unwritten status shows up.
        status = 1;
        function->implementation(result, &formula, &args, nullptr, &status);
        node.callData = nullptr;
        return result.value;
    }

    FakeHostWindow window;
    FakeHost& host = window.host;
    CUODataSource m_shared;
    BlockMemberList m_list;
    std::vector<std::unique_ptr<BlockMemberQuote>> m_quotes;
};

TEST_F(BlockStatsTest, FiguresOverTheTradedMembers) {
    AddMember(100, 110, 1000, 1.5f);     // +10 %
    AddMember(200, 180, 20000, 2.5f, 0); // -10 %, volume in shares
    AddMember(50, 0, 999, 100.0f);       // suspended
    m_list.members.Add(nullptr);
    AddMember(0, 10, 10, 1.0f); // no base
    int status = 0;
    // Counts list entries, including the suspended member and the null one.
    EXPECT_EQ(Call("BK_NUM", status), 5);
    EXPECT_EQ(status, -20000);
    EXPECT_EQ(Call("BK_VOL", status), 1000 + 200 + 10);
    EXPECT_EQ(status, -10000);
    EXPECT_EQ(Call("BK_AMOUNT", status), 5);
    EXPECT_EQ(Call("BK_LINGZHANG", status), 0);
    EXPECT_EQ(status, 0);
    // Leaders are positions in the full list: the fall of 10 % sits at index 1.
    EXPECT_EQ(Call("BK_LINGDIE", status), 1) << "the member without a base is left out";
    // The base of 0 counts as 1: (10 - 1) * 100 / 1 = 900.
    EXPECT_NEAR(Call("BK_ZHANGDIEFUDU", status), (10 - 10 + 900) / 3.0, 1e-9);

    EXPECT_EQ(Call("BK_DEAL", status), M) << "a member without capital";
    host.hasFinance = true;
    host.finance.valid = 1;
    host.finance.figures[7 + 1] = 10; // 1000 hands each
    // Volumes enter as recorded, so the 20000 shares are not turned into 200 hands here.
    EXPECT_NEAR(Call("BK_DEAL", status), (1000 + 20000 + 10) / 3000.0, 1e-9);
    EXPECT_NEAR(Call("BK_HUANSHOULV", status), (1000 + 20000 + 10) / 1000.0 / 3, 1e-9);
    // Equal capitals give equal weights, so the weighted mean matches the plain one, 300.
    EXPECT_NEAR(Call("BK_Q_ZHANGDIEFUDU", status), (10 - 10 + 900) / 3.0, 1e-9);
    EXPECT_EQ(Call("BK_SHIYING", status), M) << "no earnings figure";
}

TEST_F(BlockStatsTest, AFormulaHasNoMemberList) {
    auto source = Closes({1, 2});
    ExpectCases(source.get(), {
                                  {"BK_VOL", {M, M}},
                                  {"BK_NUM", {M, M}},
                                  {"BK_LINGZHANG", {M, M}},
                              });
}

} // namespace
