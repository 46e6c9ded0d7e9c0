// The information pages as the running program reaches them.
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/info/pages/info_advance_frame.h"
#include "lmr/info/pages/info_advance_view_base.h"
#include "lmr/info/pages/operator_page_commands.h"
#include "lmr/info/pages/operator_sites.h"
#include "lmr/info/pages/view_html_edu.h"
#include "lmr/info/pages/view_html_meet.h"
#include "lmr/info/pages/view_info.h"
#include "lmr/info/pages/view_trees.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/command_runners.h"
#include "platform/controls/tree_view.h"

#include "lmr/frame/program_road_test_support.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::testing::RunUntilIdle;

using InfoPagesRoadTest = frame_testing::ProgramRoadTest;

TEST_F(InfoPagesRoadTest, AnAddressHandedToThePageFrameOpensInTheInformationPage) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CPageFrameBase* frame = GetActiveChildFrame();
    ASSERT_NE(frame, nullptr);
    PageOpenParam record;
    record.Reset();
    record.SetName("http://127.0.0.1:9/tree-item");
    // The message carries the address of a local record, which stays in scope until the queued
    // work has run.
    frame->SendMessage(messages::CompileDragDataMessage(), 4107, reinterpret_cast<LPARAM>(&record));
    RunUntilIdle();
    // The active frame is asked for again, because the page may open in another frame than the one
    // that got the message.
    CPageFrameBase* shown = GetActiveChildFrame();
    ASSERT_NE(shown, nullptr);
    auto* page = dynamic_cast<CViewInfo*>(shown->GetCurrentPage());
    ASSERT_NE(page, nullptr) << "the information page opened";
    platform::HeadlessWebView* browser = platform::AsHeadless(CViewInfo::SharedBrowser());
    ASSERT_NE(browser, nullptr);
    // Looking at the last call only means that nothing may be asked of the browser after the
    // navigation.
    EXPECT_EQ(browser->Calls().back(), "Navigate http://127.0.0.1:9/tree-item");
    EXPECT_EQ(page->GetTitle(), CString("浏览器"));
}

// Covers the shared browser going away under an open page: the next address must get a new
// browser, shown and navigated, and not the closed one.
TEST_F(InfoPagesRoadTest, AnAddressAfterTheInformationPageClosedItsOwnWindowOpensInANewBrowser) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // A fatal assertion inside the lambda leaves only the lambda, so its calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    const auto handOver = [](const char* address) {
        CPageFrameBase* frame = GetActiveChildFrame();
        ASSERT_NE(frame, nullptr);
        PageOpenParam record;
        record.Reset();
        record.SetName(address);
        frame->SendMessage(messages::CompileDragDataMessage(), 4107, reinterpret_cast<LPARAM>(&record));
        RunUntilIdle();
    };
    ASSERT_NO_FATAL_FAILURE(handOver("http://127.0.0.1:9/first"));
    platform::HeadlessWebView* first = platform::AsHeadless(CViewInfo::SharedBrowser());
    ASSERT_NE(first, nullptr);
    // The shared browser must be null straight after the close. From here on the pointer in first
    // is not used again, and the second address is checked on a browser fetched anew.
    first->CloseByScript();
    ASSERT_EQ(CViewInfo::SharedBrowser(), nullptr);

    ASSERT_NO_FATAL_FAILURE(handOver("http://127.0.0.1:9/second"));
    platform::HeadlessWebView* again = platform::AsHeadless(CViewInfo::SharedBrowser());
    ASSERT_NE(again, nullptr) << "the page is not left blank";
    EXPECT_TRUE(again->Shown());
    EXPECT_EQ(again->Calls().back(), "Navigate http://127.0.0.1:9/second");
}

} // namespace

