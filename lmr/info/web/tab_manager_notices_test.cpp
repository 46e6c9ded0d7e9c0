// The main window's page tabs as the user meets them: the tab bar's notices sent to the main window
// with the tab manager installed, menus and message boxes answered as a user answers them.
#include "lmr/info/web/tab_manager_wnd.h"

#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/page_tab_manager.h"
#include "lmr/frame/zov_dlg_new_page.h"
#include "lmr/info/web/tab_manager_test_support.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/menu.h"
#include "platform/window/menu_api.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace main_frame_testing;
using platform::ModalKind;
using platform::testing::ModalAnswers;

// Each item of a menu as "id text", with "[x]" when checked and "(grey)" when greyed.
std::vector<std::string> TabMenuItems(HWND popup) {
    // The popup window is asked for its menu handle, as the test gets just the window. Separators
    // become "-", having neither text nor id; a checked first group reads "1 1、Alpha [x]", the
    // first 1 being the command id and the second part of the caption.
    std::vector<std::string> items;
    HMENU menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if ((state & MF_SEPARATOR) != 0) {
            items.push_back("-");
            continue;
        }
        char text[128] = {};
        ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        std::string item = std::to_string(::GetMenuItemID(menu, i)) + " " + text;
        if ((state & MF_CHECKED) != 0)
            item += " [x]";
        if ((state & MF_GRAYED) != 0)
            item += " (grey)";
        items.push_back(item);
    }
    return items;
}

class TabNoticesTest : public tab_manager_testing::TabManagerTestBase {
protected:
    void SetUp() override {
        TabManagerTestBase::SetUp();
        // Done after the base set-up, and before any test attaches the manager, so the main window
        // finds it when the first notice arrives.
        services.Fill(PageTabs, manager);
    }
    // A layout's frame opened and made the active one.
    LoggingPageFrame* OpenActiveFrame(const char* layout) {
        // OpenFrame also adds the layout's tab and enters the layout in the current group, so a
        // test that uses this changes the group file too.
        LoggingPageFrame* frame = OpenFrame(layout);
        main->MDIActivate(frame);
        return frame;
    }
    // Builds the path the way the manager does, so a read here sees what the manager wrote.
    static CString GroupFile() { return Settings("WindowTab.ini"); }
    // The bar's notice as it sends it to its owner, the main window.
    void Notify(int code, WPARAM wParam) {
        // The message queue is drained before returning, so that posted work and the refresh it
        // may lead to do not run in the middle of the assertions.
        manager.GetCoolTab()->NotifyOwner(code, wParam);
        RunUntilIdle();
    }
    // Belongs to the derived fixture and is therefore destroyed before the base's manager it was
    // filled with.
    ServiceSet services;
};

TEST_F(TabNoticesTest, TheGroupMenuListsTheGroupsMarksTheCurrentOneAndOpensTheChosenOne) {
    DefineLayout("甲");
    DefineLayout("乙");
    // The current group, named in another letter case, is still the one marked.
    UseTabGroups("[Alpha]\r\n甲=甲\r\n[Beta]\r\n乙=乙\r\n", "alpha");
    // No tab control and TRUE make the manager create its own skinned bar, the one Notify speaks
    // for.
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    std::vector<std::string> shown;
    ModalAnswers answers;
    // The menu is read while it is open and then answered with 2, which is groups[1], Beta.
    answers.Act(
        ModalKind::Menu, [&](HWND popup) { shown = TabMenuItems(popup); }, 2);
    Notify(kTabNotifyRightClickOutside, static_cast<WPARAM>(kTabNotifyRightClickOutside));
    EXPECT_EQ(shown, (std::vector<std::string>{"1 1、Alpha [x]", "2 2、Beta", "-", "1000 管理工作区..."}));
    // Alpha's tab went with its group. The missing star means that no frame is recorded for the
    // new one.
    EXPECT_EQ(Tabs(), std::vector<std::string>{"乙:乙"});
    EXPECT_EQ(CTabManagerWnd::CurrentGroup(), CString("Beta"));

    // A dismissed menu leaves the group as it is.
    answers.Return(ModalKind::Menu, 0);
    // The answer 0 is a dismissed menu, and the group saved by the first round must survive it.
    Notify(kTabNotifyRightClickOutside, static_cast<WPARAM>(kTabNotifyRightClickOutside));
    EXPECT_EQ(CTabManagerWnd::CurrentGroup(), CString("Beta"));
}

