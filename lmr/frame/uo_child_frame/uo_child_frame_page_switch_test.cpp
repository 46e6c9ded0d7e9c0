// The page-switch range's fixed commands and the block pop-ups its update fills.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/views/report_table_host_test_support.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "common/config/block_file.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/native_path.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/menu.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Sends menu updates and commands of the page-switch range to a page frame and checks whether the
// frame, a registered runner or the page acts on them. The page records the commands that reach it
// and stops them there, so an empty record means that the command never got as far as the page.
// Menu tests write block files first, then read back the menu that one update leaves behind. The
// table host lends the page a grid for the check mark test.
class PageSwitchPage : public CViewCutPage {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) {
            // The command id is the low word of wParam; the high word carries the notification
            // code.
            commands.push_back(LOWORD(wParam));
            return 0;
        }
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> commands;
};

// A table host whose grid is the given window.
class PageSwitchTableHost : public QuietTableHost<CWnd> {
public:
    CWnd* GetContentGrid() override { return grid; }
    // Not owned: the test sets it and keeps the window alive as long as the host is in use.
    CWnd* grid = nullptr;
};

class PageSwitchTest : public frame_testing::AppMainPageFrameTest<CMainFrame, CUOChildFrame> {
protected:
    void SetUp() override {
        AppMainPageFrameTest::SetUp();
        page = AddPage<PageSwitchPage>();
    }
    // The menu's items after the update of the placeholder, as "id text" ("-" a separator, the
    // pop-ups by their names).
    std::vector<std::string> UpdatePopup(UINT placeholder) {
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 27000, "前");
        menu.AppendMenu(MF_STRING, placeholder, "占位");
        CCmdUI ui;
        ui.m_pMenu = &menu;
        ui.m_nID = placeholder;
        // The placeholder's position, which must match the order of the two appends above.
        ui.m_nIndex = 1;
        ui.m_nIndexMax = menu.GetMenuItemCount();
        frame->OnCmdMsg(placeholder, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        std::vector<std::string> items;
        // The count is read on each pass because the update may have added or removed items.
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(i, text, MF_BYPOSITION);
            // A separator has the id 0 and a pop-up the id -1, so neither is listed with a number.
            const UINT id = menu.GetMenuItemID(static_cast<int>(i));
            items.push_back(id == 0                       ? "-"
                            : id == static_cast<UINT>(-1) ? text.GetString()
                                                          : std::to_string(id) + " " + text.GetString());
        }
        return items;
    }

    PageSwitchPage* page = nullptr;
};

TEST_F(PageSwitchTest, TheAddToBlockPlaceholderBecomesTheSystemBlockGroups) {
    WriteTestFileAt(GetBlockFolder() + "block.def", "[行业]\r\n银行=1\r\n[自定义板块]\r\n我的=1\r\n");
    // The file holds two groups, but 自定义板块 gets no pop-up.
    EXPECT_EQ(UpdatePopup(26263), (std::vector<std::string>{"27000 前", "-", "行业"}));
    std::filesystem::remove(platform::NativePath(static_cast<LPCSTR>(GetBlockFolder() + "block.def")));
    EXPECT_EQ(UpdatePopup(26263), (std::vector<std::string>{"27000 前"}))
        << "no blocks: the placeholder goes all the same";
}

TEST_F(PageSwitchTest, BlockFilePopUpsKeepTheirPlaceholderUntilTheFileListsBlocks) {
    WriteTestFileAt(GetBlockFolder() + "block.1", "[概念]\r\n芯片=1\r\n电池=1\r\n");
    EXPECT_EQ(UpdatePopup(41223), (std::vector<std::string>{"27000 前", "-", "概念"}));
    // Unlike 26263 above, a placeholder without blocks stays in the menu.
    EXPECT_EQ(UpdatePopup(41224), (std::vector<std::string>{"27000 前", "41224 占位"})) << "no block.2";
    EXPECT_EQ(UpdatePopup(41300), (std::vector<std::string>{"27000 前", "41300 占位"})) << "not a block file";
    frame->SendMessage(WM_COMMAND, 41240, 0);
    EXPECT_TRUE(page->commands.empty()) << "the frame's handler of the range does nothing";
}

