/*
 * Runs both name dialogs modally and plays the user from a callback: it types or sets a name,
 * presses OK and asks whether the modal loop goes on. A refused name must leave the loop running,
 * so one callback can submit a bad name and then a good one. Each dialog and each message box is
 * recorded as a request in order, which is how the tests find a refusal's text and prove that a
 * silent refusal showed none.
 */
#include "lmr/tools/blocks/dlg_new_block.h"

#include "lmr/tools/blocks/pickers_test_support.h"

#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using platform::ModalKind;
using platform::testing::DialogItemText;

class NameDialogTest : public platform::testing::WindowTest {
protected:
    // The program folder is switched before the defaults are set up and before any path is asked
    // for, so the files written belong to the test. "我的" becomes an existing block, the taken name
    // of the first test.
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        GetPublicData()->InitDefaults();
        WriteIniString("自定义板块", "我的", "", GetBlockFolder() + "UsrDefblock.def");
    }
    // Registers the callback for the given template before DoModal, which returns only when the
    // dialog has ended; the result shows whether OK was accepted.
    template <typename Dialog> INT_PTR Run(Dialog& dialog, UINT templateId, std::function<void(HWND)> act) {
        answers.Act(ModalKind::Dialog, act, IDCANCEL, templateId);
        return dialog.DoModal();
    }
    // Types the name into the dialog's edit and presses OK.
    static void SubmitName(HWND window, UINT edit, const char* name) {
        ::SetDlgItemText(window, edit, name);
        ::SendMessage(window, WM_COMMAND, IDOK, 0);
    }
    platform::testing::ModalAnswers answers;
};

TEST_F(NameDialogTest, TheNewBlockDialogOffersBlockRefusesATakenNameAndTypesAtMostThirtyTwoBytes) {
    CDlgNewBlock dialog(nullptr);
    std::string caption;
    std::string offered;
    // Starts as true, and openAfterTaken as false, so a callback that never ran could not pass the
    // checks.
    bool radiosShown = true;
    std::string typed;
    bool openAfterTaken = false;
    ASSERT_EQ(Run(dialog, CDlgNewBlock::kTemplateId,
                  [&](HWND window) {
                      caption = platform::testing::WindowCaption(window);
                      offered = DialogItemText(window, CDlgNewBlock::kNameEdit);
                      radiosShown = ::IsWindowVisible(::GetDlgItem(window, CDlgNewBlock::kNewSelfRadio)) ||
                                    ::IsWindowVisible(::GetDlgItem(window, CDlgNewBlock::kNewBlockRadio)) ||
                                    ::IsWindowVisible(::GetDlgItem(window, CDlgNewBlock::kSelfPrefixHint));
                      // "板块" is selected: typing replaces it, up to the limit.
                      platform::testing::TypeText("一二三四五六七八九十一二三四五六七");
                      // Seventeen characters of two bytes each are 34 bytes; the limit of 32
                      // leaves the first sixteen.
                      typed = DialogItemText(window, CDlgNewBlock::kNameEdit);
                      SubmitName(window, CDlgNewBlock::kNameEdit, "我的");
                      openAfterTaken = dialog.ContinueModal() != FALSE;
                      SubmitName(window, CDlgNewBlock::kNameEdit, " 关注一 ");
                  }),
              IDOK);
    EXPECT_EQ(caption, "新建板块");
    EXPECT_EQ(offered, "板块");
    EXPECT_FALSE(radiosShown);
    EXPECT_EQ(typed, "一二三四五六七八九十一二三四五六");
    EXPECT_TRUE(openAfterTaken);
    // Request 0 is the dialog itself and request 1 the box for the taken name; the accepted name
    // adds none.
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[1].text, "您输入的板块名称与现有的板块名称重复，请重新输入");
    EXPECT_EQ(std::string(dialog.m_name), " 关注一 ") << "the caller trims";
}

// The block dialog is confirmed without typing and must still close. The template dialog then gets
// an empty name, a taken one in other letter case and a free one, and closes only on the third.
TEST_F(NameDialogTest, TheRenameDialogTakesAnyBlockNameButATemplateNameOnlyWhenFree) {
    CDlgNewBlockNameSet blocks(nullptr);
    ASSERT_EQ(Run(blocks, CDlgNewBlockNameSet::kTemplateId,
                  [](HWND window) { ::SendMessage(window, WM_COMMAND, IDOK, 0); }),
              IDOK);
    EXPECT_TRUE(blocks.m_name.IsEmpty()) << "an empty block name is the caller's to refuse";

    WriteIniString("技术-Tab公式分组", "MA组", "1", GetUserPath(kUserPathSettings, 0) + "AdvanceFile.cfg");
    CDlgNewBlockNameSet templates(CDlgNewBlockNameSet::kTemplateName, nullptr);
    std::string caption;
    bool openWhenEmpty = false;
    bool openWhenTaken = false;
    ASSERT_EQ(Run(templates, CDlgNewBlockNameSet::kTemplateId,
                  [&](HWND window) {
                      caption = platform::testing::WindowCaption(window);
                      ::SendMessage(window, WM_COMMAND, IDOK, 0);
                      openWhenEmpty = templates.ContinueModal() != FALSE;
                      SubmitName(window, CDlgNewBlockNameSet::kNameEdit, "ma组");
                      openWhenTaken = templates.ContinueModal() != FALSE;
                      SubmitName(window, CDlgNewBlockNameSet::kNameEdit, "量价组");
                  }),
              IDOK);
    EXPECT_EQ(caption, "模板重命名");
    EXPECT_TRUE(openWhenEmpty);
    EXPECT_TRUE(openWhenTaken);
    // Two dialogs and one message box: the empty template name was refused without a box.
    ASSERT_EQ(answers.Requests().size(), 3u);
    EXPECT_EQ(answers.Requests()[2].text, "模板名称已存在!");
    EXPECT_EQ(std::string(templates.m_name), "量价组");
}

// The taken name stands only in the section set on the dialog. If the check read the default
// section instead, the first OK would close the dialog and openWhenTaken would stay false.
TEST_F(NameDialogTest, ATemplateNameIsCheckedInTheSectionItWillBeWrittenTo) {
    const CString file = GetUserPath(kUserPathSettings, 0) + "AdvanceFile.cfg";
    WriteIniString("分时-Tab公式分组", "分时组", "1", file);
    CDlgNewBlockNameSet templates(CDlgNewBlockNameSet::kTemplateName, nullptr);
    // Set before the dialog runs, because OnOK reads the section when it checks the typed name.
    templates.m_templateSection = "分时-Tab公式分组";
    bool openWhenTaken = false;
    ASSERT_EQ(Run(templates, CDlgNewBlockNameSet::kTemplateId,
                  [&](HWND window) {
                      SubmitName(window, CDlgNewBlockNameSet::kNameEdit, "分时组");
                      openWhenTaken = templates.ContinueModal() != FALSE;
                      SubmitName(window, CDlgNewBlockNameSet::kNameEdit, "MA组");
                  }),
              IDOK);
    EXPECT_TRUE(openWhenTaken) << "an intraday template's name is taken in the intraday section";
    EXPECT_EQ(std::string(templates.m_name), "MA组");
}

} // namespace
