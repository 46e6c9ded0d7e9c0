/*
 * Runs both template dialogs modally against a real AdvanceFile.cfg and checks what they list,
 * which questions they ask and what they leave in the file. SetUp seeds the section with a few
 * templates and describes the instrument; a test then hands Run a lambda that plays the user while
 * the dialog is open. Message boxes and nested dialogs get their answers from the shared answers
 * member, so these have to be queued before Run. Checks after Run read the dialog's result code,
 * the recorded message texts and the stored values.
 */
#include "lmr/ui/dlg_indicator_templates.h"

#include "lmr/tools/blocks/dlg_new_block.h"

#include "common/config/config_test_support.h"
#include "common/config/program_utilities.h"
#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "lmr/ui/ui_dialog_test_support.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;

// The tests write and read the file under this section name, and Run gives the same name to the
// dialog, so both sides look at the same templates.
constexpr char kSection[] = "技术-Tab公式分组";

class IndicatorTemplateDialogTest : public platform::testing::WindowTest {
protected:
    // The program folder has to be switched before the path is asked for, and the old file removed
    // before the first write, so each test starts with just the templates written below.
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        file = platform::NativePath(GetAdvanceFileCfgPath().GetString());
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::filesystem::remove(file);
        Write("标准", "MA|0,0,"); // two pieces: not listed
        // Uses the same key as the line above and so replaces its value; the rename test reads
        // this value back unchanged at its end.
        Write("标准", "MA|0,0,x");
        // Type 0 is a general template. The stored market 4353 is 0x1101, yet the second test
        // still finds "A" listed for an instrument of market 0x1201.
        Write("A", "KDJ|0,4353,000001");
        Write("S", "RSI|1,4609,000001"); // stock-specific for 0x1201
        Write("broken", "no bar");
        // Copies just the six digits, with no terminator.
        std::memcpy(stock.code.code, "000001", 6);
        stock.code.market = 0x1101;
        std::memcpy(stock.name, "平安银行", 8);
    }
    void TearDown() override {
        std::filesystem::remove(file);
        WindowTest::TearDown();
    }
    static void Write(const char* key, const char* value) {
        ::WritePrivateProfileString(kSection, key, value, GetAdvanceFileCfgPath());
    }
    // An absent key and an empty value both come back as "", so an empty result is how a test sees
    // that a key is gone.
    static std::string Value(const char* key) {
        char value[256] = {};
        ::GetPrivateProfileString(kSection, key, "", value, sizeof value, GetAdvanceFileCfgPath());
        return value;
    }
    static std::vector<std::string> Rows(CListCtrl& list) { return platform::testing::ColumnTexts(list, 0); }
    // Setting the state makes the list notify the dialog as a click would, which is how the name
    // and the type radio follow the selection. A name that is not listed selects nothing and
    // raises no error.
    static void Select(CListCtrl& list, const char* name) {
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == name)
                list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // The section has to be set before the dialog opens, because the list is already filled when
    // the act runs.
    INT_PTR Run(CDlgInputNameBase& dialog, UINT templateId, std::function<void()> act) {
        dialog.m_section = kSection;
        return ui_testing::RunWithAct(answers, dialog, templateId, act);
    }

    std::string file;
    StockUserInfo stock;
    platform::testing::ModalAnswers answers;
};

TEST_F(IndicatorTemplateDialogTest, SaveListsWhatAppliesAndAsksBeforeOverwriting) {
    CDlgInputName dialog;
    dialog.m_stock = &stock;
    std::vector<std::string> rows;
    CString radio;
    answers.Return(ModalKind::MessageBox, IDNO);
    const INT_PTR result = Run(dialog, CDlgInputName::kTemplateId, [&] {
        rows = Rows(dialog.List());
        dialog.GetDlgItemText(CDlgInputNameBase::kStockRadio, radio);
        // Differs from the stored "A" only in letter case, and the question is still asked, so
        // names are matched without regard to case.
        dialog.SetDlgItemText(CDlgInputNameBase::kNameEdit, "a");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(::IsWindow(dialog.m_hWnd)) << "No keeps the dialog open";
    });
    EXPECT_EQ((std::vector<std::string>{"标准", "A"}), rows) << "the 0x1201 template is not for 0x1101";
    EXPECT_STREQ("\"平安银行\" 个股专用模板", radio);
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ((std::vector<std::string>{"模板文件已存在,是否覆盖?"}), answers.MessageBoxTexts());
}

