/*
 * Checks the analysis host against simple grids registered under the five analysis types. The
 * fixture's members are captured by the registered functions, so a test can make a grid refuse to
 * close and can read back the titles and updates it caused. Message boxes are answered by
 * ModalAnswers, which also counts them. The start message is posted, so the message queue has to
 * be run before its effect can be checked.
 */
#include "lmr/grid/table_base_wnd_report_analysis.h"

#include "common/controls/zov_dialog_template.h"
#include "lmr/grid/table_host_test_support.h"
#include "lmr/views/page_title_bar.h"
#include "platform/base/byte_fields.h"
#include "platform/testing/modal_answer.h"

#include <map>

namespace {

using platform::testing::RunUntilIdle;

// An analysis grid stand-in: it logs the calculation messages it gets and may refuse to close.
class StandInAnalysisGrid : public CUOGridTable {
public:
    // Static, because the host deletes the grids and the log must outlive them; SetUp clears it
    // for each test.
    static inline std::vector<WPARAM> started;
    // Counts grids made minus grids destroyed. SetUp does not reset it, so a grid left over from
    // one test would upset the counts in the next.
    static inline int alive = 0;
    StandInAnalysisGrid() { ++alive; }
    ~StandInAnalysisGrid() override { --alive; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CTableBaseWndReportAnalysis::kStartCalcMessage) {
            started.push_back(wParam);
            // An unusual value, so a test can tell the grid's own answer from the host's 0.
            return 77;
        }
        return CUOGridTable::WindowProc(message, wParam, lParam);
    }
};

// Writes the command to the start of the code field, where AnalysisReportTitle reads it. With
// command 0 the field stays zeroed.
StockLinkParam AnalysisParam(int type, DWORD command = 0) {
    StockLinkParam param{};
    param.type = type;
    if (command != 0)
        WriteField<DWORD>(&param.code, 0, command);
    return param;
}

class AnalysisHostTest : public TableHostTest {
protected:
    void SetUp() override {
        TableHostTest::SetUp();
        StandInAnalysisGrid::started.clear();
        page = MakeView<CViewCutPage>(CRect(0, 0, 500, 300));
        for (int type : {kAnalysisIndicatorRanking, kAnalysisStrength, kAnalysisInterval, kAnalysisSelectionResult,
                         kAnalysisHotBlocks}) {
            ReportGridKind kind;
            kind.make = [] { return new StandInAnalysisGrid; };
            // Reads running at the time of the call, so a test can flip it between two openings.
            kind.canClose = [this](CUOGridTable*) { return !running; };
            kind.showInTitle = [this](CUOGridTable*, const CString& title) {
                titles.emplace_back(static_cast<LPCSTR>(title));
            };
            // The 5 should come back as the start message's wParam, which shows that the host asks
            // the kind for it.
            kind.calcKind = [](CUOGridTable*) { return WPARAM{5}; };
            kind.startUpdate = [this](CUOGridTable*) { ++updates; };
            RegisterReportGridKind(type, kind);
        }
        auto* analysis = new CTableBaseWndReportAnalysis;
        host.reset(analysis);
        ASSERT_TRUE(host->Create(nullptr, CRect(0, 0, 500, 300), page, 101));
        // Handles whatever creation left in the queue before the test begins.
        RunUntilIdle();
    }
    // The host goes first, while its kinds are still registered. They must then be unregistered,
    // because their functions hold a pointer to this fixture.
    void TearDown() override {
        if (host != nullptr && ::IsWindow(host->m_hWnd))
            host->DestroyWindow();
        host.reset();
        for (int type : {kAnalysisIndicatorRanking, kAnalysisStrength, kAnalysisInterval, kAnalysisSelectionResult,
                         kAnalysisHotBlocks})
            UnregisterReportGridKind(type);
        TableHostTest::TearDown();
    }
    CTableBaseWndReportAnalysis* Analysis() { return static_cast<CTableBaseWndReportAnalysis*>(host.get()); }
    // Calls CreateReportGrid directly, without a tab unless an item is passed. The queue is run
    // before returning, so a posted start message is already in the log.
    CUOGridTable* Open(int type, DWORD command = 0, TabItemData* item = nullptr) {
        StockLinkParam param = AnalysisParam(type, command);
        CUOGridTable* grid = Analysis()->CreateReportGrid("分析", &param, item, 1001);
        RunUntilIdle();
        return grid;
    }

