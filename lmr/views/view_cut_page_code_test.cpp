#include "lmr/views/view_cut_page.h"

#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/views_test_support.h"

#include <cstring>
#include <memory>

using namespace views_testing;

namespace {

StockUserInfo Stock(WORD market, const char* code) {
    StockUserInfo stock;
    stock.code.market = market;
    std::memcpy(stock.code.code, code, 6);
    return stock;
}

std::string CodeOf(const CodeInfo& code) {
    return std::string(code.code, 6);
}

// Three analysis units numbered 1 to 3, each showing a page whose request carries its number × 10,
// and a side view of the first page asking with 90.
class CodeChangeTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        for (SHORT number = 1; number <= 3; ++number) {
            auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 100, 100));
            unit->SetUnitNumber(number);
            CViewCutPage* page = Page(number * 10, unit);
            pages.push_back(page);
        }
        pages[0]->m_pSideView = Page(90, frame);
        frame->GetViewList()->assign(pages.begin(), pages.end());
    }
    CViewCutPage* Page(DWORD tag, CWnd* parent) {
        auto* page = MakeView<CViewCutPage>(CRect(0, 0, 100, 100), parent);
        panes.push_back(std::make_unique<StubPane>(CRect(0, 0, 10, 10), std::to_string(tag)));
        panes.back()->askTag = tag;
        page->AddObject(panes.back().get());
        page->SetCurrentCut(panes.back().get());
        return page;
    }
    std::string Shown(int index) { return CodeOf(pages[index]->GetPageRecord()->code); }

    std::vector<CViewCutPage*> pages;
    std::vector<std::unique_ptr<StubPane>> panes;
};

TEST_F(CodeChangeTest, ANewCodeSendsThePagesOwnRequestFirstThenTheLinkedPagesThenTheSideViews) {
    frame->links["1"] = {"2", "3"};
    StockUserInfo stock = Stock(0x1101, "600000");
    EXPECT_EQ(pages[0]->ChangeCode(CViewCutPage::kCodeNew, &stock, 1, 0), 2);
    EXPECT_EQ(RequestTags(frame->containers), (std::vector<DWORD>{10, 20, 30, 90}));
    EXPECT_EQ(Shown(1), "600000");
    EXPECT_EQ(Shown(2), "600000");
    EXPECT_EQ(CodeOf(GetLastLinkedCode()), "600000");
    // The frame hears of the change before the batch leaves, which goes at once with its flags.
    ASSERT_FALSE(frame->trace.empty());
    EXPECT_EQ(frame->trace.front(), "codechanged");
    EXPECT_EQ(frame->trace.back(), "batch0x1201");
}

TEST_F(CodeChangeTest, ARefreshGivesNoCodeButStillAsks) {
    frame->links["1"] = {"2", "3"};
    StockUserInfo stock = Stock(0x1101, "600000");
    pages[0]->ChangeCode(CViewCutPage::kCodeRefresh, &stock, 1, 0);
    EXPECT_EQ(RequestTags(frame->containers), (std::vector<DWORD>{10, 20, 30, 90}));
    EXPECT_EQ(Shown(1), std::string(6, '\0'));
}

TEST_F(CodeChangeTest, NoInstrumentGivesTheLinkedPagesAZeroedCodeAndKeepsTheLastLinkedCode) {
    frame->links["1"] = {"2"};
    StockUserInfo first = Stock(0x1101, "600036");
    pages[0]->ChangeCode(CViewCutPage::kCodeNew, &first, 0, 0);
    EXPECT_TRUE(frame->containers.empty());
    pages[1]->ChangeCode(CViewCutPage::kCodeNew, nullptr, 0, 0);
    EXPECT_EQ(Shown(1), "600036");
    pages[0]->ChangeCode(CViewCutPage::kCodeNew, nullptr, 0, 0);
    EXPECT_EQ(Shown(1), std::string(6, '\0'));
    EXPECT_EQ(CodeOf(GetLastLinkedCode()), "600036");
}

TEST_F(CodeChangeTest, AGridRowWithoutLinksVisitsEveryViewThatIsNotClosing) {
    pages[1]->AddState(CViewCutPage::kStateClosing, FALSE);
    StockUserInfo stock = Stock(0x1201, "000001");
    EXPECT_EQ(pages[0]->ChangeCode(CViewCutPage::kCodeGridRow, &stock, 1, 0), 2);
    EXPECT_EQ(Shown(0), "000001");
    EXPECT_EQ(Shown(1), std::string(6, '\0'));
    EXPECT_EQ(Shown(2), "000001");
    // The page keeps showing its grid: only the linked page asks.
    EXPECT_EQ(RequestTags(frame->containers), (std::vector<DWORD>{30}));
}

TEST_F(CodeChangeTest, UnitNumbersFindTheirPages) {
    EXPECT_EQ(pages[2]->GetUnitNumber(), 3);
    EXPECT_EQ(pages[0]->FindLinkedUnitPage("2x"), pages[1]);
    EXPECT_EQ(pages[0]->FindLinkedUnitPage("9"), nullptr);
    EXPECT_EQ(pages[0]->m_pSideView->GetUnitNumber(), -1);
    pages[2]->AddState(CViewCutPage::kStateClosing, FALSE);
    EXPECT_EQ(pages[0]->FindPageByUnitNumber(3), nullptr);
}

TEST_F(CodeChangeTest, SteppingThroughTheStockListWrapsBothWays) {
    StockUserInfo a = Stock(0x1101, "600000"), b = Stock(0x1101, "600001"), c = Stock(0x1101, "600002");
    std::vector<StockUserInfo*> three{&a, &b, &c};
    StockLinkParam record{};
    CViewCutPage* page = pages[0];
    page->SetStockList(&record, &three, -1);
    EXPECT_EQ(page->NextStock(nullptr, TRUE), &a);
    EXPECT_EQ(page->NextStock(nullptr, FALSE), &c);
    EXPECT_EQ(page->NextStock(nullptr, TRUE), &a);
    EXPECT_EQ(page->NextStock(nullptr, TRUE), &b);

    std::vector<StockUserInfo*> one{&b};
    page->SetStockList(&record, &one, 0);
    EXPECT_EQ(page->NextStock(nullptr, TRUE), &b);
    EXPECT_EQ(page->NextStock(nullptr, FALSE), &b);
}

TEST_F(CodeChangeTest, ALinkedNoticeTravelsOneHopAtMost) {
    CViewCutPage* page = pages[0];
    page->AddState(CUOBaseView::kStateInSplitPage, FALSE);
    int hops = 1;
    page->OnLinkedNotice(2, &hops);
    EXPECT_EQ(hops, 1);
    hops = 0;
    page->OnLinkedNotice(2, &hops);
    EXPECT_EQ(hops, 1);
}

} // namespace
