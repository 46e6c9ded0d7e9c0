#include "common/controls/vq_numeric_edit.h"
#include "common/controls/vq_numeric_edit_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::RunUntilIdle;

class VqNumericEditTest : public VqNumericEditWindowTest {
protected:
    // What the window says its text is: the plain number.
    CString Read() {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
    // Text pixels drawn in a strong red, smoothed edges included.
    int CountReddish() {
        RunUntilIdle();
        int n = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 200; ++x) {
                COLORREF c = platform::WindowPixel(edit.m_hWnd, {x, y});
                n += GetRValue(c) > 180 && GetGValue(c) < 120 && GetBValue(c) < 120;
            }
        if (::testing::Test::HasFailure())
            platform::WriteWindowPng(parent.m_hWnd, "vq_numeric_edit_failure.png");
        return n;
    }
};

TEST_F(VqNumericEditTest, StartsFromTheFixedLocaleTable) {
    EXPECT_EQ(edit.GetDecimalSymbol(), '.');
    EXPECT_EQ(edit.GetGroupSymbol(), ",");
    EXPECT_EQ(edit.GetGroupSize(), 3);
    EXPECT_EQ(edit.GetDecimalPlaces(), 2);
    EXPECT_EQ(edit.GetLeadingZeroMode(), CVqNumericEdit::kLeadingZero);
    EXPECT_EQ(edit.GetNegativeFormat(), 4);
    EXPECT_EQ(edit.GetNegativeSign(), '-');
    EXPECT_EQ(edit.GetDisplayText(), "0.00");
    EXPECT_EQ(Shown(), "0.00");
    EXPECT_EQ(Read(), "0.00");
}

struct NumericCase {
    const char* name;
    std::function<void(CVqNumericEdit&)> settings;
    const char* typed;
    const char* shown;
    const char* read;
};

TEST_F(VqNumericEditTest, TextsAreParsedShownAndReadBack) {
    const NumericCase cases[] = {
        {"grouped negative", [](CVqNumericEdit&) {}, "-1234567.5", "-1,234,567.50", "-1234567.50"},
        {"zeros with leading zero", [](CVqNumericEdit&) {}, "000", "0.00", "0.00"},
        {"zeros without leading zero",
         [](CVqNumericEdit& e) { e.SetLeadingZeroMode(CVqNumericEdit::kNoLeadingZero); }, "000", ".00",
         "0.00"},
        {"fraction cut, not rounded", [](CVqNumericEdit&) {}, "1.239", "1.23", "1.23"},
        {"whole digits cut at the right",
         [](CVqNumericEdit& e) {
             e.SetMaxWholeDigits(3);
             e.SetDecimalPlaces(0);
         },
         "12345", "123", "123"},
        {"trailing zero kept", [](CVqNumericEdit&) {}, "1.50", "1.50", "1.50"},
        {"negative zero is positive", [](CVqNumericEdit&) {}, "-0.00", "0.00", "0.00"},
        {"prefix and brackets",
         [](CVqNumericEdit& e) {
             e.SetPrefix("$");
             e.SetBracketStyle(CVqNumericEdit::kRoundBrackets);
             e.SetNegativeFormat(0);
             e.SetDecimalPlaces(0);
         },
         "-5", "$ (5)", "-5"},
        {"suffix after a trailing sign",
         [](CVqNumericEdit& e) {
             e.SetSuffix("元");
             e.SetSymbolSpacing(0);
             e.SetNegativeFormat(7);
         },
         "-12", "12.00元-", "-12.00"},
        {"no grouping", [](CVqNumericEdit& e) { e.SetGroupSize(0); }, "1234567", "1234567.00", "1234567.00"},
        {"long group symbol", [](CVqNumericEdit& e) { e.SetGroupSymbol("ab"); }, "1234", "1ab234.00",
         "1234.00"},
        {"whole part padded",
         [](CVqNumericEdit& e) {
             e.SetWholeDigitMode(CVqNumericEdit::kPadWholeDigits);
             e.SetMaxWholeDigits(5);
             e.SetDecimalPlaces(0);
         },
         "12", "00,012", "00012"},
        {"square brackets around prefix",
         [](CVqNumericEdit& e) {
             e.SetPrefix("$");
             e.SetBracketStyle(CVqNumericEdit::kSquareBrackets);
             e.SetNegativeFormat(1);
         },
         "-.5", "[$ 0.50]", "-0.50"},
    };
    for (const NumericCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVqNumericEdit fresh;
        ASSERT_TRUE(fresh.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 34), &parent, 9));
        c.settings(fresh);
        fresh.SetWindowText(c.typed);
        EXPECT_EQ(fresh.GetDisplayText(), c.shown);
        CString read;
        fresh.GetWindowText(read);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(fresh.GetWindowTextLength(), static_cast<int>(std::strlen(c.read)));
        fresh.DestroyWindow();
    }
}

