/*
 * Checks that the keys of a translation file reach the button, the context menu, the hints and the
 * dialogs, and that texts without a key stay German. Each test writes the file and activates the
 * form once, then reads the texts from the live windows. Menus and dialogs block while they are
 * open, so a replaced window procedure reads the menu and queued modal answers read the dialogs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "inkpane/druck_form.h"
#include "inkpane/einstellungen_form.h"
#include "inkpane/info_box.h"
#include "inkpane/surface_test_support.h"
#include "inkpane/tool_buttons.h"
#include "inkpane/window_helpers.h"
#include "platform/base/gbk.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/menu_api.h"

namespace inkpane::testing {
namespace {

using platform::ModalKind;

// The items of the context menu as it opens; the menu is closed again at once.
std::vector<std::string> menuItems;
// The procedure that MenuMitlesen stands in for. A window procedure carries no state of its own,
// so this and the item list are globals.
WNDPROC toolProc = nullptr;

LRESULT CALLBACK MenuMitlesen(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Submenus send this message too; the check for an empty list keeps the items to the first
    // menu that opens.
    if (message == WM_INITMENUPOPUP && menuItems.empty()) {
        HMENU menu = reinterpret_cast<HMENU>(wParam);
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            // Cleared for each item, so one without text, such as a separator, is recorded as an
            // empty string.
            char text[128] = {};
            GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            menuItems.push_back(text);
        }
    }
    // The owner gets this once the menu waits for input. Ending the menu here lets the call that
    // opened it return without a user.
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU)
        EndMenu();
    return CallWindowProc(toolProc, hwnd, message, wParam, lParam);
}

bool Enthaelt(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

class InkpaneFormTexts : public SurfaceTest {
protected:
    // The translation file beside the program, then the first activation reads it.
    void uebersetzen(const std::string& zeilen) {
        // The file has to be in place before the first activation, which reads it.
        platform::testing::WriteTestFile(kUebersetzungDatei, "[inkpane_translation]\n" + zeilen);
        form_.ErsteAktivierung(platform::testing::TestProgramFolder());
    }
    std::vector<std::string> kontextmenue() {
        menuItems.clear();
        toolProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(form_.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuMitlesen)));
        // Returns only when the menu has closed, so the old procedure can be put back right after
        // it.
        form_.PopupMenu1Zeigen({100, 100});
        ::SetWindowLongPtr(form_.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(toolProc));
        return menuItems;
    }
    // The texts of a dialog's controls as the dialog shows them.
    std::vector<std::string> dialogTexte(UINT vorlage, std::initializer_list<UINT> ids,
                                         std::function<void()> oeffnen) {
        std::vector<std::string> texte;
        platform::testing::ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                // The id 0 stands for the dialog's own caption, as in the tables of the forms.
                for (UINT id : ids) {
                    char text[256] = {};
                    if (id == 0)
                        ::GetWindowText(dialog, text, sizeof text);
                    else
                        ::GetDlgItemText(dialog, static_cast<int>(id), text, sizeof text);
                    texte.push_back(text);
                }
            },
            IDCANCEL, vorlage);
        // The callback fills texte during this call, while the dialog is open.
        oeffnen();
        return texte;
    }
    std::string hinweis(UINT befehl) {
        CString text;
        form_.Hinweise().GetText(text,
                                 CWnd::FromHandle(::GetDlgItem(form_.m_hWnd, static_cast<int>(befehl))));
        return static_cast<LPCSTR>(text);
    }
};

TEST_F(InkpaneFormTexts, OnlyTheStartKeyLeavesEveryOtherTextAsTheFormsHaveIt) {
    uebersetzen("btn_start=Go\n");
    form_.StartFertigBtnClick();
    EXPECT_EQ(FensterText(form_.StartFertigBtn()), "Go");
    const auto items = kontextmenue();
    ASSERT_FALSE(items.empty());
    // The start button's text has no menu key of its own here: the one key changes both, and the
    // shortcut is added after a tab.
    EXPECT_EQ(items.front(), "Go\tF9") << "the menu item follows the button";
    EXPECT_TRUE(Enthaelt(items, "Auswahlbereich...\tF2"));
    // The second click switches back what the first one started before the print dialog is opened.
    form_.StartFertigBtnClick();
    const auto druck = dialogTexte(TDruckForm::kVorlage, {0, TDruckForm::kPosGroupBox, IDOK},
                                   [&] { form_.DruckBtnClick(); });
    EXPECT_EQ(druck,
              (std::vector<std::string>{"Bildschirminhalt drucken", " Position und Größe ", "Drucken"}));
    EXPECT_EQ(hinweis(WerkzeugBefehl(kStift)), "Zeichenstift");
    EXPECT_EQ(hinweis(kBefehlDicke1 + 1), "Strichdicke 2");
}

TEST_F(InkpaneFormTexts, KeysReachMenusHintsAndDialogs) {
    // The accented text goes through GbkToUtf8 for the file but is expected unconverted from the
    // dialog, so reading the file has to convert it back.
    uebersetzen("btn_stift=Pen\nbtn_groesse=Width\ndruck_positiongroesse=Place\ndruck_druckenbtn=Print\n"
                "einstellungen_ordner=Folders\neinstellungen_zusatzfarben=Colours\ninfo_schliessenbtn=" +
                platform::GbkToUtf8("Schließen!") + "\n");
    form_.StartFertigBtnClick();
    const auto items = kontextmenue();
    EXPECT_TRUE(Enthaelt(items, "Pen\tAlt+S"));
    EXPECT_TRUE(Enthaelt(items, "Width"));
    EXPECT_EQ(hinweis(WerkzeugBefehl(kStift)), "Pen");
    const auto druck = dialogTexte(TDruckForm::kVorlage, {TDruckForm::kPosGroupBox, IDOK, IDCANCEL},
                                   [&] { form_.DruckBtnClick(); });
    // The group box puts a blank on either side of the translated text, and the cancel button,
    // which has no key, keeps its German one.
    EXPECT_EQ(druck, (std::vector<std::string>{" Place ", "Print", "Abbrechen"}));
    const auto info =
        dialogTexte(TInfoBox::kVorlage, {IDCANCEL, TInfoBox::kHilfeBtn}, [&] { form_.InfoBtnClick(); });
    EXPECT_EQ(info, (std::vector<std::string>{"Schließen!", "Online-&Hilfe"}));
    std::vector<std::string> einstellungen;
    {
        platform::testing::ModalAnswers answers;
        // The settings' texts are read in the inner dialog; the info box below it only needs an
        // answer that closes it.
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                for (UINT id : {TEinstellungenForm::kGroupBox1 + 6, TEinstellungenForm::kGroupBox1 + 7,
                                TEinstellungenForm::kGroupBox1}) {
                    char text[128] = {};
                    ::GetDlgItemText(dialog, static_cast<int>(id), text, sizeof text);
                    einstellungen.push_back(text);
                }
            },
            IDCANCEL, TEinstellungenForm::kVorlage);
        answers.Act(
            ModalKind::Dialog, [](HWND) {}, IDCANCEL, TInfoBox::kVorlage);
        form_.InfoBtnClick(true);
    }
    // The folder group gets the surrounding blanks, the colour group takes its text bare, and the
    // pointer group without a key shows its default.
    EXPECT_EQ(einstellungen,
              (std::vector<std::string>{" Folders ", "Colours", " Mauszeiger auf Zeichenfläche "}));
}

} // namespace
} // namespace inkpane::testing
