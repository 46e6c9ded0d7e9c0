// Formula templates of a chart page's analysis bar: which templates the bar lists for the page's
// instrument, and saving, applying and deleting one.
#include "lmr/views/indicator_template_value.h"
#include "lmr/views/views_test_support.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/formula/zov_wizard_data.h"
#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"

#include <memory>
#include <string>
#include <vector>

using namespace views_testing;

namespace view_cut_page_templates_test {

constexpr char kTechSection[] = "技术-Tab公式分组";

// A chart pane that reports its figures as the layout and notes the figure groups it is given.
class LayoutPane : public StubPane {
public:
    LayoutPane() : StubPane(CRect(0, 0, 10, 10), "chart") {}
    int OnPaneCommand(int command, LPARAM data) override {
        if (command == 0x1016) {
            *reinterpret_cast<CString*>(data) += layout;
            return layout.IsEmpty() ? 0 : 1;
        }
        if (command == 0x1000)
            for (const ZovWizardData* figure : *reinterpret_cast<std::vector<ZovWizardData*>*>(data))
                applied.emplace_back(static_cast<LPCSTR>(figure->name));
        return 0;
    }
    CString layout;
    std::vector<std::string> applied;
};

class TemplatesTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseTestProgramFolder();
        store = GetAdvanceFileCfgPath();
        shanghai = Stock(0x1101, "600000", "浦发银行");
        other = Stock(0x1101, "600036", "招商银行");
        currency = Stock(0x8100, "EURUSD", "欧元美元");
    }
    void TearDown() override {
        PageFrameTest::TearDown();
        platform::BringStatesToRest();
    }
    CViewCutPage* ChartPage(LONG type, StockUserInfo* stock) {
        auto* page = MakeView<CViewCutPage>();
        StockLinkParam record{};
        record.Init();
        record.type = type;
        page->SetPageRecord(&record);
        panes.push_back(std::make_unique<LayoutPane>());
        pane = panes.back().get();
        pane->layout = layout;
        page->AddObject(pane);
        page->SetCurrentCut(pane);
        if (stock != nullptr)
            page->SetCurrentStock(stock);
        frame->SetActivePage(page);
        bar = CZovCoolTab::CreateCoolTab(page, CZovCoolTab::kStyleTop, "");
        page->SetTabBar(std::unique_ptr<CViewTabBar>(bar));
        return page;
    }
    std::vector<std::string> Items() {
        std::vector<std::string> texts;
        for (int i = 0; i < bar->GetItemCount(); ++i)
            texts.emplace_back(static_cast<LPCSTR>(bar->GetTCItem(i)->text));
        return texts;
    }

    CString store;
    StockUserInfo shanghai, other, currency;
    std::vector<std::unique_ptr<LayoutPane>> panes;
    LayoutPane* pane = nullptr;
    CString layout = "MA;MACD;";
    CZovCoolTab* bar = nullptr;
};

