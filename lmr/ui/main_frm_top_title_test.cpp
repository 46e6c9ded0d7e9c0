// The strip of button groups as the user meets it along the top of the main window: the shipped
// pictures painted in their groups, a press running the button's page command, and the left menu
// remembering the entry chosen.
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/ui/main_frm_top_title.h"
#include "lmr/ui/title_strip_test_support.h"

#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/main_title_strip.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/info/web/more_html_view.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace self_button_testing;

// The shipped light plates of the buttons and of their hot state.
constexpr COLORREF kPlate = RGB(46, 104, 176);
constexpr COLORREF kHotPlate = RGB(70, 140, 220);

// Docks a real strip in the fixture's main window and reads results from painted pixels and from
// frame->trace. Tests that need buttons call UseShippedButtons before Dock; the test of the empty
// strip leaves that out.
class MainFrmTopTitleTest : public StripTest {
protected:
    // The bar is a child window of main, so it goes before the base class tears down its own part.
    void TearDown() override {
        bar.reset();
        StripTest::TearDown();
    }
    // The top title of button groups "Left", "Middle" and "Right", docked as the main window docks
    // its title.
    CControlBar* Dock() {
        auto strip = std::make_unique<CMainFrmTopTitle>(0, 1, "TopTitleButton.cfg", 1, 0, 0);
        if (!strip->Create(main, CMainFrmTopTitle::kTemplateId, 0x2830 | WS_VISIBLE,
                           CMainFrmTopTitle::kTemplateId))
            return nullptr;
        // The height must be set before RecalcLayout below, which gives the bar its place in the
        // window.
        strip->m_sizeDefault.cy = CMainFrmTopTitle::kMainBarHeight;
        // From here the fixture owns the strip, so it lives until TearDown and the pointer
        // returned stays valid for the whole test.
        bar = std::move(strip);
        main->RecalcLayout();
        platform::testing::RunUntilIdle();
        return bar.get();
    }
    std::unique_ptr<CControlBar> bar;
};

TEST_F(MainFrmTopTitleTest, TheShippedTopTitleShowsItsButtonsAndAPressRunsTheCommand) {
    UseShippedButtons();
    ASSERT_NE(nullptr, Dock());
    CRect place;
    bar->GetWindowRect(&place);
    EXPECT_EQ(CMainFrmTopTitle::kMainBarHeight, place.Height());
    ::UpdateWindow(bar->m_hWnd);
    // Three pixels in from either end still lies on a plate, so the two checks also show that the
    // buttons reach both ends of the strip.
    EXPECT_EQ(kPlate, platform::WindowPixel(bar->m_hWnd, {3, 3})) << "the first Left button";
    EXPECT_EQ(kPlate, platform::WindowPixel(bar->m_hWnd, {place.Width() - 3, 3})) << "the last Right button";

    // The hot state needs the mouse message handled and the strip painted again, hence the idle
    // run and the update before the pixel is read.
    platform::testing::MoveMouse(bar->m_hWnd, {3, 3});
    platform::testing::RunUntilIdle();
    ::UpdateWindow(bar->m_hWnd);
    EXPECT_EQ(kHotPlate, platform::WindowPixel(bar->m_hWnd, {3, 3})) << "hot under the mouse";

    // The x positions 3 and 70 lie on two different buttons, and the trace must hold their
    // commands in the order of the presses.
    platform::testing::Click(bar->m_hWnd, {3, 3});
    platform::testing::Click(bar->m_hWnd, {70, 3});
    platform::testing::RunUntilIdle();
    EXPECT_EQ((std::vector<std::string>{"command28768", "command28769"}), frame->trace);
}

TEST_F(MainFrmTopTitleTest, AnEntryOfTheMoreLinksMenuRunsItsCommand) {
    UseShippedButtons();
    ASSERT_NE(nullptr, Dock());
    CRect place;
    bar->GetWindowRect(&place);
    ::UpdateWindow(bar->m_hWnd);
    platform::testing::ModalAnswers answers;
    // The answer is queued before the click because the menu is modal: the click would otherwise
    // open it with no choice prepared. The 33 is the menu's own item id, while the trace below
    // shows the command behind that entry, 29850.
    answers.Return(platform::ModalKind::Menu, 33);
    platform::testing::Click(bar->m_hWnd, {place.Width() - 3, 3});
    platform::testing::RunUntilIdle();
    ASSERT_EQ(1u, answers.Requests().size()) << "the menu of the last Right button";
    EXPECT_EQ(std::vector<std::string>{"command29850"}, frame->trace) << "the second entry, 周线";
}

TEST_F(MainFrmTopTitleTest, WithoutAButtonFileTheStripStaysEmpty) {
    ASSERT_NE(nullptr, Dock());
    platform::testing::Click(bar->m_hWnd, {3, 3});
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(frame->trace.empty());
    // The cast holds because Dock puts nothing but a CMainFrmTopTitle into bar. Without buttons
    // the preferred rectangle is all zeros.
    EXPECT_EQ(CRect(), static_cast<CMainFrmTopTitle*>(bar.get())->GetPreferredRect());
}

