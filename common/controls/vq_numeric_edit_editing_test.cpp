/*
 * Drives a numeric edit in a window with keys, mouse and messages, then compares the shown text
 * and the selection with what is expected. Selections and carets are given in display positions,
 * so a skipped group symbol shows up as a jump of two. In these tests values appear with two
 * decimals, comma grouping and a leading minus. Input is queued in many places, which is why the
 * tests run the message loop until idle before they look at the result.
 */
#include <gtest/gtest.h>

#include "common/controls/vq_numeric_edit_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/clipboard_text.h"
#include "platform/window/input_injection.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::PressKey;
using platform::testing::RunUntilIdle;
using platform::testing::TypeText;

// Adds keyboard focus to the window fixture, since pressed keys go to the focused window.
class VqNumericEditingTest : public VqNumericEditWindowTest {
protected:
    void SetUp() override {
        // Must come first: the window has to exist before it can take the focus.
        VqNumericEditWindowTest::SetUp();
        edit.SetFocus();
        RunUntilIdle();
    }
    std::pair<int, int> Sel() {
        int s = 0, e = 0;
        edit.GetSel(s, e);
        return {s, e};
    }
    void Caret(int at) {
        // Goes through the edit's own snapping, so in an editable field the caret can land beside
        // the position asked for.
        edit.SetSel(at, at);
        RunUntilIdle();
    }
};

// Pressed keys are kept apart from typed characters by their sign.
constexpr int Press(UINT vk) {
    // Without the sign the two would collide: '-' and VK_INSERT are both 45, and '.' and VK_DELETE
    // are both 46.
    return -static_cast<int>(vk);
}

// One row of the table: start is set as the window text and the caret placed, then the keys are
// sent in order. shown and caretAfter describe the end state only.
struct TypingCase {
    const char* name;
    const char* start;
    int caret;
    std::vector<int> keys; // a character is typed; Press(vk) presses a key
    const char* shown;
    int caretAfter;
};

TEST_F(VqNumericEditingTest, KeysEditTheValueAndTheCaretFollowsValueCharacters) {
    // The rows share one edit, and setting its text is not what resets the insert mode. A row that
    // switches to overwriting therefore presses Insert a second time, or the later rows would run
    // in the wrong mode.
    const TypingCase cases[] = {
        {"typing into an empty value", "", 0, {'1', '2', '.', '5'}, "12.50", 4},
        {"a digit overwrites the last placeholder", "12.5", 4, {'7'}, "12.57", 5},
        {"overwrite mode steps over the point",
         "12.57",
         2,
         {Press(VK_INSERT), '9', Press(VK_INSERT)},
         "12.57",
         3},
        {"overwrite mode replaces a digit",
         "12.57",
         0,
         {Press(VK_INSERT), '9', Press(VK_INSERT)},
         "92.57",
         1},
        {"backspace behind the point only moves", "12.57", 3, {Press(VK_BACK)}, "12.57", 2},
        {"backspace removes a digit", "12.57", 2, {Press(VK_BACK)}, "1.57", 1},
        {"delete on the point changes nothing", "12.57", 2, {Press(VK_DELETE)}, "12.57", 2},
        {"delete removes the digit after the caret", "1234", 0, {Press(VK_DELETE)}, "234.00", 0},
        {"group symbols are stepped over", "1234", 0, {Press(VK_RIGHT)}, "1,234.00", 2},
        {"left steps back over a group symbol", "1234", 2, {Press(VK_LEFT)}, "1,234.00", 0},
        {"home and end", "1234", 3, {Press(VK_END)}, "1,234.00", 8},
        {"minus and letters are swallowed", "12", 0, {'-', 'a', ' '}, "12.00", 0},
        {"plus makes the value positive", "-12", 2, {'+'}, "12.00", 1},
        {"insert shifts the digits right", "1234", 0, {'9'}, "91,234.00", 1},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        edit.SetWindowText(c.start);
        Caret(c.caret);
        for (int key : c.keys) {
            if (key < 0)
                PressKey(static_cast<UINT>(-key));
            else
                TypeText(std::string(1, static_cast<char>(key)));
        }
        RunUntilIdle();
        EXPECT_EQ(Shown(), c.shown);
        // Equal ends also prove that no selection is left over.
        EXPECT_EQ(Sel(), std::make_pair(c.caretAfter, c.caretAfter));
    }
}

