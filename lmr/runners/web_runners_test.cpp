/*
 * Runs the web commands in a page frame: the HTML dialog, the layout properties and the small web
 * page of the right-hand panel. The first two need a main frame, which their fixture also sets as
 * the application's main window. The small page is opened and closed through the panel's notices,
 * with a changing setting and a fetcher that answers in place of the network. Both fixtures clear
 * the runners before the base fixture is torn down.
 */
#include "lmr/runners/web_runners.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/zov_dlg_new_page.h"
#include "lmr/info/web/tab_manager_wnd.h"
#include "lmr/info/web/uo_html_dlg.h"
#include "lmr/tables/command_ids.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

namespace {

class WebRunnersTest
    : public frame_testing::AppPageFrameTest<CMainFrame, main_frame_testing::LoggingPageFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        main->MDIActivate(frame);
        // The HTML dialog is expected to have this window as its parent.
        app.m_pMainWnd = main;
        RegisterWebRunners(runners);
    }
    void TearDown() override {
        runners.Clear();
        // The application must not keep pointing to the main frame once the base fixture is torn
        // down.
        app.m_pMainWnd = nullptr;
        PageFrameTest::TearDown();
    }
    CommandRunnerSet runners;
};

// The page frame's command shows the program's one HTML dialog, made anew after it was closed.
TEST_F(WebRunnersTest, TheHtmlDialogCommandShowsTheOneDialog) {
    ASSERT_EQ(frame->RunMenuCommand(kHtmlDialogCommand, CommandSource{}), CommandResult::Taken);
    // Hides the dialog and returns it, so the second command below has something to show again.
    CUOHtmlDlg* dialog = ShowHtmlDialog(SW_HIDE);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), main);
    EXPECT_EQ(frame->RunMenuCommand(kHtmlDialogCommand, CommandSource{}), CommandResult::Taken);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(ShowHtmlDialog(SW_SHOWNORMAL), dialog);
    dialog->DestroyWindow();
    // Lets messages left by the destruction run while the frames still exist.
    platform::testing::RunUntilIdle();
}

} // namespace

namespace {

// The frame's "版面设置..." shows the properties of its layout through the installed page tabs.
TEST_F(WebRunnersTest, TheLayoutSettingsCommandShowsTheLayoutsPropertiesWithThePageTabs) {
    platform::testing::ModalAnswers answers;
    // Prepared before the first command, which must not use it: without page tabs the runner
    // returns NotMine before it opens anything.
    answers.Return(platform::ModalKind::Dialog, IDCANCEL, CZovDlgNewPage::kTemplateId);
    frame->SendMessage(WM_COMMAND, kLayoutSettingsCommand, 0);
    EXPECT_TRUE(answers.Requests().empty()) << "no page tabs, no properties";
    CTabManagerWnd tabs;
    // Puts the tabs where the runner looks for them. The handle is declared after the tabs and
    // reset below, so PageTabs does not outlast the object it refers to.
    ServiceHandle pageTabs = PageTabs.Fill(tabs);
    frame->SendMessage(WM_COMMAND, kLayoutSettingsCommand, 0);
    pageTabs.Reset();
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].templateId, CZovDlgNewPage::kTemplateId);
}

} // namespace

#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/info/web/uo_html_view.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/user_path.h"
#include "platform/base/profile.h"
#include "platform/testing/test_environment.h"
#include "platform/window/web_view.h"

#include <fstream>

namespace {

// Opens the small page as the panel's web tab does and reads back the address it was given.
class RightSmallWebPageTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterWebRunners(runners);
        page = AddPage<CViewCutPage>();
        // The runner returns a program file's address only if the file exists, and right.htm is
        // also the name it falls back on without a setting. The temporary stream closes at the end
        // of the statement, so the file is complete before a test starts.
        std::ofstream(platform::testing::InProgramFolder("right.htm")) << "<html></html>";
        // The loopback page answers; nothing leaves the machine.
        platform::RegisterWebPageFetcher([](const std::string&, const std::string&) {
            return std::optional<std::string>("<html><body></body></html>");
        });
    }
    void TearDown() override {
        platform::RegisterWebPageFetcher(savedFetcher);
        runners.Clear();
        PageFrameTest::TearDown();
    }
    // The address the web tab's new small page loaded, after which the tab closes it again.
    CString AddressShown() {
        PanelNotice notice{};
        // Kind 2 makes the page and returns its window; kind 1, further down, closes the window
        // named in the notice.
        notice.kind = 2;
        auto* view = static_cast<CWnd*>(page->OnPanelNotice(40007, &notice));
        if (view == nullptr)
            return "no page";
        // Read before the closing notice, after which the view must not be used. The cast to a
        // reference throws if the window is of another class.
        const CString address = dynamic_cast<CUOHtmlView&>(*view).GetLocationURL();
        EXPECT_EQ(view->GetParent(), page);
        notice.kind = 1;
        notice.window = view;
        page->OnPanelNotice(40007, &notice);
        return address;
    }
    // Initialised when the fixture is constructed, before SetUp registers its own fetcher, so it
    // holds the one to put back.
    platform::WebPageFetcher savedFetcher = platform::GetWebPageFetcher();
    CommandRunnerSet runners;
    CViewCutPage* page = nullptr;
};

// The right-hand panel's web tab shows the page the menu settings name: a web address, or a file of
// the program folder; any other text the user's file holds loads nothing.
TEST_F(RightSmallWebPageTest, TheWebTabShowsAWebAddressOrAProgramFolderFileOnly) {
    // A null setting deletes the key, so the default right.htm is shown with the program folder in
    // front. The spaces around " right.htm " are trimmed and give the same file, while missing.htm
    // names a file that is not there and gives an empty address.
    const struct {
        const char* setting;
        CString shown;
    } cases[] = {
        {nullptr, GetAppPath() + "right.htm"},
        {"https://127.0.0.1/panel.htm", "https://127.0.0.1/panel.htm"},
        {" right.htm ", GetAppPath() + "right.htm"},
        {"missing.htm", ""},
        {"..\\right.htm", ""},
        {"/etc/hosts", ""},
        {"file:///etc/hosts", ""},
        {"javascript:alert(1)", ""},
    };
    for (const auto& c : cases) {
        // The runner reads the setting each time it makes a page, so each case takes effect
        // without a new fixture.
        WritePrivateProfileString("选项", "右边小图htm", c.setting, FilterMenuPath());
        EXPECT_STREQ(AddressShown(), c.shown) << (c.setting != nullptr ? c.setting : "(none)");
    }
    // Each view was created with this id, so finding none shows that the closing notices left no
    // page behind.
    EXPECT_EQ(page->GetDlgItem(static_cast<int>(CViewCutPage::kRightSmallWebPageId)), nullptr);
}

} // namespace
