// The news bar as the page frames make and end it, with the services the program installs: the first
// page frame makes it, the last one to go has its settings saved and takes it away, the main window's
// end takes it down with the pages, and the program's end keeps its settings.
#include "lmr/ui/scoll_news_ctrl.h"

#include "lmr/frame/frame_bar_windows.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"

#include "common/config/user_path.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace {

class FrameNewsBarTest : public main_frame_testing::MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        InstallFrameNewsBar(services);
    }
    static std::optional<NewsBarSettings> Stored() {
        return LoadNewsBarSettings(GetUserPath(kUserPathSettings, 0) + "Quillmere.ini");
    }

    ServiceSet services;
};

TEST_F(FrameNewsBarTest, TheBarComesWithTheFirstPageFrameAndGoesWithTheLastWithItsSettingsSaved) {
    ASSERT_EQ(GetScrollNewsBar(), nullptr);
    CWnd* first = OpenPage();
    CWnd* bar = GetScrollNewsBar();
    ASSERT_NE(bar, nullptr) << "the first page frame makes the bar";
    CWnd* second = OpenPage();
    EXPECT_EQ(CScollNewsCtrl::Bars().size(), 1u) << "one bar for every page frame";
    EXPECT_TRUE(bar->IsWindowVisible()) << "nothing stored hides it";

    std::strcpy(CScollNewsCtrl::Settings().blockName, "板块甲");
    first->DestroyWindow();
    EXPECT_EQ(GetScrollNewsBar(), bar) << "a page frame going while another stays leaves the bar";
    second->DestroyWindow();
    EXPECT_EQ(GetScrollNewsBar(), nullptr);
    EXPECT_TRUE(CScollNewsCtrl::Bars().empty());
    const std::optional<NewsBarSettings> stored = Stored();
    ASSERT_TRUE(stored.has_value()) << "the settings were saved as the bar went";
    EXPECT_STREQ(stored->blockName, "板块甲");

    OpenPage();
    EXPECT_NE(GetScrollNewsBar(), nullptr) << "the next page frame made has the bar again";
}

TEST_F(FrameNewsBarTest, TheStoredHiddenBarStaysHiddenAndTheMainWindowsEndTakesItDown) {
    app.WriteProfileInt("system", "滚动条是否显示", SW_HIDE);
    OpenPage();
    OpenPage();
    CWnd* bar = GetScrollNewsBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsWindowVisible());
    // The frame deletes itself as its window goes.
    std::exchange(main, nullptr)->DestroyWindow();
    EXPECT_EQ(GetScrollNewsBar(), nullptr);
    EXPECT_TRUE(CScollNewsCtrl::Bars().empty());
}

TEST_F(FrameNewsBarTest, WhereTheUserPutTheFloatingBarIsKeptWhenTheProgramEnds) {
    OpenPage();
    CWnd* bar = GetScrollNewsBar();
    ASSERT_NE(bar, nullptr);
    bar->MoveWindow(40, 50, 320, 30);
    // The shutdown ends the process with the bar still up.
    RunCloseCallbacks();
    const std::optional<NewsBarSettings> stored = Stored();
    ASSERT_TRUE(stored.has_value());
    // The stored record keeps the rectangle at an odd offset.
    RECT place;
    std::memcpy(&place, reinterpret_cast<const BYTE*>(&*stored) + offsetof(NewsBarSettings, floatingRect),
                sizeof place);
    EXPECT_EQ(CRect(place), CRect(40, 50, 360, 80));
    EXPECT_EQ(GetScrollNewsBar(), bar);
}

} // namespace