// A page frame that consents to close.
class ConsentingPageFrame : public LoggingPageFrame {
public:
    BOOL CanClose() override { return TRUE; }
};

TEST_F(TabNoticesTest, OpeningAGroupAsksThePagesOpenBeforeToCloseAndOnlyTheConsentingOnesGo) {
    // Layout 甲 is left undefined, so Attach drops its entry from Alpha; opening its frame below
    // puts the entry and a tab back.
    DefineLayout("乙");
    UseTabGroups("[Alpha]\r\n甲=甲\r\n[Beta]\r\n乙=乙\r\n", "Alpha");
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    LoggingPageFrame* refusing = OpenActiveFrame("甲");
    // Created directly and not through OpenFrame, so it has no tab: the request to close goes by
    // the open frames, not by the tabs.
    auto* consenting = new ConsentingPageFrame;
    consenting->GetPageDefinition().name = "丙";
    ASSERT_TRUE(consenting->Create(nullptr, "丙", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CRect(0, 0, 300, 200), main));
    // The handle is kept apart because the frame object may no longer exist once the window has
    // closed.
    const HWND consentingWindow = consenting->m_hWnd;
    ModalAnswers answers;
    answers.Return(ModalKind::Menu, 2);
    Notify(kTabNotifyRightClickOutside, static_cast<WPARAM>(kTabNotifyRightClickOutside));
    EXPECT_EQ(CTabManagerWnd::CurrentGroup(), CString("Beta"));
    EXPECT_FALSE(::IsWindow(consentingWindow));
    EXPECT_TRUE(::IsWindow(refusing->m_hWnd)) << "a page frame refuses outside the shutdown and stays";
}

TEST_F(TabNoticesTest, ATabWhoseLayoutIsGoneIsReportedAndLeavesTheBarAndTheGroup) {
    DefineLayout("甲");
    UseTabGroups("[组一]\r\n甲=甲\r\n", "组一");
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    // No star: the tab has no frame, so choosing it has to open the layout, which is the path
    // under test.
    ASSERT_EQ(Tabs(), std::vector<std::string>{"甲:甲"});
    // The layout goes while its tab stays.
    GetPageInfoSetting().DeletePageByName("甲");
    ModalAnswers answers;
    answers.Return(ModalKind::MessageBox, IDOK);
    Notify(kTabNotifySelect, 0);
    // Exactly one message, so the failure is not reported twice.
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, std::string(" 抱歉！ \"甲\" 版面不存在或已经损坏,请重新建立。"));
    EXPECT_TRUE(Tabs().empty());
    // "gone" is the default handed to the read and comes back only when the entry is no longer in
    // the group.
    EXPECT_EQ(ReadIniText("组一", "甲", "gone", GroupFile()), CString("gone"));
}

TEST_F(TabNoticesTest, ChoosingATabActivatesItsFrameWhichAsksForItsDataAgain) {
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    LoggingPageFrame* first = OpenActiveFrame("甲");
    LoggingPageFrame* second = OpenActiveFrame("乙");
    ASSERT_EQ(main->MDIGetActive(), second);
    // Tabs are appended in the order the frames opened, so index 0 is 甲 while 乙 is the active one.
    Notify(kTabNotifySelect, 0);
    EXPECT_EQ(main->MDIGetActive(), first);
    // A double click or a close request on a tab without a frame opens nothing.
    manager.AddTab("丙", "丙", nullptr, 0, 0);
    // Index 2 is the tab just added. A plain select would try to open its layout here; a double
    // click goes straight to the activation, which finds no frame.
    Notify(kTabNotifyDoubleClick, 2);
    Notify(kTabNotifyClose, 2);
    // Tab 0 does have a frame, which shows that the close request is ignored there too.
    Notify(kTabNotifyClose, 0);
    EXPECT_EQ(main->MDIGetActive(), first);
    EXPECT_EQ(Tabs().size(), 3u);
}