TEST_F(TemplatesTest, TheBarListsGeneralTemplatesAndThoseOfThePagesOwnInstrument) {
    WriteIniString(kTechSection, "通用", "KDJ;|0,4353,600036", store);
    WriteIniString(kTechSection, "模板A", "MA;|1,4353,600000", store);
    WriteIniString(kTechSection, "别家", "MA;|1,4353,600036", store);
    WriteIniString(kTechSection, "外汇", "RSI;|1,-32512,eurusd", store);
    WriteIniString(kTechSection, "无范围", "MA;MACD;", store);
    WriteIniString(kTechSection, "缺代码", "MA;|1,4353", store);
    const struct {
        StockUserInfo* stock;
        std::vector<std::string> listed;
    } cases[] = {
        {&shanghai, {"通用", "模板A", "另存模板", "管理模板"}},
        {&other, {"通用", "别家", "另存模板", "管理模板"}},
        {&currency, {"通用", "外汇", "另存模板", "管理模板"}},
        {nullptr, {"另存模板", "管理模板"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed[0]);
        CViewCutPage* page = ChartPage(105, c.stock);
        EXPECT_NE(page->FillTechTemplateTabs(page->GetTemplateSection(), nullptr, nullptr), 0);
        EXPECT_EQ(Items(), c.listed);
        EXPECT_EQ(bar->GetStyle() & 0xFF00, 0x8400u);
        page->DestroyWindow();
    }
    CViewCutPage* trend = ChartPage(96, &shanghai);
    EXPECT_EQ(trend->GetTemplateSection(), std::string("分时-Tab公式分组"));
    WriteIniString("分时-Tab公式分组", "分时模板", "VOL;|0,4353,600036", store);
    trend->FillTrendTemplateTabs(trend->GetTemplateSection(), nullptr, 1, nullptr);
    EXPECT_EQ(Items(), (std::vector<std::string>{"分时模板", ">>", "另存模板", "管理模板"}));
    EXPECT_EQ(bar->GetCurSel(), 2) << "the trend list selects 另存模板";
}

// A chart pane asks the page to refresh its tab list (notice -3, the instrument in its fifth field):
// on the templates selector the list becomes the chart's templates of the instrument.
TEST_F(TemplatesTest, APanesTabListNoticeOnTheTemplatesSelectorListsTheTemplatesOfItsInstrument) {
    WriteIniString(kTechSection, "模板A", "MA;|1,4353,600000", store);
    WriteIniString(kTechSection, "别家", "MA;|1,4353,600036", store);
    CViewCutPage* page = ChartPage(105, &shanghai);
    page->AddTabItem("模板", 0, 0x4000000, 1, 0, bar);
    struct {
        int fields[4];
        const StockUserInfo* stock;
    } notice{{}, &shanghai};
    EXPECT_EQ(page->OnViewCommand(CUOView::kNoticeTabList, &notice), 0);
    EXPECT_NE(bar->FindItemByText("模板A", 0), -1);
    EXPECT_EQ(bar->FindItemByText("别家", 0), -1);
    EXPECT_EQ(bar->FindItemByText("模板", 0), -1) << "the selector's list gave way";
    page->DestroyWindow();
}

TEST_F(TemplatesTest, SavingStoresTheLayoutWithItsScopeAndRefusesNamesThatBreakTheFile) {
    const struct {
        const char* name;
        StockUserInfo* stock;
        int scope;
        const char* stored;
    } cases[] = {
        {"模板A", &shanghai, 1, "MA;MACD;|1,4353,600000"},
        {"外汇模板", &currency, 1, "MA;MACD;|1,-32512,EURUSD"},
        {"亅形", &shanghai, 0, "MA;MACD;|0,4353,600000"},
        {"a=b", &shanghai, 0, ""},
        {"[x]", &shanghai, 0, ""},
        {"x|y", &shanghai, 0, ""},
        {"tab\tname", &shanghai, 0, ""},
    };
    platform::testing::ModalAnswers answers;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CViewCutPage* page = ChartPage(105, c.stock);
        const ServiceHandle save = GetIndicatorTemplateDialogs().save.Fill(
            [&c](CWnd*, LPCSTR section, StockUserInfo* stock, CString* name, int* scope) {
                EXPECT_STREQ(section, kTechSection);
                EXPECT_TRUE(stock != nullptr && stock->code == c.stock->code);
                *name = c.name;
                *scope = c.scope;
                return true;
            });
        page->SaveTemplate();
        EXPECT_STREQ(ReadIniText(kTechSection, c.name, "", store), c.stored);
        if (*c.stored != 0) {
            EXPECT_NE(bar->FindItemByText(c.name, 0), -1) << "the list is rebuilt with the new template";
        }
        page->DestroyWindow();
    }
    EXPECT_EQ(answers.Requests().size(), 4u) << "each refused name is told";
    layout.Empty();
    CViewCutPage* trend = ChartPage(96, &shanghai);
    const ServiceHandle save =
        GetIndicatorTemplateDialogs().save.Fill([](CWnd*, LPCSTR, StockUserInfo*, CString* name, int* scope) {
            *name = "模板A";
            *scope = 0;
            return true;
        });
    trend->SaveTemplate();
    EXPECT_STREQ(ReadIniText("分时-Tab公式分组", "模板A", "", store), "")
        << "a pane without a layout saves nothing";
}

TEST_F(TemplatesTest, ChoosingATemplateAppliesItsFigures) {
    WriteIniString(kTechSection, "模板A", "MA,VOL;MACD;|1,4353,600000", store);
    CViewCutPage* page = ChartPage(105, &shanghai);
    page->FillTechTemplateTabs(page->GetTemplateSection(), nullptr, nullptr);
    bar->SetCurSel(0);
    TabNotifyInfo info{kTabNotifySelect, bar};
    page->SendMessage(messages::ActiveTabChangedMessage(), 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(pane->applied, (std::vector<std::string>{"MA", "MACD"}));
    EXPECT_STREQ(page->GetLastTemplate(), "模板A");
}

TEST_F(TemplatesTest, ARightClickOnATemplateOffersItsDeletion) {
    WriteIniString(kTechSection, "模板A", "MA;|0,4353,600036", store);
    CViewCutPage* page = ChartPage(105, &shanghai);
    page->FillTechTemplateTabs(page->GetTemplateSection(), nullptr, nullptr);
    bar->SetHotLeading(1);
    TabNotifyInfo info{kTabNotifyRightClickOutside, bar};
    auto rightClick = [&] {
        page->SendMessage(messages::ActiveTabRightUpMessage(),
                          static_cast<WPARAM>(kTabNotifyRightClickOutside), reinterpret_cast<LPARAM>(&info));
        platform::testing::RunUntilIdle();
    };
    int menus = 0;
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Menu, [&menus](HWND) { ++menus; }, 1);
    bar->SetCurSel(bar->GetItemCount() - 1);
    rightClick();
    EXPECT_EQ(menus, 0) << "管理模板 is not a template";
    bar->SetCurSel(0);
    rightClick();
    EXPECT_EQ(menus, 1);
    EXPECT_STREQ(ReadIniText(kTechSection, "模板A", "", store), "");
    EXPECT_EQ(Items(), (std::vector<std::string>{"另存模板", "管理模板"}));
}

} // namespace view_cut_page_templates_test
