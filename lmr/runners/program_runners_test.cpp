// The program's runners as the menus meet them: with the set the program registers, the walk over
// the main menu and the pages' menus finds every enabled command carried out by something, and
// prints each command that nothing carries out yet. The set's registrations go with it.
#include "lmr/runners/program_runners.h"

#include "common/store/column_dictionary_hook.h"
#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chat/vedio_warn_dlg.h"
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/main_menu_keys.h"
#include "lmr/frame/main_menu_test_support.h"
#include "lmr/frame/update/upgrade_settings.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/view_multi.h"
#include "lmr/info/web/page_command_text.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/tool_images.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/alarms/dlg_hq_alarm_list.h"
#include "lmr/tools/alarms/hq_alarm_set_sheet.h"
#include "lmr/tools/blocks/block_batch.h"
#include "lmr/tools/blocks/block_cal_dlg.h"
#include "lmr/tools/blocks/block_include_dlg.h"
#include "lmr/tools/blocks/dlg_add_block.h"
#include "lmr/tools/blocks/dlg_block_manager.h"
#include "lmr/tools/blocks/dlg_inclued_stock.h"
#include "lmr/tools/blocks/dlg_manager_block_set.h"
#include "lmr/tools/blocks/dlg_new_block.h"
#include "lmr/tools/blocks/pickers_test_support.h"
#include "lmr/tools/dialogs/area_statistics_dlg.h"
#include "lmr/tools/dialogs/catch_screen_dlg.h"
#include "lmr/tools/dialogs/dlg_change_password.h"
#include "lmr/tools/dialogs/dlg_go_to_schedule_time.h"
#include "lmr/tools/dialogs/dlg_label_setting.h"
#include "lmr/tools/dialogs/dlg_tech_label_setting.h"
#include "lmr/tools/dialogs/gbq_yk_calc_dlg.h"
#include "lmr/tools/dialogs/replay_dlg.h"
#include "lmr/tools/settings/dlg_right_tab_setting.h"
#include "lmr/tools/settings/dlg_table_setting.h"
#include "lmr/tools/settings/info_provider_dlg.h"
#include "lmr/tools/settings/shortcut_dlg.h"
#include "lmr/ui/dialog_float.h"
#include "lmr/ui/dlg_mini.h"
#include "lmr/ui/uo_status_wnd.h"
#include "lmr/views/st_splitter_wnd.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab_menus.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_metrics.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"

#include "common/config/block_file.h"
#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/server_record.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_test_util.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/accelerators.h"
#include "platform/window/layered_window.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"
#include "tools/reach/reach_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using main_menu_testing::MainMenuWalkTest;

class ProgramRunnersTest : public MainMenuWalkTest {
protected:
    void SetUp() override {
        MainMenuWalkTest::SetUp();
        RegisterProgramRunners(runners);
    }
    void TearDown() override {
        runners.Clear();
        MainMenuWalkTest::TearDown();
    }
    // Whether each command of the bar is enabled, once every pop-up was opened as the user would.
    std::map<UINT, bool> EnabledAfterTheWalk() {
        std::vector<std::string> idle;
        WalkBar(&idle);
        std::map<UINT, bool> enabled;
        main_menu_testing::VisitCommands(Bar(), [&](CMenu* popup, int position, UINT id) {
            enabled[id] = !(popup->GetMenuState(static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED);
        });
        return enabled;
    }
    // The command of the main menu's item with the caption, 0 when there is none.
    UINT CommandCaptioned(const std::string& caption) {
        UINT id = 0;
        main_menu_testing::VisitCommands(Bar(), [&](CMenu* popup, int position, UINT command) {
            if (main_menu_testing::CaptionOf(popup, position) == caption)
                id = command;
        });
        return id;
    }
    // The commands the page's own keys send its page frame (F6 its watch list, for one): each key
    // from Backspace to F12 pressed on the page, what reaches the frame noted (a dialog a key opens
    // is cancelled).
    std::set<UINT> CommandsOfThePagesKeys() {
        platform::testing::ModalAnswers answers;
        frame->commands.clear();
        for (UINT key = VK_BACK; key <= VK_F12; ++key)
            page->SendMessage(WM_KEYDOWN, key, 0);
        std::set<UINT> sent(frame->commands.begin(), frame->commands.end());
        frame->commands.clear();
        return sent;
    }
    // The commands the program's small windows send, through the main window or straight to the
    // page frame: the settings boxes of the mini window and of the floating quote window, and the
    // live notice's double click, each as the user clicks (the dialog a click opens is cancelled).
    std::set<UINT> CommandsOfTheSmallWindows() {
        shipped_files_testing::CopyShippedFolder("Face");
        platform::testing::ModalAnswers answers;
        frame->commands.clear();
        auto* mini = new CDlgMini(main);
        EXPECT_TRUE(mini->Create(CDlgMini::kTemplateId, main));
        mini->ShowWindow(SW_SHOW);
        mini->BringWindowToTop();
        platform::testing::RunUntilIdle();
        platform::testing::Click(mini->m_hWnd, mini->GetButtons()[CDlgMini::kSettings].rect.CenterPoint());
        mini->DestroyWindow();
        auto* floating = new CDialogFloat;
        floating->m_bInUse = 1;
        floating->m_bShown = 1;
        EXPECT_TRUE(floating->Create(CDialogFloat::kTemplateId, nullptr));
        floating->SetWindowPos(nullptr, 100, 100, 190, 120, SWP_NOZORDER | SWP_NOACTIVATE);
        floating->ShowDialogWindow(SW_SHOW);
        floating->BringWindowToTop();
        platform::testing::RunUntilIdle();
        CRect client;
        floating->GetClientRect(&client);
        platform::testing::Click(floating->m_hWnd, CDialogFloat::SettingsBox(client.Width()).CenterPoint());
        floating->DestroyWindow();
        // The live notice opens the video page on a double click.
        shipped_files_testing::CopyShippedFolder("skin");
        CVedioWarnDlg notice;
        EXPECT_TRUE(notice.CreateNotice(main->m_hWnd));
        notice.ShowNotice("20:00 - 21:00", "早盘直播");
        platform::testing::DoubleClick(notice.GetHWND(), POINT{5, 5});
        ::DestroyWindow(notice.GetHWND());
        platform::testing::RunUntilIdle();
        std::set<UINT> sent(frame->commands.begin(), frame->commands.end());
        frame->commands.clear();
        return sent;
    }
    CommandRunnerSet runners;
};

// The pages' menus whose commands go to the page frame, by their menu ids.
constexpr struct {
    UINT id;
    const char* name;
} kPageMenus[] = {
    {26037, "main-menu page"}, {31907, "trend tabs"}, {31910, "information tabs"}, {31912, "quote tabs"}};

TEST_F(ProgramRunnersTest, EveryEnabledCommandHasSomethingBehindIt) {
    std::vector<std::string> idle;
    WalkBar(&idle);
    for (const auto& pageMenu : kPageMenus) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(pageMenu.id)) << pageMenu.name;
        Walk(frame, &menu, pageMenu.name, &idle);
    }
    std::cout << "Commands with nothing behind them (" << idle.size() << "):\n";
    for (const std::string& line : idle)
        std::cout << "  " << line << "\n";
    EXPECT_TRUE(frame->commands.empty()) << "updating runs no command";
}

