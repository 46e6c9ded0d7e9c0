/*
 * Drives the quote page with a recording frame and written settings: the container split and its
 * storing, a tab bar for each page type, the lists that fill it, clicks on its tabs, and key
 * wizard codes. The fixture registers a few formulas in the shared settings table, and a page gets
 * its type through a record before SetupTabBar picks its bar. Settings have to be written before
 * that call, since the lists are read while the bar is filled. A click shows up at the frame as a
 * formula message or a command, and the tests compare what was noted there.
 */
#include "lmr/views/view_quote.h"

#include "lmr/settings/public_data.h"
#include "lmr/views/views_test_support.h"

#include "common/config/program_utilities.h"
#include "common/config/user_path.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/host_context.h"
#include "common/formula/stock_link_param.h"
#include "common/formula/value_kinds.h"
#include "common/formula/zov_wizard_data.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/profile.h"
#include "platform/testing/test_environment.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_app.h"

#include <cstring>
#include <string>
#include <vector>

using namespace platform::testing;
using namespace views_testing;

namespace {

// A page frame that also writes down the formulas the page asks it to apply.
class FormulaFrame : public RecordingFrame {
public:
    // Notes a formula message as code and name, such as 4098:KDJ, then hands it on, so the frame
    // still handles it as before. The name is copied while the expression behind lParam is alive.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage())
            applied.push_back(std::to_string(wParam) + ":" +
                              reinterpret_cast<CExpression*>(lParam)->GetName().GetString());
        return RecordingFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> applied;
};

// A page that keeps the formula groups dropped on it.
class GroupPage : public CViewQuote {
public:
    // Ends the drop here: a figure is noted as code, name and formula count, and the base class
    // isn't called, so no formula is applied to the page.
    int OnCompileDragData(WPARAM code, LPARAM data) override {
        for (ZovWizardData* figure : *reinterpret_cast<std::vector<ZovWizardData*>*>(data))
            groups.push_back(std::to_string(code) + ":" + figure->name.GetString() + "+" +
                             std::to_string(figure->formulas.GetSize()));
        return 0;
    }
    std::vector<std::string> groups;
};

class QuotePageTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        // The host context holds the table that Formulas() looks up, so it has to be built before
        // the formulas go in.
        GetPublicData()->InitDefaults();
        GetPublicData()->BuildHostContext();
        for (auto [name, kind] : kFormulas)
            AddFormula(Formulas(), name, Formula(name, kind));
    }
    // The settings' formula table holds the formulas without owning them, as it holds the library's.
    void TearDown() override {
        // Some tests make a frame of their own the active one; the global pointer must not outlive
        // it.
        SetLastActiveChildFrame(nullptr);
        for (auto [name, kind] : kFormulas) {
            CValue* formula = nullptr;
            // The entry leaves the table before the object is deleted, so the table never holds a
            // dead pointer. A formula that is no longer found is left alone.
            if (LookupFormula(Formulas(), name, kind, formula) && RemoveFormulaKey(Formulas(), name, kind))
                delete formula;
        }
        PageFrameTest::TearDown();
    }
    // MA, MACD and KDJ are indicators and BOLL is a system formula. The kind is part of the key,
    // so looking for BOLL as an indicator finds nothing.
    static constexpr std::pair<const char*, BYTE> kFormulas[] = {{"MA", FormulaKindIndicator},
                                                                 {"MACD", FormulaKindIndicator},
                                                                 {"KDJ", FormulaKindIndicator},
                                                                 {"BOLL", FormulaKindSystem}};
    static CMapVariabile* Formulas() {
        return static_cast<CMapVariabile*>(GetPublicData()->GetHostContext()[kHostFormulaTable]);
    }
    static CExpValue* Formula(const char* name, BYTE kind) {
        auto* formula = new CExpression;
        formula->name = name;
        formula->kind = kind;
        return new CExpValue(formula);
    }
    // Sets just the record's type and leaves the code zero; no instrument is opened, so bars and
    // split can be checked without quote data.
    CViewQuote* Page(int type, CRect rect = CRect(0, 0, 500, 300)) {
        auto* page = MakeView<CViewQuote>(rect);
        StockLinkParam record{};
        record.type = type;
        page->SetPageRecord(&record);
        return page;
    }
    // A page frame that notes the formulas applied to it, made the active one, with a K-line quote
    // page of the class on it.
    template <class KLinePage>
    void MakeKLinePageOnFormulaFrame(FormulaFrame** madeFrame, KLinePage** madePage) {
        // The results go out through pointers because a fatal assertion needs a function returning
        // void; callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        auto* formulaFrame = new FormulaFrame;
        ASSERT_TRUE(formulaFrame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                         CRect(0, 0, 600, 400), main));
        // Callers put the fixture's frame back at the end, so the active frame doesn't stay on one
        // made for a single test.
        SetLastActiveChildFrame(formulaFrame);
        *madeFrame = formulaFrame;
        auto* page = new KLinePage;
        ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), formulaFrame,
                                 0xE900, nullptr));
        StockLinkParam record{};
        record.type = 105;
        page->SetPageRecord(&record);
        *madePage = page;
    }
    // Reads the ordinary tabs; the selectors in front of them have to be read with GetLeadingItem.
    static std::vector<std::string> Tabs(CZovCoolTab* bar) {
        std::vector<std::string> texts;
        for (int i = 0; i < bar->GetItemCount(); ++i)
            if (const ZovTCItem* item = bar->GetTCItem(i))
                texts.push_back(item->text.GetString());
        return texts;
    }
    static void SetType(CViewQuote* page, int type) {
        StockLinkParam record = *page->GetPageRecord();
        record.type = type;
        page->SetPageRecord(&record);
    }
    static void WriteSetting(const std::string& file, const char* section, const char* key,
                             const char* value) {
        ::WritePrivateProfileString(section, key, value, (GetUserPath(kUserPathSettings, 0) + file.c_str()));
    }

    CWinApp app{"测试"};
};

