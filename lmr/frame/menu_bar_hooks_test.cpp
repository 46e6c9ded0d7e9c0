// The main window's skinned title row as a user meets it: the pictures of the skin in their places,
// the black skin after the template changes, nothing painted without the band picture, and the mouse
// on the title: double click, drag, and the outside browser behind the icon.
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/menu_bar_hooks.h"
#include "lmr/frame/template_change.h"

#include "lmr/settings/main_window_tip_test_support.h"
#include "lmr/settings/public_data.h"

#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/poll_until.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

using namespace main_frame_testing;

namespace {

namespace fs = std::filesystem;

constexpr COLORREF kWhiteBand = RGB(240, 10, 10);
constexpr COLORREF kWhiteMid = RGB(10, 240, 10);
constexpr COLORREF kBlackBand = RGB(20, 20, 90);
constexpr COLORREF kBlackMid = RGB(90, 20, 20);
constexpr COLORREF kIcon = RGB(250, 200, 0);

// Takes the window's posted messages of one kind off the queue: the drags the presses asked for.
void DropPosted(HWND hwnd, UINT message) {
    MSG posted{};
    while (::PeekMessage(&posted, hwnd, message, message, PM_REMOVE)) {
    }
}

class MenuBarHooksTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        WriteProgramBitmap("Face\\2\\images\\title_LeftRight白.bmp", 6, 30, kWhiteBand);
        WriteProgramBitmap("Face\\2\\images\\title_Mid白.bmp", 6, 30, kWhiteMid);
        WriteProgramBitmap("Face\\4\\images\\title_LeftRight黑.bmp", 6, 30, kBlackBand);
        WriteProgramBitmap("Face\\4\\images\\title_Mid黑.bmp", 6, 30, kBlackMid);
        WriteProgramBitmap("Setting\\title_icon.bmp", 12, 12, kIcon);
        main->SetWindowText("标题");
        main->ShowWindow(SW_RESTORE);
        RunUntilIdle();
    }
    void TearDown() override {
        GetPublicData()->ListWindowStyles()->RemoveAll();
        MainFrameTest::TearDown();
    }
    CExtMenuControlBar* Bar() { return main->GetMenuControlBar(); }
    COLORREF BarPixel(int x, int y) {
        Bar()->Invalidate();
        RunUntilIdle();
        return platform::WindowPixel(Bar()->m_hWnd, POINT{x, y});
    }
    // The title row painted over white at the top of the main window's surface.
    int PaintTitle(CDC& dc, CRect rect) {
        dc.FillSolidRect(0, 0, 800, 30, RGB(255, 255, 255));
        return PaintMenuBarSkin(&dc, &rect, 1, nullptr, nullptr);
    }
};

TEST_F(MenuBarHooksTest, TheTitleRowShowsTheBandTheIconTheCaptionAreaAndThePlate) {
    ASSERT_NE(Bar(), nullptr);
    const int height = Bar()->BarHeight();
    EXPECT_EQ(height, 30) << "as tall as the skin's band";
    CRect client;
    Bar()->GetClientRect(&client);
    // The icon at left + 2, centred in the row.
    EXPECT_EQ(BarPixel(2 + 5, 15), kIcon);
    EXPECT_EQ(BarPixel(1, 15), kWhiteBand) << "the band behind the icon";
    // Between the menu and the centre, the caption area's fill; the centre holds the plate behind the
    // caption, which the band's picture draws.
    const CRect title = Bar()->GetTitleRect();
    EXPECT_EQ(BarPixel(title.left + title.Width() / 4 + 60, 2), kWhiteMid);
    EXPECT_EQ(BarPixel(title.CenterPoint().x, 1), kWhiteBand);
    // The caption buttons take the right reserve.
    EXPECT_GT(Bar()->GetRightReserve(), 0);
    EXPECT_EQ(title.right, client.right - Bar()->GetRightReserve());
}

