#include "lmr/views/view_cut_page/view_cut_page.h"

#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/splitter_wnd.h"

#include <memory>

using namespace views_testing;

namespace {

// What the page asks of its views as it sets them up, in order.
Trace g_cellTrace;

// Stand-ins of the comprehensive page's four views, registered under the names the page asks for.
class WatchStandIn : public CViewCutPage {
    DECLARE_DYNCREATE(WatchStandIn)
public:
    void BuildWatchTree(const CString& section) override {
        g_cellTrace.push_back("watch build " + std::string(section.GetString()));
    }
    // Does not call the base, so the entry marks only the moment at which the page makes the call.
    void OnInitialUpdate() override { g_cellTrace.push_back("watch initial"); }
};
IMPLEMENT_DYNCREATE(WatchStandIn, CViewCutPage)

class QuoteStandIn : public CViewCutPage {
    // Serves both the centre cell and the main chart inside it, as the page asks for the same
    // class name twice.
    DECLARE_DYNCREATE(QuoteStandIn)
};
IMPLEMENT_DYNCREATE(QuoteStandIn, CViewCutPage)

class NewsStandIn : public CViewCutPage {
    // Inherits OnInitialUpdate, so the page's direct call on the news cell leaves no entry in the
    // expected trace.
    DECLARE_DYNCREATE(NewsStandIn)
};
IMPLEMENT_DYNCREATE(NewsStandIn, CViewCutPage)

class LoggingTabBar : public CViewTabBar {
public:
    void AttachRightView(CViewCutPage*, int flag) override {
        g_cellTrace.push_back("attach" + std::to_string(flag));
    }
    // The # in the format writes the 0x prefix, so market 0x1101 is traced as "market0,3,0x1101".
    void SelectMarket(int a, int b, WORD market) override {
        char text[32];
        std::snprintf(text, sizeof text, "market%d,%d,%#x", a, b, market);
        g_cellTrace.push_back(text);
    }
};

class RightStandIn : public CViewCutPage {
    DECLARE_DYNCREATE(RightStandIn)
public:
    // The bar has to be there from construction: the page attaches the right tab bar during its
    // own build, before a test could reach the new cell.
    RightStandIn() { SetTabBar(std::make_unique<LoggingTabBar>()); }
    void OnInitialUpdate() override { g_cellTrace.push_back("right initial"); }
};
IMPLEMENT_DYNCREATE(RightStandIn, CViewCutPage)

// A splitter's current column width and row height.
int ColumnWidthOf(CSplitterWnd* splitter, int column) {
    // Starting from -1 keeps a value that was never filled in apart from the real width 0 of a
    // hidden column.
    int current = -1, minimum = -1;
    splitter->GetColumnInfo(column, current, minimum);
    return current;
}

int RowHeightOf(CSplitterWnd* splitter, int row) {
    int current = -1, minimum = -1;
    splitter->GetRowInfo(row, current, minimum);
    return current;
}

class ComprehensivePageTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseTestProgramFolder();
        CreateDirectories(GetUserPath(50, 0), TRUE);
        // The trace is a global shared by all tests of the process; entries left from an earlier
        // test would break the comparison.
        g_cellTrace.clear();
        for (auto& [name, real] : std::initializer_list<std::pair<const char*, CRuntimeClass*>>{
                 {"CGridTableTreeDisplay", RUNTIME_CLASS(WatchStandIn)},
                 {"CViewQuote", RUNTIME_CLASS(QuoteStandIn)},
                 {"CViewStockNewTable", RUNTIME_CLASS(NewsStandIn)},
                 {"CViewRight", RUNTIME_CLASS(RightStandIn)}}) {
            classes.push_back(std::make_unique<CRuntimeClass>(*real));
            classes.back()->m_lpszClassName = name;
            registrations.push_back(
                std::make_unique<platform::RuntimeClassRegistration>(classes.back().get()));
        }
        unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 1000, 600));
    }
    void TearDown() override {
        // The registrations were made from raw pointers to the class copies, so they go while the
        // copies still exist.
        registrations.clear();
        PageFrameTest::TearDown();
    }
    // The caller runs OnInitialUpdate itself, after any settings are written. The parent matters
    // as much as the type: a page whose parent is no CUOSplitViewBase builds nothing.
    CViewCutPage* PageOfType(int viewType, CWnd* parent) {
        auto* page = MakeView<CViewCutPage>(CRect(0, 0, 1000, 600), parent);
        page->SetViewType(viewType);
        StockLinkParam record{};
        record.code.market = 0x1101;
        page->SetPageRecord(&record);
        return page;
    }
    // Writes to the same section and file that IsComprehensiveColumnShown reads.
    void Setting(const char* key, const char* value) {
        WriteIniString("综合界面", key, value, GetUserPath(50, 0) + "UserSeting.ini");
    }

    std::vector<std::unique_ptr<CRuntimeClass>> classes;
    std::vector<std::unique_ptr<platform::RuntimeClassRegistration>> registrations;
    CUOSplitViewBase* unit = nullptr;
};