    CViewCutPage* page = nullptr;
    bool running = false;
    int updates = 0;
    std::vector<std::string> titles;
};

// The types and commands are written as plain numbers, so a changed constant fails here. 29999
// checks the fallback for an unknown command; 133 with 29913 checks that a valid command gives no
// title to another type.
TEST(AnalysisReportTitleTest, TitlesByTypeAndIntervalCommand) {
    const struct {
        int type;
        DWORD command;
        const char* title;
    } cases[] = {
        {134, 0, "指标排列分析"},         {135, 0, "强弱报表分析"},         {136, 29913, "区间分析-涨跌幅度"},
        {136, 29914, "区间分析-换手率排名"}, {136, 29915, "区间分析-量比幅度"}, {136, 29916, "区间分析-震荡幅度"},
        {136, 29999, "阶段排序"},           {137, 0, "条件选股结果"},         {144, 0, "热门板块分析"},
        {130, 0, ""},                        {133, 29913, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.title), AnalysisReportTitle(AnalysisParam(c.type, c.command)))
            << c.type << " " << c.command;
}

TEST_F(AnalysisHostTest, TheTitleLeavesTheCaptionEmptyAndAnAnalysisDropsTheMarketTabs) {
    CString title;
    // Filled beforehand to show that GetReportTitle empties it rather than leaving it alone.
    CString caption = "left over";
    const StockLinkParam interval = AnalysisParam(136, 29914);
    Analysis()->GetReportTitle(title, &interval, caption);
    EXPECT_EQ(CString("区间分析-换手率排名"), title);
    EXPECT_TRUE(caption.IsEmpty());

    EXPECT_EQ(97, Analysis()->GetMarketTabMask());
    const StockLinkParam quote = AnalysisParam(kReportQuote);
    // A quote report leaves the mask at 97, so the 0 further down is due to the analysis type.
    Analysis()->OnReportOpened(&quote, 1);
    EXPECT_EQ(97, Analysis()->GetMarketTabMask());
    Analysis()->OnReportOpened(&interval, 1);
    EXPECT_EQ(0, Analysis()->GetMarketTabMask());
    EXPECT_EQ(0, host->GetMainTabBar()->GetItemCount());
}

// Opens the same report twice. The ticked box suppresses the second warning but not the second
// calculation, so the requests stay at 1 while the log grows to two entries.
TEST_F(AnalysisHostTest, TheIndicatorRankingWarnsOnceTitlesThePageAndStartsItsCalculation) {
    platform::testing::ModalAnswers answers;
    // The user ticks "don't show again" under the first warning.
    answers.Return(platform::ModalKind::Dialog, IDOK | kZovRemindAgainBox);
    CUOGridTable* grid = Open(kAnalysisIndicatorRanking);
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(grid, host->GetGrid());
    EXPECT_EQ(std::vector<std::string>{"指标排列分析"}, titles);
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ("提示", answers.Requests()[0].caption);
    EXPECT_EQ(std::vector<WPARAM>{5}, StandInAnalysisGrid::started);

    ASSERT_NE(nullptr, Open(kAnalysisIndicatorRanking));
    EXPECT_EQ(1u, answers.Requests().size()) << "the ticked warning stays away";
    EXPECT_EQ((std::vector<WPARAM>{5, 5}), StandInAnalysisGrid::started);
    // The second opening must have deleted the first grid.
    EXPECT_EQ(1, StandInAnalysisGrid::alive) << "one grid at a time";
}

// A page's title strip that keeps the texts of its fields.
class FieldStrip : public CWnd, public PageTitleBar {
public:
    CWnd* GetBarWindow() override { return this; }
    void SetItemText(UINT id, const CString& text) override { fields[id] = static_cast<LPCSTR>(text); }
    void SetTitle(const CString& text, const CodeInfo*) override { title = static_cast<LPCSTR>(text); }
    std::map<UINT, std::string> fields;
    std::string title;
};

