// The grids of the multi-chart pages as a user chooses them from the analysis menu.
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/marvane_doc.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class MultiChartLayoutTest
    : public frame_testing::PageFrameTest<main_frame_testing::StayingMainFrame, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = AddPage<frame_testing::CommandLogPage>();
        main->MDIActivate(frame);
        GetPublicData()->InitDefaults();
        for (int key : {26187, 26196})
            if (ZovSettingProperty* option = GetPublicData()->FindSettingProperty(key))
                kept.push_back({option, option->m_value});
    }
    void TearDown() override {
        for (const auto& [option, value] : kept)
            option->m_value = value;
        PageFrameTest::TearDown();
    }

    frame_testing::CommandLogPage* page = nullptr;
    std::vector<std::pair<ZovSettingProperty*, CString>> kept;
};

TEST_F(MultiChartLayoutTest, ALayoutChoiceStoresItsGridAndRebuildsItsGroupsPage) {
    ASSERT_EQ(kept.size(), 2u);
    const struct {
        UINT id;
        int option;
        const char* grid;
        UINT rebuilt;
    } cases[] = {
        {29949, 26187, "3*3", 29856}, {29948, 26187, "2*2", 29856}, {29950, 26187, "4*4", 29856},
        {29954, 26196, "2*3", 29857}, {29955, 26196, "2*4", 29857},
    };
    for (const auto& c : cases) {
        page->commands.clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        const ZovSettingProperty* option = GetPublicData()->FindSettingProperty(c.option);
        EXPECT_EQ(option->m_value, CString(c.grid)) << c.id;
        EXPECT_EQ(page->commands, std::vector<UINT>{c.rebuilt})
            << c.id << ": the active frame rebuilds its page";
    }
}

} // namespace

namespace {

std::vector<std::string>& TrendCommands() {
    static std::vector<std::string> commands;
    return commands;
}

// A trend pane that writes down the pane commands it is given.
class CommandLogTrend : public CCutStockTrend {
public:
    CommandLogTrend(CUOView* view, StockUserInfo* stock, DWORD style)
        : CCutStockTrend(CRect(0, 0, 400, 300), view, stock, style) {}
    int OnKeyDown(UINT key, UINT value, UINT flags) override {
        TrendCommands().push_back(std::to_string(key) + "/" + std::to_string(value) +
                                  (HasStyle(TrendStyleMultiDay) ? "*" : ""));
        return CCutStockTrend::OnKeyDown(key, value, flags);
    }
};

// A page whose current pane is a trend pane of the style.
class TrendPage : public CViewCutPage {
public:
    ~TrendPage() override { SetCurrentCut(nullptr); }
    void Show(DWORD style, int days) {
        SetCurrentCut(nullptr);
        pane = std::make_unique<CommandLogTrend>(this, &stock, style);
        pane->multiDays = days;
        SetCurrentCut(pane.get());
    }
    StockUserInfo stock;
    std::unique_ptr<CommandLogTrend> pane;
};

// The default page frame's page: a trend pane that shows several days.
class DefaultTrendPage : public TrendPage {
    DECLARE_DYNCREATE(DefaultTrendPage)
public:
    DefaultTrendPage() { Show(0x3000 | CCutStockTrend::TrendStyleMultiDay, 3); }
};
IMPLEMENT_DYNCREATE(DefaultTrendPage, CViewCutPage)

class TrendDaysTest
    : public frame_testing::PageFrameTest<main_frame_testing::StayingMainFrame, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        TrendCommands().clear();
        app.m_pMainWnd = main;
        auto* pageTemplate = new CUOMultiDocTemplate(
            0, RUNTIME_CLASS(CMarvaneDoc), RUNTIME_CLASS(CUOChildFrame), RUNTIME_CLASS(DefaultTrendPage));
        app.AddDocTemplate(pageTemplate);
        app.GetUODocManager()->RegisterTemplate(CUODocManager::kQuotePageTemplateId, pageTemplate);
        own = AddPage<TrendPage>();
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        PageFrameTest::TearDown();
    }
    CUOControlApp app;
    TrendPage* own = nullptr;
};

TEST_F(TrendDaysTest, TheDefaultFramesTrendPaneGetsTheDaysUnlessTheyAreShownAlready) {
    const DWORD multiDay = CCutStockTrend::TrendStyleMultiDay;
    const struct {
        UINT id;
        DWORD style;
        int days;
        std::vector<std::string> commands;
    } cases[] = {
        {29937, 0x3000 | multiDay, 1, {}},           // one extra day shown already: nothing
        {29938, 0x3000 | multiDay, 1, {"18/29938"}}, // another count: to the default frame's pane,
                                                     // its multi-day style cleared first
        {29937, 0x3000, 1, {"18/29937"}},            // the days without the style are not shown
        {29858, 0x3000 | multiDay, 0, {"18/29858"}}, // the day's trend
    };
    for (const auto& c : cases) {
        TrendCommands().clear();
        own->Show(c.style, c.days);
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(TrendCommands(), c.commands) << c.id;
    }
}

} // namespace
