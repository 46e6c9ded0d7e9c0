#include <gtest/gtest.h>

#include "inkpane/auswahl_form.h"
#include "inkpane/surface_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"

namespace inkpane::testing {
namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;

TEST(InkpaneAreaNumbers, TypedAreasAreCutToTheScreen) {
    const SIZE screen = {1920, 1080};
    const RECT far = AuswahlAusEingabe(5000, 10, 100, 50, screen);
    EXPECT_EQ(far.left, 1919);
    EXPECT_EQ(far.right, 1920);
    const RECT huge = AuswahlAusEingabe(10, 20, 2147483647, 2147483647, screen);
    EXPECT_EQ(huge.right, 1920) << "the sum does not overflow";
    EXPECT_EQ(huge.bottom, 1080);
    const RECT normal = AuswahlAusEingabe(10, 20, 100, 50, screen);
    EXPECT_EQ(normal.left, 10);
    EXPECT_EQ(normal.top, 20);
    EXPECT_EQ(normal.right, 110);
    EXPECT_EQ(normal.bottom, 70);
}

class InkpaneAreaDialog : public SurfaceTest {
protected:
    // Runs the dialog, types the four numbers and presses the button.
    void eingeben(const char* links, const char* oben, const char* breite, const char* hoehe, UINT button) {
        ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                char shown[32] = {};
                ::GetDlgItemText(dialog, TAuswahlForm::kBreiteEdit, shown, sizeof shown);
                vorher_ = shown;
                ::SetDlgItemText(dialog, TAuswahlForm::kLinksEdit, links);
                ::SetDlgItemText(dialog, TAuswahlForm::kObenEdit, oben);
                ::SetDlgItemText(dialog, TAuswahlForm::kBreiteEdit, breite);
                ::SetDlgItemText(dialog, TAuswahlForm::kHoeheEdit, hoehe);
                ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
            },
            IDCANCEL, TAuswahlForm::kVorlage);
        form_.Auswahlbereich1Click();
    }
    std::string vorher_;
};

TEST_F(InkpaneAreaDialog, NumbersSetTheAreaAndAZeroWidthRemovesIt) {
    eingeben("5000", "10", "100", "50", IDOK);
    EXPECT_EQ(vorher_, "0") << "no area shows as zeros";
    RECT r = form_.Zustand().BereichRect;
    EXPECT_EQ(r.left, 1919);
    EXPECT_EQ(r.right, 1920);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.bottom, 60);
    eingeben("10", "10", "200", "50", IDCANCEL);
    EXPECT_EQ(vorher_, "1");
    EXPECT_EQ(form_.Zustand().BereichRect.left, 1919) << "cancel changes nothing";
    eingeben("10", "10", "0", "50", IDOK);
    EXPECT_FALSE(form_.Zustand().AuswahlbereichAktiv());
    form_.ZustandAendern().BereichRect = {1, 2, 3, 4};
    eingeben("10", "10", "20", "30", TAuswahlForm::kLoeschenBtn);
    EXPECT_EQ(form_.Zustand().BereichRect.left, -1);
}

TEST_F(InkpaneAreaDialog, TheMessageWindowShowsWhileAScreenshotIsWritten) {
    setenv("XDG_DOCUMENTS_DIR", platform::testing::InProgramFolder("Dokumente").c_str(), 1);
    form_.AlsScreenshotAblegen(0);
    unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(form_.MeldForm().Text(), "Screenshot abgelegt");
    EXPECT_FALSE(::IsWindowVisible(form_.MeldForm().m_hWnd));
    EXPECT_EQ(form_.ChronikDateiList().size(), 1u);
}

} // namespace
} // namespace inkpane::testing