TEST_F(PageSwitchTest, ASystemBlockCommandAddsTheSelectionToItsBlock) {
    // The system blocks' commands count from 26265 through every group's blocks: 26565 is the 301st.
    std::string list = "[大组]\r\n";
    // The bound is inclusive: b0 to b300 make 301 blocks.
    for (int i = 0; i <= 300; ++i)
        list += "b" + std::to_string(i) + "=1\r\n";
    WriteTestFileAt(GetBlockFolder() + "block.def", list);
    CPublicData* settings = GetPublicData();
    // Both blocks are recreated before any command is sent, so the membership checked below comes
    // from this test.
    for (const char* block : {"b299", "b300"})
        settings->UpdateBlock(block, Recreate, nullptr, CString(), FALSE);
    frame_testing::SelectedInstrument selected;
    // 26565 - 26265 = 300, counted from zero, so b300 is meant; b299 would show a count that is
    // off by one.
    frame->SendMessage(WM_COMMAND, 26565, 0);
    // 26575 gives index 310, past the last block's 300.
    frame->SendMessage(WM_COMMAND, 26575, 0);
    EXPECT_TRUE(selected.InBlock("b300"));
    EXPECT_FALSE(selected.InBlock("b299"));
    EXPECT_TRUE(page->commands.empty()) << "the frame's alone, also for an id that names no block";
}

TEST_F(PageSwitchTest, FixedCommandsOfTheRangeAndTheirItems) {
    std::vector<UINT> run;
    // The runner writes to the vector by reference; the vector is declared first and so outlives
    // the handle.
    const CommandRunnerHandle contracts = RegisterCommandRunner(27431, [&](const CommandContext& context) {
        run.push_back(context.id);
        EXPECT_EQ(context.frame, frame);
        EXPECT_EQ(context.page, page);
        return CommandResult::Taken;
    });
    frame->SendMessage(WM_COMMAND, 27431, 0);
    frame->SendMessage(WM_COMMAND, 27291, 0);
    EXPECT_EQ(run, std::vector<UINT>{27431})
        << "the contract selection's runner; the screen capture has none";
    frame->SendMessage(WM_COMMAND, 27298, 0);
    frame->SendMessage(WM_COMMAND, 27300, 0);
    // Checked before 27299 is sent, since the record is never cleared; it covers all four commands
    // above.
    EXPECT_TRUE(page->commands.empty());
    // 27299 lies between two fixed commands, so the fixed ids are no unbroken span.
    frame->SendMessage(WM_COMMAND, 27299, 0);
    EXPECT_EQ(page->commands, std::vector<UINT>{27299}) << "no fixed command: the page's";

    PageSwitchTableHost host;
    // Never created as a window: the test only compares its address.
    CWnd grid;
    host.grid = &grid;
    page->m_pTableWnd = &host;
    bool large = false;
    // TRUE needs both this grid and the flag, so a set check mark shows that the frame asked about
    // the table's own grid. The flag is captured by reference, and the loop changes it without
    // filling the service again.
    const ServiceHandle gridLargeFontTest = CUOChildFrame::GridLargeFontTest.Fill(
        [&](CWnd* asked) { return asked == &grid && large ? TRUE : FALSE; });
    for (bool font : {true, false}) {
        large = font;
        struct Tick : CCmdUI {
            void SetCheck(int check) override { checked = check; }
            // -1 tells an update that never set the check from one that cleared it to 0.
            int checked = -1;
        } tick;
        tick.m_nID = 27432;
        frame->OnUpdatePageSwitchCommand(&tick);
        EXPECT_EQ(tick.checked, font ? 1 : 0);
    }
    // The host is a local of this test while the page belongs to the fixture, so the pointer is
    // cleared before the host goes.
    page->m_pTableWnd = nullptr;
}

} // namespace