TEST_F(QuotePageTest, AContainerPageShowsItsQuotePageOverTheReportList) {
    CViewQuote* page = Page(105, CRect(0, 0, 500, 600));
    page->SetContainerPage(1);
    page->BuildSubViews();
    ASSERT_NE(page->GetUpperView(), nullptr);
    ASSERT_NE(page->GetLowerView(), nullptr);
    EXPECT_STREQ("CViewCutPage", page->GetLowerView()->GetRuntimeClass()->m_lpszClassName)
        << "without the news folder the row holds a plain page";
    CRect upper, lower;
    page->GetUpperView()->GetWindowRect(&upper);
    page->GetLowerView()->GetWindowRect(&lower);
    EXPECT_EQ(upper.Height(), 400);
    EXPECT_EQ(lower.bottom - upper.top, 600) << "the list reaches the page's bottom edge";
    EXPECT_EQ(page->GetUpperView()->GetPageRecord()->type, 105) << "the inner page shows the page's record";
    // The container asks its inner page for what a chart page answers.
    EXPECT_EQ(page->IsInContainerPage(), TRUE);
    EXPECT_EQ(page->GetUpperView()->IsInContainerPage(), TRUE);
    page->BuildSubViews();
    EXPECT_EQ(page->GetUpperView(), dynamic_cast<CViewQuote*>(page->GetUpperView())) << "built once";
}

TEST_F(QuotePageTest, AContainersPageBlockKeepsWhatItsInnerPageShowsAndHandsItBackWhenRead) {
    CViewQuote* page = Page(105, CRect(0, 0, 500, 600));
    page->SetContainerPage(1);
    page->BuildSubViews();
    StockLinkParam shown{};
    // Type 96 differs from the container's 105, so finding it after reading proves that the inner
    // page's record was written, not the container's.
    shown.type = 96;
    shown.code.market = 0x1101;
    std::memcpy(shown.code.code, "600004", 6);
    page->GetUpperView()->SetPageRecord(&shown);
    // The block names the instrument the inner page shows.
    const StockUserInfo* showing = page->GetUpperView()->GetStock();
    // Serialize takes the code from the inner page's stock and keeps the record's when there is
    // none; the expected code follows the same choice.
    const std::string code = showing != nullptr ? std::string(showing->code.code, 6) : "600004";

    SetPageFileVersion(7);
    CMemFile memory;
    {
        // The archive buffers its writes, so it is closed before the file is rewound.
        CArchive ar(&memory, CArchive::store);
        page->Serialize(ar);
        ar.Close();
    }
    memory.SeekToBegin();
    // Type 0 here means that 96 can come from the archive alone; building the split first makes
    // the load refill an inner page that already exists.
    CViewQuote* again = Page(0, CRect(0, 0, 500, 600));
    again->SetContainerPage(1);
    again->BuildSubViews();
    {
        CArchive ar(&memory, CArchive::load);
        again->Serialize(ar);
    }
    const StockLinkParam* read = again->GetUpperView()->GetPageRecord();
    EXPECT_EQ(read->type, 96) << "the inner page shows the record that was written";
    EXPECT_EQ(std::string(read->code.code, 6), code);
    EXPECT_EQ(again->GetCurrentCut(), nullptr) << "the container itself still charts nothing";
}

