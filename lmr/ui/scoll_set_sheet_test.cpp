// The news bar's settings sheet.
#include "lmr/ui/scoll_set_sheet.h"

#include "lmr/ui/scoll_news_test_support.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/control_messages.h"

namespace {

using news_testing::NewsBarTest;

// Adds to the news bar fixture a way to act on the settings page while its modal sheet is open.
class ScollSetSheetTest : public NewsBarTest {
protected:
    // Runs the bar's sheet; act gets its page; the sheet ends with result.
    void RunSheet(CScollNewsCtrl* bar, const std::function<void(CSetProperty& page)>& act, INT_PTR result) {
        // The answer has to be queued before RunSettingsSheet, which does not return until the
        // sheet ends. The callback then runs with the sheet open, finds the page through it and
        // closes it with the wanted result.
        answers.Act(
            platform::ModalKind::PropertySheet,
            [&](HWND sheet) {
                auto* owner = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(sheet));
                ASSERT_NE(owner, nullptr);
                auto* page = dynamic_cast<CSetProperty*>(owner->GetActivePage());
                ASSERT_NE(page, nullptr);
                act(*page);
                owner->EndDialog(static_cast<int>(result));
            },
            result);
        bar->RunSettingsSheet();
    }
    static int SliderPosition(CSetProperty& page) {
        return static_cast<int>(page.GetDlgItem(CSetProperty::kSpeedSlider)->SendMessage(TBM_GETPOS));
    }
    // Reads the file back instead of looking at the shared settings, so a check on it proves that
    // the value was saved.
    static NewsBarSettings Stored() {
        return LoadNewsBarSettings(GetUserPath(kUserPathSettings, 0) + "Quillmere.ini").value();
    }
    platform::testing::ModalAnswers answers;
};

TEST_F(ScollSetSheetTest, TheSliderShowsTheIntervalFromTheFastEnd) {
    const struct {
        int interval;
        int position;
        int intervalAfter;
    } cases[] = {{80, 21, 80}, {1, 100, 1}, {0, 50, 51}, {150, 0, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        CScollNewsCtrl::Settings().scrollInterval = c.interval;
        CScollNewsCtrl* bar = MakeBar();
        ASSERT_NE(bar, nullptr);
        // Set again so that the sheet opens on this value whatever creating the bar did to the
        // settings.
        CScollNewsCtrl::Settings().scrollInterval = c.interval;
        int position = -1;
        RunSheet(
            bar, [&](CSetProperty& page) { position = SliderPosition(page); }, IDCANCEL);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(CScollNewsCtrl::Settings().scrollInterval, c.intervalAfter)
            << "a bar standing still opens at 51";
        // Each case makes its own bar, so the last one is removed before the next begins.
        CScollNewsCtrl::DestroyNewsBars(nullptr);
    }
    EXPECT_EQ(CSetProperty::IntervalOfPosition(0), 0);
    EXPECT_EQ(CSetProperty::IntervalOfPosition(100), 1);
}

TEST_F(ScollSetSheetTest, LettingTheSliderGoAtTheSlowEndStopsEveryBar) {
    CScollNewsCtrl* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    // The bar must be running at first, or the missing timer at the end would prove nothing.
    ASSERT_NE(bar->GetTimerId(), 0u);
    RunSheet(
        bar,
        [&](CSetProperty& page) {
            CWnd* slider = page.GetDlgItem(CSetProperty::kSpeedSlider);
            // Setting the position by message does not notify the page, so the end of the drag is
            // sent by hand. The handler ignores other scroll codes.
            slider->SendMessage(TBM_SETPOS, TRUE, 0);
            page.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0),
                             reinterpret_cast<LPARAM>(slider->m_hWnd));
        },
        IDOK);
    EXPECT_EQ(CScollNewsCtrl::Settings().scrollInterval, 0);
    EXPECT_EQ(bar->GetTimerId(), 0u);
    EXPECT_EQ(Stored().scrollInterval, 0) << "saved after the sheet";
}

TEST_F(ScollSetSheetTest, AColourChosenIsKeptAndSavedEvenWhenTheSheetIsCancelled) {
    CScollNewsCtrl* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    // Prepared before the sheet runs, because the click inside it opens the colour dialog at once.
    // The result must be IDOK for the colour to be taken.
    platform::ModalAnswer colour;
    colour.result = IDOK;
    colour.color = RGB(10, 20, 30);
    answers.Answer(platform::ModalKind::Color, colour);
    RunSheet(
        bar,
        [&](CSetProperty& page) {
            CRect swatch;
            page.GetDlgItem(CSetProperty::kScrollBackSwatch)->GetWindowRect(&swatch);
            // The click goes to the page, not to the swatch, so the swatch's screen rectangle is
            // turned into the page's client coordinates.
            page.ScreenToClient(&swatch);
            page.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(swatch.CenterPoint().x, swatch.CenterPoint().y));
        },
        IDCANCEL);
    EXPECT_EQ(CScollNewsCtrl::Settings().scrollBackColour, RGB(10, 20, 30));
    EXPECT_EQ(Stored().scrollBackColour, RGB(10, 20, 30));
    EXPECT_NE(bar->GetTimerId(), 0u) << "the timers started again";
}

TEST_F(ScollSetSheetTest, TheFontButtonShowsFaceAndSizeAndTheRadiosSetTheClickMode) {
    CScollNewsCtrl* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    CString font;
    RunSheet(
        bar,
        [&](CSetProperty& page) {
            // The caption is copied out while the sheet is open, since the button is gone once it
            // closes.
            page.GetDlgItemText(CSetProperty::kFontButton, font);
            // Sent straight to the page, this runs the click handler without a real press on the
            // radio button, so the test checks the setting and not the mark.
            page.SendMessage(WM_COMMAND, MAKEWPARAM(CSetProperty::kDoubleClick, BN_CLICKED),
                             reinterpret_cast<LPARAM>(page.GetDlgItem(CSetProperty::kDoubleClick)->m_hWnd));
        },
        IDOK);
    EXPECT_EQ(font, "宋体,14");
    EXPECT_EQ(CScollNewsCtrl::Settings().singleClickOpens, 0);
}

} // namespace
