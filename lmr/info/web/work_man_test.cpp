// The workspace manager as a user meets it: opened from the tab bar's group menu, its lists filled
// from "WindowTab.ini", every change written back at once and the chosen workspace opened.
#include "lmr/info/web/work_man.h"

#include "lmr/frame/dialogs/dlg_public_input.h"
#include "lmr/frame/page_tab_manager.h"
#include "lmr/info/web/tab_manager_test_support.h"
#include "lmr/views/page_define_item.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/zov_cool_tab.h"
#include "lmr/views/zov_tc_item.h"

#include "common/config/ini_file.h"
#include "platform/base/native_path.h"
#include "platform/controls/commctrl.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/menu.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_box.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace main_frame_testing;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::QueueKey;
using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

std::vector<std::string> ListTexts(HWND dialog, UINT id) {
    auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(dialog, static_cast<int>(id))));
    std::vector<std::string> texts;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        std::string text(list->GetItemText(i, 0));
        if (list->GetItemState(i, LVIS_SELECTED) != 0)
            text += " *";
        texts.push_back(text);
    }
    return texts;
}

void SelectListRow(HWND dialog, UINT id, int row) {
    auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(dialog, static_cast<int>(id))));
    list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void Press(HWND dialog, UINT button) {
    ::SendMessage(dialog, WM_COMMAND, button, 0);
}

