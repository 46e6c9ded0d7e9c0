// The title strips of the main window's top row as the user meets them, read from the program's
// button files: picking a period in the second quotes strip's list shows or drops its button on the
// K-line strip, which keeps the user's list, and the row makes room for it; the last strip shows the
// web page its file names.
#include "lmr/ui/dlg_tool_bar_main_strips.h"
#include "lmr/ui/main_frm_top_title.h"
#include "lmr/ui/self_button_test_support.h"
#include "lmr/ui/title_strip_kit.h"

#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/main_tool_bars.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::RectInParent;
using self_button_testing::WriteButtonPictures;
using self_button_testing::WriteSettingFile;

class TopRowStripsTest : public main_frame_testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        GetPublicData()->InitDefaults();
        WriteButtonPictures("行情", 0x3060C0, 0);
        WriteButtonPictures("日线", 0xC06030, 0, 30, 20);
        WriteButtonPictures("周线", 0x30C060, 0, 25, 20);
        WriteSettingFile("TopTitleButton.cfg",
                         "[行情2]\n1=行情,32768,1,周期\n[WebButton]\nUrl= http://127.0.0.1:9/top.htm \n");
        WriteSettingFile("Resources.cfg", "[周期]\n1=日线,0,28519,28519\n2=周线,0,28533,28533\n"
                                          "[分类]\n28519=日线,0,28519,28519\n28533=周线,0,28533,28533\n");
        WriteSettingFile("UserSeting\\UserSeting.ini", "[分类]\nMainFrmTopTitle_KLineBtn=28519;\n");
        services.Fill(MainToolBarsMaker, [this](CFrameWnd* frame) {
            top = CDlgToolBarMainEx::CreateOnMainFrame(frame, TitleStripKit());
        });
        ASSERT_NO_FATAL_FAILURE(CreateMainWindow(new CMainFrame, 900));
        platform::testing::RunUntilIdle();
        ASSERT_NE(top, nullptr);
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        platform::BringStatesToRest();
    }
    // The strip of a group on the row.
    CWnd* StripOf(int group) {
        for (size_t i = 0; i < CDlgToolBarMainEx::kGroups.size(); ++i)
            if (CDlgToolBarMainEx::kGroups[i] == group)
                return top->GetStrip(static_cast<int>(i));
        return nullptr;
    }
    static CString KLineList() {
        CString list;
        ReadIniString("分类", "MainFrmTopTitle_KLineBtn", list,
                      GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini", "");
        return list;
    }

    CDlgToolBarMainEx* top = nullptr;
    ServiceSet services;
};

TEST_F(TopRowStripsTest, PickingAPeriodShowsOrDropsItsButtonOnTheKLineStrip) {
    CWnd* list = StripOf(13);
    CWnd* kLine = StripOf(14);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(kLine, nullptr);
    const CRect before = RectInParent(*kLine);
    const int listLeft = RectInParent(*list).left;

    // The list's second entry, as its drop-down menu delivers it.
    list->SendMessage(WM_COMMAND, 2, 0);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(KLineList(), CString("28519;28533;"));
    EXPECT_GT(RectInParent(*kLine).Width(), before.Width()) << "the new period's button takes room";
    EXPECT_EQ(RectInParent(*list).left - listLeft, RectInParent(*kLine).Width() - before.Width())
        << "the strips after it move on";

    // The same period again drops it.
    list->SendMessage(WM_COMMAND, 2, 0);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(KLineList(), CString("28519;"));
    EXPECT_EQ(RectInParent(*kLine), before);
    EXPECT_EQ(RectInParent(*list).left, listLeft);
}

TEST_F(TopRowStripsTest, TheLastStripShowsTheWebPageOfTheButtonFile) {
    auto* web = dynamic_cast<CMainFrmTopTitle*>(StripOf(20));
    ASSERT_NE(web, nullptr);
    CWnd* panel = web->GetPanelWindow();
    ASSERT_NE(panel, nullptr) << "[WebButton] Url names its page";
    EXPECT_EQ(panel->GetParent(), web);
    EXPECT_TRUE(panel->IsWindowVisible());
    CRect client;
    web->GetClientRect(&client);
    EXPECT_EQ(RectInParent(*panel), client) << "the page covers the strip";

    // The strip follows the main window's width, and its page with it.
    main->MoveWindow(0, 0, 700, 600);
    platform::testing::RunUntilIdle();
    web->GetClientRect(&client);
    EXPECT_EQ(RectInParent(*panel), client);

    auto* other = dynamic_cast<CMainFrmTopTitle*>(StripOf(12));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetPanelWindow(), nullptr) << "a button strip has no page";
}

} // namespace