// The title strip's buttons file as the program reads it: the shipped one, brought up to this
// release by the start's upgrade of the settings.
CString UpgradedTitleStrip() {
    const CString file = GetUserPath(kUserPathSettings, 0) + "TopTitleButton.cfg";
    std::filesystem::copy_file(LMR_RUNTIME_DIR "/Setting/TopTitleButton.cfg",
                               platform::NativePath(static_cast<LPCSTR>(file)),
                               std::filesystem::copy_options::overwrite_existing);
    UpgradeSettings();
    return file;
}

// The ids that something of the program sends as commands: the items of the main menu as its pop-ups
// fill in when opened, of every menu the program registers, of the tab bars' menus built in code, the
// keys of every accelerator table and of the main window's own, the shipped chart pages' top buttons
// that hand their id to the page frame and the buttons of the title strip.
std::set<UINT> SentCommands(CMenu* bar) {
    std::set<UINT> sent;
    const auto add = [&](CMenu*, int, UINT id) { sent.insert(id); };
    const auto addKeys = [&](HACCEL keys) {
        std::vector<ACCEL> entries(static_cast<size_t>(::CopyAcceleratorTable(keys, nullptr, 0)));
        ::CopyAcceleratorTable(keys, entries.data(), static_cast<int>(entries.size()));
        for (const ACCEL& entry : entries)
            sent.insert(entry.cmd);
        ::DestroyAcceleratorTable(keys);
    };
    main_menu_testing::VisitCommands(bar, add);
    for (UINT id = 1; id <= 0xFFFF; ++id) {
        CMenu menu;
        if (menu.LoadMenu(id))
            main_menu_testing::VisitCommands(&menu, add);
        if (HACCEL keys = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(id)))
            addKeys(keys);
    }
    addKeys(CreateMainMenuAccelerators());
    for (const auto& build : std::initializer_list<std::function<void(CMenu*)>>{
             [](CMenu* menu) { AppendLayoutMenu(menu, true); },
             [](CMenu* menu) { AppendLayoutMenu(menu, false); },
             [](CMenu* menu) { AppendTabLayoutMenu(menu, false); }, &AppendReportTabsMoreMenu}) {
        CMenu menu;
        menu.CreatePopupMenu();
        build(&menu);
        main_menu_testing::VisitCommands(&menu, add);
    }
    // "picture or text,kind,id,...": a top button of kind 512 and a title strip button of kind 0 send
    // their id as a command. The title strip's "more quotes" button (kind 0x8000) ends its menu with
    // "自定义", which customises the strip's markets.
    constexpr unsigned kMoreQuotesButtonKind = 0x8000;
    const auto addButtons = [&](const CString& file, const CStringArray& sections, unsigned commandKind) {
        for (INT_PTR section = 0; section < sections.GetSize(); ++section) {
            CStringArray values;
            ReadIniKeyValues(sections[section], values, file);
            for (INT_PTR i = 0; i < values.GetSize(); ++i) {
                unsigned kind = 0, id = 0;
                if (std::sscanf(values[i].GetString(), "%*[^,],%u,%u", &kind, &id) != 2)
                    continue;
                if (kind == commandKind)
                    sent.insert(id);
                else if (commandKind == 0 && kind == kMoreQuotesButtonKind)
                    sent.insert(kTitleMarketsSettingsCommand);
            }
        }
    };
    CStringArray topButtons;
    topButtons.Add("分时-顶部标签按钮");
    topButtons.Add("技术-顶部标签按钮");
    addButtons(LMR_RUNTIME_DIR "/Setting/AdvanceFile.cfg", topButtons, 512);
    const CString titleStrip = UpgradedTitleStrip();
    CStringArray titleSections;
    ListIniSections(titleStrip, titleSections);
    addButtons(titleStrip, titleSections, 0);
    // The shipped pages of the main menu's web view: a link "x&工具条&<id>" hands the id to the main
    // window as a command.
    for (const auto& entry : std::filesystem::directory_iterator(LMR_RUNTIME_DIR "/SelfMenu")) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::regex link("href=\"([^\"]*)\"");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator();
             ++it) {
            const std::string address = std::regex_replace((*it)[1].str(), std::regex("&amp;"), "&");
            const std::vector<std::string> pieces = SplitCommandPieces(address);
            if (pieces.size() >= 3 && pieces[1] == "工具条" && ReadDecimal(pieces[2]) > 0)
                sent.insert(static_cast<UINT>(ReadDecimal(pieces[2])));
        }
    }
    return sent;
}