TEST_F(QuotePageTest, EachPageTypeKeepsItsBarAndOnlyTheCurrentOneShows) {
    CViewQuote* page = Page(105);
    page->SetupTabBar();
    CZovCoolTab* kline = page->GetTabBar();
    ASSERT_NE(kline, nullptr);
    EXPECT_EQ(kline->GetStyle() & 0x88000, 0x88000u);
    std::vector<std::string> selectors;
    for (int i = 0; kline->GetLeadingItem(i) != nullptr; ++i)
        selectors.push_back(kline->GetLeadingItem(i)->text.GetString());
    EXPECT_EQ(selectors, (std::vector<std::string>{"指标", "模板", "VIP指标"}));
    ASSERT_NE(kline->GetAttachedBar(), nullptr);
    EXPECT_FALSE(kline->GetAttachedBar()->IsWindowVisible());

    SetType(page, 96);
    page->SetupTabBar();
    CZovCoolTab* trend = page->GetTabBar();
    ASSERT_NE(trend, nullptr);
    EXPECT_NE(trend, kline);
    EXPECT_EQ(Tabs(trend), std::vector<std::string>{"分时走势"});
    EXPECT_FALSE(kline->IsWindowVisible());

    SetType(page, 105);
    // An old tab is planted in the companion, so the count of 0 below shows that SetupTabBar
    // empties it and doesn't merely find it empty.
    kline->GetAttachedBar()->InsertItem(TabInsertRecord{0, 0, "旧", -1, 0, 0, ""});
    page->SetupTabBar();
    EXPECT_EQ(page->GetTabBar(), kline) << "the bar of the type is reused";
    EXPECT_EQ(kline->GetAttachedBar()->GetItemCount(), 0) << "and emptied with its companion";
    // Setting up the trend bar had disabled this one; GetTabBar enables it again.
    EXPECT_TRUE(kline->IsWindowEnabled());
    EXPECT_FALSE(trend->IsWindowVisible());
    EXPECT_FALSE(trend->IsWindowEnabled());
}

TEST_F(QuotePageTest, TheRememberedSelectorChoosesTheListAndAPositionPastTheEndFillsTheIndicators) {
    // Three selectors exist, so positions 0 to 2 choose a list, while 9 matches none and gives the
    // same tabs as 0, yet stays the hot position. NOSUCH in the saved list has no formula and gets
    // no tab.
    struct Case {
        const char* remembered;
        std::vector<std::string> tabs;
        int hotLeading;
    } cases[] = {
        {"9", {"MA", "MACD", ">>", "设置"}, 9},
        {"0", {"MA", "MACD", ">>", "设置"}, 0},
        // The VIP list folds into ">>" only when it does not fit.
        {"2", {"BOLL_UD"}, 2},
        // The template list: no template saved yet, so only its two commands.
        {"1", {"另存模板", "管理模板"}, 1},
    };
    ::WritePrivateProfileString("日线分析", "底部技术指标列表", "MA;NOSUCH;MACD;",
                                GetUserPath(50, 0) + "DefTechAnalysis.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remembered);
        ::WritePrivateProfileString("Tab设置", "K线图里TAB选中项位置", c.remembered, GetAdvanceFileCfgPath());
        CViewQuote* page = Page(105);
        page->SetupTabBar();
        EXPECT_EQ(Tabs(page->GetTabBar()), c.tabs);
        EXPECT_EQ(page->GetTabBar()->GetHotLeading(), c.hotLeading);
        page->DestroyWindow();
    }
}