TEST_F(ComprehensivePageTest, AChartPageAloneInASplitUnitShowsItsFourViewsLinked) {
    CViewCutPage* page = PageOfType(4, unit);
    page->OnInitialUpdate();
    ASSERT_NE(page->m_pSplitter, nullptr);
    EXPECT_NE(dynamic_cast<WatchStandIn*>(page->m_pWatchView), nullptr);
    EXPECT_NE(dynamic_cast<QuoteStandIn*>(page->m_pCenterView), nullptr);
    EXPECT_NE(dynamic_cast<QuoteStandIn*>(page->m_pMainView), nullptr);
    EXPECT_NE(dynamic_cast<NewsStandIn*>(page->m_pNewsView), nullptr);
    EXPECT_NE(dynamic_cast<RightStandIn*>(page->m_pRightView), nullptr);
    ASSERT_NE(page->m_pInnerSplitter, nullptr);
    // The inner splitter is a child of the centre view, not of the outer splitter, which puts the
    // chart and the news table two levels further down than the side columns.
    EXPECT_EQ(page->m_pInnerSplitter->GetParent(), page->m_pCenterView);
    EXPECT_EQ(page->m_pCenterView->m_bHostsInnerSplitter, 1);
    EXPECT_EQ(page->m_pMainView->m_pSideView, page->m_pRightView);
    EXPECT_EQ(page->m_pMainView->m_pWatchView, page->m_pWatchView);
    EXPECT_EQ(page->m_pMainView->m_pNewsView, page->m_pNewsView);
    EXPECT_EQ(page->m_pWatchView->m_pDrivenView, page->m_pMainView);
    EXPECT_EQ(page->m_pMainView->GetPageRecord()->code.market, 0x1101);
    // The watch list is built before the chart takes its instruments, and set up last.
    EXPECT_EQ(g_cellTrace,
              (Trace{"watch build 自选", "right initial", "attach0", "market0,3,0x1101", "watch initial"}));
    // A chart page keeps the views' first sizes.
    EXPECT_EQ(ColumnWidthOf(page->m_pSplitter, 0), CViewCutPage::kWatchColumnWidth);
    // With a draw area 1000 wide the requested widths 250 + (1000 - 505) + 255 use it up entirely,
    // leaving nothing for the splitter bars, so the last column is not held to an exact width.
    EXPECT_GT(ColumnWidthOf(page->m_pSplitter, 2), 0);
    // Built once: a second initial update changes nothing.
    CSplitterWnd* outer = page->m_pSplitter;
    // Returns early because m_pSplitter is already set.
    page->OnInitialUpdate();
    EXPECT_EQ(page->m_pSplitter, outer);
    // A view that goes is forgotten by the page and by the views that knew it, whichever goes first.
    CViewCutPage* watch = page->m_pWatchView;
    // Both pointers are taken now because the page's own fields become null as the views go. After
    // each DestroyWindow only the surviving objects are read.
    CViewCutPage* main = page->m_pMainView;
    page->m_pRightView->DestroyWindow();
    EXPECT_EQ(page->m_pRightView, nullptr);
    EXPECT_EQ(main->m_pSideView, nullptr);
    main->DestroyWindow();
    EXPECT_EQ(page->m_pMainView, nullptr);
    EXPECT_EQ(watch->m_pDrivenView, nullptr);
}

