// The level-2 quote page: F5 goes to the technical-analysis page through the page's command, the
// other keys keep the quote page's functions.
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_level2_quote.h"

#include "lmr/views/views_test_support.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_test_util.h"

using namespace views_testing;
using platform::testing::RunUntilIdle;

namespace {

// Notes the commands the page gets instead of running them.
class CommandNotingLevel2 : public CViewLevel2Quote {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back({static_cast<UINT>(LOWORD(wParam)), lParam});
        return TRUE;
    }
    std::vector<std::pair<UINT, LPARAM>> commands;
};

class ViewLevel2QuoteTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
        page = MakeView<CommandNotingLevel2>();
        frame->currentPage = page;
        page->SetFocus();
        RunUntilIdle();
    }
    void TearDown() override {
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
    }
    CommandNotingLevel2* page = nullptr;
};

TEST_F(ViewLevel2QuoteTest, F5PostsTheTechnicalAnalysisCommandAndAnswersNothing) {
    StockLinkParam record{};
    record.type = 96;
    record.code = MakeCode(0x1101, "600004");
    page->SetPageRecord(&record);
    EXPECT_EQ(0, page->OnViewKey(VK_F5, 1, 0));
    EXPECT_TRUE(page->commands.empty()) << "posted, not sent";
    RunUntilIdle();
    ASSERT_EQ(1u, page->commands.size());
    EXPECT_EQ(kTechAnalysisCommand, page->commands[0].first);
    EXPECT_EQ(0, page->commands[0].second);
    EXPECT_EQ(96, page->GetPageRecord()->type) << "the page never toggles in place";
}

TEST_F(ViewLevel2QuoteTest, F8StillStepsThePeriod) {
    StockLinkParam record{};
    record.type = 105;
    record.flags = 6;
    record.code = MakeCode(0x1101, "600004");
    page->SetPageRecord(&record);
    page->OnViewKey(VK_F8, 1, 0);
    EXPECT_EQ(105, page->GetPageRecord()->type);
    EXPECT_EQ(7, page->GetPageRecord()->flags & 0xFF);
    RunUntilIdle();
    EXPECT_TRUE(page->commands.empty());
}

} // namespace
