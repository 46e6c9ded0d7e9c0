// The capture tool bar as the capture dialog uses it: three picture buttons beside the selection.
#include "lmr/tools/dialogs/capture_tool_bar.h"

#include "common/config/config_test_support.h"
#include "platform/controls/commctrl.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_api.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each test gets a fresh tool bar on a real popup parent and its own program folder. The bar is
// built by the test and not by SetUp, so that the test can first decide which pictures exist.
class CaptureToolBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        // copy_file does not create folders, so "res" has to exist before ShipPictures runs.
        std::filesystem::create_directories(platform::testing::InProgramFolder("res"));
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "截图", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
    }
    void TearDown() override {
        // The bar goes before its parent window, so its cleanup still runs while the parent
        // exists.
        bar.reset();
        parent.DestroyWindow();
    }
    void ShipPictures(std::initializer_list<int> ids) {
        for (int id : ids) {
            const std::string name = "res/" + std::to_string(id) + ".png";
            std::filesystem::copy_file(std::string(LMR_RUNTIME_DIR) + "/" + name,
                                       platform::testing::InProgramFolder(name));
        }
    }
    // TB_GETBUTTON fills the structure through the pointer; the zeroed start keeps a failed call
    // from returning stack garbage.
    TBBUTTON Button(int index) {
        TBBUTTON button{};
        ::SendMessage(bar->GetWindow(), TB_GETBUTTON, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&button));
        return button;
    }

    CWnd parent;
    std::unique_ptr<CCaptureToolBar> bar = std::make_unique<CCaptureToolBar>();
};

TEST_F(CaptureToolBarTest, ThreeCheckGroupButtonsCarryTheCaptureCommandsAndBuildOnce) {
    ShipPictures({10396, 10397, 10398});
    ASSERT_EQ(1, bar->Create(&parent));
    const HWND window = bar->GetWindow();
    ASSERT_EQ(3, ::SendMessage(window, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < 3; ++i) {
        const TBBUTTON button = Button(i);
        EXPECT_EQ(600 + i, button.idCommand);
        // TBSTYLE_CHECKGROUP is two bits, check and group, so the masked value is compared with
        // the whole constant; a test for non-zero would pass with one of them.
        EXPECT_EQ(TBSTYLE_CHECKGROUP, button.fsStyle & TBSTYLE_CHECKGROUP);
        EXPECT_EQ(i, button.iBitmap);
    }
    const auto images = reinterpret_cast<HIMAGELIST>(::SendMessage(window, TB_GETIMAGELIST, 0, 0));
    EXPECT_EQ(3, ImageList_GetImageCount(images));
    EXPECT_EQ(0, bar->Create(&parent));
    EXPECT_EQ(window, bar->GetWindow()) << "a second build changes nothing";
}

TEST_F(CaptureToolBarTest, AMissingPictureMovesTheLaterOnesForward) {
    // 10397 is left out: the list then holds two pictures, at 0 and 1, while there are still three
    // buttons.
    ShipPictures({10396, 10398});
    ASSERT_EQ(1, bar->Create(&parent));
    EXPECT_EQ(3, ::SendMessage(bar->GetWindow(), TB_BUTTONCOUNT, 0, 0));
    const auto images = reinterpret_cast<HIMAGELIST>(::SendMessage(bar->GetWindow(), TB_GETIMAGELIST, 0, 0));
    EXPECT_EQ(2, ImageList_GetImageCount(images)) << "the third button's picture index points past the list";
}

TEST_F(CaptureToolBarTest, TheBarSitsBesideThePointWithItsRightEdgeThere) {
    // No picture is shipped here, and Create is still expected to return 1.
    ASSERT_EQ(1, bar->Create(&parent));
    bar->Hide();
    EXPECT_FALSE(::IsWindowVisible(bar->GetWindow()));
    RECT before{};
    ::GetWindowRect(bar->GetWindow(), &before);
    // The bar was hidden above, so the visibility check below proves that MoveNear shows it.
    bar->MoveNear(400, 300);
    RECT after{};
    ::GetWindowRect(bar->GetWindow(), &after);
    EXPECT_EQ(400, after.right);
    EXPECT_EQ(302, after.top);
    EXPECT_EQ(before.right - before.left, after.right - after.left);
    EXPECT_TRUE(::IsWindowVisible(bar->GetWindow()));
    ::SetCursorPos(250, 100);
    // The cursor stands at (250, 100), and the same rule gives a right edge of 250 and a top of
    // 100 + 2 = 102.
    bar->MoveToCursor();
    ::GetWindowRect(bar->GetWindow(), &after);
    EXPECT_EQ(250, after.right);
    EXPECT_EQ(102, after.top);
}

} // namespace
