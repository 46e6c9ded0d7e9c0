// The user's own pages as the analysis menu saves and opens them.
#include "lmr/runners/user_page_runners.h"

#include "lmr/frame/main_menu_test_support.h"
#include "lmr/grid/view_multi.h"
#include "lmr/tables/command_ids.h"
#include "lmr/ui/dlg_saved_pages.h"
#include "lmr/ui/saved_page_folder.h"
#include "lmr/views/uo_doc.h"

#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ModalKind;

// Sends the save and open commands through the frame's menu route and checks the message boxes and
// the files on disk. The folder of saved pages is removed before and after each test, so every
// file found there comes from the running test.
class UserPageRunnersTest : public main_menu_testing::MainMenuTest<> {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        RegisterUserPageRunners(runners);
        folder = platform::NativePath(SavedPageFolder().GetString());
        fs::remove_all(folder);
    }
    void TearDown() override {
        runners.Clear();
        fs::remove_all(folder);
        MainMenuTest::TearDown();
    }
    // Hands back the runner's own result, with the menu as the command's source.
    CommandResult Run(UINT id) { return frame->RunMenuCommand(id, {CommandSource::Kind::Menu, nullptr}); }
    // Answers the save dialog with the name and the comment, as a user types them.
    static void AnswerSave(platform::testing::ModalAnswers& answers, const char* name, const char* comment) {
        // The action runs later, when the dialog is up, and the capture copies the pointers, not
        // the text; the strings must live until then, as the literals passed here do.
        answers.Act(
            ModalKind::Dialog,
            [=](HWND dialog) {
                ::SetDlgItemText(dialog, CDlgSaveMulti::kNameEdit, name);
                ::SetDlgItemText(dialog, CDlgSaveMulti::kCommentEdit, comment);
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgSaveMulti::kTemplateId);
    }
    // A folder that does not exist gives an empty set, so a test need not care whether the folder
    // was ever made.
    std::set<std::string> SavedFiles() const {
        std::set<std::string> names;
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                names.insert(entry.path().filename().string());
        return names;
    }
    // A missing file or key reads as an empty string.
    static std::string Property(const char* key, const char* name) {
        char value[256] = {};
        ::GetPrivateProfileString("Property", key, "", value, sizeof value, SavedPagePath(name, ".ini"));
        return value;
    }

    CommandRunnerSet runners;
    std::string folder;
};

TEST_F(UserPageRunnersTest, AMultiChartPageIsSavedAsItsPageFileAndItsDefinitionBeside) {
    CViewMulti* multi = AddPage<CViewMulti>();
    auto* document = new CUODoc;
    // SaveUserPage reaches the document through the page, so the two must be joined before the
    // command runs.
    document->AddView(multi);
    frame->GetPageDefinition().pageId = 29856;
    // Differs from the name typed in the dialog, so the checks below can tell the definition's
    // name from the file's.
    frame->GetPageDefinition().name = "多股同列";
    platform::testing::ModalAnswers answers;
    AnswerSave(answers, "组合1", "备注");
    // Taken is also the result of a refusal, so the files below are what prove the save.
    EXPECT_EQ(Run(kSaveUserPageCommand), CommandResult::Taken);
    EXPECT_TRUE(answers.Unanswered().empty());
    EXPECT_EQ(SavedFiles().size(), 2u) << "the page file and its definition, nothing else";
    for (const char* extension : {".pgn", ".ini"})
        EXPECT_TRUE(fs::exists(platform::NativePath(SavedPagePath("组合1", extension).GetString())))
            << extension;
    EXPECT_EQ(Property("PageName", "组合1"), "多股同列");
    EXPECT_EQ(Property("Comment", "组合1"), "备注");
    // Shows that the document wrote content and did not merely create its file.
    EXPECT_GT(fs::file_size(platform::NativePath(SavedPagePath("组合1", ".pgn").GetString())), 0u);
}

TEST_F(UserPageRunnersTest, PagesThatCannotBeKeptAreRefusedAndNothingIsWritten) {
    const struct {
        const char* label;
        bool multi;
        int pageId;
        // Whether the save dialog opens before the refusal. The page of one chart fails the first
        // check and gets no dialog; the other two pass it and are refused by IsKeptPage after the
        // dialog's OK.
        bool asks;
    } cases[] = {
        {"a page of one chart", false, 29856, false},
        {"a multi-chart page without a definition", true, 0, true},
        {"the information browser", true, 28491, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.multi)
            (new CUODoc)->AddView(AddPage<CViewMulti>());
        else
            AddPage<CViewCutPage>();
        frame->GetPageDefinition().pageId = c.pageId;
        frame->GetPageDefinition().name = "多股同列";
        platform::testing::ModalAnswers answers;
        answers.Return(ModalKind::MessageBox, IDOK);
        if (c.asks)
            AnswerSave(answers, "组合2", "");
        // The result is left unchecked, as it would be Taken for a save too; the message and the
        // empty folder tell the two apart.
        Run(kSaveUserPageCommand);
        EXPECT_EQ(answers.MessageBoxTexts(), std::vector<std::string>{"当前窗口不支持保存"});
        EXPECT_TRUE(SavedFiles().empty());
    }
}

TEST_F(UserPageRunnersTest, OpeningAPageWhoseDefinitionIsGoneSaysSo) {
    // SetUp removed the folder, and neither the stream nor the profile calls would make it.
    fs::create_directories(folder);
    // The content is never read: the lookup of the definition fails before OpenPageFile is
    // reached.
    std::ofstream(platform::NativePath(SavedPagePath("旧组合", ".pgn").GetString())) << "page";
    ::WritePrivateProfileString("Property", "PageName", "没有的版面", SavedPagePath("旧组合", ".ini"));
    ::WritePrivateProfileString("Property", "Comment", "", SavedPagePath("旧组合", ".ini"));
    platform::testing::ModalAnswers answers;
    answers.Return(ModalKind::MessageBox, IDOK);
    answers.Act(
        ModalKind::Dialog,
        [](HWND dialog) {
            // FromHandlePermanent finds only a wrapper that already exists, so the cast sees the
            // dialog's own list object and not a temporary one.
            auto* rows = dynamic_cast<CListCtrl*>(
                CWnd::FromHandlePermanent(::GetDlgItem(dialog, CDlgSavedPageList::kList)));
            ASSERT_NE(rows, nullptr);
            // The folder holds one saved page, so row 0 is it.
            rows->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgOpenMulti::kTemplateId);
    EXPECT_EQ(Run(kOpenUserPageCommand), CommandResult::Taken);
    EXPECT_EQ(answers.MessageBoxTexts(), std::vector<std::string>{"读取版面信息失败"});
}

} // namespace
