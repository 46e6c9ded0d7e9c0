// Layouts as a user meets them in the started program: a new layout named in the page dialog opens
// in a frame of its own, is saved into the definitions and its page file, is saved under another
// name, is found in the layout menu and the window menu, and opens again after the program started
// anew.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/marvane_app.h"
#include "lmr/frame/page_tab_manager.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/frame/shipped_folder_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/zov_dlg_new_page.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tables/main_window_requests.h"
#include "lmr/views/menu_item_text.h"
#include "lmr/views/page_info_setting.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/page_load_flag.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <string>
#include <vector>

using namespace platform::testing;
using platform::ModalKind;

namespace {

class LayoutRoadTest : public frame_testing::ProgramRoadTest {
protected:
    CMainFrame* Main() { return dynamic_cast<CMainFrame*>(app->m_pMainWnd); }
    void Command(UINT id) {
        Main()->SendMessage(WM_COMMAND, id, 0);
        RunUntilIdle();
    }
    // The page dialog answered as a user answers it: the name typed, then OK.
    void NameInPageDialog(const std::string& name) {
        answers.Act(
            ModalKind::Dialog,
            [name](HWND dialog) {
                TypeText(name);
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CZovDlgNewPage::kTemplateId);
    }
    bool Exists(const CString& path) { return ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }
    CString Definitions() { return GetAppPath() + "SelfDir\\页面设置.cfg"; }
    // The items of the menu bar's pop-up of that caption as the menu loop shows them.
    std::vector<std::string> Items(const char* caption) {
        CMenu* bar = CMenu::FromHandle(::GetMenu(Main()->m_hWnd));
        for (int i = 0; bar != nullptr && i < static_cast<int>(bar->GetMenuItemCount()); ++i) {
            CString text;
            bar->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            if (text != caption)
                continue;
            CMenu* popup = bar->GetSubMenu(i);
            Main()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), i);
            std::vector<std::string> items;
            for (int j = 0; j < static_cast<int>(popup->GetMenuItemCount()); ++j)
                items.emplace_back(MenuItemText(popup, j));
            return items;
        }
        return {};
    }
    static bool Holds(const std::vector<std::string>& items, const std::string& item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    }

    ModalAnswers answers;
};

TEST_F(LayoutRoadTest, AUserSavesALayoutFindsItUnderTheLayoutMenuAndOpensItAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(Start());
    NameInPageDialog("版面A");
    Command(kNewLayoutCommand);
    CUOChildFrame* layout = CUOChildFrame::FindFrameByPageName("版面A");
    ASSERT_NE(layout, nullptr) << "the new layout has a frame of its own";
    EXPECT_EQ(GetActiveChildFrame(), layout);
    EXPECT_FALSE(Exists(GetAppPath() + "SelfDir\\版面A.qte")) << "nothing is saved before the user saves";

    Command(kSaveLayoutCommand);
    EXPECT_TRUE(Exists(GetAppPath() + "SelfDir\\版面A.qte"));
    EXPECT_EQ(ReadIniText("版面A", "页面ID", "", Definitions()), "26043");
    EXPECT_EQ(ReadIniText("版面A", "快键", "", Definitions()), "BM") << "the pinyin initials of the name";

    // The page dialog refuses the name of a layout already open; another name saves a second layout.
    answers.Return(ModalKind::MessageBox, IDOK);
    NameInPageDialog("版面A");
    Command(kSaveLayoutAsCommand);
    ASSERT_GE(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests().back().text, "该页面已经打开,无法产生");
    NameInPageDialog("版面B");
    Command(kSaveLayoutAsCommand);
    EXPECT_TRUE(Exists(GetAppPath() + "SelfDir\\版面B.qte"));
    EXPECT_EQ(ReadIniText("版面B", "页面ID", "", Definitions()), "26043");
    EXPECT_NE(CUOChildFrame::FindFrameByPageName("版面B"), nullptr) << "the saved layout is open";

    const std::vector<std::string> layouts = Items("版面(&L)");
    EXPECT_TRUE(Holds(layouts, "1、拆分演示")) << "the shipped layouts come first";
    EXPECT_TRUE(Holds(layouts, "2、插件页"));
    EXPECT_TRUE(Holds(layouts, "3、主菜单页"));
    EXPECT_TRUE(Holds(layouts, "4、悬浮看盘"));
    EXPECT_TRUE(Holds(layouts, "5、资讯中心"));
    EXPECT_TRUE(Holds(layouts, "6、新闻"));
    EXPECT_TRUE(Holds(layouts, "7、版面A")) << "found under the layout menu";
    EXPECT_TRUE(Holds(layouts, "8、版面B"));
    const std::vector<std::string> windows = Items("窗口(&W)");
    EXPECT_TRUE(std::any_of(windows.begin(), windows.end(), [](const std::string& item) {
        return item.find("、版面B") != std::string::npos;
    }));

    // The next start lists the layouts again and opens one from the menu.
    Stop();
    CUOChildFrame::ResetOncePerProcess();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Holds(Items("版面(&L)"), "7、版面A"));
    Command(kFirstLayoutListCommand + 6);
    CUOChildFrame* reopened = CUOChildFrame::FindFrameByPageName("版面A");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(GetActiveChildFrame(), reopened);
    EXPECT_EQ(reopened->OpenLayoutByName("版面A", nullptr), reopened) << "its own name is this frame";
}