TEST_F(IndicatorTemplateDialogTest, AStockTemplateIsListedForItsOwnInstrumentAndSelectsItsType) {
    // 0x1201 is 4609, the market stored in "S", and the code is equal too, so this instrument is
    // the one "S" belongs to.
    stock.code.market = 0x1201;
    std::memcpy(stock.code.code, "000001", 6);
    // Neither a general template (type 0) nor one for this instrument, so the expected rows leave
    // it out.
    Write("T2", "X|2,1,1");
    CDlgInputName dialog;
    dialog.m_stock = &stock;
    std::vector<std::string> rows;
    std::vector<int> checked;
    const INT_PTR result = Run(dialog, CDlgInputName::kTemplateId, [&] {
        rows = Rows(dialog.List());
        // "A" comes last on purpose: its name is then the one IDOK tries to save, which leads to
        // the overwrite question.
        for (const char* name : {"S", "A"}) {
            Select(dialog.List(), name);
            checked.push_back(dialog.GetCheckedRadioButton(CDlgInputNameBase::kGeneralRadio,
                                                           CDlgInputNameBase::kStockRadio));
        }
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ((std::vector<std::string>{"标准", "A", "S"}), rows);
    EXPECT_EQ((std::vector<int>{CDlgInputNameBase::kStockRadio, CDlgInputNameBase::kGeneralRadio}), checked);
    EXPECT_EQ(IDCANCEL, result) << "\"A\" exists and the unanswered question says no";
    EXPECT_STREQ("A", dialog.m_name);
}

TEST_F(IndicatorTemplateDialogTest, ManageRenamesThroughTheRenameDialogKeepingTheStoredType) {
    CDlgInputNameSet dialog;
    dialog.m_stock = &stock;
    // The rename dialog is asked twice: a name another template has in other letters is refused
    // there and the user cancels; then a free name is taken.
    std::vector<std::string> captions;
    // Builds the act for one opening of the rename dialog. The name and button are captured by
    // value because the returned lambda outlives this call; captions is captured by reference and
    // collects across both openings.
    auto typeName = [&](const char* name, UINT button) {
        return [&captions, name, button](HWND rename) {
            captions.push_back(platform::testing::WindowCaption(rename));
            ::SetDlgItemText(rename, CDlgNewBlockNameSet::kNameEdit, name);
            ::SendMessage(rename, WM_COMMAND, IDOK, 0);
            if (button == IDCANCEL && ::IsWindow(rename))
                ::SendMessage(rename, WM_COMMAND, IDCANCEL, 0);
        };
    };
    // "S" is not in the list for market 0x1101, yet "s" is refused, so the check covers the names
    // stored in the section and not just the visible rows.
    answers.Act(ModalKind::Dialog, typeName("s", IDCANCEL), 2, CDlgNewBlockNameSet::kTemplateId);
    answers.Act(ModalKind::Dialog, typeName("B", IDOK), 2, CDlgNewBlockNameSet::kTemplateId);
    std::vector<std::string> rows;
    const INT_PTR result = Run(dialog, CDlgInputNameSet::kTemplateId, [&] {
        Select(dialog.List(), "A");
        dialog.SendMessage(WM_COMMAND, CDlgInputNameSet::kRenameButton, 0);
        EXPECT_EQ((std::vector<std::string>{"标准", "A"}), Rows(dialog.List())) << "a cancelled rename";
        dialog.SendMessage(WM_COMMAND, CDlgInputNameSet::kRenameButton, 0);
        // The default template is selected for both the rename and the delete that follow; each is
        // refused with its own message and the row stays.
        Select(dialog.List(), "标准");
        dialog.SendMessage(WM_COMMAND, CDlgInputNameSet::kRenameButton, 0);
        dialog.SendMessage(WM_COMMAND, CDlgInputNameSet::kDeleteButton, 0);
        rows = Rows(dialog.List());
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDOK, result) << "Esc ends the manage dialog with OK";
    EXPECT_EQ((std::vector<std::string>{"模板重命名", "模板重命名"}), captions);
    EXPECT_EQ((std::vector<std::string>{"标准", "B"}), rows);
    EXPECT_EQ("", Value("A"));
    EXPECT_EQ("KDJ|0,4353,000001", Value("B")) << "a general template stays general";
    EXPECT_EQ("RSI|1,4609,000001", Value("S"));
    EXPECT_EQ("MA|0,0,x", Value("标准"));
    // The texts stand in the order of the steps above: the refused name, then the rename and the
    // delete of the default template.
    EXPECT_EQ((std::vector<std::string>{"模板名称已存在!", "默认模板不可重命名!", "默认模板不可删除!"}),
              answers.MessageBoxTexts());
}

} // namespace