TEST_F(VqNumericEditTest, TheTrailingZeroIsAPlaceholderAndSettingsReparseTheValue) {
    edit.SetWindowText("1.50");
    EXPECT_EQ(edit.GetValueText(true), "1.5#");
    EXPECT_EQ(edit.GetValueText(false), "1.50");
    edit.SetDecimalPlaces(0);
    EXPECT_EQ(edit.GetDisplayText(), "1");
    edit.SetWindowText("-42");
    edit.SetDecimalPlaces(3);
    EXPECT_EQ(Read(), "-42.000");
    EXPECT_EQ(Shown(), "-42.000");
}

TEST_F(VqNumericEditTest, RejectedTextsLeaveTheValueAlone) {
    edit.SetWindowText("88.1");
    for (const char* bad : {"1.2.3", "12a", "--3", "1,000", "中"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(edit.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(bad)), TRUE);
        EXPECT_FALSE(edit.SetValueText(bad, false));
        EXPECT_EQ(Read(), "88.10");
        EXPECT_EQ(Shown(), "88.10");
    }
    EXPECT_FALSE(edit.SetValueText(nullptr, false));
}

TEST_F(VqNumericEditTest, ReadingIntoAShortBufferTruncatesAndNeverWritesPast) {
    edit.SetWindowText("-1234.5");
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(edit.SendMessage(WM_GETTEXT, 5, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_STREQ(buffer, "-123");
    EXPECT_EQ(buffer[5], 'x');
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(edit.SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(buffer[0], 'x');
}

TEST_F(VqNumericEditTest, SettingTheShownTextBackChangesNothing) {
    edit.SetPrefix("$");
    edit.SetNegativeFormat(0);
    edit.SetWindowText("-7");
    const CString shown = edit.GetDisplayText();
    EXPECT_EQ(shown, "$ (7.00)");
    edit.SetWindowText(shown);
    EXPECT_TRUE(edit.IsNegative());
    EXPECT_EQ(Read(), "-7.00");
    EXPECT_EQ(Shown(), "$ (7.00)");
}

TEST_F(VqNumericEditTest, NegativeValuesArePaintedInTheNegativeColour) {
    edit.SetWindowText("88");
    EXPECT_EQ(CountReddish(), 0);
    edit.SetWindowText("-88");
    EXPECT_EQ(edit.GetTextColour(), RGB(255, 0, 0));
    EXPECT_GT(CountReddish(), 10);
    edit.SetNegativeColour(RGB(0, 0, 255));
    edit.SetWindowText("-0");
    EXPECT_FALSE(edit.IsNegative());
    EXPECT_EQ(edit.GetTextColour(), RGB(0, 0, 255));
    edit.SetNegative(false);
    EXPECT_EQ(edit.GetTextColour(), GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(VqNumericEditTest, ToggleSignKeepsTheCaretOnTheSameDigit) {
    edit.SetWindowText("1234");
    edit.SetSel(3, 3); // after "1,2"
    edit.ToggleSign();
    EXPECT_EQ(Shown(), "-1,234.00");
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 4);
}

TEST_F(VqNumericEditTest, PositionsMapBetweenDisplayAndValue) {
    edit.SetPrefix("$");
    edit.SetWindowText("1234.5"); // "$ 1,234.50", value "1234.5#"
    EXPECT_EQ(edit.DisplayToValuePos(0), 0);
    EXPECT_EQ(edit.DisplayToValuePos(3), 1);
    EXPECT_EQ(edit.DisplayToValuePos(4), 1);
    EXPECT_EQ(edit.DisplayToValuePos(10), 7);
    EXPECT_EQ(edit.DisplayToValuePos(11), -1);
    EXPECT_EQ(edit.ValueToDisplayPos(0), 2);
    EXPECT_EQ(edit.ValueToDisplayPos(1), 4);
    EXPECT_EQ(edit.ValueToDisplayPos(99), 10);
    EXPECT_EQ(edit.ValueToDisplayPos(-1), 0);
    edit.SetPrefix("");
    EXPECT_EQ(edit.ValueToDisplayPos(-1), -1);
}

TEST_F(VqNumericEditTest, AutoAdvanceAtTheEndMovesTheFocusToTheNextField) {
    edit.SetWindowText("5");
    edit.SetFocus();
    edit.MoveCaret(4, true);
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    edit.SetAutoAdvance(true);
    edit.MoveCaret(2, true);
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    edit.MoveCaret(4, false);
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    edit.MoveCaret(4, true);
    EXPECT_EQ(CWnd::GetFocus(), &next);
}

} // namespace