// The page-tab bar as the frames tell it of layouts, and how busy they keep it.
class RecordingPageTabs : public PageTabManager {
public:
    BOOL AttachToMainFrame(CMDIFrameWnd*) override { return TRUE; }
    void DetachFromMainFrame() override {}
    void AddLayoutTab(const CString& layout, HWND frame) override {
        added.emplace_back(std::string(layout), frame);
        busyWhenAdded.push_back(busy > 0);
    }
    void SetBusy(bool on) override { busy += on ? 1 : -1; }
    LRESULT OnTabNotice(UINT, WPARAM, LPARAM) override { return 0; }
    std::vector<std::pair<std::string, HWND>> added;
    std::vector<bool> busyWhenAdded;
    int busy = 0;
};

TEST_F(LayoutRoadTest, ANewLayoutGetsItsPageTabWhileTheTabsWaitForItsFrame) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RecordingPageTabs tabs;
    ServiceHandle installed = PageTabs.Fill(tabs);
    NameInPageDialog("版面C");
    Command(kNewLayoutCommand);
    CUOChildFrame* layout = CUOChildFrame::FindFrameByPageName("版面C");
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(tabs.added.size(), 1u);
    EXPECT_EQ(tabs.added[0].first, "版面C");
    EXPECT_EQ(tabs.added[0].second, layout->m_hWnd);
    EXPECT_TRUE(tabs.busyWhenAdded[0]) << "the tabs refresh once, after the frame is there";
    EXPECT_EQ(tabs.busy, 0);
}

TEST_F(LayoutRoadTest, EveryListedLayoutStaysEnabledOnceTheFloatingBoardIsOpen) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Command(kFirstLayoutListCommand + 3);
    ASSERT_TRUE(Holds(Items("版面(&L)"), "5、资讯中心"));
    CMenu* menu = CMenu::FromHandle(::GetMenu(Main()->m_hWnd));
    for (UINT id = kFirstLayoutListCommand; id < kFirstLayoutListCommand + 5; ++id)
        EXPECT_FALSE(menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
}

} // namespace

// A partner plug-in names one of the shipped layouts: it opens in a frame of its own, and a name
// with a folder in it opens nothing.
TEST_F(LayoutRoadTest, APartnerPlugInOpensALayoutByItsName) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto ask = [this](const std::string& name) {
        std::string record(kLayoutNameOffset + kLayoutNameMax + 1, '\0');
        record.replace(kLayoutNameOffset, name.size(), name);
        Main()->SendMessage(messages::RavoPageMessage(), 0, reinterpret_cast<LPARAM>(record.data()));
        RunUntilIdle();
    };
    ASSERT_NE(GetActiveChildFrame(), nullptr);
    ask("..\\拆分演示");
    EXPECT_EQ(CUOChildFrame::FindFrameByPageName("拆分演示"), nullptr);
    ask("拆分演示");
    CUOChildFrame* opened = CUOChildFrame::FindFrameByPageName("拆分演示");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(GetActiveChildFrame(), opened);
}
