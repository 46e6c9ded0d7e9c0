/*
 * Drives the keyboard page of the settings sheet without a screen and checks what it leaves in the
 * template files, the style's ini section and the key function table. The fixture makes one window
 * style current, then a test writes the templates it needs with WriteTemplate. Run opens the sheet
 * on the page and hands it to a lambda that clicks and reads the controls. What the lambda reads
 * is kept in locals, because the page is there to be read just while the sheet is open, and most
 * checks follow once it has closed.
 */
#include "lmr/tools/settings/keyboard_set.h"

#include "lmr/chart/framework/current_keyboard.h"
#include "lmr/chart/framework/key_manager.h"
#include "lmr/tools/settings/key_set_dlg.h"
#include "lmr/tools/settings/settings_sheet_test_support.h"

#include "common/config/ini_file.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/file_functions.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"
#include "platform/window/input_injection.h"

#include <fstream>

using namespace platform::testing;
using platform::ModalKind;

namespace {

class KeyboardPageTest : public SettingsSheetTest {
protected:
    // The ini entries have to be on disk before LoadWindowStyle runs, since the current style is
    // read from them. The style's name is also the name of its own section, where CurrentTemplate
    // later looks for the template name.
    void SetUp() override {
        SettingsSheetTest::SetUp();
        WriteIniString("页面风格", "当前风格", "经典", StylesFile());
        WriteIniString("经典", "风格ID", "1", StylesFile());
        GetPublicData()->LoadWindowStyle();
    }
    static CString StylesFile() { return GetUserPath(kUserPathSettings, 0) + "windowstyle.ini"; }
    // Reads the ini file itself and not the loaded style, so a test sees what the page really
    // stored. The result is empty when the style names no template.
    static CString CurrentTemplate() { return ReadIniText("经典", "快键模板", "", StylesFile()); }
    static bool Exists(const CString& name) {
        return ::GetFileAttributes(KeyboardTemplatePath(name)) != INVALID_FILE_ATTRIBUTES;
    }
    // A template file whose first function has the hot key, the tables forgotten afterwards.
    static void WriteTemplate(const char* name, WORD modifiers, WORD key) {
        // The default rows come first, because the next line writes to row 0 and an empty table
        // has none.
        AddDefaultKeyRows();
        GetKeyFunctionTable()[0]->hotKey = {modifiers, key};
        ASSERT_EQ(1, LoadSaveKeySettings(KeyboardTemplatePath(name), 0));
        // With the tables emptied, a key seen later can only have come out of the template file.
        ClearKeySettings();
    }
    static CComboBox* Templates(CWnd* page) {
        return static_cast<CComboBox*>(page->GetDlgItem(CKeyboardSet::kTemplateList));
    }
    static CListCtrl* Keys(CWnd* page) {
        return static_cast<CListCtrl*>(page->GetDlgItem(CKeyboardSet::kKeyList));
    }
    // Names come back in the order of the box, so the comparisons in the tests check order and
    // duplicates too.
    static std::vector<std::string> Listed(CWnd* page) {
        std::vector<std::string> names;
        CComboBox* box = Templates(page);
        for (int i = 0; i < box->GetCount(); ++i) {
            CString name;
            box->GetLBText(i, name);
            names.emplace_back(name);
        }
        return names;
    }
    static std::string Shown(CWnd* page) {
        CString text;
        Templates(page)->GetWindowText(text);
        return std::string(text);
    }
};

TEST_F(KeyboardPageTest, TheFirstSaveAsksANameAndTheNextStartRestoresTheKeys) {
    Answer("我的");
    std::vector<std::string> before;
    Run(CKeyboardSet::kTemplateId, [&](CSystemSetProSheet& sheet) {
        CWnd* page = sheet.GetActivePage();
        EXPECT_EQ(PageCaption(sheet), "自定义键盘");
        before = Listed(page);
        EXPECT_EQ(Keys(page)->GetItemCount(), 9);
        // The item data points at the record behind the row, so writing to it changes the key
        // without opening the key dialog. 0x08 is the Ctrl modifier, as the cases of the last test
        // show, which makes this Ctrl+F5 for function 1.
        auto* row = reinterpret_cast<KeyPageInfo*>(Keys(page)->GetItemData(1));
        row->hotKey = {0x08, VK_F5};
        Click(page, CKeyboardSet::kSaveButton);
        EXPECT_EQ(Listed(page), (std::vector<std::string>{"我的"}));
        EXPECT_EQ(Shown(page), "我的");
    });
    // No template had been written for this test, so the list started out empty and the save had
    // to ask for a name.
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(prompts, (std::vector<std::string>{"键盘名称："}));
    EXPECT_TRUE(Exists("我的"));
    EXPECT_EQ(CurrentTemplate(), CString("我的"));
    EXPECT_EQ(FindHotKeyFunction(MakeKeyCodeOf(0x08, VK_F5)), 1) << "saving registers the keys";

    // Emptying the tables and loading the current keyboard stands in for a program start. The key
    // can then be found only if the save stored both the template file and its name in the style.
    ClearKeySettings();
    LoadCurrentKeyboard(nullptr);
    EXPECT_EQ(FindHotKeyFunction(MakeKeyCodeOf(0x08, VK_F5)), 1);
    ASSERT_EQ(GetKeyFunctionTable().size(), 9u);
    EXPECT_EQ(GetKeyFunctionTable()[1]->name, CString("分价表"));
}

// The style says "OFFICE" while the file is called "Office". The box must match them regardless of
// case and show the spelling of the file.
TEST_F(KeyboardPageTest, TheCurrentTemplateIsChosenWhateverItsLetterCaseAndChoosingAnotherLoadsIt) {
    WriteTemplate("Office", 0x08, VK_F7);
    WriteTemplate("home", 0x04, VK_F8);
    GetPublicData()->SetCurrentTemplates("", "", "OFFICE");
    std::string shown;
    std::string hotKey;
    Run(CKeyboardSet::kTemplateId, [&](CSystemSetProSheet& sheet) {
        CWnd* page = sheet.GetActivePage();
        shown = Shown(page);
        CComboBox* box = Templates(page);
        box->SetCurSel(box->FindStringExact(-1, "home"));
        // SetCurSel sends no CBN_SELCHANGE to the parent, so the test sends the one a user's
        // choice would cause. Without it the page would not load the other template.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(CKeyboardSet::kTemplateList, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
        hotKey = std::string(Keys(page)->GetItemText(0, 1));
    });
    EXPECT_EQ(shown, "Office");
    EXPECT_EQ(hotKey, "Shift+F8");
    EXPECT_EQ(CurrentTemplate(), CString("home"));
}

// The first answer, 甲, is taken and leads to the message box with the list unchanged. The second,
// 乙, is free and becomes the current template, so deleting 甲 afterwards removes a template that is
// no longer the current one.
TEST_F(KeyboardPageTest, SaveAsRefusesATakenNameAndDeleteAsksNothing) {
    WriteTemplate("甲", 0, VK_F9);
    GetPublicData()->SetCurrentTemplates("", "", "甲");
    Answer("甲");
    Answer("乙");
    std::vector<std::string> afterRefusal;
    std::vector<std::string> afterDelete;
    int rows = 0;
    Run(CKeyboardSet::kTemplateId, [&](CSystemSetProSheet& sheet) {
        CWnd* page = sheet.GetActivePage();
        Click(page, CKeyboardSet::kSaveAsButton);
        afterRefusal = Listed(page);
        Click(page, CKeyboardSet::kSaveAsButton);
        Templates(page)->SetCurSel(Templates(page)->FindStringExact(-1, "甲"));
        Click(page, CKeyboardSet::kDeleteButton);
        afterDelete = Listed(page);
        rows = Keys(page)->GetItemCount();
    });
    EXPECT_EQ(afterRefusal, (std::vector<std::string>{"甲"}));
    EXPECT_EQ(afterDelete, (std::vector<std::string>{"乙"}));
    // The key list keeps its nine rows after a delete; only the template is gone.
    EXPECT_EQ(rows, 9);
    EXPECT_FALSE(Exists("甲"));
    EXPECT_TRUE(Exists("乙"));
    EXPECT_EQ(CurrentTemplate(), CString("乙")) << "deleting leaves the current name alone";
    // Just the refused name produced a message box, which also proves that the delete asked for no
    // confirmation.
    EXPECT_EQ(modals->MessageBoxTexts(), (std::vector<std::string>{"该命名已经存在，请重新输入"}));
}

TEST_F(KeyboardPageTest, ASetKeyShowsInItsRowAndCancelOfTheSheetSavesNothing) {
    std::string shown;
    modals->Act(
        ModalKind::PropertySheet,
        [&](HWND window) {
            // The handler for the key dialog is registered before the click, because the click on
            // the edit button does not return until that dialog has closed.
            CWnd* page = static_cast<CPropertySheet*>(CWnd::FromHandlePermanent(window))->GetActivePage();
            modals->Act(
                ModalKind::Dialog,
                [](HWND dialog) {
                    ::SetDlgItemText(dialog, CKeySet::kHotKeyEdit, "Shift+Ctrl+K");
                    ::SetDlgItemText(dialog, CKeySet::kWizardEdit, "99");
                    ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
                },
                IDCANCEL, CKeySet::kTemplateId);
            Keys(page)->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            Keys(page)->SetSelectionMark(2);
            Click(page, CKeyboardSet::kEditButton);
            shown = std::string(Keys(page)->GetItemText(2, 1) + "|" + Keys(page)->GetItemText(2, 2));
        },
        IDCANCEL);
    EXPECT_EQ(ShowSystemSettings(nullptr, CKeyboardSet::kTemplateId), IDCANCEL);
    // The modifiers were typed as "Shift+Ctrl" and come back as "Ctrl+Shift": the text is parsed
    // into a key and formatted anew.
    EXPECT_EQ(shown, "Ctrl+Shift+K|99");
    ASSERT_EQ(GetKeyFunctionTable().size(), 9u);
    // 0x0C is Ctrl, 0x08, together with Shift, 0x04.
    EXPECT_EQ(GetKeyFunctionTable()[2]->hotKey.modifiers, 0x0C);
    EXPECT_EQ(GetKeyFunctionTable()[2]->hotKey.virtualKey, 'K');
    EXPECT_EQ(FindHotKeyFunction(MakeKeyCodeOf(0x0C, 'K')), -1) << "kept in memory, neither bound nor saved";
    EXPECT_EQ(FindWizardCodeFunction("99"), -1);
}

// The hot-key box takes a combination with Ctrl or Shift; Alt alone leaves it to typing. The keys
// go through the dialog's own loop, as a user's do, and OK takes the box's text.
TEST_F(KeyboardPageTest, TheHotKeyBoxTakesTheCombinationPressed) {
    const struct {
        std::vector<UINT> held;
        UINT key;
        KeyCombination stored;
    } cases[] = {
        {{VK_CONTROL}, VK_F5, {0x08, VK_F5}},
        {{VK_MENU}, VK_F5, {0, VK_F3}},
        {{VK_SHIFT}, '7', {0x04, '7'}},
        {{VK_CONTROL, VK_SHIFT}, 'K', {0x0C, 'K'}},
    };
    for (const auto& c : cases) {
        KeyPageInfo info;
        // F3 is none of the keys pressed below, so a box that ignores the keys is told apart from
        // one that takes them. The Alt case expects F3 to survive.
        info.hotKey = {0, VK_F3};
        modals->Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                ::SetFocus(::GetDlgItem(dialog, CKeySet::kHotKeyEdit));
                for (UINT held : c.held)
                    platform::InjectKey(held, true);
                // The key goes into the message queue and IDOK is posted after it, so the dialog
                // handles the key before it closes.
                QueueKey(c.key);
                for (UINT held : c.held)
                    platform::InjectKey(held, false);
                ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CKeySet::kTemplateId);
        CKeySet dialog(nullptr, "分价表", &info);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(FormatHotKey(info.hotKey), FormatHotKey(c.stored)) << c.key;
    }
}

} // namespace
