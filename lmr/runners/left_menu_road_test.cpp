// The left menu of the main window's left tool bar as a user meets it in the running program offline
// over the demo market's store: after a choice the strip shows the entry its file marks as chosen.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/frame/left_menu_choice.h"
#include "lmr/frame/main_tool_bars.h"
#include "lmr/ui/dlg_tool_bar_main_strips.h"
#include "lmr/ui/main_frm_top_title.h"
#include "lmr/ui/title_strip_kit.h"

#include "common/config/program_utilities.h"
#include "platform/base/file_functions.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::testing::PumpAsTheProgram;

class LeftMenuRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void BeforeStart() override {
        // The program folder of a test has no pictures: the entries' pictures of both skins come
        // from the shipped ones.
        for (int face : {3, 5}) {
            const CString images = GetFaceFolder(face, 0) + "images\\";
            CreateDirectories(images, TRUE);
            for (const char* name : {"自选白.bmp", "自选白.bmp.bmp", "自选黑.bmp", "自选黑.bmp.bmp"}) {
                CString shipped;
                shipped.Format("%s/Face/%i/images/%s", LMR_RUNTIME_DIR, face, name);
                ::CopyFile(shipped, images + name, FALSE);
            }
        }
        // Both entries open the start page through the real-time pop-up's command, which chooses
        // entry 1 whichever entry was pressed.
        const CString buttons = GetUserPath(kUserPathSettings, 0) + "TopTitleButton.cfg";
        WriteIniString("左侧菜单", nullptr, nullptr, buttons);
        WriteIniString("左侧菜单", "0", "自选,0,30100", buttons);
        WriteIniString("左侧菜单", "1", "自选,0,30100", buttons);
        // As the program installs them: the main window's tool bars and the left bar's answer to a
        // left-menu choice.
        services.Fill(MainToolBarsMaker, [](CFrameWnd* main) {
            CDlgToolBarMainEx::CreateOnMainFrame(main, TitleStripKit());
            CDlgToolBarMainLeft::CreateOnMainFrame(main, TitleStripKit());
        });
        services.Fill(LeftMenuSelectionShower, &CDlgToolBarMainLeft::UpdateMainWindowSelection);
    }
    static std::vector<COLORREF> Shown(CWnd* strip) {
        CRect client;
        strip->GetClientRect(&client);
        return frame_testing::ShownPixels(strip, client);
    }
};

// A press on the first entry runs its command, which chooses the second: the strip lights the second
// entry, as the file now marks it, once the pointer has left it.
TEST_F(LeftMenuRoadTest, AfterAChoiceTheStripShowsTheEntryTheCommandChose) {
    const std::vector<CDlgToolBarMainLeft*> bars =
        runners_testing::WindowsUnder<CDlgToolBarMainLeft>(app->m_pMainWnd);
    ASSERT_EQ(bars.size(), 1u);
    auto* strip = dynamic_cast<CMainFrmTopTitle*>(bars.front()->GetStrip(0));
    ASSERT_NE(strip, nullptr) << "the left menu's strip";
    PumpAsTheProgram();
    const std::vector<COLORREF> before = Shown(strip);
    platform::testing::Click(strip->m_hWnd, CPoint(32, 8));
    PumpAsTheProgram();
    strip->SendMessage(WM_MOUSELEAVE, 0, 0);
    strip->UpdateWindow();
    PumpAsTheProgram();
    const CString buttons = GetUserPath(kUserPathSettings, 0) + "TopTitleButton.cfg";
    ASSERT_EQ(std::string(ReadIniText("左侧菜单", "1", "", buttons)), "自选,1,30100")
        << "the command chose the second entry";
    // Each entry is one picture high: the first shows as before, the second lit.
    const std::vector<COLORREF> after = Shown(strip);
    ASSERT_EQ(after.size(), before.size());
    const auto half = after.begin() + static_cast<std::ptrdiff_t>(after.size() / 2);
    EXPECT_TRUE(std::equal(after.begin(), half, before.begin())) << "the pressed entry is not the chosen one";
    EXPECT_FALSE(std::equal(half, after.end(), before.begin() + (half - after.begin())))
        << "the chosen entry is lit";
}

} // namespace
