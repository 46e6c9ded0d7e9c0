// The search page's command, as the program registers it: asked from a page, it opens the data-search
// page's frame; asked from nowhere, nothing.
#include "lmr/runners/search_page_runners.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/views_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace views_testing;

class SearchPageRunnersTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterSearchPageRunners(runners);
    }
    void TearDown() override {
        runners.Clear();
        PageFrameTest::TearDown();
    }
    CommandRunnerSet runners;
};

TEST_F(SearchPageRunnersTest, AskedFromAPageTheCommandOpensTheSearchPage) {
    ReportFrameOpener opener(main);
    auto* page = MakeView<CViewCutPage>();
    struct Case {
        CViewCutPage* page;
        std::vector<int> opened;
    };
    for (const Case& c : {Case{nullptr, {}}, Case{page, {26041}}}) {
        opener.opened.clear();
        CommandContext context;
        context.id = kSearchReportCommand;
        context.page = c.page;
        EXPECT_EQ(CommandResult::Taken, RunCommandRunner(context));
        EXPECT_EQ(c.opened, opener.opened);
    }
}

} // namespace