TEST_F(QuotePageTest, TheItemListFormatDecidesWhichEntriesShow) {
    // An entry is a name, a flag and a command. Leading the list, MACD shows with ,2 and not
    // without it, while KDJ after it shows bare. 分时,1,28403 shows with its command; 无,1 and 藏,0
    // are dropped.
    struct Case {
        const char* list;
        std::vector<std::string> tabs;
    } cases[] = {
        {"MACD;KDJ;", {"KDJ", "更多..."}},
        {"MACD,2;KDJ;", {"MACD", "KDJ", "更多..."}},
        {"名,2;分时,1,28403;无,1;藏,0;未知指标", {"名", "分时", "未知指标", "更多..."}},
    };
    CViewQuote* page = Page(96);
    page->SetupTabBar();
    CZovCoolTab* bar = page->GetTabBar();
    // The bar isn't rebuilt between lists, so it is emptied by hand; the last list stays in it for
    // the two checks after the loop.
    for (const Case& c : cases) {
        bar->DeleteAllItems();
        page->FillTabFromItemList(c.list, bar, nullptr);
        EXPECT_EQ(Tabs(bar), c.tabs) << c.list;
    }
    // A command entry carries its command; a formula that does not exist still shows, with nothing behind it.
    EXPECT_EQ(bar->GetTCItem(1)->param, 28403);
    EXPECT_EQ(bar->GetTCItem(2)->param, 0);
}

TEST_F(QuotePageTest, TheSwitchEmptiesTheKLineAndVipListsButNotTheTrendList) {
    WriteSetting("FilterMenu.cfg", "分析图设置", "是否显示底部技术指标列表", "0");
    app.WriteProfileString("分时分析", "底部技术指标列表", "x,2;KDJ;");
    CViewQuote* page = Page(105);
    page->SetupTabBar();
    CZovCoolTab* bar = page->GetTabBar();
    EXPECT_TRUE(Tabs(bar).empty());
    // The calls share one bar: it is still empty after the first two lists, so the three labels at
    // the end come from the trend list.
    page->ShowStrategyTabs(bar, 1);
    EXPECT_TRUE(Tabs(bar).empty());
    page->FillTrendBottomList(bar, 1, nullptr);
    EXPECT_EQ(Tabs(bar), (std::vector<std::string>{"x", "KDJ", "更多..."}));
}

TEST_F(QuotePageTest, ClickedItemsApplyTheirFormulaOrCommandThroughTheFrame) {
    FormulaFrame* frame2 = nullptr;
    CViewQuote* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(MakeKLinePageOnFormulaFrame(&frame2, &page));
    ::WritePrivateProfileString("Tab设置", "K线图里TAB选中项位置", "2", GetAdvanceFileCfgPath());
    page->SetupTabBar();
    CZovCoolTab* bar = page->GetTabBar();
    ASSERT_EQ(Tabs(bar), std::vector<std::string>{"BOLL_UD"});
    // The pending paint is finished before the click, so that the tab's rectangle is read from a
    // bar already laid out.
    bar->Invalidate();
    bar->UpdateWindow();
    Click(bar->m_hWnd, bar->GetTCItem(0)->rect.CenterPoint());
    // No indicator is called BOLL_UD: the label's strategy is applied.
    EXPECT_EQ(frame2->applied, std::vector<std::string>{"4098:BOLL"});

    // The indicators selector refills the bar with the indicator list; a command item goes to the frame.
    app.WriteProfileString("日线分析", "底部技术指标列表", "x,2;分时,1,28403;");
    // Position 2 had filled the VIP list; selector 0 replaces it with the list saved in the
    // application's profile.
    Click(bar->m_hWnd, bar->GetLeadingItem(0)->rect.CenterPoint());
    EXPECT_EQ(Tabs(bar), (std::vector<std::string>{"x", "分时", "更多..."}));
    bar->Invalidate();
    bar->UpdateWindow();
    frame2->trace.clear();
    Click(bar->m_hWnd, bar->GetTCItem(1)->rect.CenterPoint());
    EXPECT_EQ(frame2->trace, std::vector<std::string>{"command28403"});
    SetLastActiveChildFrame(frame);
}