// The commands that the reach check's lists name: allowed.txt with the reason each stays as it is,
// pending.txt with the way in that it is still to get.
std::map<UINT, std::string> NamedCommands() {
    std::map<UINT, std::string> commands;
    std::vector<std::string> faults;
    std::ifstream allowed(REACH_ALLOWED_LIST);
    for (const AllowedEntry& entry : ReadAllowedList(allowed, faults))
        if (entry.command != 0)
            commands[entry.command] = entry.reason;
    std::ifstream pending(REACH_PENDING_LIST);
    for (const PendingEntry& entry : ReadPendingList(pending, faults))
        if (entry.command != 0)
            commands[entry.command] = "still to be sent by " + entry.signature;
    EXPECT_TRUE(faults.empty()) << faults.front();
    return commands;
}

// A command that ends without doing anything, and a command carried out that nothing sends, are
// each named in the reach check's lists: allowed with the reason, or pending with the way in it is to
// get; a command entry there that is neither fails.
TEST_F(ProgramRunnersTest, EveryCommandThatDoesNothingOrThatNothingSendsIsNamedWithItsReason) {
    std::vector<std::string> idle;
    WalkBar(&idle);
    std::set<UINT> sent = SentCommands(Bar());
    sent.merge(CommandsOfThePagesKeys());
    sent.merge(CommandsOfTheSmallWindows());
    std::map<UINT, std::string> found; // id, what it is
    for (UINT id = 1; id <= 0xFFFF; ++id) {
        const bool withoutEffect =
            std::any_of(std::begin(kCommandsWithoutEffect), std::end(kCommandsWithoutEffect),
                        [id](const CommandRange& range) { return range.Contains(id); });
        if (withoutEffect)
            found[id] = "does nothing";
        else if (HasCommandRunner(id) && sent.count(id) == 0)
            found[id] = "sent by nothing";
    }
    const std::map<UINT, std::string> named = NamedCommands();
    std::cout << "Commands that do nothing or that nothing sends (" << found.size() << "):\n";
    for (const auto& [id, what] : found) {
        const auto reason = named.find(id);
        std::cout << "  " << id << " " << CommandCaption(id) << ": " << what << "; "
                  << (reason != named.end() ? reason->second : "NOT NAMED") << "\n";
        EXPECT_NE(reason, named.end())
            << id << " " << what << ": give it its way in, or name it with its reason in "
            << REACH_ALLOWED_LIST;
    }
    for (const auto& [id, reason] : named)
        EXPECT_EQ(found.count(id), 1u)
            << "command " << id << " of the reach lists does something and is sent now: "
            << "take its line out";
}

TEST_F(ProgramRunnersTest, TheCommandsOfTheProgramsWindowsAreEnabled) {
    std::map<UINT, bool> enabled = EnabledAfterTheWalk();
    for (UINT id :
         {kChooseInstrumentCommand, kOverlayInstrumentCommand, kTipOfTheDayCommand, kGoToTimeCommand})
        EXPECT_TRUE(enabled[id]) << id << " " << CommandCaption(id);
}

TEST_F(ProgramRunnersTest, TheRegistrationsGoWithTheirSet) {
    for (UINT id : {kChooseInstrumentCommand, kUserIndexCommand, kBrokerTrackCommand, kTipOfTheDayCommand})
        EXPECT_TRUE(HasCommandRunner(id)) << id;
    runners.Clear();
    for (UINT id : {kChooseInstrumentCommand, kUserIndexCommand, kBrokerTrackCommand, kTipOfTheDayCommand})
        EXPECT_FALSE(HasCommandRunner(id)) << id;
    EXPECT_EQ(frame->RunMenuCommand(kTipOfTheDayCommand, {CommandSource::Kind::Menu, nullptr}),
              CommandResult::NotMine);
}

