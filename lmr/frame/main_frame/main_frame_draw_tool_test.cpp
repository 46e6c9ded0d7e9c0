// The drawing-tool palette as the main frame places and toggles it.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

using namespace main_frame_testing;

namespace {

// Drives the palette through a plain popup window that the fixture owns. CMainFrame holds just a
// raw pointer and the window handle, so the tests can inspect the same window the frame shows and
// hides.
class MainFrameDrawToolTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        std::filesystem::create_directories(InProgramFolder("Setting/UserSeting"));
        // The expected places rest on this rectangle: the fallback corner is 50 + 200, 30 + 60 =
        // (250, 90), and a stored place may reach 800 across and 600 down.
        main->MoveWindow(50, 30, 800, 600);
    }
    void TearDown() override {
        // The handle is null when no test step made the window or when it was already closed. The
        // palette is owned by the main window, so it goes first.
        if (palette->m_hWnd != nullptr)
            palette->DestroyWindow();
        MainFrameTest::TearDown();
    }
    CMainFrame::DrawToolMaker Maker() {
        return [this](CWnd* owner) -> CWnd* {
            // Counts real creations; the frame calls the maker again only when its kept handle is
            // no longer a window.
            ++made;
            palette->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "画线工具", WS_POPUP, 0, 0, 120, 40,
                              owner->m_hWnd, nullptr);
            return palette.get();
        };
    }
    static void StorePlace(int x, int y) {
        const CString file = GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
        WriteIniInt("画图工具工具", "Point.x", x, file);
        WriteIniInt("画图工具工具", "Point.y", y, file);
    }
    CRect PaletteRect() const {
        CRect rect;
        palette->GetWindowRect(&rect);
        return rect;
    }

    std::unique_ptr<CWnd> palette = std::make_unique<CWnd>();
    int made = 0;
};

TEST_F(MainFrameDrawToolTest, ThePaletteOpensWhereTheUserLeftItOrInsideTheMainWindowsCorner) {
    const struct {
        int x;
        int y;
        CPoint at;
    } cases[] = {
        {0, 0, {250, 90}},     {5000, 100, {250, 90}}, {300, 200, {300, 200}},
        {300, 700, {250, 90}}, {800, 600, {800, 600}}, {-5, 100, {250, 90}},
    };
    for (const auto& c : cases) {
        StorePlace(c.x, c.y);
        main->ToggleDrawToolWindow(Maker());
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_TRUE(palette->IsWindowVisible());
        EXPECT_EQ(PaletteRect().TopLeft(), c.at);
        EXPECT_EQ(PaletteRect().Size(), CSize(120, 40)) << "the palette keeps its size";
        // This second toggle hides the palette, so the next case's first toggle shows it again and
        // rereads the stored place.
        main->ToggleDrawToolWindow(Maker());
        EXPECT_FALSE(palette->IsWindowVisible());
        EXPECT_EQ(PaletteRect().TopLeft(), c.at) << "hiding leaves it where it was";
    }
    EXPECT_EQ(made, 1) << "made once and kept";
}

TEST_F(MainFrameDrawToolTest, ShowingThePaletteIsReportedToTheActivePageAndHidingIsNot) {
    // The frame reports a showing only while it has an active child frame, so a page must be open
    // first.
    LoggingPageFrame* page = OpenPage();
    main->ToggleDrawToolWindow(Maker());
    main->ToggleDrawToolWindow(Maker());
    const UINT message = messages::GetMainWindowMessage();
    int reports = 0;
    for (const Relayed& seen : page->seen)
        if (seen.message == message) {
            ++reports;
            EXPECT_EQ(seen.wParam, message + 125);
            EXPECT_STREQ(reinterpret_cast<const char*>(seen.lParam), "2&0");
        }
    EXPECT_EQ(reports, 1);
}

TEST_F(MainFrameDrawToolTest, WithoutAMakerNothingOpensAndTheEndClosesAShownPalette) {
    main->ToggleDrawToolWindow(nullptr);
    EXPECT_EQ(main->GetDrawToolWindow(), nullptr);
    main->ToggleDrawToolWindow(Maker());
    ASSERT_TRUE(palette->IsWindowVisible());
    // WM_CLOSE reaches a plain CWnd, whose default handling destroys the window; the frame's kept
    // handle then fails IsWindow and the getter returns null.
    main->SaveDrawToolPosition();
    EXPECT_EQ(main->GetDrawToolWindow(), nullptr) << "the palette was closed";
}

} // namespace