TEST_F(MenuBarHooksTest, TheBlackTemplateTakesFace4AtTheNextPaint) {
    const CRect title = Bar()->GetTitleRect();
    const int x = title.left + title.Width() / 4 + 60;
    EXPECT_EQ(BarPixel(x, 2), kWhiteMid);
    UseColourTemplate("黑色经典");
    EXPECT_EQ(BarPixel(x, 2), kBlackMid);
    EXPECT_EQ(BarPixel(title.CenterPoint().x, 1), kBlackBand);
}

TEST_F(MenuBarHooksTest, ATemplateChangeRepaintsTheBarInTheNewSkin) {
    const CRect title = Bar()->GetTitleRect();
    const POINT at{title.left + title.Width() / 4 + 60, 2};
    EXPECT_EQ(BarPixel(at.x, at.y), kWhiteMid);
    UseColourTemplate("黑色经典");
    RunUntilIdle();
    EXPECT_EQ(platform::WindowPixel(Bar()->m_hWnd, at), kWhiteMid) << "nothing asked the bar to paint yet";
    RefreshSkinnedBars();
    RunUntilIdle();
    EXPECT_EQ(platform::WindowPixel(Bar()->m_hWnd, at), kBlackMid);
}

TEST_F(MenuBarHooksTest, WithoutEitherSkinsBandNothingIsPainted) {
    const char* bands[] = {"Face\\2\\images\\title_LeftRight白.bmp",
                           "Face\\4\\images\\title_LeftRight黑.bmp"};
    for (const char* band : bands) {
        // A fresh bar: the one on screen keeps the pictures it loaded.
        main->DestroyWindow();
        RunUntilIdle();
        TakeQuitMessage();
        fs::remove(platform::NativePath(std::string(GetAppPath()) + band));
        main = MakeMainFrame();
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        app.m_pMainWnd = main;
        {
            CWindowDC dc(main);
            EXPECT_EQ(PaintTitle(dc, CRect(0, 0, 800, 30)), 0) << band;
            EXPECT_EQ(dc.GetPixel(400, 15), RGB(255, 255, 255)) << "nothing drawn";
        }
        WriteProgramBitmap(band, 6, 30, RGB(1, 2, 3));
    }
}

TEST_F(MenuBarHooksTest, ACaptionWiderThanTheRowGetsNoPlate) {
    CWindowDC dc(main);
    // 40 pixels: the caption text does not fit; the caption area's fill stays in the middle.
    ASSERT_EQ(PaintTitle(dc, CRect(0, 0, 40, 30)), 1);
    EXPECT_EQ(dc.GetPixel(20, 2), kWhiteMid);
    dc.FillSolidRect(0, 0, 800, 30, RGB(255, 255, 255));
    CRect rect(0, 0, 800, 30);
    ASSERT_EQ(PaintMenuBarSkin(&dc, &rect, 1, "标题", nullptr), 1);
    EXPECT_EQ(dc.GetPixel(406, 1), kWhiteBand) << "the plate behind a caption that fits";
    EXPECT_EQ(rect.left, 12) << "the row's left edge moved past the icon";
}