TEST_F(ProgramRunnersTest, TheBlockCommandsOpenTheirDialogs) {
    const struct {
        UINT id;
        UINT dialog;
    } cases[] = {
        {kSelfSelectedStocksCommand, CDlgBlockManager::kTemplateId},
        {kAddToBlockCommand, CDlgAddBlock::kTemplateId},
        {kBatchAddToBlockCommand, CBlockBatch::kTemplateId},
        {kBlockCombinationCommand, CBlockCalDlg::kTemplateId},
        {kCreateBlockCommand, CDlgNewBlock::kTemplateId},
        {kManageBlocksCommand, CDlgManagerBlockSet::kTemplateId},
        {kBlocksOfInstrumentCommand, CDlgIncluedStock::kTemplateId},
        {kBlockManagerCommand, CDlgBlockManager::kTemplateId},
        {kSortedBlockManagerCommand, CDlgBlockManager::kTemplateId},
    };
    for (const auto& c : cases) {
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::Dialog, IDCANCEL, c.dialog);
        frame->RunMenuCommand(c.id, {CommandSource::Kind::Menu, nullptr});
        EXPECT_EQ(answers.Pending(), 0u) << c.id << " " << CommandCaption(c.id);
        EXPECT_TRUE(answers.Unanswered().empty()) << c.id;
    }
}

TEST_F(ProgramRunnersTest, GoToTimeHandsTheMomentPickedToTheCurrentPagesKLine) {
    // Monday 2 March 2026, 09:30: a year back is 2 March 2025 at the same time.
    platform::testing::FakeClock clock;
    CCutTechAnalysis pane;
    page->SetCurrentCut(&pane);
    {
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::Dialog, IDCANCEL, CDlgGoToScheduleTime::kTemplateId);
        EXPECT_EQ(frame->RunMenuCommand(kGoToTimeCommand, {CommandSource::Kind::Menu, nullptr}),
                  CommandResult::Cancelled);
        EXPECT_EQ(pane.m_bTimeSearch, 0) << "a cancelled pick searches nothing";
    }
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Dialog,
        [](HWND dialog) {
            ::SetFocus(::GetDlgItem(dialog, CDlgGoToScheduleTime::kDatePicker));
            platform::testing::PressKey(VK_DOWN);
            HWND ok = ::GetDlgItem(dialog, IDOK);
            RECT size{};
            ::GetClientRect(ok, &size);
            platform::testing::Click(ok, {size.right / 2, size.bottom / 2});
        },
        IDCANCEL, CDlgGoToScheduleTime::kTemplateId);
    EXPECT_EQ(frame->RunMenuCommand(kGoToTimeCommand, {CommandSource::Kind::Menu, nullptr}),
              CommandResult::Taken);
    EXPECT_TRUE(answers.Unanswered().empty());
    // A pane without figures keeps the search open with the time it was given.
    EXPECT_EQ(pane.m_bTimeSearch, 1);
    EXPECT_EQ(pane.m_dwSearchTime, 3503020930u);
    page->SetCurrentCut(nullptr);
}