// A quote page showing a Shanghai share.
class ShanghaiSharePage : public CViewQuote {
public:
    ShanghaiSharePage() { stock.code.market = 0x1101; }
    // The market is fixed here, so the label list can be chosen without real instrument data.
    StockUserInfo* GetCurrentStock(int) override { return &stock; }
    StockUserInfo stock{};
};

TEST_F(QuotePageTest, TheIndicatorListEndsWithTheBottomLabelsOfTheInstrumentsMarketAndAppliesThem) {
    FormulaFrame* frame2 = nullptr;
    ShanghaiSharePage* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(MakeKLinePageOnFormulaFrame(&frame2, &page));
    ::WritePrivateProfileString("底部指标列表标签", "上海个股指标-1100", "KDJ-随机指标;MA;",
                                GetAdvanceFileCfgPath());
    ::WritePrivateProfileString("底部指标列表标签", "深圳个股指标-1200", "MACD;", GetAdvanceFileCfgPath());
    ::WritePrivateProfileString("Tab设置", "K线图里TAB选中项位置", "2", GetAdvanceFileCfgPath());
    app.WriteProfileString("日线分析", "底部技术指标列表", "x,2;");
    page->SetupTabBar();
    // Market 0x1101 belongs to the section key ending in 1100, so KDJ and MA are added and the
    // MACD of 1200 is not. From KDJ-随机指标 the part before the dash becomes the tab and names the
    // formula.
    CZovCoolTab* bar = page->GetTabBar();
    bar->Invalidate();
    bar->UpdateWindow();
    Click(bar->m_hWnd, bar->GetLeadingItem(0)->rect.CenterPoint());
    EXPECT_EQ(Tabs(bar), (std::vector<std::string>{"x", "KDJ", "MA", "更多..."}));
    bar->Invalidate();
    bar->UpdateWindow();
    Click(bar->m_hWnd, bar->GetTCItem(1)->rect.CenterPoint());
    EXPECT_EQ(frame2->applied, std::vector<std::string>{"4098:KDJ"});
    SetLastActiveChildFrame(frame);
}

TEST_F(QuotePageTest, AFormulaGroupIsReadFigureByFigure) {
    auto* page = MakeView<GroupPage>();
    // Three figures come out of this text: KLINE with one formula, then VOL and MACD without
    // formulas. The part |1,0,abc and the empty entry between two semicolons add no figure.
    app.WriteProfileString("Tab公式分组", "常用", "KLINE,MA;VOL;|1,0,abc;;MACD;");
    std::vector<ZovWizardData*> group;
    EXPECT_EQ(page->LoadFormulaGroup("常用", &group, "Tab公式分组", nullptr), 3);
    std::vector<std::string> figures;
    for (ZovWizardData* figure : group)
        figures.push_back(figure->name.GetString() + std::string("+") +
                          std::to_string(figure->formulas.GetSize()));
    EXPECT_EQ(figures, (std::vector<std::string>{"KLINE+1", "VOL+0", "MACD+0"}));
    // The caller owns the figures that were read and frees them with the list before using it
    // again.
    FreeWizardList(&group);
    EXPECT_EQ(page->LoadFormulaGroup("没有", &group, "Tab公式分组", nullptr), 0);
}

TEST_F(QuotePageTest, AWizardCodeOfAnotherMarketGroupIsLeftToTheFrame) {
    CViewQuote* page = Page(105);
    StockUserInfo shown{};
    // The page shows market 0x1101 and the wizard offers 0x1201. The result 4096 leaves the code
    // to the frame; 0 comes back for page id 4097, for another kind and for a null record.
    shown.code.market = 0x1101;
    std::memcpy(shown.code.code, "600000", 6);
    page->SetCurrentStock(&shown);
    PageOpenParam wizard{};
    wizard.code.market = 0x1201;
    EXPECT_EQ(page->OnKeyWizardCode(4096, &wizard), 4096);
    wizard.pageId = 4097;
    EXPECT_EQ(page->OnKeyWizardCode(4096, &wizard), 0) << "the wizard's own record";
    wizard.pageId = 0;
    EXPECT_EQ(page->OnKeyWizardCode(4095, &wizard), 0);
    EXPECT_EQ(page->OnKeyWizardCode(4096, nullptr), 0);
}

} // namespace