TEST_F(MenuBarHooksTest, TheMenuRowsBackgroundAndTheLeftLogoAreReadAfreshAtEveryPaint) {
    CWindowDC dc(main);
    const auto paintMenuRow = [&] {
        dc.FillSolidRect(0, 0, 800, 30, RGB(255, 255, 255));
        CRect rect(200, 5, 800, 30);
        EXPECT_EQ(PaintMenuBarSkin(&dc, &rect, 0, nullptr, nullptr), 1);
        EXPECT_EQ(rect.top, 0);
        return dc.GetPixel(50, 10);
    };
    const char* whiteBack = "Face\\2\\images\\menu_back白.bmp";
    WriteProgramBitmap(whiteBack, 4, 30, RGB(0, 90, 180));
    WriteProgramBitmap("Face\\4\\images\\menu_back黑.bmp", 4, 30, RGB(30, 30, 30));
    EXPECT_EQ(paintMenuRow(), RGB(0, 90, 180)) << "the whole row's width, left of the menu's own area";
    WriteProgramBitmap(whiteBack, 4, 30, RGB(0, 180, 90));
    EXPECT_EQ(paintMenuRow(), RGB(0, 180, 90)) << "a new picture shows at the next paint";
    UseColourTemplate("黑色经典");
    EXPECT_EQ(paintMenuRow(), RGB(30, 30, 30));

    const char* logo = "Face\\2\\images\\LeftLogo.bmp";
    for (COLORREF colour : {RGB(200, 0, 200), RGB(0, 200, 200)}) {
        WriteProgramBitmap(logo, 10, 30, colour);
        CRect left(20, 0, 60, 30);
        EXPECT_EQ(MenuBarLeftArea(&dc, &left, 1), 0);
        EXPECT_EQ(dc.GetPixel(25, 20), colour) << "the logo's lower half at the area's left";
    }
}

