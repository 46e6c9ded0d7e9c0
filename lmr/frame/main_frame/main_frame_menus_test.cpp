// The main window's own menus and services as a user meets them: the help file opened with the
// desktop's opener, context help handed to the page, the tools menu listing the outside programs,
// the template lists, the window-arrange menu, the docking-bar state left at shutdown, the
// connection state handed to the status bar and the status-bar message options.
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/manager_menu.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/user_path.h"
#include "common/controls/status_message_params.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/native_path.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/testing/test_environment.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace main_frame_testing;

namespace {

// Gives the native spelling of a path in the settings folder, so that std::filesystem can work on
// the same file the frame reaches through GetUserPath.
std::string SettingsFile(const char* name) {
    return platform::NativePath(static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0) + name));
}

// A separator has the id 0, so comparing the whole list checks the order of the items and the
// place of the separators at once.
std::vector<UINT> MenuIds(const CMenu& menu) {
    std::vector<UINT> ids;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
        ids.push_back(menu.GetMenuItemID(static_cast<int>(i)));
    return ids;
}

class MainFrameMenusTest : public MainFrameTest {
protected:
    // The popup opened over the main window, its items updated as the menu loop does.
    void OpenPopup(CMenu& popup) {
        // The handle travels in wParam. The frame then runs the update handler of each item, and
        // such a handler may delete or add items in the popup while it is being walked.
        main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu), 0);
    }
};

TEST_F(MainFrameMenusTest, HelpTopicsOpensTheSettingsFoldersHelpFile) {
    // The recorder has to exist before the command is sent, because OnHelpTopics calls
    // ShellExecute at once.
    platform::testing::ShellOpenRecorder shell;
    platform::testing::WriteTestFile("Setting\\HELP.CHM", "help");
    main->SendMessage(WM_COMMAND, kHelpTopicsCommand, 0);
    ASSERT_EQ(shell.Opened().size(), 1u);
    EXPECT_EQ(std::filesystem::path(shell.Opened()[0]), std::filesystem::path(SettingsFile("HELP.CHM")));
}

TEST_F(MainFrameMenusTest, ContextHelpGoesToTheActivePage) {
    // Sent before the test opens a page: OnContextHelp must pass over a null ActivePageWindow.
    main->SendMessage(WM_COMMAND, kContextHelpCommand, 0);
    LoggingPageFrame* page = OpenPage();
    // Drops whatever opening the page logged, so that the last entry can only come from the send
    // below.
    page->commands.clear();
    main->SendMessage(WM_COMMAND, kContextHelpCommand, 0);
    ASSERT_FALSE(page->commands.empty());
    EXPECT_EQ(page->commands.back(), 0xE145u) << "the class library's context help";
}

TEST_F(MainFrameMenusTest, TheToolsMenuListsTheOutsidePrograms) {
    StandInApp profile;
    // Each row pairs the profile entries with the ids left in the menu. The first row is written
    // in reverse, yet the items come out by id. The second row's program is not listed, so nothing
    // is inserted and the menu shrinks just as it does with no programs at all: the separator goes
    // as well.
    const struct {
        std::vector<std::pair<const char*, const char*>> programs;
        std::vector<UINT> menu;
    } cases[] = {
        {{{"28903", "交易;jy.exe"}, {"28902", "行情;hq.exe"}}, {28901, 0, 28902, 28903}},
        {{{"28904", "隐藏;x.exe;无;无;无;2"}}, {28901}},
        {{}, {28901}},
    };
    for (const auto& c : cases) {
        // A null value deletes the key. Without this the programs of one row would still be in the
        // profile for the next, and 28902 and 28903 would turn up in the empty row.
        for (UINT id = 28902; id <= 28912; ++id) {
            CString key;
            key.Format("%u", id);
            profile.WriteProfileString("外部程序", key, nullptr);
        }
        for (const auto& [key, value] : c.programs)
            profile.WriteProfileString("外部程序", key, value);
        // A fresh menu for each row, since the update rewrites the menu it is given.
        CMenu tools;
        ASSERT_TRUE(tools.CreatePopupMenu());
        tools.AppendMenu(MF_STRING, 28901, "外部程序设置");
        tools.AppendMenu(MF_SEPARATOR);
        // This item only marks the place of the list and is deleted by the update. It must
        // directly follow the separator: with no programs the handler removes whatever is then
        // last, by position.
        tools.AppendMenu(MF_STRING, kToolsMenuCommand, "外部程序");
        OpenPopup(tools);
        EXPECT_EQ(MenuIds(tools), c.menu) << c.programs.size() << " programs";
        tools.DestroyMenu();
    }
}