TEST_F(ProgramRunnersTest, TheReplayPlaysTheCurrentPagesKLineFigures) {
    // The player's pictures as the program folder carries them.
    std::filesystem::create_directories(platform::testing::InProgramFolder("res"));
    for (const char* picture : {"125.bmp", "10284.bmp"})
        std::filesystem::copy_file(std::string(LMR_RUNTIME_DIR "/res/") + picture,
                                   platform::testing::InProgramFolder(std::string("res/") + picture),
                                   std::filesystem::copy_options::overwrite_existing);
    // A page without figures still opens the player, whose buttons then change nothing.
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Dialog,
        [](HWND dialog) {
            platform::testing::RunUntilIdle();
            char text[16] = {};
            ::GetDlgItemText(dialog, CReplayDlg::kPositionText, text, sizeof text);
            EXPECT_STREQ("0/0", text);
            BYTE alpha = 0;
            DWORD flags = 0;
            EXPECT_TRUE(::GetLayeredWindowAttributes(dialog, nullptr, &alpha, &flags));
            EXPECT_EQ(alpha, 180) << "the chart it plays shows through";
            EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
            // Each button shows its picture of the strip; the go button shows its arrow.
            HWND bar = ::GetDlgItem(dialog, CReplayDlg::kToolBarId);
            TBBUTTON last{};
            ASSERT_TRUE(::SendMessage(bar, TB_GETBUTTON, 6, reinterpret_cast<LPARAM>(&last)));
            EXPECT_EQ(last.idCommand, static_cast<int>(CReplayDlg::kLastBarCommand));
            EXPECT_EQ(last.iBitmap, 6);
            HIMAGELIST strip = reinterpret_cast<HIMAGELIST>(::SendMessage(bar, TB_GETIMAGELIST, 0, 0));
            EXPECT_EQ(ImageList_GetImageCount(strip), 8) << "seven buttons and the pause face";
            EXPECT_NE(::SendDlgItemMessage(dialog, CReplayDlg::kGoButton, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
        },
        IDCANCEL, CReplayDlg::kTemplateId);
    EXPECT_EQ(frame->RunMenuCommand(kReplayCommand, {CommandSource::Kind::Menu, nullptr}),
              CommandResult::Taken);
    EXPECT_TRUE(answers.Unanswered().empty());
}

TEST_F(ProgramRunnersTest, TheShippedKLineTopButtonSendsTheReplayToTheFrame) {
    // "picture,flags,id,...": flag 512 hands the id to the page frame as a command.
    const CString config = LMR_RUNTIME_DIR "/Setting/AdvanceFile.cfg";
    CString spec;
    ASSERT_TRUE(ReadIniString("技术-顶部标签按钮", "1", spec, config, ""));
    const std::string text = spec.GetString();
    const size_t first = text.find(',');
    const size_t second = text.find(',', first + 1);
    ASSERT_NE(std::string::npos, second) << text;
    const std::string picture = text.substr(0, first);
    EXPECT_EQ("512", text.substr(first + 1, second - first - 1));
    const UINT id = static_cast<UINT>(std::stoul(text.substr(second + 1)));
    EXPECT_EQ(kReplayCommand, id);
    EXPECT_TRUE(HasCommandRunner(id));
    EXPECT_TRUE(std::filesystem::exists(LMR_RUNTIME_DIR "/ObjectButtomDir/" + picture)) << picture;
}

TEST_F(ProgramRunnersTest, TheTrendMenusLargeOrdersOpenOneFilterWindowForTheProcess) {
    page->SendMessage(WM_COMMAND, kLargeOrdersCommand, 0);
    const HWND first = ::FindWindow(nullptr, "大单");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(::IsWindowVisible(first));
    ::ShowWindow(first, SW_HIDE);
    page->SendMessage(WM_COMMAND, kLargeOrdersCommand, 0);
    EXPECT_EQ(::FindWindow(nullptr, "大单"), first) << "the same window again";
    EXPECT_TRUE(::IsWindowVisible(first));
    ::DestroyWindow(first);
    platform::testing::RunUntilIdle();
    page->SendMessage(WM_COMMAND, kLargeOrdersCommand, 0);
    const HWND again = ::FindWindow(nullptr, "大单");
    EXPECT_NE(again, nullptr) << "a closed window is made anew";
    ::DestroyWindow(again);
    platform::testing::RunUntilIdle();
    // The filter's grid built the program's column dictionary and made the store rebuild it with the
    // markets: both go, as before the test.
    FreeColumnDictionary();
    SetColumnDictionaryBuilder(nullptr);
}

// A page that shows one instrument of the markets.
class ShownInstrumentPage : public CViewCutPage {
public:
    StockUserInfo* GetCurrentStock(int) override {
        const CodeInfo key = MakeCode(0x1101, "600000");
        return GetStockUserInfo(&key, FALSE);
    }
};

TEST_F(ProgramRunnersTest, TheSelfSelectedToggleAddsThePagesInstrumentThenTakesItOut) {
    RegisterDemoMarkets();
    auto* shown = AddPage<ShownInstrumentPage>();
    ASSERT_NE(shown->GetStock(), nullptr);
    const CString block = GetPublicData()->GetSelfBlockName();
    for (bool held : {true, false, true}) {
        EXPECT_EQ(frame->RunMenuCommand(kToggleSelfSelectedCommand, {CommandSource::Kind::Code, nullptr}),
                  CommandResult::Taken);
        EXPECT_EQ(GetPublicData()->BlockHasStock(block, shown->GetStock()) != 0, held);
    }
    FreeAllBourseInfo();
}

// The quotes menu's "所属板块" lists the blocks that hold the page's instrument in the one window.
TEST_F(ProgramRunnersTest, TheBlocksOfThePagesInstrumentOpenFromTheQuotesMenu) {
    RegisterDemoMarkets();
    auto* shown = AddPage<ShownInstrumentPage>();
    StockUserInfo* stock = shown->GetStock();
    ASSERT_NE(stock, nullptr);
    const CString block = GetPublicData()->GetSelfBlockName();
    StockInfoArray one;
    one.Add(stock);
    const bool held = GetPublicData()->BlockHasStock(block, stock) != 0;
    GetPublicData()->UpdateBlockStocks(block, &one, true);
    const UINT id = CommandCaptioned("所属板块");
    ASSERT_NE(id, 0u);
    main->SendMessage(WM_COMMAND, id, 0);
    CBlockIncludeDlg* window = CBlockIncludeDlg::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    CString caption;
    window->GetWindowText(caption);
    EXPECT_NE(caption.Find("(600000)所属板块"), -1) << caption.GetString();
    CListCtrl& rows = window->BlockList();
    bool listed = false;
    for (int row = 0; row < rows.GetItemCount(); ++row)
        listed = listed || rows.GetItemText(row, 0) == block;
    EXPECT_TRUE(listed) << "the self-selected block holds it";
    window->DestroyWindow();
    if (!held)
        GetPublicData()->UpdateBlockStocks(block, &one, false);
    FreeAllBourseInfo();
}

// The quotes menu's block pop-up views the system blocks sorted and without in-place editing, and
// edits the common blocks that the add-to-block menu offers: the blocks ticked there are the section
// read back.
TEST_F(ProgramRunnersTest, TheQuotesMenuViewsTheSystemBlocksAndSetsTheCommonBlocks) {
    const UINT view = CommandCaptioned("查看系统板块...");
    ASSERT_NE(view, 0u);
    {
        platform::testing::ModalAnswers answers;
        std::string title;
        LONG blockListStyle = 0;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND dialog) {
                title = platform::testing::WindowCaption(dialog);
                blockListStyle =
                    ::GetWindowLong(::GetDlgItem(dialog, CDlgBlockManager::kBlockList), GWL_STYLE);
            },
            IDCANCEL, CDlgBlockManager::kTemplateId);
        main->SendMessage(WM_COMMAND, view, 0);
        EXPECT_TRUE(answers.Unanswered().empty());
        EXPECT_EQ(title, "查看系统板块");
        EXPECT_NE(blockListStyle & LVS_SORTASCENDING, 0);
        EXPECT_EQ(blockListStyle & LVS_EDITLABELS, 0);
    }

    const CString folder = GetBlockFolder();
    const CString common = "关注七";
    ASSERT_TRUE(GetPublicData()->UpdateBlock(common, Recreate, nullptr, CString(), FALSE));
    const UINT set = CommandCaptioned("设置常用板块...");
    ASSERT_NE(set, 0u);
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            auto* choice = dynamic_cast<CDlgIncluedStock*>(CWnd::FromHandle(dialog));
            ASSERT_NE(choice, nullptr);
            CListCtrl& rows = choice->List();
            const int row = pickers_testing::RowOf(rows, common.GetString());
            ASSERT_GE(row, 0);
            rows.EnsureVisible(row, FALSE);
            platform::testing::Click(rows.m_hWnd, pickers_testing::RowCentre(rows, row));
            choice->SendMessage(WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgIncluedStock::kTemplateId);
    main->SendMessage(WM_COMMAND, set, 0);
    EXPECT_TRUE(answers.Unanswered().empty());
    CStringArray favourites;
    ReadIniKeyNames(CDlgIncluedStock::kFavouritesSection, favourites, folder + "UsrDefblock.def");
    bool kept = false;
    for (INT_PTR i = 0; i < favourites.GetSize(); ++i)
        kept = kept || favourites[i] == common;
    EXPECT_TRUE(kept) << "the ticked block is a common block";
    GetPublicData()->UpdateBlock(common, Delete, nullptr, CString(), FALSE);
}

