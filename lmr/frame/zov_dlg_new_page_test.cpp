// The layout dialog run modally as a user meets it: names typed into it, buttons pressed, and the
// refusals and the page store read back.
#include "lmr/frame/zov_dlg_new_page.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/page_info_setting.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/formula/express_request.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::ModalKind;
using platform::testing::ModalAnswers;

namespace {

platform::ModalAnswer Returning(INT_PTR result) {
    platform::ModalAnswer answer;
    answer.result = result;
    return answer;
}

// Each test works on a page store inside a test program folder, and on modal answers that act in
// place of the user. The dialog under test is the real one, run through DoModal.
class NewPageDialogTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        CreateDirectories(GetAppPath() + "SelfDir\\", TRUE);
        // The initials come from the program's own character table.
        std::filesystem::create_directories(platform::testing::InProgramFolder("Setting"));
        std::filesystem::copy_file(LMR_RUNTIME_DIR "/Setting/pyjc.dat",
                                   platform::testing::InProgramFolder("Setting/pyjc.dat"));
        LoadPinyinTable();
        // Made after the window test's own set-up, so that every modal asks these answers().
        answersHolder = std::make_unique<ModalAnswers>();
    }
    // Undoes SetUp in reverse: the answers go before the window test they were made on, and the
    // table is cleared so that later tests do not inherit it.
    void TearDown() override {
        answersHolder.reset();
        ClearPinyinTable();
        WindowTest::TearDown();
    }
    // A saved split page with its page file.
    void SavePage(const char* name, const char* shortcut) {
        // A page takes a section of the settings file, named after it, and a .qte file of the same
        // name.
        const CString file = GetAppPath() + "SelfDir\\页面设置.cfg";
        WriteIniString(name, "页面ID", "26043", file);
        WriteIniString(name, "快键", shortcut, file);
        std::ofstream(platform::NativePath(static_cast<LPCSTR>(GetAppPath() + "SelfDir\\" + name + ".qte")))
            << "page";
    }
    // Runs the dialog; act works in it while it is open, then it is cancelled unless act closed it.
    INT_PTR Run(CZovDlgNewPage& dialog, std::function<void(CZovDlgNewPage&)> act) {
        // The action is handed over before DoModal, which returns only once the dialog has closed.
        answers().Act(
            ModalKind::Dialog,
            [&](HWND window) {
                act(dialog);
                // A refused OK leaves the modal loop running, so the dialog is cancelled here and
                // DoModal can return. After an accepted OK the cancel is not sent, and IDOK stays
                // the result.
                if (::IsWindow(window) && dialog.ContinueModal())
                    ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, CZovDlgNewPage::kTemplateId);
        return dialog.DoModal();
    }
    static CString Text(CZovDlgNewPage& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    static void TypeName(CZovDlgNewPage& dialog, const char* name) {
        CWnd* box = dialog.GetDlgItem(CZovDlgNewPage::kNameBox);
        box->SetWindowText(name);
        // Setting the text does not count as typing, so the change notification is sent by hand;
        // OnNameEditChange depends on it.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CZovDlgNewPage::kNameBox, CBN_EDITCHANGE),
                           reinterpret_cast<LPARAM>(box->m_hWnd));
    }
    // Collects the message boxes asked so far as "caption|text", questions as well as refusals.
    // The record grows through a test, so a test with several runs compares counts.
    std::vector<std::string> Refusals() {
        std::vector<std::string> texts;
        for (const platform::ModalRequest& request : answers().Requests())
            if (request.kind == ModalKind::MessageBox)
                texts.push_back(request.caption + "|" + request.text);
        return texts;
    }

    std::unique_ptr<ModalAnswers> answersHolder;
    ModalAnswers& answers() { return *answersHolder; }
};