TEST_F(MainFrameMenusTest, TheTemplateListsFollowTheUpdatedItemWithTheCurrentOneChecked) {
    // Only section names become items, so the key line under the first section adds none. The two
    // names take 28880 and 28881 in file order.
    std::string colours = "[经典]\r\na-1=1;1;0;1;255\r\n[黑金]\r\n";
    std::string fonts;
    // Two more than the ten the font list takes. The current template set below, number 11, is
    // therefore cut off.
    for (int i = 0; i < 12; ++i)
        fonts += "[字体" + std::to_string(i) + "]\r\n";
    platform::testing::WriteTestFile("Setting\\ColorTempl.cfg", colours);
    platform::testing::WriteTestFile("Setting\\FontTempl.cfg", fonts);
    platform::testing::WriteTestFile("Setting\\windowstyle.ini",
                                     "[页面风格]\r\n配色模板=黑金\r\n字体模板=字体11\r\n");
    CPublicData* settings = GetPublicData();
    // The settings object is shared with other tests, so the style name is kept here and put back
    // at the end.
    const CString style = settings->m_windowStyle.m_name;
    settings->m_windowStyle.m_name = "经典风格";

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 28877, "放大");
    menu.AppendMenu(MF_STRING, kColourTemplatesCommand, "配色模板");
    // Stands for an item left from an earlier opening. The handler trims the menu to m_nIndex + 1
    // = 2 items before it appends, so this one must vanish.
    menu.AppendMenu(MF_STRING, 40000, "旧的一项");
    CCmdUI ui;
    ui.m_pMenu = &menu;
    ui.m_nIndex = 1;
    ui.m_nIndexMax = 3;
    main->OnUpdateStyleTemplates(&ui, kColourTemplatesCommand);
    // Two items kept, then the separator and two templates: five in all.
    EXPECT_EQ(MenuIds(menu), (std::vector<UINT>{28877, 28879, 0, 28880, 28881}));
    EXPECT_EQ(menu.GetMenuState(28881, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(menu.GetMenuState(28880, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // The index is moved to the last item and the maximum to the new count, so a menu loop that
    // steps on from here ends instead of updating the appended templates.
    EXPECT_EQ(ui.m_nIndex, 4u);
    EXPECT_EQ(ui.m_nIndexMax, 5u);

    CMenu fontMenu;
    ASSERT_TRUE(fontMenu.CreatePopupMenu());
    fontMenu.AppendMenu(MF_STRING, kFontTemplatesCommand, "字体模板");
    ui.m_pMenu = &fontMenu;
    // Only the index is set again. m_nIndexMax still holds 5 from the call before, but the handler
    // overwrites it without reading it.
    ui.m_nIndex = 0;
    main->OnUpdateStyleTemplates(&ui, kFontTemplatesCommand);
    ASSERT_EQ(fontMenu.GetMenuItemCount(), 11u) << "the updated item and ten templates, no separator";
    // Position 0 is the updated item, so position 10 holds the tenth template, whose id is 28890 +
    // 9.
    EXPECT_EQ(fontMenu.GetMenuItemID(10), 28899u);
    EXPECT_EQ(fontMenu.GetMenuState(28899, MF_BYCOMMAND) & MF_CHECKED, 0u)
        << "the current template lies beyond the ten";

    // With no section names the colour branch skips the separator too, which would otherwise end
    // the menu.
    platform::testing::WriteTestFile("Setting\\ColorTempl.cfg", "");
    CMenu empty;
    ASSERT_TRUE(empty.CreatePopupMenu());
    empty.AppendMenu(MF_STRING, kColourTemplatesCommand, "配色模板");
    ui.m_pMenu = &empty;
    ui.m_nIndex = 0;
    main->OnUpdateStyleTemplates(&ui, kColourTemplatesCommand);
    EXPECT_EQ(MenuIds(empty), (std::vector<UINT>{28879})) << "no templates, no separator";
    settings->m_windowStyle.m_name = style;
}

// The handler deletes position 0 twice, whatever ids stand there. The item that triggers it is
// third here and so survives as the first.
TEST_F(MainFrameMenusTest, TheWindowArrangeMenuLosesItsFirstTwoItems) {
    CMenu window;
    ASSERT_TRUE(window.CreatePopupMenu());
    window.AppendMenu(MF_STRING, 57648, "新窗口");
    window.AppendMenu(MF_STRING, 57650, "层叠");
    window.AppendMenu(MF_STRING, kWindowArrangeCommand, "排列图标");
    window.AppendMenu(MF_STRING, 57651, "平铺");
    OpenPopup(window);
    EXPECT_EQ(MenuIds(window), (std::vector<UINT>{kWindowArrangeCommand, 57651}));
}

TEST_F(MainFrameMenusTest, TheDockingBarStateIsLeftInTheSettingsFolder) {
    main->SaveBarState();
    CFile file;
    ASSERT_TRUE(file.Open(GetUserPath(kUserPathSettings, 0) + "Mirrow.UIstate", CFile::modeRead));
    // The reads below must match SaveBarState in order and width: a count, one record per bar, the
    // profile name and a closing zero count. The archive is declared after the file so that it is
    // destroyed first.
    CArchive archive(&file, CArchive::load);
    const DWORD_PTR bars = archive.ReadCount();
    // The count covers two collections, the control bars and the bar map; a bar missing from
    // either would shift what is read after the records.
    ASSERT_EQ(bars, main->GetControlBars().size() + main->GetBarMap()->GetCount());
    bool statusBarSeen = false;
    for (DWORD_PTR i = 0; i < bars; ++i) {
        // These types fix the record's size: two 4-byte values, two single bytes and four 4-byte
        // edges, 26 bytes in all. A wrong type here would misread the following records.
        UINT id = 0, style = 0;
        BYTE visible = 0, floating = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
        archive >> id >> style >> visible >> floating >> left >> top >> right >> bottom;
        if (id == CDlgToolBarBase::kBarTemplateId) {
            statusBarSeen = true;
            EXPECT_EQ(visible, 1);
            EXPECT_EQ(floating, 0);
            CRect client;
            main->GetClientRect(&client);
            EXPECT_EQ(bottom, client.bottom) << "the status bar sits at the window's foot";
        }
    }
    EXPECT_TRUE(statusBarSeen);
    CString profile;
    archive >> profile;
    EXPECT_EQ(profile, CString("Quillmere"));
    EXPECT_EQ(archive.ReadCount(), 0u);
}

TEST_F(MainFrameMenusTest, ABarStateFileThatCannotBeWrittenIsPassedOver) {
    // A directory under the file's own name makes opening it for writing fail. SaveBarState must
    // then return quietly and leave the directory in place.
    std::filesystem::create_directories(SettingsFile("Mirrow.UIstate"));
    main->SaveBarState();
    EXPECT_TRUE(std::filesystem::is_directory(SettingsFile("Mirrow.UIstate")));
}

TEST_F(MainFrameMenusTest, TheConnectionStateReachesTheStatusBarOnlyWhileThereIsOne) {
    std::vector<float> states;
    // The sink writes to states by reference. The handle is declared after the vector and so is
    // released before it.
    const ServiceHandle trayStateSink = TrayStateSink.Fill([&](float state) { states.push_back(state); });
    UpdateTrayState(1.0f);
    UpdateTrayState(-1.0f);
    EXPECT_EQ(states, (std::vector<float>{1.0f, -1.0f}));
    // The application's pointer is cleared before the window goes and the test's own right after,
    // so that nothing later reaches a destroyed window. The third state must then be dropped.
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
    main = nullptr;
    UpdateTrayState(0.0f);
    EXPECT_EQ(states.size(), 2u) << "no main window, no status bar";
}

TEST_F(MainFrameMenusTest, TheStatusBarMessageTakesItsOptions) {
    CPublicData* settings = GetPublicData();
    // Defaults are filled in only when the property is missing, and the lookups follow, so that
    // they find the properties just made.
    if (settings->FindSettingProperty(26175) == nullptr)
        settings->InitDefaults();
    ZovSettingProperty* lines = settings->FindSettingProperty(26175);
    ZovSettingProperty* interval = settings->FindSettingProperty(26176);
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(interval, nullptr);
    const CString oldLines = lines->m_value;
    const CString oldInterval = interval->m_value;
    // The rows depend on their order: the second expects 300 only because the first has just set
    // it.
    const struct {
        const char* lines;
        const char* interval;
        WORD wantLines;
        WORD wantInterval;
    } cases[] = {
        {"6", "300", 6, 300},
        {"3", "0", 3, 300}, // 0 keeps the interval in force
        {"10", "800", 10, 800},
    };
    for (const auto& c : cases) {
        lines->m_value = c.lines;
        interval->m_value = c.interval;
        // Registering the hot keys is also the step that hands both options to the status bar
        // message.
        main->RegisterHotKeys();
        EXPECT_EQ(GetStatusMessageLines(), c.wantLines) << c.lines;
        EXPECT_EQ(GetStatusMessageInterval(), c.wantInterval) << c.interval;
    }
    // The properties belong to the shared settings and would carry the last row into other tests.
    lines->m_value = oldLines;
    interval->m_value = oldInterval;
}

TEST_F(MainFrameMenusTest, TheCaptionIsTheConfiguredVersionName) {
    CString caption;
    main->GetWindowText(caption);
    EXPECT_EQ(caption, CString("Lumora财经")) << "without a version name, the program's name";
    // Written after the window exists, so the caption still shows the old name until
    // ApplyVersionName is told to show the new one.
    platform::testing::WriteTestFile("Setting\\AdvanceFile.cfg",
                                     "[主程序版本名称]\r\n版本名称=Lumora财经 专业版\r\n");
    EXPECT_EQ(CMainFrame::GetVersionName(), CString("Lumora财经 专业版"));
    main->ApplyVersionName(FALSE);
    main->GetWindowText(caption);
    EXPECT_EQ(caption, CString("Lumora财经")) << "taken, not yet shown";
    main->ApplyVersionName(TRUE);
    main->GetWindowText(caption);
    EXPECT_EQ(caption, CString("Lumora财经 专业版"));
}

TEST_F(MainFrameMenusTest, TheCaptionCarriesTheActivePageFramesSubTitle) {
    CPageFrameBase frame;
    // The frame has no window of its own; being noted as the last active one is enough for
    // GetActiveChildFrame to return it.
    SetLastActiveChildFrame(&frame);
    frame.SetSubTitle("技术分析-平安银行");
    ASSERT_EQ(&frame, GetActiveChildFrame()) << "no page frame of the main window is active";
    // The class library leaves the caption alone in OnUpdateFrameTitle unless the window has this
    // style.
    main->ModifyStyle(0, FWS_ADDTOTITLE);
    main->OnUpdateFrameTitle(TRUE);
    CString caption;
    main->GetWindowText(caption);
    EXPECT_EQ(caption, CString("Lumora财经 - 技术分析-平安银行"));
    main->OnUpdateFrameTitle(FALSE);
    main->GetWindowText(caption);
    EXPECT_EQ(caption, CString("Lumora财经")) << "asked without the page's part";
    // The frame lives on this test's stack, so the stored pointer must be cleared before it goes
    // out of scope.
    SetLastActiveChildFrame(nullptr);
}

// Registered during static initialisation, so the menu exists before any test runs. It has one
// pop-up and one plain item, which lets the test tell the bar from its first pop-up; 33991 is left
// unregistered.
const platform::MenuTableRegistrar managerMenuTable(33990, {{"文件", {{101, "打开"}}}, {200, "帮助"}});

TEST(ManagerMenuTest, LoadsTheWholeMenuResource) {
    CManagerMenu byId;
    ASSERT_TRUE(byId.LoadMenuById(33990));
    EXPECT_EQ(byId.GetMenuItemCount(), 2u) << "the bar itself, not its first pop-up";
    EXPECT_EQ(byId.GetMenuItemID(1), 200u);
    CManagerMenu missing;
    EXPECT_FALSE(missing.LoadMenuById(33991));
    EXPECT_FALSE(missing.LoadMenuByName("没有这个菜单"));
    // Creating through the runtime class checks that the menu can be made by its class alone. The
    // caller owns the object and deletes it.
    auto* created = static_cast<CManagerMenu*>(RUNTIME_CLASS(CManagerMenu)->CreateObject());
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CZovMenu)));
    delete created;
}

} // namespace