TEST_F(AnalysisHostTest, AnAnalysisNamesItselfInThePagesTitleStrip) {
    platform::testing::ModalAnswers answers;
    // The page's strip, left with the dates and state of an earlier run; the page deletes it.
    auto* strip = new FieldStrip;
    ASSERT_TRUE(strip->CreateEx(0, nullptr, "条", WS_CHILD | WS_VISIBLE, 0, 280, 500, 20, page->m_hWnd, nullptr));
    // The old texts make the check meaningful: the fields must be blanked by the host, not just be
    // empty from the start.
    strip->fields = {{10223, "2024-01-02"}, {10225, "计算完成"}};
    page->m_pTitleBar = strip;
    page->m_pExtraBar = strip;
    ASSERT_NE(nullptr, Open(kAnalysisInterval, 29915));
    const std::map<UINT, std::string> shown = {{10058, "区间分析-量比幅度"}, {10223, ""}, {10225, ""}};
    EXPECT_EQ(shown, strip->fields);
    EXPECT_EQ((std::vector<std::string>{"区间分析-量比幅度"}), titles) << "the grid shows its range and dates";
}

// The request list and the update count keep growing over the loop, so each case compares them
// with their values just before it. The quote type is registered by no one here and must give
// neither grid nor warning.
TEST_F(AnalysisHostTest, EachKindStartsAsItsOwn) {
    platform::testing::ModalAnswers answers;
    const struct {
        int type;
        bool grid;
        size_t warnings;
        int updates;
    } cases[] = {
        {kAnalysisStrength, true, 1, 0},
        {kAnalysisInterval, true, 1, 0},
        {kAnalysisHotBlocks, true, 0, 1},
        {kAnalysisSelectionResult, true, 0, 0},
        {kReportQuote, false, 0, 0},
    };
    for (const auto& c : cases) {
        const size_t before = answers.Requests().size();
        const int updatesBefore = updates;
        EXPECT_EQ(c.grid, Open(c.type) != nullptr) << c.type;
        EXPECT_EQ(c.warnings, answers.Requests().size() - before) << c.type;
        EXPECT_EQ(c.updates, updates - updatesBefore) << c.type;
    }
    // The log was cleared in SetUp, so a start message from any of the five cases would show here.
    EXPECT_TRUE(StandInAnalysisGrid::started.empty()) << "only the indicator ranking starts at once";
}

TEST_F(AnalysisHostTest, TheStartMessageGoesToTheGridOrAnswersNothing) {
    // No grid exists yet, so the host itself must answer 0.
    EXPECT_EQ(0, host->SendMessage(CTableBaseWndReportAnalysis::kStartCalcMessage, 3, 0));
    platform::testing::ModalAnswers answers;
    // Hot blocks neither warns nor posts a start message of its own, so the 3 sent by the test is
    // the only entry expected in the log.
    ASSERT_NE(nullptr, Open(kAnalysisHotBlocks));
    EXPECT_EQ(77, host->SendMessage(CTableBaseWndReportAnalysis::kStartCalcMessage, 3, 0));
    EXPECT_EQ(std::vector<WPARAM>{3}, StandInAnalysisGrid::started);
}

// Follows a refusal and then a normal replacement. While running is true the second report gets no
// grid and the first stays in the host, alive; once it is false the first is deleted and the
// second takes over.
TEST_F(AnalysisHostTest, ARunningGridThatRefusesToCloseKeepsThePage) {
    platform::testing::ModalAnswers answers;
    int index = -1;
    const StockLinkParam blocks = AnalysisParam(kAnalysisHotBlocks);
    TabItemData* item = Analysis()->ShowSingleTab("热门板块分析", &blocks, &index, nullptr);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(1, host->GetMainTabBar()->GetItemCount());
    CUOGridTable* first = Open(kAnalysisHotBlocks, 0, item);
    ASSERT_NE(nullptr, first);
    // Links the tab item to its grid by hand, so that the last check can show that deleting the
    // grid clears the link.
    item->grid = first;
    EXPECT_EQ(kAnalysisHotBlocks, item->param.type);

    running = true;
    EXPECT_EQ(nullptr, Open(kAnalysisStrength));
    EXPECT_EQ(first, host->GetGrid());
    EXPECT_EQ(1, StandInAnalysisGrid::alive);

    running = false;
    CUOGridTable* second = Open(kAnalysisStrength);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(second, host->GetGrid());
    EXPECT_EQ(1, StandInAnalysisGrid::alive);
    EXPECT_EQ(nullptr, item->grid) << "no tab item points at the deleted grid";
}

} // namespace