// Type 3 is the one that applies the column settings. With "0" and "1", for example, the left
// column gets 0, the right 255 and the middle 1000 - 0 - 255 = 745 before the bars.
TEST_F(ComprehensivePageTest, TheTrendPageHidesTheColumnsItsSettingsTurnOff) {
    const struct {
        const char* left;
        const char* right;
        int leftWidth;
        int rightWidth;
    } cases[] = {
        {nullptr, nullptr, 250, 255},
        {"0", "1", 0, 255},
        {"1", "0", 250, 0},
        {"0", "0", 0, 0},
    };
    for (const auto& c : cases) {
        // The case without settings comes first, before any is written.
        if (c.left != nullptr) {
            // The file lasts from one case to the next, so both keys are written each time.
            Setting("左侧报价", c.left);
            Setting("右小图", c.right);
        }
        // A page reads its settings only while it builds, and it builds once, so each case needs a
        // new host and page.
        auto* host = MakeView<CUOSplitViewBase>(CRect(0, 0, 1000, 600));
        CViewCutPage* page = PageOfType(3, host);
        page->OnInitialUpdate();
        ASSERT_NE(page->m_pSplitter, nullptr);
        // The first column takes its width exactly; the others share what is left after the bars.
        EXPECT_EQ(ColumnWidthOf(page->m_pSplitter, 0), c.leftWidth) << c.left;
        EXPECT_EQ(ColumnWidthOf(page->m_pSplitter, 2) > 0, c.rightWidth > 0) << c.right;
        // The middle is narrowest when both sides show: 1000 - 250 - 255 = 495 less the bars,
        // still above 400.
        EXPECT_GT(ColumnWidthOf(page->m_pSplitter, 1), 400);
        EXPECT_GT(RowHeightOf(page->m_pInnerSplitter, 0), RowHeightOf(page->m_pInnerSplitter, 1));
        host->DestroyWindow();
    }
}

// The first two cases fail on the view type although the parent is right; the third has a suitable
// type but the wrong parent.
TEST_F(ComprehensivePageTest, OtherPagesAndPagesOutsideASplitUnitStayPlain) {
    const struct {
        const char* what;
        int viewType;
        bool inUnit;
    } cases[] = {
        {"a report page", 1, true},
        {"an index chart", 5, true},
        {"a chart page in the frame", 4, false},
    };
    for (const auto& c : cases) {
        CViewCutPage* page = PageOfType(c.viewType, c.inUnit ? static_cast<CWnd*>(unit) : frame);
        page->OnInitialUpdate();
        EXPECT_EQ(page->m_pSplitter, nullptr) << c.what;
        EXPECT_EQ(page->m_pMainView, nullptr) << c.what;
        page->DestroyWindow();
    }
}

} // namespace

namespace {

TEST_F(ComprehensivePageTest, EveryColumnOfTheComprehensivePageFindsThePageAsItsOwner) {
    CViewCutPage* page = PageOfType(4, unit);
    page->OnInitialUpdate();
    ASSERT_NE(page->m_pWatchView, nullptr);
    EXPECT_EQ(CViewCutPage::FindOwnerCutPage(page), page);
    EXPECT_EQ(CViewCutPage::FindOwnerCutPage(page->m_pWatchView), page) << "two levels above the list";
    // The parents run from the chart through the inner splitter, the centre view and the outer
    // splitter to the page. The centre view is a CViewCutPage too, yet it must not be taken for
    // the owner.
    EXPECT_EQ(CViewCutPage::FindOwnerCutPage(page->m_pMainView), page)
        << "past the splitter of the middle column";
    EXPECT_EQ(CViewCutPage::FindOwnerCutPage(nullptr), nullptr);
    // Being a CViewCutPage is not enough: a page that sits directly in the frame has no owner, not
    // even itself.
    EXPECT_EQ(CViewCutPage::FindOwnerCutPage(PageOfType(4, frame)), nullptr);
}

TEST_F(ComprehensivePageTest, ThePageKindChoosesItsTitleToolBar) {
    const std::pair<LONG, int> cases[] = {{105, 30863}, {36, 30863},  {96, 30864},  {113, 30864},
                                          {115, 30864}, {130, 30862}, {272, 30862}, {153, 30862},
                                          {133, -1},    {17, -1}};
    CViewCutPage* page = PageOfType(4, frame);
    // One page is reused, so the answer has to follow the record set last. Types 133 and 17 expect
    // -1 instead of a bar number.
    for (const auto& [type, bar] : cases) {
        StockLinkParam record{};
        record.type = type;
        page->SetPageRecord(&record);
        EXPECT_EQ(page->GetTemplateKind(), bar) << type;
    }
}

} // namespace