TEST_F(VqNumericEditingTest, SelectionsSnapToValueCharactersAndTypingReplacesThem) {
    edit.SetWindowText("1234"); // "1,234.00"
    edit.SetSel(1, 2);
    EXPECT_EQ(Sel(), std::make_pair(2, 2)) << "a group symbol alone cannot be selected";
    edit.SetSel(0, -1);
    // An end of -1 stands for the end of the value, display position 8 here.
    EXPECT_EQ(Sel(), std::make_pair(0, 8));
    edit.SetSel(2, 5); // "234"
    TypeText("5");
    RunUntilIdle();
    // The 5 takes the place of three digits, and with only two whole digits left the group symbol
    // disappears.
    EXPECT_EQ(Shown(), "15.00");
    EXPECT_EQ(Sel(), std::make_pair(2, 2));
}

TEST_F(VqNumericEditingTest, AClickOnAGroupSymbolPutsTheCaretBeforeTheNextDigit) {
    edit.SetWindowText("1234");
    const auto comma = static_cast<DWORD>(edit.SendMessage(EM_POSFROMCHAR, 1));
    const auto two = static_cast<DWORD>(edit.SendMessage(EM_POSFROMCHAR, 2));
    // Halfway between the left edges of the comma and the 2 is the middle of the comma itself.
    const int x = (static_cast<short>(LOWORD(comma)) + static_cast<short>(LOWORD(two))) / 2;
    platform::testing::Click(edit.m_hWnd, {x, 8});
    EXPECT_EQ(Sel(), std::make_pair(2, 2));
    const auto five = static_cast<DWORD>(edit.SendMessage(EM_POSFROMCHAR, 5));
    // Two pixels past the left edge makes sure the click falls on the character; the double click
    // is expected to select the whole value.
    platform::testing::DoubleClick(edit.m_hWnd, {static_cast<short>(LOWORD(five)) + 2, 8});
    EXPECT_EQ(Sel(), std::make_pair(0, 8));
}

TEST_F(VqNumericEditingTest, DraggingSelectsFromThePressedDigitAndReleasingEndsTheDrag) {
    edit.SetWindowText("1234"); // "1,234.00"
    // Gives the screen position dx pixels right of a character's left edge, as injected mouse
    // input takes screen coordinates while the edit answers in client ones.
    auto at = [&](int displayPos, int dx) {
        const auto pos =
            static_cast<DWORD>(edit.SendMessage(EM_POSFROMCHAR, static_cast<WPARAM>(displayPos)));
        CPoint point(static_cast<short>(LOWORD(pos)) + dx, 8);
        edit.ClientToScreen(&point);
        return POINT{point.x, point.y};
    };
    platform::InjectMouse(WM_MOUSEMOVE, at(2, 1));
    platform::InjectMouse(WM_LBUTTONDOWN, at(2, 1));
    platform::InjectMouse(WM_MOUSEMOVE, at(4, 1));
    RunUntilIdle();
    // Pressed on the 2 and dragged to the 4, the selection covers "23" and stops before the
    // character under the mouse.
    EXPECT_EQ(Sel(), std::make_pair(2, 4));
    platform::InjectMouse(WM_LBUTTONUP, at(4, 1));
    RunUntilIdle();
    edit.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at(6, 1).x, 8));
    EXPECT_NE(Sel(), std::make_pair(2, 6)) << "the drag ended with the release";
}

TEST_F(VqNumericEditingTest, ClearDeletesTheSelectedDigitsAndLeavesTheCaretWhereTheyWere) {
    edit.SetWindowText("1234"); // "1,234.00"
    edit.SetSel(2, 5);          // "234"
    edit.SendMessage(WM_CLEAR);
    EXPECT_EQ(Shown(), "1.00");
    // The caret keeps value position 1. That was display position 2 behind the group symbol, and
    // is 1 now that the symbol is gone.
    EXPECT_EQ(Sel(), std::make_pair(1, 1));
}