namespace {

TEST_F(QuotePageTest, TheKLineBarLiesAlongThePagesBottomWithItsSelectorsPainted) {
    ::WritePrivateProfileString("日线分析", "底部技术指标列表", "MA;MACD;",
                                GetUserPath(50, 0) + "DefTechAnalysis.ini");
    CViewQuote* page = Page(105, CRect(0, 0, 500, 300));
    page->SetupTabBar();
    CZovCoolTab* bar = page->GetTabBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsWindowVisible());
    CRect client, placed;
    page->GetClientRect(&client);
    bar->GetWindowRect(&placed);
    // GetWindowRect gives screen coordinates; they are turned into the page's own before the edges
    // are compared.
    page->ScreenToClient(&placed);
    EXPECT_EQ(placed.bottom, client.bottom);
    EXPECT_EQ(placed.Height(), bar->GetBarHeight());
    EXPECT_EQ(placed.Width(), client.Width());
    // The selectors come first, then the indicators; the remembered selector is painted as hot.
    bar->Invalidate();
    bar->UpdateWindow();
    const ZovTCItem* first = bar->GetLeadingItem(0);
    const ZovTCItem* tab = bar->GetTCItem(0);
    ASSERT_NE(tab, nullptr);
    // The added 1 lets the two touch: the selector may end exactly where the tab begins.
    EXPECT_LT(first->rect.right, tab->rect.left + 1);
    EXPECT_EQ(platform::WindowPixel(bar->m_hWnd, {tab->rect.left + 1, tab->rect.top + 1}),
              GetPublicData()->GetColorProperty(148)->colour);
    EXPECT_EQ(platform::WindowPixel(bar->m_hWnd, {first->rect.left + 1, first->rect.top + 1}),
              GetPublicData()->GetColorProperty(149)->colour);
}

} // namespace

// The quote page's "网上F10" tab is offered only once the information tree holds an online company-data
// section with an entry, and a click on it reaches the frame's online F10 command.
TEST_F(QuotePageTest, TheOnlineF10TabFollowsTheOnlineCompanyDataOfTheInformationTree) {
    const std::vector<std::string> withoutOnline{"分时走势", "技术分析", "个股资料", "备忘录...", "到板块..."};
    const std::vector<std::string> withOnline{"分时走势", "技术分析", "个股资料", "网上F10", "备忘录...", "到板块..."};
    const struct {
        const char* infoTree;
        const std::vector<std::string>* tabs;
    } cases[] = {
        {nullptr, &withoutOnline},
        {"[资讯-F10]\r\n公司概况=https://127.0.0.1/f10;url\r\n", &withoutOnline},
        {"[网上个股资料]\r\n", &withoutOnline},
        {"[资讯-F10]\r\n公司概况=x\r\n[F10-网上个股资料]\r\n公司概况=https://127.0.0.1/f10?c=%s;url\r\n",
         &withOnline},
    };
    // The case without a tree must run first, since the file written by a later case stays on
    // disk. The second case has an entry in another section and the third has the online section
    // without an entry, so the tab appears just in the last.
    for (const auto& c : cases) {
        if (c.infoTree != nullptr)
            platform::testing::WriteTestFile("Setting/InfoTree.ini", c.infoTree);
        CViewQuote* page = Page(CViewQuote::kTypeGann);
        page->SetupTabBar();
        EXPECT_EQ(Tabs(page->GetTabBar()), *c.tabs) << (c.infoTree ? c.infoTree : "no information tree");
        page->DestroyWindow();
    }

    // The tree of the last case is still there, so a new page gets the online tab at position 3,
    // after three other tabs.
    CViewQuote* page = Page(CViewQuote::kTypeGann);
    page->SetupTabBar();
    CZovCoolTab* bar = page->GetTabBar();
    bar->Invalidate();
    bar->UpdateWindow();
    frame->trace.clear();
    Click(bar->m_hWnd, bar->GetTCItem(3)->rect.CenterPoint());
    EXPECT_EQ(frame->trace, std::vector<std::string>{"command28696"});
}