class WorkManTest : public tab_manager_testing::TabManagerTestBase {
protected:
    // Runs the dialog with act inside it and answers how it ended.
    INT_PTR RunDialog(std::function<void(HWND)> act) {
        answers.Act(ModalKind::Dialog, std::move(act), IDCANCEL, CWorkMan::kTemplateId);
        CWorkMan dialog(main, &manager);
        return dialog.DoModal();
    }
    void AnswerInput(const char* text) {
        answers.Act(
            ModalKind::Dialog,
            [text](HWND input) {
                ::SetDlgItemText(input, CDlgPublicInput::kEditId, text);
                ::SendMessage(input, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgPublicInput::kTemplateId);
    }
    static std::string File() {
        return ReadTestFile(platform::NativePath(static_cast<LPCSTR>(CWorkMan::WorkspaceFile())));
    }
    ModalAnswers answers;
};

TEST_F(WorkManTest, TheListsShowTheLastWorkspaceAndItsPagesAndOpenOpensTheChosenOne) {
    DefineLayout("甲");
    DefineLayout("乙");
    WriteTestFile("Setting\\WindowTab.ini",
                  "[Alpha]\r\nAlpha=Alpha\r\n甲=甲\r\n乙=乙\r\n[Beta]\r\n乙=乙\r\n");
    AfxGetApp()->WriteProfileString("TAB页面分组", "TAB页面分组", "alpha");
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    std::vector<std::string> workspaces;
    std::vector<std::string> alphaPages;
    std::vector<std::string> betaPages;
    const INT_PTR ended = RunDialog([&](HWND dialog) {
        workspaces = ListTexts(dialog, CWorkMan::kWorkspaceList);
        alphaPages = ListTexts(dialog, CWorkMan::kPageList);
        SelectListRow(dialog, CWorkMan::kWorkspaceList, 1);
        betaPages = ListTexts(dialog, CWorkMan::kPageList);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(ended, IDOK);
    EXPECT_EQ(workspaces, (std::vector<std::string>{"Alpha *", "Beta"}));
    EXPECT_EQ(alphaPages, (std::vector<std::string>{"甲 *", "乙"})) << "its own name entry is no page";
    EXPECT_EQ(betaPages, std::vector<std::string>{"乙 *"});
    EXPECT_EQ(CTabManagerWnd::CurrentGroup(), CString("Beta"));
    EXPECT_EQ(Tabs(), std::vector<std::string>{"乙:乙"});
}

TEST_F(WorkManTest, AddingDeletingRenamingAndMovingWriteTheWorkspaceFileAtOnce) {
    DefineLayout("甲");
    DefineLayout("乙");
    WriteTestFile("Setting\\WindowTab.ini",
                  "[Alpha]\r\nAlpha=Alpha\r\n甲=甲\r\n乙=乙\r\n[Beta]\r\n乙=乙\r\n");
    AfxGetApp()->WriteProfileString("TAB页面分组", "TAB页面分组", "Alpha");
    AnswerInput("Gamma");
    answers.Return(ModalKind::MessageBox, IDNO);
    answers.Return(ModalKind::MessageBox, IDYES);
    std::vector<std::string> afterAdd;
    std::vector<std::string> moved;
    RunDialog([&](HWND dialog) {
        Press(dialog, CWorkMan::kAddWorkspaceButton);
        afterAdd = ListTexts(dialog, CWorkMan::kWorkspaceList);
        // "Beta" is asked about twice: kept, then deleted.
        SelectListRow(dialog, CWorkMan::kWorkspaceList, 1);
        Press(dialog, CWorkMan::kDeleteWorkspaceButton);
        Press(dialog, CWorkMan::kDeleteWorkspaceButton);
        SelectListRow(dialog, CWorkMan::kWorkspaceList, 0);
        Press(dialog, CWorkMan::kMoveDownButton);
        moved = ListTexts(dialog, CWorkMan::kPageList);
    });
    EXPECT_EQ(afterAdd, (std::vector<std::string>{"Alpha", "Beta", "Gamma *"}));
    EXPECT_EQ(moved, (std::vector<std::string>{"乙", "甲 *"}));
    EXPECT_EQ(File(), "[Gamma]\r\nGamma=Gamma\r\n[Alpha]\r\n乙=乙\r\n甲=甲\r\n")
        << "moving writes the pages without the workspace's own name entry";
    std::vector<platform::ModalRequest> boxes;
    for (const auto& request : answers.Requests())
        if (request.kind == ModalKind::MessageBox)
            boxes.push_back(request);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "确定删除工作区 [Beta] 吗？");
    EXPECT_EQ(boxes[0].type & (MB_YESNO | MB_DEFBUTTON2), static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));
}

TEST_F(WorkManTest, ARenameKeepsTheTextTypedBeforeEscapeAndACaseOnlyRenameChangesNothing) {
    WriteTestFile("Setting\\WindowTab.ini", "[Alpha]\r\n甲=甲\r\n");
    AfxGetApp()->WriteProfileString("TAB页面分组", "TAB页面分组", "Alpha");
    const struct {
        const char* typed;
        const char* file;
    } cases[] = {
        {"ALPHA", "[Alpha]\r\n甲=甲\r\n"},
        {"Gamma", "[Gamma]\r\n甲=甲\r\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                Press(dialog, CWorkMan::kRenameWorkspaceButton);
                HWND list = ::GetDlgItem(dialog, CWorkMan::kWorkspaceList);
                HWND edit = reinterpret_cast<HWND>(::SendMessage(list, LVM_GETEDITCONTROL, 0, 0));
                ASSERT_NE(edit, nullptr);
                ::SetWindowText(edit, c.typed);
                ::SetFocus(edit);
                QueueKey(VK_ESCAPE);
                ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, CWorkMan::kTemplateId);
        CWorkMan dialog(main, &manager);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "Escape ends the edit, not the dialog";
        EXPECT_EQ(File(), c.file) << c.typed;
    }
}

TEST_F(WorkManTest, RenamingAPageRenamesItsDefinitionAndItsEntry) {
    DefineLayout("甲");
    PageDefineItem defined;
    ASSERT_EQ(GetPageInfoSetting().GetPageInfo("甲", &defined), 1);
    // The definition's page file moves with its name.
    std::ofstream(platform::NativePath(static_cast<LPCSTR>(defined.GetFilePath(".qte")))) << "x";
    WriteTestFile("Setting\\WindowTab.ini", "[Alpha]\r\n甲=甲\r\n");
    AfxGetApp()->WriteProfileString("TAB页面分组", "TAB页面分组", "Alpha");
    std::vector<std::string> pages;
    RunDialog([&](HWND dialog) {
        Press(dialog, CWorkMan::kRenamePageButton);
        HWND list = ::GetDlgItem(dialog, CWorkMan::kPageList);
        HWND edit = reinterpret_cast<HWND>(::SendMessage(list, LVM_GETEDITCONTROL, 0, 0));
        ASSERT_NE(edit, nullptr);
        ::SetWindowText(edit, "丙");
        ::SetFocus(edit);
        QueueKey(VK_ESCAPE);
        ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(File(), "[Alpha]\r\n丙=丙\r\n");
    PageDefineItem page;
    EXPECT_EQ(GetPageInfoSetting().GetPageInfo("丙", &page), 1);
    EXPECT_EQ(GetPageInfoSetting().GetPageInfo("甲", &page), 0);
}

TEST_F(WorkManTest, WithoutAWorkspaceFileANewWorkspaceIsListedButNothingIsStored) {
    AnswerInput("Gamma");
    std::vector<std::string> workspaces;
    RunDialog([&](HWND dialog) {
        EXPECT_TRUE(ListTexts(dialog, CWorkMan::kWorkspaceList).empty());
        Press(dialog, CWorkMan::kAddWorkspaceButton);
        workspaces = ListTexts(dialog, CWorkMan::kWorkspaceList);
        // Buttons that need a page do nothing without one.
        Press(dialog, CWorkMan::kMoveUpButton);
        Press(dialog, CWorkMan::kRemovePageButton);
    });
    EXPECT_EQ(workspaces, std::vector<std::string>{"Gamma *"});
    EXPECT_FALSE(
        std::filesystem::exists(platform::NativePath(static_cast<LPCSTR>(CWorkMan::WorkspaceFile()))));
}

// Each item of a pop-up menu as its text, with "|" before it when it starts a new column.
std::vector<std::string> MenuColumns(HWND popup) {
    std::vector<std::string> items;
    HMENU menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        items.push_back(std::string((state & MF_MENUBARBREAK) != 0 ? "|" : "") + text);
    }
    return items;
}

TEST_F(WorkManTest, ThePageMenuBreaksAtTheTwentyFirstDefinitionOnlyWhenItIsShown) {
    WriteTestFile("Setting\\WindowTab.ini", "[Alpha]\r\nAlpha=Alpha\r\n");
    AfxGetApp()->WriteProfileString("TAB页面分组", "TAB页面分组", "Alpha");
    for (bool twentyFirstShown : {true, false}) {
        SCOPED_TRACE(twentyFirstShown);
        for (int i = 1; i <= 22; ++i) {
            PageDefineItem item;
            item.name.Format("页%02d", i);
            item.pageId = tab_manager_testing::kLayoutPageId;
            WriteTestFile("SelfDir\\.keep", "");
            GetPageInfoSetting().WritePageInfo(&item, 1);
            GetPageInfoSetting().WritePageValue("在主菜单里显示", i != 21 || twentyFirstShown ? "1" : "0",
                                                &item);
        }
        std::vector<std::string> shown;
        answers.Act(
            ModalKind::Menu, [&](HWND popup) { shown = MenuColumns(popup); }, 2);
        std::vector<std::string> pages;
        RunDialog([&](HWND dialog) {
            Press(dialog, CWorkMan::kAddPageButton);
            pages = ListTexts(dialog, CWorkMan::kPageList);
        });
        ASSERT_EQ(shown.size(), twentyFirstShown ? 22u : 21u);
        EXPECT_EQ(shown[1], "2、页02\t");
        EXPECT_EQ(shown[20], twentyFirstShown ? "|21、页21\t" : "21、页22\t");
        EXPECT_EQ(pages.back(), "页02 *");
    }
    EXPECT_EQ(File(), "[Alpha]\r\nAlpha=Alpha\r\n页02=页02\r\n");
}

// The main window hands the tab bar's notices to the installed tab manager.
class WorkManMenuTest : public WorkManTest {
protected:
    void SetUp() override {
        WorkManTest::SetUp();
        services.Fill(PageTabs, manager);
    }
    ServiceSet services;
};

TEST_F(WorkManMenuTest, TheTabBarsGroupMenuOpensTheManager) {
    WriteTestFile("Setting\\WindowTab.ini", "[Alpha]\r\n甲=甲\r\n");
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    answers.Return(ModalKind::Menu, 1000);
    answers.Return(ModalKind::Dialog, IDCANCEL, CWorkMan::kTemplateId);
    manager.GetCoolTab()->NotifyOwner(kTabNotifyRightClickOutside,
                                      static_cast<WPARAM>(kTabNotifyRightClickOutside));
    platform::testing::RunUntilIdle();
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_TRUE(answers.Unanswered().empty());
}

} // namespace