TEST_F(MenuBarHooksTest, ADoubleClickTogglesMaximisedAndAPressDragsOnlyARestoredWindow) {
    CRect title = Bar()->GetTitleRect();
    const UINT onTitle = MAKELONG(WM_LBUTTONDBLCLK, 1);
    EXPECT_EQ(MenuBarTitleMouse(Bar(), 0, 300, 10, &title, onTitle), 1);
    EXPECT_TRUE(main->IsZoomed());
    EXPECT_EQ(MenuBarTitleMouse(Bar(), 0, 300, 10, &title, onTitle), 1);
    EXPECT_FALSE(main->IsZoomed());

    DropPosted(main->m_hWnd, WM_NCLBUTTONDOWN);
    MSG posted{};
    EXPECT_EQ(MenuBarTitleMouse(Bar(), 0, 300, 10, &title, MAKELONG(WM_LBUTTONDOWN, 1)), 0);
    EXPECT_FALSE(::PeekMessage(&posted, main->m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE))
        << "a press whose button has come up again drags nothing";
    std::optional<main_frame_testing::LeftButtonHeld> held(std::in_place);
    EXPECT_EQ(MenuBarTitleMouse(Bar(), 0, 300, 10, &title, MAKELONG(WM_LBUTTONDOWN, 1)), 1);
    ASSERT_TRUE(::PeekMessage(&posted, main->m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(posted.wParam, static_cast<WPARAM>(HTCAPTION));
    CPoint screen(300, 10);
    Bar()->ClientToScreen(&screen);
    EXPECT_EQ(posted.lParam, MAKELPARAM(screen.x, screen.y));

    main->ShowWindow(SW_SHOWMAXIMIZED);
    EXPECT_EQ(MenuBarTitleMouse(Bar(), 0, 300, 10, &title, MAKELONG(WM_LBUTTONDOWN, 1)), 0);
    EXPECT_FALSE(::PeekMessage(&posted, main->m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE))
        << "a maximised window is not dragged";
    held.reset();
    EXPECT_EQ(MenuBarTitleMouse(Bar(), 0, 300, 10, &title, WM_MOUSEMOVE), 0);
}

TEST_F(MenuBarHooksTest, TheBarHandsADoubleClickOnItsTitleToTheTitleHook) {
    const CRect title = Bar()->GetTitleRect();
    const LPARAM point = MAKELPARAM(title.right - 20, title.CenterPoint().y);
    Bar()->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    EXPECT_TRUE(main->IsZoomed());
    Bar()->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    EXPECT_FALSE(main->IsZoomed());
}

TEST_F(MenuBarHooksTest, TheIconStartsTheOutsideBrowserOrAsksTheRunningOneToShow) {
    FakeClock clock;
    // The browser program, beside the program folder: it writes that it ran.
    const fs::path folder =
        fs::path(std::string(platform::NativePath(std::string(GetAppPath())))).parent_path();
    const fs::path program = folder.parent_path() / "ZundeBrowse";
    std::ofstream(program) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/browser-ran\"\n";
    fs::permissions(program, fs::perms::owner_all);
    CRect title = Bar()->GetTitleRect();
    const UINT press = MAKELONG(WM_LBUTTONDOWN, 1);
    // x = 0 and x = the icon's width are not on the icon: the title is dragged instead.
    {
        main_frame_testing::LeftButtonHeld held;
        EXPECT_EQ(MenuBarTitleMouse(Bar(), 0, 12, 10, &title, press), 1);
        EXPECT_EQ(MenuBarTitleMouse(Bar(), 0, 0, 10, &title, press), 1);
    }
    DropPosted(main->m_hWnd, WM_NCLBUTTONDOWN);
    EXPECT_FALSE(fs::exists(folder.parent_path() / "browser-ran"));

    EXPECT_EQ(MenuBarTitleMouse(Bar(), 0, 5, 10, &title, press), 1);
    // The test's clock is fake, so its Sleep does not wait: the started program runs in real time.
    EXPECT_TRUE(platform::testing::PollUntil([&] {
        return fs::exists(folder.parent_path() / "browser-ran");
    })) << "started from the parent folder";
    // Timer 10001: the main window goes behind the browser once it shows.
    CWnd browser;
    ASSERT_TRUE(ShowOutsideBrowser(browser));
    AdvanceClock(clock, 1000);
    EXPECT_FALSE(main->IsWindowVisible());
    main->ShowWindow(SW_SHOW);
    browser.DestroyWindow();
    fs::remove(program);
    fs::remove(folder.parent_path() / "browser-ran");
}

// A stand-in for the running browser: it answers the show request with its own answer.
LRESULT CALLBACK BrowserProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        return data != nullptr && data->dwData == 1 && data->cbData == 0
                   ? static_cast<LRESULT>(GetWindowLongPtr(hwnd, GWLP_USERDATA))
                   : 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(MenuBarHooksTest, ARunningBrowserThatAnswersHidesTheMainWindow) {
    WNDCLASS standIn{};
    standIn.lpfnWndProc = &BrowserProc;
    standIn.lpszClassName = "ZundeBrowserStandIn";
    platform::testing::RegisterTestClass(&standIn);
    CRect title = Bar()->GetTitleRect();
    for (const LRESULT answer : {LRESULT{0}, LRESULT{1}}) {
        HWND browser = CreateWindow("ZundeBrowserStandIn", CMainFrame::kZundeBrowserTitle, WS_POPUP, 0, 0, 10,
                                    10, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtr(browser, GWLP_USERDATA, answer);
        main->ShowWindow(SW_SHOW);
        EXPECT_EQ(MenuBarTitleMouse(Bar(), 0, 5, 10, &title, MAKELONG(WM_LBUTTONDOWN, 1)), 1);
        EXPECT_EQ(main->IsWindowVisible() == FALSE, answer != 0);
        DestroyWindow(browser);
    }
    main->ShowWindow(SW_SHOW);
}

TEST_F(MenuBarHooksTest, HoverMarksTheTitleButtonUnderTheMouseAndLeaveClearsIt) {
    // The main window answers the tip requests; it writes down what it was asked to show.
    TipRecordingMainWindow tipWindow;
    ASSERT_TRUE(tipWindow.CreateEx(0, nullptr, "tips", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    const ServiceHandle mainWindow =
        GetSettingsHooks().getMainWindow.Fill([&tipWindow] { return tipWindow.m_hWnd; });
    std::vector<CMainFrame::SRightTopButtonInfo>& buttons = main->TitleButtons();
    buttons.resize(2);
    buttons[0].rect = CRect(500, 4, 520, 24);
    buttons[0].tip = "交易";
    buttons[1].rect = CRect(530, 4, 550, 24);
    buttons[1].tip = "资讯";
    CRect band = Bar()->GetTitleRect();
    EXPECT_EQ(MenuBarTitleButtonsHover(Bar(), 0, 535, 10, &band, WM_MOUSEMOVE), 0);
    EXPECT_FALSE(buttons[0].hot);
    EXPECT_TRUE(buttons[1].hot);
    ASSERT_EQ(tipWindow.tips.size(), 1u);
    CRect screen = buttons[1].rect;
    Bar()->ClientToScreen(&screen);
    const MainFrameTipRecord& tip = tipWindow.tips[0];
    EXPECT_EQ(tip.toolId, 1000);
    EXPECT_EQ(tip.title, "资讯");
    EXPECT_EQ(CRect(tip.left, tip.top, tip.right, tip.bottom), screen) << "the button's place on the screen";
    MenuBarTitleButtonsHover(Bar(), 0, 505, 10, &band, WM_MOUSEMOVE);
    EXPECT_TRUE(buttons[0].hot);
    EXPECT_FALSE(buttons[1].hot);
    MenuBarTitleButtonsHover(Bar(), 0, 300, 10, &band, WM_MOUSEMOVE);
    EXPECT_EQ(tipWindow.tips.size(), 2u) << "no tip away from the buttons";
    EXPECT_EQ(MenuBarMouseLeave(Bar(), &band), 0);
    EXPECT_FALSE(buttons[0].hot);
    buttons.clear();
    tipWindow.DestroyWindow();
}

TEST_F(MenuBarHooksTest, TheBrowserEmbeddedModePaintsTheWhiteMenuBackgroundOnly) {
    WriteProgramBitmap("Face\\2\\images\\menu_back白.bmp", 4, 30, RGB(0, 90, 180));
    UseColourTemplate("黑色经典");
    const MenuBarHooks hooks = MakeMenuBarHooks(CMainFrame::kMenuBarInBrowser);
    EXPECT_FALSE(hooks.leftArea) << "no left area";
    CWindowDC dc(main);
    CRect rect(100, 5, 300, 30);
    EXPECT_EQ(hooks.paint(&dc, &rect, 1, nullptr, nullptr), 1);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(dc.GetPixel(700, 10), RGB(0, 90, 180)) << "across the client width, whatever the skin";
    EXPECT_EQ(hooks.paint(nullptr, &rect, 1, nullptr, nullptr), 0);
    EXPECT_TRUE(MakeMenuBarHooks(CMainFrame::kMenuBarNormal).leftArea);
}

TEST_F(MenuBarHooksTest, TheTopRowIsThePrograms) {
    CRect rect(100, 7, 300, 30);
    EXPECT_EQ(DrawTopTitleButtons(nullptr, &rect), 0);
    int drawn = 0;
    UINT pressed = 0;
    ServiceSet row;
    row.Fill(GetTopTitleButtonHooks().draw, [&](CDC*, const CRect& at) {
        drawn = at.top == 0 ? at.left : -1;
        return 40;
    });
    row.Fill(GetTopTitleButtonHooks().mouse, [&](CWnd* owner, UINT, CPoint, UINT message) {
        pressed = owner == main ? message : 0;
        return 1;
    });
    CWindowDC dc(main);
    EXPECT_EQ(DrawTopTitleButtons(&dc, &rect), 40);
    EXPECT_EQ(drawn, 100);
    EXPECT_EQ(TopTitleButtonsMouse(Bar(), 0, 120, 10, &rect, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(pressed, static_cast<UINT>(WM_LBUTTONDOWN));
}

TEST(ZundeBrowserProgramTest, TheBrowserLiesInTheProgramFoldersParent) {
    const CString program = ZundeBrowserProgram();
    CString folder = GetAppPath();
    folder = folder.Left(folder.GetLength() - 1);
    EXPECT_EQ(program, folder.Left(folder.ReverseFind('\\') + 1) + "ZundeBrowse.exe");
}

} // namespace