TEST_F(VqNumericEditingTest, AReadOnlyEditLeavesKeysAndTypingToThePlainEdit) {
    edit.SetWindowText("1234"); // "1,234.00"
    edit.SetReadOnly(TRUE);
    Caret(0);
    TypeText("5");
    PressKey(VK_DELETE);
    RunUntilIdle();
    EXPECT_EQ(Shown(), "1,234.00");
    // In an editable field the same key would go from 0 to 2, as the table of keys above shows.
    PressKey(VK_RIGHT);
    EXPECT_EQ(Sel(), std::make_pair(1, 1)) << "the group symbol is not stepped over";
}

TEST_F(VqNumericEditingTest, FocusComingWithTheWholeValueSelectedPutsTheCaretAtTheStart) {
    edit.SetWindowText("12.5"); // "12.50"
    next.SetFocus();
    // Selected while the other field has the focus, so the edit finds the whole value selected
    // when the focus arrives.
    edit.SetSel(0, -1);
    edit.SetFocus();
    RunUntilIdle();
    EXPECT_EQ(Sel(), std::make_pair(0, 0));
    next.SetFocus();
    edit.SetSel(1, 3);
    edit.SetFocus();
    RunUntilIdle();
    EXPECT_EQ(Sel(), std::make_pair(1, 3)) << "a part of the value stays selected";
}

TEST_F(VqNumericEditingTest, ClipboardMessagesWorkWhileTypedShortcutsDoNothing) {
    edit.SetWindowText("-12.5");
    edit.SetSel(0, -1);
    edit.SendMessage(WM_COPY);
    // The minus is left out, while the zero that fills the second decimal place is copied.
    EXPECT_EQ(platform::ClipboardText(parent.m_hWnd), "12.50");

    // A text that differs from the value makes both shortcuts visible: a working Ctrl+C would
    // replace 77 on the clipboard, a working Ctrl+V would put 77 into the edit.
    ASSERT_TRUE(platform::PutClipboardText(parent.m_hWnd, "77"));
    platform::testing::KeyDown(VK_CONTROL);
    PressKey('C');
    PressKey('V');
    platform::testing::KeyUp(VK_CONTROL);
    RunUntilIdle();
    EXPECT_EQ(platform::ClipboardText(parent.m_hWnd), "77");
    EXPECT_EQ(Shown(), "-12.50");

    // Each paste puts its text on the clipboard, selects from..to and pastes over the selection.
    const struct {
        const char* name;
        const char* clipboard;
        int from, to;
        const char* shown;
    } pastes[] = {
        {"a signed number over the whole value", "-3.2", 0, -1, "-3.20"},
        {"a signed text pasted inside the value is refused", "-3.2", 1, 1, "-3.20"},
        {"a number with a thousands separator is refused", "1,000", 0, -1, "-3.20"},
    };
    // The order matters: the first paste leaves "-3.20", and the two refused ones must leave just
    // that in place.
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.name);
        ASSERT_TRUE(platform::PutClipboardText(parent.m_hWnd, paste.clipboard));
        edit.SetSel(paste.from, paste.to);
        edit.SendMessage(WM_PASTE);
        EXPECT_EQ(Shown(), paste.shown);
    }

    // Position 3 in "-3.20" is the 2, behind the minus, the 3 and the point. Cutting it leaves a
    // place shown as zero, and the sign stays.
    edit.SetSel(3, 4);
    edit.SendMessage(WM_CUT);
    EXPECT_EQ(platform::ClipboardText(parent.m_hWnd), "2");
    EXPECT_EQ(Shown(), "-3.00");
}

TEST_F(VqNumericEditingTest, EndWithAutoAdvanceMovesTheFocusToTheNextField) {
    edit.SetWindowText("5");
    Caret(0);
    PressKey(VK_END);
    // With auto-advance off, reaching the end of the value is not enough to leave the field.
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    edit.SetAutoAdvance(true);
    // The focus is still in the edit from the first half, so only the caret needs to go back
    // before End is pressed again.
    Caret(0);
    PressKey(VK_END);
    EXPECT_EQ(CWnd::GetFocus(), &next);
}

TEST_F(VqNumericEditingTest, ShiftExtendsTheSelectionByValueCharacters) {
    edit.SetWindowText("1234");
    Caret(8);
    // Shift has to be held while Home is pressed, because the edit asks for its state when it
    // handles the key.
    platform::testing::KeyDown(VK_SHIFT);
    PressKey(VK_HOME);
    platform::testing::KeyUp(VK_SHIFT);
    EXPECT_EQ(Sel(), std::make_pair(0, 8));
}

} // namespace
