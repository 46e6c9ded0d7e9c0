// The market entries of the quote menu over a real store: the demo market's store knows futures and
// Hong Kong markets, and their entries stay; a store without them loses exactly those entries.
#include "lmr/frame/demo_store_test_support.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/main_menu_test_support.h"

#include "common/config/code_table_path.h"
#include "common/stock/bourse_registry.h"
#include "common/store/code_table_file.h"
#include "platform/base/file_functions.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

using namespace main_frame_testing;

namespace {

const std::vector<std::string> kMarketEntries = {"沪深排名", "香港股市", "港股综合排名", "国内期货",
                                                 "股指期货", "国际市场", "外汇市场"};

class DemoStoreMenuBarTest : public frame_testing::PageFrameTest<CMainFrame, LoggingPageFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        frame_testing::GenerateDemoStore();
    }
    void TearDown() override {
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    // The market tables as an offline start reads them from the store.
    static void ReadStore() {
        FreeAllBourseInfo();
        ReadStockByFile("");
    }
    // Removes the store's code tables of the markets of the classes that were read.
    static void DropMarketClasses(std::initializer_list<WORD> classes) {
        for (WORD marketClass : classes) {
            CArray<CUOBourseInfo*, CUOBourseInfo*> bourses;
            CollectBourses(marketClass, bourses, CollectByClass);
            for (INT_PTR i = 0; i < bourses.GetSize(); ++i)
                ASSERT_TRUE(::DeleteFile(GetCodeTablePath(*bourses[i], "int"))) << marketClass;
        }
    }
    std::vector<std::string> QuoteMarketEntries() {
        CMenu* quotes = main->GetMenuBarMenu()->GetSubMenu(kQuotePopup);
        std::vector<std::string> entries;
        for (int i = 0; i < static_cast<int>(quotes->GetMenuItemCount()); ++i)
            if (quotes->GetSubMenu(i) != nullptr)
                if (const std::string caption = main_menu_testing::CaptionOf(quotes, i);
                    std::find(kMarketEntries.begin(), kMarketEntries.end(), caption) != kMarketEntries.end())
                    entries.push_back(caption);
        return entries;
    }
};

TEST_F(DemoStoreMenuBarTest, TheDemoStoresFuturesAndHongKongKeepTheirEntriesAndAStoreWithoutThemLosesThem) {
    ReadStore();
    ASSERT_NE(FindBourseInfo(0x1100), nullptr) << "the store holds Shanghai";
    EXPECT_EQ(main->PruneMarketMenus(0), 1);
    const std::vector<std::string> withAll = QuoteMarketEntries();
    for (const char* entry : {"沪深排名", "香港股市", "港股综合排名", "国内期货", "股指期货"})
        EXPECT_NE(std::find(withAll.begin(), withAll.end(), entry), withAll.end()) << entry;

    DropMarketClasses({0x4000, 0x2000});
    ASSERT_FALSE(HasFatalFailure());
    ReadStore();
    EXPECT_EQ(main->PruneMarketMenus(0), 1);
    std::vector<std::string> expected;
    for (const std::string& entry : withAll)
        if (entry != "香港股市" && entry != "港股综合排名" && entry != "国内期货" && entry != "股指期货")
            expected.push_back(entry);
    EXPECT_EQ(QuoteMarketEntries(), expected) << "exactly the futures and Hong Kong entries go";
}

} // namespace