// The four characters 我的版面 give WDBM, one initial each. The name is typed again after the
// clearing, since OK refuses an empty shortcut.
TEST_F(NewPageDialogTest, TypingANameFillsTheShortcutWithItsInitials) {
    CZovDlgNewPage dialog;
    CString filled;
    CString cleared;
    const INT_PTR result = Run(dialog, [&](CZovDlgNewPage& d) {
        TypeName(d, "我的版面");
        filled = Text(d, CZovDlgNewPage::kShortcutEdit);
        TypeName(d, "");
        cleared = Text(d, CZovDlgNewPage::kShortcutEdit);
        TypeName(d, "我的版面");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(CString("WDBM"), filled);
    EXPECT_EQ(CString(), cleared);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(CString("我的版面"), dialog.m_page.name);
    EXPECT_EQ(CString("WDBM"), dialog.m_page.shortcut);
    EXPECT_TRUE(Refusals().empty());
}

// Each case passes the checks of CheckName up to the one it is meant for: an empty name, a refused
// character, then a missing shortcut. The shortcut is set directly, as SetWindowText alone does
// not derive it.
TEST_F(NewPageDialogTest, NamesThatCannotNameAPageAreRefusedAndTheDialogStays) {
    struct Case {
        const char* name;
        const char* shortcut;
        const char* refusal;
    };
    const Case cases[] = {
        {"", "AB", "页面名称不能为空，请输入。"},
        {"a/b", "AB", "页面名称不能包含下列任何字符之一:\r\\/:*\"<>|"},
        {"[页面]", "AB", "页面名称不能包含下列任何字符之一:\r\\/:*\"<>|"},
        {"甲\x01乙", "AB", "页面名称不能包含下列任何字符之一:\r\\/:*\"<>|"},
        {"无快键", "", "键盘精灵不能为空，请输入。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZovDlgNewPage dialog;
        bool stayed = false;
        // Earlier cases have left their refusals in the record, so only the growth by one counts.
        const size_t before = Refusals().size();
        Run(dialog, [&](CZovDlgNewPage& d) {
            d.GetDlgItem(CZovDlgNewPage::kNameBox)->SetWindowText(c.name);
            d.SetDlgItemText(CZovDlgNewPage::kShortcutEdit, c.shortcut);
            d.SendMessage(WM_COMMAND, IDOK, 0);
            stayed = ::IsWindow(d.m_hWnd) != FALSE;
        });
        EXPECT_TRUE(stayed);
        ASSERT_EQ(before + 1, Refusals().size());
        EXPECT_EQ(std::string("提示|") + c.refusal, Refusals().back());
    }
}

TEST_F(NewPageDialogTest, ASystemPageNameIsRefusedWithTheListOfPageTypeNames) {
    CZovDlgNewPage dialog;
    Run(dialog, [&](CZovDlgNewPage& d) {
        d.GetDlgItem(CZovDlgNewPage::kNameBox)->SetWindowText("拆分页面");
        // CheckName asks for a shortcut before it looks at system names, so one is needed to get
        // that far.
        d.SetDlgItemText(CZovDlgNewPage::kShortcutEdit, "CFYM");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(1u, Refusals().size());
    const std::string text = Refusals()[0];
    EXPECT_EQ(0u, text.find("提示|\r\n1、抱歉！\" 拆分页面 \"是系统页面名称，请换一个名称。\r\n\r\n2、"))
        << text;
    EXPECT_NE(std::string::npos, text.find("明细表")) << "the list names the page types";
}

// Tries two deletions in one run: the first page is refused because a frame shows it, the second
// is confirmed and leaves the store, the list and the shortcuts.
TEST_F(NewPageDialogTest, TheOpenListDeletesSavedPagesButNotOneAFrameShows) {
    SavePage("版面甲", "BMJ");
    SavePage("版面乙", "BMY");
    std::vector<std::pair<int, std::string>> withdrawn;
    const ServiceHandle keyboardWizardSender = KeyboardWizardSender.Fill([&](ExpressRequest* request) {
        const auto* entry = static_cast<const KeyboardRequestPayload*>(request->owner);
        withdrawn.emplace_back(request->type, std::string(entry->key) + "=" + std::string(entry->name) + "/" +
                                                  std::to_string(*static_cast<const int*>(request->data)));
        return 1;
    });
    // This frame is given a page title but is not the active one, so its page is still listed yet
    // counts as open.
    CUOChildFrame shown;
    PageDefineItem shownPage;
    shownPage.name = "版面甲";
    shown.SetTitleInfo(shownPage, TRUE);
    // The answers are used in this order: OK for the refusal on the shown page, then Yes for the
    // question about the other.
    answers().Answer(ModalKind::MessageBox, Returning(IDOK), 0, "提示");
    answers().Answer(ModalKind::MessageBox, Returning(IDYES), 0, "提示");
    CZovDlgNewPage dialog;
    dialog.m_mode = CZovDlgNewPage::kOpenPage;
    int listed = 0;
    bool deleteShown = false;
    CString shortcut;
    Run(dialog, [&](CZovDlgNewPage& d) {
        auto* box = static_cast<CComboBox*>(d.GetDlgItem(CZovDlgNewPage::kNameBox));
        listed = box->GetCount();
        deleteShown = d.GetDlgItem(CZovDlgNewPage::kDeleteButton)->IsWindowVisible() != FALSE;
        shortcut = Text(d, CZovDlgNewPage::kShortcutEdit);
        // The list is sorted: "版面甲" comes first and a frame shows it.
        d.SendMessage(WM_COMMAND, CZovDlgNewPage::kDeleteButton, 0);
        // SetCurSel sends no notification, so the selection change is sent by hand to load the
        // details of the second page.
        box->SetCurSel(1);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CZovDlgNewPage::kNameBox, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(box->m_hWnd));
        d.SendMessage(WM_COMMAND, CZovDlgNewPage::kDeleteButton, 0);
        // Two entries before and one after make 2 * 10 + 1 = 21, so one number checks both counts.
        listed = listed * 10 + box->GetCount();
    });
    EXPECT_EQ(21, listed) << "both pages listed, one left";
    EXPECT_TRUE(deleteShown);
    EXPECT_FALSE(shortcut.IsEmpty());
    const std::vector<std::string> refusals = Refusals();
    ASSERT_GE(refusals.size(), 1u);
    EXPECT_EQ("提示|当前页面不能删除!", refusals[0]);
    PageDefineItem gone;
    EXPECT_EQ(0, GetPageInfoSetting().GetPageInfo("版面乙", &gone));
    EXPECT_EQ(1, GetPageInfoSetting().GetPageInfo("版面甲", &gone));
    // One withdrawal, for the deleted page with its shortcut; the refused deletion must send none.
    EXPECT_EQ((std::vector<std::pair<int, std::string>>{{0x500, "BMY=版面乙/1"}}), withdrawn);
}

// With an empty store FillSavedPages returns early, which is what keeps OK disabled and the delete
// button hidden.
TEST_F(NewPageDialogTest, TheOpenListWithoutSavedPagesCannotBeConfirmed) {
    CZovDlgNewPage dialog;
    dialog.m_mode = CZovDlgNewPage::kOpenPage;
    bool okEnabled = true;
    bool deleteShown = true;
    Run(dialog, [&](CZovDlgNewPage& d) {
        okEnabled = d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        deleteShown = d.GetDlgItem(CZovDlgNewPage::kDeleteButton)->IsWindowVisible() != FALSE;
    });
    EXPECT_FALSE(okEnabled);
    EXPECT_FALSE(deleteShown);
}

TEST_F(NewPageDialogTest, PropertiesRenameOnlyToAFreeName) {
    SavePage("已有", "YY");
    struct Case {
        const char* name;
        INT_PTR result;
    };
    // The first name belongs to a saved page, so OK is refused and Run's cancel gives IDCANCEL.
    // The second is the opening name and the third is free, so both close with IDOK.
    const Case cases[] = {{"已有", IDCANCEL}, {"我的版面", IDOK}, {"新名字", IDOK}};
    for (const Case& c : cases) {
        CZovDlgNewPage dialog;
        dialog.m_mode = CZovDlgNewPage::kProperties;
        dialog.m_page.name = "我的版面";
        dialog.m_page.shortcut = "WDBM";
        EXPECT_EQ(c.result, Run(dialog,
                                [&](CZovDlgNewPage& d) {
                                    d.GetDlgItem(CZovDlgNewPage::kNameBox)->SetWindowText(c.name);
                                    d.SendMessage(WM_COMMAND, IDOK, 0);
                                }))
            << c.name;
    }
    ASSERT_EQ(1u, Refusals().size()) << ::testing::PrintToString(Refusals());
    const std::string told = Refusals()[0];
    // Cutting at the bar drops the caption, which is not 提示 for this box.
    EXPECT_EQ("|页面 [已有] 已经存在,请换个名称。", told.substr(told.find('|')))
        << "a box of its own caption";
}

} // namespace