// The information menu offers the choice of providers once "infopath.ini" names one.
TEST_F(ProgramRunnersTest, TheInformationProvidersAreChosenFromTheInformationMenuOnceAProviderIsNamed) {
    const UINT id = CommandCaptioned("资讯配置...");
    ASSERT_NE(id, 0u);
    const auto enabled = [&] {
        std::vector<std::string> idle;
        WalkBar(&idle);
        bool on = false;
        main_menu_testing::VisitCommands(Bar(), [&](CMenu* popup, int position, UINT command) {
            if (command == id)
                on = !(popup->GetMenuState(static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED);
        });
        return on;
    };
    const CString providers = GetUserPath(kUserPathSettings, 0) + "infopath.ini";
    std::filesystem::remove(providers.GetString());
    EXPECT_FALSE(enabled()) << "no provider to choose";
    ASSERT_TRUE(::WritePrivateProfileString("甲资讯", "path", "a", providers));
    ASSERT_TRUE(::WritePrivateProfileString("乙资讯", "path", "b", providers));
    EXPECT_TRUE(enabled());

    platform::testing::ModalAnswers answers;
    std::vector<std::string> listed;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            HWND list = ::GetDlgItem(dialog, CUODlgZiXunSetting::kCurrentProvider);
            for (LRESULT i = 0; i < ::SendMessage(list, CB_GETCOUNT, 0, 0); ++i) {
                char text[64] = {};
                ::SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                listed.emplace_back(text);
            }
        },
        IDCANCEL, CUODlgZiXunSetting::kTemplateId);
    main->SendMessage(WM_COMMAND, id, 0);
    EXPECT_TRUE(answers.Unanswered().empty());
    EXPECT_EQ(listed, (std::vector<std::string>{"甲资讯", "乙资讯"})) << "sorted";
    std::filesystem::remove(providers.GetString());
}

// An intraday page of the instrument.
class ShownTrendPage : public ShownInstrumentPage {
public:
    int GetViewType(const StockLinkParam*) override { return 3; }
};

TEST_F(ProgramRunnersTest, IntervalStatisticsOnAnIntradayPageCountsTheInstrumentsTicks) {
    RegisterDemoMarkets();
    auto* shown = AddPage<ShownTrendPage>();
    const std::string title = std::string(shown->GetStock()->GetName().GetString()) + " 区间统计";
    for (UINT command : {kIntervalStatisticsCommand, kStageStatisticsCommand}) {
        platform::testing::ModalAnswers answers;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND dialog) { EXPECT_EQ(platform::testing::WindowCaption(dialog), title); }, IDOK,
            CAreaStatisticsDlg::kTickTemplateId);
        EXPECT_EQ(frame->RunMenuCommand(command, {CommandSource::Kind::Menu, nullptr}), CommandResult::Taken);
        EXPECT_TRUE(answers.Unanswered().empty()) << command;
    }
    FreeAllBourseInfo();
}

// "修改密码..." of the system menu starts with the site's user, as the configuration holds it.
TEST_F(ProgramRunnersTest, ThePasswordChangeStartsWithTheSitesUser) {
    GetCommDataManager();
    CUOConfigBase config;
    SiteRecord site;
    ClearSiteRecord(site);
    std::strcpy(site.szUser, "张三");
    config.WriteSitePublicInfo(site, GetCommIniPath());
    std::string shown;
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            shown = platform::testing::DialogItemText(dialog, CDlgChangePassword::kUserEdit);
        },
        IDCANCEL, CDlgChangePassword::kTemplateId);
    EXPECT_EQ(frame->RunMenuCommand(kChangePasswordCommand, {CommandSource::Kind::Menu, nullptr}),
              CommandResult::Cancelled);
    EXPECT_TRUE(answers.Unanswered().empty());
    EXPECT_EQ(shown, "张三");
}

TEST_F(ProgramRunnersTest, TheToolsMenuRunsTheProfitCalculator) {
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Dialog,
        [](HWND dialog) { EXPECT_EQ(platform::testing::WindowCaption(dialog), "浮动盈亏计算器"); }, IDCANCEL,
        CGbqYKCalcDlg::kTemplateId);
    EXPECT_EQ(frame->RunMenuCommand(kProfitCalculatorCommand, {CommandSource::Kind::Menu, nullptr}),
              CommandResult::Taken);
    EXPECT_TRUE(answers.Unanswered().empty());
}

