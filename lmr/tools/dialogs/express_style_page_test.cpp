// The line-style dialog over an indicator whose lines are made by hand: which lines it offers, how
// it shows a line's style and how a change reaches the line and the chart.
#include "lmr/tools/dialogs/express_style_page.h"

#include "common/formula/formula_value.h"
#include "common/formula/host_memory.h"
#include "common/formula/output_line.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/combo_box.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Page = CExpressStylePage;

// What the dialog showed at one moment, copied out because its controls are gone once the run
// ends.
struct Seen {
    std::string caption;
    std::vector<std::string> lines;
    std::string colour;
    int width = 0;
};

// Holds an indicator and a real chart window for the dialog to work on. Both are members, so they
// outlive the page that keeps pointers to them.
class ExpressStylePageTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        // The host memory hooks are set before a test builds its lines and reset only after
        // ClearLines in TearDown.
        HostAlloc = HostMemoryAlloc;
        HostFree = HostMemoryFree;
        // This name turns up in the dialog's caption.
        indicator.m_expr.name = "MACD";
        ASSERT_TRUE(
            chart.CreateEx(0, nullptr, "chart", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    }
    void TearDown() override {
        indicator.ClearLines();
        chart.DestroyWindow();
        HostAlloc = nullptr;
        HostFree = nullptr;
    }
    // Adds a line that the dialog would offer by default; drawn or withSeries set to false takes
    // away one of the conditions for that.
    CLineProperty* AddLine(const char* name, COLORREF colour, int width, int penStyle, bool drawn = true,
                           bool withSeries = true) {
        auto* line = new CLineProperty;
        line->name = name;
        line->style.colour = colour;
        line->style.width = width;
        line->style.penStyle = penStyle;
        if (drawn)
            line->SetDrawFlag(Page::kDrawnLineFlag);
        // Three values are enough for the line not to count as empty.
        if (withSeries)
            line->SetSeriesSize(3, 0);
        indicator.m_lines.Add(line);
        return line;
    }
    static std::string Text(HWND combo, int index) {
        char text[64] = {};
        ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Finds the page's own combo object behind the control. The cast holds for the width, colour
    // and style lists only; the line list is a plain CComboBox.
    static const LineStyleItem* Selected(HWND dialog, UINT id) {
        auto* combo = static_cast<CLineStyleComboBox*>(
            CWnd::FromHandlePermanent(::GetDlgItem(dialog, static_cast<int>(id))));
        return combo->ItemAt(combo->GetCurSel());
    }
    // CB_SETCURSEL does not notify the parent, so the selection change a user would cause is sent
    // by hand.
    static void Choose(HWND dialog, UINT id, int index) {
        HWND combo = ::GetDlgItem(dialog, static_cast<int>(id));
        ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    }
    // Runs the page on the fixture's indicator and chart, with act working on the open dialog, and
    // returns the dialog's result.
    INT_PTR Run(const std::function<void(HWND)>& act) {
        platform::testing::ModalAnswers answers;
        answers.Act(platform::ModalKind::Dialog, act, IDOK, Page::kTemplateId);
        Page page(nullptr);
        page.m_indicator = &indicator;
        page.m_chart = &chart;
        return page.DoModal();
    }

    CTechAnalysisObj indicator;
    CWnd chart;
};

TEST_F(ExpressStylePageTest, OnlyDrawnLinesWithValuesAndOwnNamesAreOfferedAndAForeignColourIsCurrent) {
    // Of the five lines three fall out, each for one reason: the name prefix, the missing drawn
    // flag, the missing values. DIF and DEA remain as indexes 0 and 1.
    AddLine("DIF", RGB(255, 0, 0), 1, 0);
    AddLine("DEFAULTDRAWLINE1", RGB(0, 0, 255), 1, 0);
    AddLine("HIDDEN", RGB(0, 0, 255), 1, 0, false);
    AddLine("EMPTY", RGB(0, 0, 255), 1, 0, true, false);
    // Colour and width are both absent from the lists, so showing this line has to add an entry to
    // each.
    AddLine("DEA", RGB(1, 2, 3), 9, 1);
    Seen first, second;
    int widthItems = 0;
    Run([&](HWND dialog) {
        char caption[96] = {};
        ::GetWindowText(dialog, caption, sizeof caption);
        first.caption = caption;
        HWND lines = ::GetDlgItem(dialog, Page::kLineCombo);
        for (int i = 0; i < static_cast<int>(::SendMessage(lines, CB_GETCOUNT, 0, 0)); ++i)
            first.lines.push_back(Text(lines, i));
        first.colour = Selected(dialog, Page::kColourCombo)->text;
        first.width = Selected(dialog, Page::kWidthCombo)->value;
        // Selecting DEA replaces the style that was loaded for DIF when the dialog opened.
        Choose(dialog, Page::kLineCombo, 1);
        second.colour = Selected(dialog, Page::kColourCombo)->text;
        second.width = Selected(dialog, Page::kWidthCombo)->value;
        // Back on DIF, the count taken next shows that the entry added for DEA was not removed.
        Choose(dialog, Page::kLineCombo, 0);
        widthItems = static_cast<int>(::SendDlgItemMessage(dialog, Page::kWidthCombo, CB_GETCOUNT, 0, 0));
    });
    EXPECT_EQ(first.caption, "设置 \" MACD \" 颜色...");
    EXPECT_EQ(first.lines, (std::vector<std::string>{"DIF", "DEA"}));
    EXPECT_EQ(first.colour, "红色");
    EXPECT_EQ(first.width, 1);
    EXPECT_EQ(second.colour, "当前");
    EXPECT_EQ(second.width, 9);
    EXPECT_EQ(widthItems, 8) << "the width 9 stays in the list";
}

TEST_F(ExpressStylePageTest, AChangedStyleIsWrittenIntoTheSelectedLineAtOnceAndTheChartRepainted) {
    CLineProperty* dif = AddLine("DIF", RGB(255, 0, 0), 1, 0);
    bool repainted = false;
    const INT_PTR result = Run([&](HWND dialog) {
        ::ValidateRect(chart.m_hWnd, nullptr);
        // The chart was validated just before, so an update region found now comes from this
        // change. Index 1 of the colour table is 蓝色, 0xFF0000.
        Choose(dialog, Page::kColourCombo, 1);
        RECT update{};
        repainted = ::GetUpdateRect(chart.m_hWnd, &update, FALSE) != FALSE;
        // Each change writes all three values, so the blue chosen before must survive the width
        // and the style picked after it.
        Choose(dialog, Page::kWidthCombo, 2);
        Choose(dialog, Page::kStyleCombo, 1);
        ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(repainted);
    EXPECT_EQ(dif->style.colour, 0xFF0000u) << "蓝色, kept although the dialog was cancelled";
    EXPECT_EQ(dif->style.width, 3);
    EXPECT_EQ(dif->style.penStyle, 2) << "the second style offered is the dotted pen";
}

TEST_F(ExpressStylePageTest, WithoutOfferedLinesAChangeTouchesNothingAndWithoutAnIndicatorItCancels) {
    // The bare prefix without a number hides a line as well, although this one is flagged as drawn
    // and has values.
    CLineProperty* hidden = AddLine("DEFAULTDRAWLINE", RGB(255, 0, 0), 1, 0);
    Run([&](HWND dialog) {
        EXPECT_EQ(::SendDlgItemMessage(dialog, Page::kLineCombo, CB_GETCOUNT, 0, 0), 0);
        // With no line selected the page only remembers the colour, and the hidden line keeps its
        // red.
        Choose(dialog, Page::kColourCombo, 1);
    });
    EXPECT_EQ(hidden->style.colour, RGB(255, 0, 0));
    platform::testing::ModalAnswers answers;
    // m_indicator is left null, so the dialog has to close itself while it is being set up.
    Page page(nullptr);
    EXPECT_EQ(page.DoModal(), IDCANCEL);
}

} // namespace