TEST_F(MainFrmTopTitleTest, TheLeftMenuRemembersTheEntryChosenAsTheStartPage) {
    UseShippedButtons();
    // Builds entries 0 to 9 without 5, each as name, mark and command. Entry 0 reads "沪深,0,28768",
    // and entry 2 alone carries 28769, so the trace can tell which one was pressed.
    std::string lines = "[左侧菜单]\n";
    for (int i = 0; i < 10; ++i)
        if (i != 5)
            lines += std::to_string(i) + "=沪深,0," + std::to_string(28768 + (i == 2 ? 1 : 0)) + "\n";
    // Written before the strip is made, so that the strip starts from these entries with no mark
    // set.
    WriteSettingFile("TopTitleButton.cfg", lines);
    std::unique_ptr<ITitleStrip> strip = MakeTitleStrip(100, 1, "TopTitleButton.cfg", main);
    strip->LayoutIn(CRect(0, 0, 100, 400));
    Canvas canvas(100, 400);
    strip->PaintInto(&canvas.dc, CRect(0, 0, 100, 400));
    // Entries are 26 pixels high, so y = 2 * 26 + 3 = 55 lies three pixels inside the entry with
    // index 2.
    EXPECT_TRUE(strip->PressAt(CPoint(3, 2 * 26 + 3)));
    EXPECT_EQ(std::vector<std::string>{"command28769"}, frame->trace);
    const CString file = GetUserPath(kUserPathSettings, 0) + "TopTitleButton.cfg";
    // The press turns the middle field of the chosen entry from 0 to 1 and leaves the others at 0.
    // The entry's name is also written to FilterMenu.cfg as the start page.
    EXPECT_EQ(CString("沪深,1,28769"), ReadIniText("左侧菜单", "2", "", file));
    EXPECT_EQ(CString("沪深,0,28768"), ReadIniText("左侧菜单", "0", "", file));
    EXPECT_EQ(CString(""), ReadIniText("左侧菜单", "5", "", file)) << "a missing entry stays missing";
    EXPECT_EQ(CString("沪深"),
              ReadIniText("启动首页", "定制页面", "", GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg"));
}

} // namespace

namespace {

// The program installs the strip into its main window, which docks it along its top edge.
class MainWindowStripTest : public main_frame_testing::MainWindowTest {
protected:
    // The strip maker is installed before a test opens the main window, because the frame gets its
    // title strip through this service.
    void SetUp() override {
        MainWindowTest::SetUp();
        services.Fill(MainTitleStripMaker, &CMainFrmTopTitle::CreateOnMainFrame);
    }
    // Takes the option's text, "0" for no strip and "1" for one. The option is written before the
    // frame is created, so that it is in place when the frame decides about the strip.
    void OpenMainWindow(const char* hypertextTitle) {
        ::WritePrivateProfileString("选项", "是否使用超文本标题条", hypertextTitle, FilterMenuPath());
        CreateMainWindow(new CMainFrame);
    }
    ServiceSet services;
};

// Only an installation that asks for the hypertext title bar gets it.
TEST_F(MainWindowStripTest, WithoutTheHypertextTitleOptionTheMainWindowMakesNoTitleStrip) {
    OpenMainWindow("0");
    EXPECT_EQ(nullptr, main->GetTitleStrip());
}

TEST_F(MainWindowStripTest, TheMainWindowDocksTheInstalledStripUnderItsTitleRow) {
    OpenMainWindow("1");
    CControlBar* strip = main->GetTitleStrip();
    ASSERT_NE(nullptr, strip);
    CRect client, place;
    main->GetClientRect(&client);
    // GetWindowRect answers in screen coordinates, so the client rectangle is converted before the
    // two are compared.
    main->ClientToScreen(&client);
    strip->GetWindowRect(&place);
    // Right under the title and menu row, which tops the window.
    ASSERT_NE(nullptr, main->GetMenuControlBar());
    CRect row;
    main->GetMenuControlBar()->GetWindowRect(&row);
    EXPECT_EQ(client.TopLeft(), row.TopLeft());
    // The strip's top is the row's bottom, so this check fails both on a gap and on an overlap
    // between the two bars.
    EXPECT_EQ(CPoint(client.left, row.bottom), place.TopLeft());
    EXPECT_EQ(client.Width(), place.Width());
    EXPECT_EQ(CMainFrmTopTitle::kMainBarHeight, place.Height());
}

// The main window's title is the hypertext title on "title.htm": the main window's reload shows the
// page as it now stands.
TEST_F(MainWindowStripTest, TheHypertextTitleShowsItsPageAnewWhenTheMainWindowReloadsIt) {
    // The page must exist before the window opens, since the first check expects its text without
    // any reload.
    platform::testing::WriteTestFile("Face\\1\\1\\title.htm", "<html><body>甲</body></html>");
    OpenMainWindow("1");
    auto* strip = dynamic_cast<CMainFrmTopTitle*>(main->GetTitleStrip());
    ASSERT_NE(nullptr, strip);
    EXPECT_EQ(30884, strip->GetDlgCtrlID());
    platform::testing::RunUntilIdle();
    // Fetches the view anew on each call, so it holds no pointer across the reload. Without a
    // panel it gives an empty text, which makes the checks fail instead of dereferencing null.
    const auto body = [&] {
        CMoreHtmlView* view = strip->GetPanelView();
        return view != nullptr ? platform::AsHeadless(view->GetWebView())->BodyInnerHtml().value_or("") : "";
    };
    ASSERT_NE(body().find("甲"), std::string::npos) << body();
    platform::testing::WriteTestFile("Face\\1\\1\\title.htm", "<html><body>乙</body></html>");
    // The file has changed on disk by now; the reload and the idle run after it let the page load
    // before the body is read again.
    main->ReloadHypertextTitle();
    platform::testing::RunUntilIdle();
    EXPECT_NE(body().find("乙"), std::string::npos) << body();
}

} // namespace

namespace {

TEST_F(MainFrmTopTitleTest, TheShippedRightGroupEndsWithItsMoreLinksButton) {
    UseShippedButtons();
    SelfButtonGroup right;
    // The count is asserted before Last() is used, so the checks below work on a filled group.
    ASSERT_EQ(2, right.Load("Right", "TopTitleButton.cfg", nullptr, 1));
    ASSERT_TRUE(right.Last()->IsMoreButton());
    EXPECT_EQ(2u, right.Last()->subButtons.size());
}

} // namespace