// The chart pages' tab settings in the tools menu, the ranking menu's items in the quotes menu, the
// hot-key help in the help menu.
TEST_F(ProgramRunnersTest, TheMenuItemsOfTheSettingsDialogsOpenTheirDialogs) {
    const struct {
        const char* caption;
        UINT dialog;
        const char* title;
        bool pictures;
    } cases[] = {
        {"底部指标列表设置...", CDlgTechLabelSetting::kTemplateId, "底部指标列表设置...", true},
        {"分时/日线顶部页签设置...", CDlgLabelSetting::kTemplateId, "分时/日线顶部页签设置...", false},
        {"个股底部标签设置...", CDlgRightTabSetting::kTemplateId, "底部指标列表设置...", true},
        {"设置排名项目...", CDlgTableSetting::kRankingMode, "显示字段", false},
        {"热键帮助", CShortcut::kTemplate, "快捷键", false},
    };
    // The program's small pictures, which the settings make once the formula library is bound (a
    // program started before in the process may have left them).
    std::unique_ptr<CImageListEx>& toolImages = GetPublicData()->m_toolImages;
    const bool madeHere = toolImages == nullptr;
    if (madeHere)
        toolImages = MakeToolImageList();
    for (const auto& c : cases) {
        const UINT id = CommandCaptioned(c.caption);
        ASSERT_NE(id, 0u) << c.caption;
        platform::testing::ModalAnswers answers;
        std::string title;
        bool pictures = false;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND dialog) {
                title = platform::testing::WindowCaption(dialog);
                pictures = ::SendDlgItemMessage(dialog, 1459, LVM_GETIMAGELIST, LVSIL_SMALL, 0) != 0;
            },
            IDCANCEL, c.dialog);
        main->SendMessage(WM_COMMAND, id, 0);
        EXPECT_TRUE(answers.Unanswered().empty()) << c.caption;
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(pictures, c.pictures) << c.caption;
    }
    if (madeHere)
        toolImages.reset();
}

// The status bar's content, made as the program makes it.
CUOStatusWnd* MakeStatusContent(CDlgToolBarStatus* bar) {
    if (bar == nullptr)
        return nullptr;
    ServiceHandle maker = CDlgToolBarStatus::ContentMaker.Fill(&CreateStatusBarWindow);
    return dynamic_cast<CUOStatusWnd*>(bar->CreateStatusContent());
}

// The alarm switch of the alarms menu: the first time it starts the alarm list, which did not watch
// yet, and the status bar's alarm icon blinks; once the list watches, switching again leaves it be.
TEST_F(ProgramRunnersTest, TheAlarmSwitchBlinksTheStatusBarWhileTheListDidNotWatchYet) {
    CUOStatusWnd* status = MakeStatusContent(main->GetStatusBar());
    ASSERT_NE(status, nullptr);
    const UINT id = CommandCaptioned("预警开关(&O)");
    ASSERT_NE(id, 0u);

    main->SendMessage(WM_COMMAND, id, 0);
    EXPECT_NE(CDlgHQAlarmList::Instance(), nullptr);
    EXPECT_TRUE(status->IsAlarmPending());
    status->SendMessage(messages::CompileDataMessage(), 1, 0);
    ASSERT_FALSE(status->IsAlarmPending());
    main->SendMessage(WM_COMMAND, id, 0);
    EXPECT_FALSE(status->IsAlarmPending()) << "the list watches now";

    if (CHQAlarmSetSheet* sheet = CHQAlarmSetSheet::Instance())
        sheet->DestroyWindow();
    if (CDlgHQAlarmList* list = CDlgHQAlarmList::Instance())
        list->DestroyWindow();
}

TEST_F(ProgramRunnersTest, TheAlarmListComingUpStopsTheStatusBarsCall) {
    CUOStatusWnd* status = MakeStatusContent(main->GetStatusBar());
    ASSERT_NE(status, nullptr);
    main->SendMessage(WM_COMMAND, CommandCaptioned("预警开关(&O)"), 0);
    ASSERT_TRUE(status->IsAlarmPending()) << "the switch made the list hidden and calls the user";
    ASSERT_FALSE(CDlgHQAlarmList::Instance()->IsWindowVisible());

    main->SendMessage(WM_COMMAND, CommandCaptioned("预警列表...(&L)"), 0);
    EXPECT_TRUE(CDlgHQAlarmList::Instance()->IsWindowVisible());
    EXPECT_FALSE(status->IsAlarmPending());

    if (CDlgHQAlarmList* list = CDlgHQAlarmList::Instance())
        list->DestroyWindow();
}

