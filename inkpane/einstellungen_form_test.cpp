/*
 * Drives the settings dialog through the program's own tool window and checks what reaches the
 * settings and the screen. Each test queues its modal answers first, because the call that opens a
 * dialog returns only once that dialog has closed. A queued callback runs while its dialog is up,
 * so control texts and pixels are copied into locals there and mostly compared afterwards.
 * Settings are read back from the form once the dialogs are gone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "inkpane/einstellungen_form.h"
#include "inkpane/info_box.h"
#include "inkpane/surface_test_support.h"
#include "inkpane/tool_buttons.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/input_api.h"
#include "platform/window/window_test_support.h"

namespace inkpane::testing {
namespace {

using platform::ModalAnswer;
using platform::ModalKind;
using platform::testing::DialogItemText;
using platform::testing::ModalAnswers;
using E = TEinstellungenForm;

// Types into the control with the focus, then tabs on as a user would.
void Eintippen(HWND dialog, UINT id, const std::string& text) {
    // The focus has to enter the edit and then leave it: leaving is what makes the edit apply its
    // range, so a caller can read the corrected text as soon as this returns.
    HWND edit = ::GetDlgItem(dialog, static_cast<int>(id));
    ::SetFocus(edit);
    ::SetWindowText(edit, "");
    // The characters go in as WM_CHAR so that they pass the edit's own key handling. The cast to
    // unsigned char keeps a character above 127 from being sign-extended in the WPARAM.
    for (char c : text)
        ::SendMessage(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
    ::SetFocus(::GetDlgItem(dialog, IDOK));
}

// Sends the dialog the notification a clicked button would send. SendMessage returns after the
// handler has run, so the effect can be checked on the next line.
void Klicken(HWND dialog, UINT id) {
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(dialog, static_cast<int>(id))));
}

class InkpaneSettingsDialog : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be asked for here
        // before the form is touched.
        if (!IsSkipped())
            form_.ErsteAktivierung(platform::testing::TestProgramFolder());
    }
    // Puts the help page in place and keeps what the shell is asked to open instead of opening it.
    void HilfeSeiteMitschreiben() {
        // The recorder sits in an optional so that only the tests that call this one replace the
        // shell; it then lives as long as the fixture.
        mitschrift_.emplace();
        platform::testing::WriteTestFile(kHilfeSeite, "<html></html>");
    }
    // The info box with the settings on top; act runs in the settings dialog, then the box closes.
    void Einstellen(std::function<void(HWND)> act, UINT button = IDOK,
                    std::optional<ModalAnswer> farbe = {}) {
        ModalAnswers answers;
        // Only a test that clicks a colour panel passes an answer for the colour dialog.
        if (farbe)
            answers.Answer(ModalKind::Color, *farbe);
        // The settings and the info box are both modal dialogs, so each answer names the template
        // it is meant for.
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                act(dialog);
                // The button is pressed after act, so IDOK confirms what act has entered and
                // IDCANCEL discards it.
                Klicken(dialog, button);
            },
            IDCANCEL, E::kVorlage);
        answers.Act(
            ModalKind::Dialog, [](HWND) {}, IDCANCEL, TInfoBox::kVorlage);
        form_.InfoBtnClick(true);
        EXPECT_TRUE(answers.Unanswered().empty());
    }

    std::optional<platform::testing::ShellOpenRecorder> mitschrift_;
};

// An entry of 10 comes back as 25 and one of 150 as 100. The corrected texts are read before OK,
// which shows that the focus change alone does it.
TEST_F(InkpaneSettingsDialog, TheSizeEditsKeepTheirRangesWhenTheFocusLeaves) {
    std::string breite, hoehe;
    Einstellen([&](HWND dialog) {
        EXPECT_EQ(DialogItemText(dialog, E::kToolSizeXEdit), "25") << "filled from the settings";
        Eintippen(dialog, E::kToolSizeXEdit, "10");
        Eintippen(dialog, E::kToolSizeYEdit, "150");
        breite = DialogItemText(dialog, E::kToolSizeXEdit);
        hoehe = DialogItemText(dialog, E::kToolSizeYEdit);
    });
    EXPECT_EQ(breite, "25");
    EXPECT_EQ(hoehe, "100");
    EXPECT_EQ(form_.Optionen().WerkzeugGroesseY, 100);
    RECT dicke1, dicke3;
    ::GetWindowRect(::GetDlgItem(form_.m_hWnd, kBefehlDicke1), &dicke1);
    ::GetWindowRect(::GetDlgItem(form_.m_hWnd, kBefehlDicke1 + 2), &dicke3);
    // The third thickness button stands one row below the first, so the distance between their
    // tops is the new button height of 100.
    EXPECT_EQ(dicke3.top - dicke1.top, 100) << "the tool window lays its buttons out at once";
}

// A folder of blanks counts as empty and gets the default, while blanks around a real path are cut
// off. The third screen button, 109 - 107 = 2, gives MonitorMode 2.
TEST_F(InkpaneSettingsDialog, ConfirmedValuesAreTakenOverAndAnEmptyFolderGetsItsDefault) {
    Einstellen([](HWND dialog) {
        ::SetDlgItemText(dialog, E::kScreenshotDirEdit, "   ");
        ::SetDlgItemText(dialog, E::kEmailDirEdit, "  D:\\Post  ");
        ::CheckRadioButton(dialog, E::kRadioScreen0, E::kRadioScreen2, E::kRadioScreen2);
        ::CheckDlgButton(dialog, E::kAutoCloseCheck, BST_CHECKED);
        ::CheckDlgButton(dialog, E::kMausradZoomCheck, BST_UNCHECKED);
    });
    const Einstellungen& o = form_.Optionen();
    EXPECT_EQ(o.ScreenshotDir, kScreenshotDirVorgabe);
    EXPECT_EQ(o.EmailDir, "D:\\Post");
    EXPECT_EQ(o.MonitorMode, 2);
    EXPECT_TRUE(o.AutoClose);
    EXPECT_FALSE(o.MausradZoom);

    // The second run starts from the confirmed values, so D:\Post must survive the cancelled edit.
    Einstellen([](HWND dialog) { ::SetDlgItemText(dialog, E::kEmailDirEdit, "X:\\Anders"); }, IDCANCEL);
    EXPECT_EQ(form_.Optionen().EmailDir, "D:\\Post") << "cancel changes nothing";
}

TEST_F(InkpaneSettingsDialog, ExtraColoursAreChosenOnTheirPanelsAndShownAsManyAsAsked) {
    ModalAnswer blau;
    blau.result = IDOK;
    blau.color = RGB(0, 0, 200);
    const auto panelFarbe = [](HWND dialog, UINT panel) {
        HDC dc = ::GetDC(::GetDlgItem(dialog, static_cast<int>(panel)));
        // The point (2, 2) lies in the corner, away from the centred caption, so it shows the fill
        // colour.
        const COLORREF colour = GetPixel(dc, 2, 2);
        ::ReleaseDC(::GetDlgItem(dialog, static_cast<int>(panel)), dc);
        return colour;
    };
    COLORREF gezeigt = 0;
    Einstellen(
        [&](HWND dialog) {
            // The click opens the colour dialog, which the queued answer serves. Setting a panel's
            // colour only invalidates it, so UpdateWindow has to force the painting before the
            // pixel is read.
            platform::testing::Click(::GetDlgItem(dialog, E::kZusatzCol1Pan), {5, 5});
            ::UpdateWindow(::GetDlgItem(dialog, E::kZusatzCol1Pan));
            gezeigt = panelFarbe(dialog, E::kZusatzCol1Pan);
        },
        IDCANCEL, blau);
    EXPECT_EQ(gezeigt, RGB(0, 0, 200)) << "the panel shows the chosen colour";
    EXPECT_EQ(form_.Optionen().ZusatzCol[0], kZusatzfarbenVorgabe[0]) << "cancel keeps the extra colour";

    Einstellen(
        [](HWND dialog) {
            // The third panel belongs to ZusatzCol[2], and entry 2 of the combo box stands for a
            // count of 4.
            platform::testing::Click(::GetDlgItem(dialog, E::kZusatzCol1Pan + 2), {5, 5});
            ::SendDlgItemMessage(dialog, E::kAnzZusatzColCombo, CB_SETCURSEL, 2, 0);
        },
        IDOK, blau);
    EXPECT_EQ(form_.Optionen().AnzZusatzCol, 4);
    EXPECT_EQ(form_.Optionen().ZusatzCol[2], RGB(0, 0, 200));
    // With a count of 4, buttons 0 to 3 show and 4 to 9 stay hidden.
    for (UINT i = 0; i < 10; ++i)
        EXPECT_EQ(::IsWindowVisible(::GetDlgItem(form_.m_hWnd, kBefehlZusatzCol1 + i)) != FALSE, i < 4) << i;
    form_.BefehlAusfuehren(kBefehlZusatzCol1 + 2);
    EXPECT_EQ(form_.Zustand().Scol, RGB(0, 0, 200)) << "the new colour draws";
}

TEST_F(InkpaneSettingsDialog, AnUnlistedCountShowsNoSelectionAndStays) {
    form_.OptionenAendern().AnzZusatzCol = 3;
    // Starts as a valid index, so the check for CB_ERR below fails if the callback never runs.
    LRESULT auswahl = 0;
    Einstellen([&](HWND dialog) {
        auswahl = ::SendDlgItemMessage(dialog, E::kAnzZusatzColCombo, CB_GETCURSEL, 0, 0);
    });
    EXPECT_EQ(auswahl, CB_ERR);
    EXPECT_EQ(form_.Optionen().AnzZusatzCol, 3);
}

TEST_F(InkpaneSettingsDialog, HidingThePointerTakesEffectOverTheSurfaceAtOnce) {
    Einstellen([](HWND dialog) {
        ::CheckRadioButton(dialog, E::kRadioMauszeiger1, E::kRadioMauszeiger2, E::kRadioMauszeiger2);
    });
    EXPECT_EQ(form_.Optionen().MauszeigerMode, 2);
    // The first check comes before any new mouse message, so closing the dialog must itself have
    // changed the pointer. The WM_SETCURSOR that follows would bring a pointer back if the surface
    // left it to the default handling.
    EXPECT_EQ(::GetCursor(), nullptr);
    ::SendMessage(surface(), WM_SETCURSOR, reinterpret_cast<WPARAM>(surface()),
                  MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), nullptr);
}

TEST_F(InkpaneSettingsDialog, AltF1OpensTheSettingsOverTheInfoBoxWhichStaysOpen) {
    bool boxOffen = false;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog, [&](HWND) { boxOffen = ::IsWindow(::GetActiveWindow()) != FALSE; }, IDCANCEL,
        E::kVorlage);
    answers.Act(
        ModalKind::Dialog,
        [&](HWND box) {
            // No answer is left when the box's callback runs, so the one for the settings was used
            // before it.
            EXPECT_EQ(answers.Pending(), 0u) << "the settings came up at once";
            EXPECT_TRUE(::IsWindowVisible(box)) << "the box is still open behind them";
            Klicken(box, IDCANCEL);
        },
        IDCANCEL, TInfoBox::kVorlage);
    EXPECT_TRUE(form_.Tastendruck(VK_F1, ssAlt));
    EXPECT_TRUE(boxOffen);
    EXPECT_EQ(answers.Requests().size(), 2u);
    EXPECT_TRUE(answers.Unanswered().empty());
}

TEST_F(InkpaneSettingsDialog, TheLinksOpenTheHelpPageOrSayWhyNot) {
    HilfeSeiteMitschreiben();
    {
        ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [](HWND box) {
                Klicken(box, TInfoBox::kHilfeBtn);
                // The help button and the panel each open something, which makes the two recorded
                // calls below.
                HWND panel = ::GetDlgItem(box, TInfoBox::kPanel5);
                platform::testing::Click(panel, {20, 30}); // on its text
                Klicken(box, IDCANCEL);
            },
            IDCANCEL, TInfoBox::kVorlage);
        EXPECT_TRUE(form_.Tastendruck(VK_F1, 0));
        EXPECT_TRUE(answers.Unanswered().empty());
    }
    ASSERT_EQ(mitschrift_->Opened().size(), 2u);
    EXPECT_TRUE(mitschrift_->Opened()[0].ends_with(kHilfeSeite)) << mitschrift_->Opened()[0];

    ModalAnswers answers;
    answers.Return(ModalKind::MessageBox, IDOK);
    // A missing document brings up a message box and never reaches the shell, so the record stays
    // at two.
    DokumentOeffnen(form_.m_hWnd, platform::testing::InProgramFolder("fehlt.html"));
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_NE(answers.Requests()[0].text.find("fehlt.html kann nicht geöffnet werden."), std::string::npos);
    EXPECT_EQ(mitschrift_->Opened().size(), 2u);
}

TEST_F(InkpaneSettingsDialog, F1InTheSettingsOpensTheHelpPageOfItsTopic) {
    HilfeSeiteMitschreiben();
    ModalAnswers answers;
    // The keys are pressed in the open dialog: F1 has to be taken by the settings themselves, then
    // Escape closes them.
    answers.PressKeys(ModalKind::Dialog, {VK_F1, VK_ESCAPE}, IDCANCEL, E::kVorlage);
    answers.Act(
        ModalKind::Dialog, [](HWND box) { Klicken(box, IDCANCEL); }, IDCANCEL, TInfoBox::kVorlage);
    EXPECT_TRUE(form_.Tastendruck(VK_F1, ssAlt));
    EXPECT_TRUE(answers.Unanswered().empty());
    ASSERT_EQ(mitschrift_->Opened().size(), 1u) << "F1 in the settings does not open another info box";
    EXPECT_TRUE(mitschrift_->Opened()[0].ends_with(kHilfeSeite)) << mitschrift_->Opened()[0];
}

} // namespace
} // namespace inkpane::testing