namespace {

void CollectTexts(CTreeCtrl* tree, HTREEITEM item, std::vector<std::string>* texts) {
    for (; item != nullptr; item = tree->GetNextSiblingItem(item)) {
        texts->emplace_back(static_cast<LPCSTR>(tree->GetItemText(item)));
        CollectTexts(tree, tree->GetChildItem(item), texts);
    }
}

// Goes the whole way from the page's name through its definition to the frame, then checks that
// the four panes stand on their default tabs.
TEST_F(InfoPagesRoadTest, TheInformationCentreOpensFromItsPageDefinitionWithItsFourPanes) {
    ASSERT_NO_FATAL_FAILURE(Start());
    PageDefineItem definition;
    // The result 1 means the name was found; the definition is read only after that.
    ASSERT_EQ(GetPageInfoSetting().GetPageInfo("资讯中心", &definition), 1)
        << "a page of the shipped definitions";
    EXPECT_EQ(definition.pageId, kInfoAdvancePageId);
    // As the layout menu opens it: through the definition and its shipped page file.
    auto* app = dynamic_cast<CUOControlApp*>(AfxGetApp());
    ASSERT_NE(app, nullptr);
    CUOChildFrame* opened = nullptr;
    ASSERT_EQ(app->GetUODocManager()->OpenPageByName("资讯中心", &opened), 1);
    auto* frame = dynamic_cast<CInfoAdvanceFrame*>(opened);
    ASSERT_NE(frame, nullptr);
    // Lets the work queued by the opening finish before the panes are looked at.
    RunUntilIdle();
    for (int key : info_frame::kPaneKeys) {
        CInfoAdvanceViewBase* pane = frame->GetPane(key);
        ASSERT_NE(pane, nullptr) << key;
        CZovCoolTab* bar = pane->GetCoolTab();
        ASSERT_NE(bar, nullptr) << key;
        // The selected tab's item id is the page id, so the left top pane, key 1, must stand on
        // 30756 and the right top one, key 4, on 30776.
        EXPECT_EQ(bar->GetTCItem(bar->GetCurSel())->id, info_frame::DefaultPageOfPane(key)) << key;
    }
    // A selected tab alone does not prove that there is a page, as a tab can stand without a view.
    // The right bottom pane must therefore also hold a live CViewInfo.
    EXPECT_NE(dynamic_cast<CViewInfo*>(frame->GetPane(info_frame::kPaneRightBottom)->GetCurrentPageView()),
              nullptr);
}

} // namespace

namespace {

using platform::testing::RunUntilIdle;
using OperatorPagesRoadTest = frame_testing::ProgramRoadTest;

// Sends each command to the active frame as a menu would and follows it to the page kind and the
// address its inner browser was sent to.
TEST_F(OperatorPagesRoadTest, TheSiteCommandsOpenTheCommunityAndAcademyPagesInTheirOwnFrames) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Declared outside the loop, so the runner set outlives every command sent below.
    CommandRunnerSet runners;
    RegisterOperatorPageRunners(runners);
    struct Case {
        UINT command;
        int pageId;
        OperatorSite site;
    };
    // The last two commands share a page id and differ only in the site, so the third round checks
    // that the new address is navigated to even though the second round has already shown that
    // page.
    for (const Case& c : {Case{kLiveRoomCommand, kMeetingPageId, OperatorSite::CommunityHome},
                          Case{kAcademyCommand, kEducationPageId, OperatorSite::AcademyHome},
                          Case{kAcademyPageCommand, kEducationPageId, OperatorSite::QuestionPage}}) {
        // Fetched anew in each round: from the second on, the command goes to the frame that shows
        // the page of the round before.
        CPageFrameBase* frame = GetActiveChildFrame();
        ASSERT_NE(frame, nullptr);
        frame->SendMessage(WM_COMMAND, c.command, 0);
        RunUntilIdle();
        CPageFrameBase* shown = GetActiveChildFrame();
        ASSERT_NE(shown, nullptr) << c.command;
        auto* page = dynamic_cast<CViewOperatorPage*>(shown->GetCurrentPage());
        ASSERT_NE(page, nullptr) << c.command;
        // The meeting page reports kind 24 and the education page kind 26.
        EXPECT_EQ(page->GetPageKind(), c.pageId == kMeetingPageId ? 24 : 26);
        platform::WebView* browser = page->Inner()->Browser();
        ASSERT_NE(platform::AsHeadless(browser), nullptr) << c.command;
        const std::vector<std::string>& calls = platform::AsHeadless(browser)->Calls();
        // The whole call list is searched, not just its end, so other calls after the navigation
        // do no harm.
        EXPECT_NE(std::find(calls.begin(), calls.end(),
                            "Navigate " + std::string(static_cast<LPCSTR>(OperatorSiteAddress(c.site)))),
                  calls.end())
            << c.command;
    }
}

} // namespace