TEST_F(ProgramRunnersTest, TheToolsMenuRunsTheScreenCaptureOverTheWholeScreen) {
    platform::testing::ModalAnswers answers;
    RECT covered{};
    answers.Act(
        platform::ModalKind::Dialog, [&](HWND dialog) { ::GetWindowRect(dialog, &covered); }, IDCANCEL,
        CCatchScreenDlg::kTemplateId);
    EXPECT_EQ(frame->RunMenuCommand(kScreenCaptureCommand, {CommandSource::Kind::Menu, nullptr}),
              CommandResult::Taken);
    EXPECT_TRUE(answers.Unanswered().empty());
    EXPECT_EQ(covered.right - covered.left, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(covered.bottom - covered.top, ::GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(ProgramRunnersTest, TheOptionReportOpensOnceAndAgainAfterItWasClosed) {
    const auto reportWindow = [] { return ::FindWindow(nullptr, "港股期权"); };
    EXPECT_EQ(frame->RunMenuCommand(kOptionReportCommand, {CommandSource::Kind::Menu, nullptr}),
              CommandResult::Taken);
    const HWND first = reportWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(::IsWindowVisible(first));
    EXPECT_EQ(frame->RunMenuCommand(kOptionReportCommand, {CommandSource::Kind::Menu, nullptr}),
              CommandResult::Taken);
    EXPECT_EQ(reportWindow(), first) << "one report at a time";
    ::SendMessage(first, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_EQ(frame->RunMenuCommand(kOptionReportCommand, {CommandSource::Kind::Menu, nullptr}),
              CommandResult::Taken);
    const HWND second = reportWindow();
    ASSERT_NE(second, nullptr);
    ::SendMessage(second, WM_COMMAND, IDCANCEL, 0);
}

// The multi-chart commands open the multi-chart page for the instrument the user looks at.
TEST_F(ProgramRunnersTest, TheMultiChartCommandsLayTheMultiChartPageOutForThePagesInstrument) {
    RegisterDemoMarkets();
    AddPage<ShownInstrumentPage>();
    CViewMulti* multi = nullptr;
    ServiceHandle pageFrameOpener =
        PageFrameOpener.Fill([&](int pageId, int, const StockUserInfo*, UINT) -> CPageFrameBase* {
            EXPECT_EQ(pageId, 29856);
            if (multi == nullptr)
                multi = AddPage<CViewMulti>();
            return frame;
        });
    struct Case {
        UINT id;
        int rows;
        int mode;
    };
    // Without the user's row and column options the instruments' grid keeps its 3 × 3 start, the
    // periods' grid its 2 × 3. An earlier test of this process may have loaded the built-in options,
    // whose grids differ; those options are given the same grids here and restored afterwards.
    std::vector<std::pair<ZovSettingProperty*, CString>> kept;
    for (const auto& [key, grid] : {std::pair{26187, "3*3"}, std::pair{26196, "2*3"}})
        if (ZovSettingProperty* option = GetPublicData()->FindSettingProperty(key)) {
            kept.push_back({option, option->m_value});
            option->m_value = grid;
        }
    // The second command finds the frame showing a cell of the first grid, and lays the grid out
    // afresh.
    for (const Case& c : {Case{kMultiStockCommand, 3, CViewMulti::kStocksMode},
                          Case{kMultiPeriodCommand, 2, CViewMulti::kPeriodsMode}}) {
        frame->SetPageView(AddPage<ShownInstrumentPage>());
        EXPECT_EQ(frame->RunMenuCommand(c.id, {CommandSource::Kind::Menu, nullptr}), CommandResult::Taken);
        ASSERT_NE(multi, nullptr);
        ASSERT_NE(multi->GetGridSplitter(), nullptr) << c.id;
        EXPECT_EQ(multi->GetGridSplitter()->GetRowCount(), c.rows) << c.id;
        EXPECT_TRUE(multi->HasMultiStyle(c.mode)) << c.id;
        EXPECT_EQ(CString(multi->GetPageRecord()->code.code, 6), CString("600000")) << c.id;
        // The cells follow the page's size, each column a third of it.
        multi->MoveWindow(0, 0, 900, 600);
        platform::testing::RunUntilIdle();
        CRect cell;
        CViewMulti::GetCellList().front()->GetClientRect(&cell);
        EXPECT_NEAR(cell.Width(), 300, 2) << c.id;
    }
    for (const auto& [option, value] : kept)
        option->m_value = value;
    pageFrameOpener.Reset();
    FreeAllBourseInfo();
}

// The settings at the foot of the tools pop-up and the hot-key help, which lies outside the page
// frame's range of menu commands, stay enabled, and the trading command stays in the tools pop-up
// when no external program is configured.
TEST_F(ProgramRunnersTest, TheToolsAndHelpMenusKeepTheirSettingsAndTheHotKeyHelp) {
    std::map<UINT, bool> enabled = EnabledAfterTheWalk();
    for (UINT id : {kFontSettingsCommand, kScreenSettingsCommand, kHotKeyHelpCommand})
        EXPECT_TRUE(enabled[id]) << id << " " << CommandCaption(id);
    EXPECT_EQ(enabled.count(kTradeCommand), 1u);
    EXPECT_EQ(enabled.count(kToolsMenuCommand), 0u) << "the placeholder of the external programs";
}

// "新建拆分页面" opens a split page of its own.
TEST_F(ProgramRunnersTest, NewSplitPageOpensASplitPage) {
    std::vector<int> opened;
    ServiceHandle pageFrameOpener =
        PageFrameOpener.Fill([&](int pageId, int create, const StockUserInfo*, UINT) -> CPageFrameBase* {
            EXPECT_EQ(create, 1);
            opened.push_back(pageId);
            return nullptr;
        });
    EXPECT_EQ(frame->RunMenuCommand(kNewSplitPageCommand, {CommandSource::Kind::Menu, nullptr}),
              CommandResult::Taken);
    EXPECT_EQ(opened, std::vector<int>{26043});
}

} // namespace