TEST_F(TabNoticesTest, RightClickingATabActivatesItThenOffersTheLayoutCommandsOfAUserLayoutOnly) {
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    LoggingPageFrame* first = OpenActiveFrame("甲");
    OpenActiveFrame("乙");
    std::vector<std::string> shown;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Menu, [&](HWND popup) { shown = TabMenuItems(popup); }, kSaveLayoutCommand);
    // The method is called directly with a code that differs from the index 0, the case in which
    // the tab is activated before the menu opens.
    TabNotifyInfo info{kTabNotifySelect, manager.GetCoolTab()};
    manager.OnTabRightButtonUp(0, info);
    RunUntilIdle();
    EXPECT_EQ(main->MDIGetActive(), first);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], "40501 开始设计版面");
    EXPECT_EQ(shown[4], "40515 版面设置...");
    // The command reached the frame that was right-clicked, not 乙, which was active before: the
    // activation has to come ahead of the menu.
    EXPECT_EQ(first->commands, std::vector<UINT>{kSaveLayoutCommand});
}

TEST_F(TabNoticesTest, APropertiesRenameMovesTheLayoutItsGroupKeyAndItsTab) {
    DefineLayout("甲");
    UseTabGroups("[组一]\r\n甲=甲\r\n", "组一");
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    LoggingPageFrame* frame = OpenActiveFrame("甲");
    // The layout's page file moves with its name.
    std::ofstream(platform::NativePath(static_cast<LPCSTR>(frame->GetPageDefinition().GetFilePath(".qte"))));
    // Makes an action that fills in the dialog and presses OK. It keeps only the pointer to the
    // name, so the name must outlive the dialog, as a literal does.
    const auto rename = [](const char* name) {
        return [name](HWND dialog) {
            ::SetDlgItemText(dialog, CZovDlgNewPage::kNameBox, name);
            ::SetDlgItemText(dialog, CZovDlgNewPage::kShortcutEdit, "BING");
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        };
    };
    ModalAnswers answers;
    answers.Act(ModalKind::Dialog, rename("丙"), IDCANCEL, CZovDlgNewPage::kTemplateId);
    // The 1 shows that the dialog ended by the OK the action sent and that the page definitions
    // accepted the new name.
    EXPECT_EQ(manager.EditLayoutProperties(frame), 1);
    EXPECT_EQ(frame->GetPageDefinition().name, CString("丙"));
    PageDefineItem found;
    EXPECT_EQ(GetPageInfoSetting().GetPageInfo("丙", &found), 1);
    // Both halves of the move are checked: the old entry is absent, so the default comes back, and
    // the new one holds its own name.
    EXPECT_EQ(ReadIniText("组一", "甲", "gone", GroupFile()), CString("gone"));
    EXPECT_EQ(ReadIniText("组一", "丙", "", GroupFile()), CString("丙"));
    // Caption and key have both changed, and the star shows that the tab still has its frame.
    EXPECT_EQ(Tabs(), std::vector<std::string>{"丙:丙*"});

    // Cancelled, nothing changes; a window that is no page frame has no properties.
    answers.Return(ModalKind::Dialog, IDCANCEL, CZovDlgNewPage::kTemplateId);
    EXPECT_EQ(manager.EditLayoutProperties(frame), 0);
    // The main window fails the cast to a page frame, so the method returns before it creates a
    // dialog.
    EXPECT_EQ(manager.EditLayoutProperties(main), 0);
    EXPECT_EQ(Tabs(), std::vector<std::string>{"丙:丙*"});
}

} // namespace
