/*
 * Drives real edit windows with messages and simulated keys, then checks what a program could
 * observe: caption, selection, notifications, message results and painted pixels. The fixture's
 * helpers create the control and read its selection and font metrics, while the parent window's
 * log records notification codes and colour messages. Tests clear that log just before the steps
 * whose notifications they compare. Positions are counted in GBK bytes, so a Chinese character
 * adds two to each expected number. Within a test the steps build on each other, as the text,
 * caret, undo state and clipboard carry over.
 */
#include <gtest/gtest.h>

#include "platform/controls/control_support.h"
#include "platform/controls/control_test_parent.h"
#include "platform/controls/edit.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/scroll_bars.h"

namespace {

using namespace platform::testing;

class EditTest : public ControlParentTest {
protected:
    // Uses control id 3, the id that the tests pass to Log().Codes; the multi-line edits are made
    // separately, mostly with id 4.
    HWND MakeEdit(DWORD style = ES_AUTOHSCROLL, LPCSTR text = "", RECT r = {10, 10, 210, 34}) {
        return Make("EDIT", text, style, r, 3);
    }
    // A DC from GetDC starts with the system font, so the control font is selected before
    // measuring and the old one put back before release.
    static TEXTMETRIC Metrics(HWND e) {
        HDC dc = GetDC(e);
        HGDIOBJ old = SelectObject(dc, platform::DefaultControlFont());
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(e, dc);
        return tm;
    }
    // Reads the selection through the two pointers, since the packed return value of EM_GETSEL has
    // only 16 bits for each end.
    static std::pair<int, int> Sel(HWND e) {
        DWORD start = 0, end = 0;
        SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
};

TEST_F(EditTest, ChineseTextArrivesAsBytePairsAndTheCaretStepsOverWholeCharacters) {
    HWND e = MakeEdit();
    SetFocus(e);
    TypeText("中文ab");
    EXPECT_GBK_EQ("中文ab", WindowCaption(e));
    // Two Chinese characters of two bytes and two letters put the caret at 2 * 2 + 2 = 6.
    EXPECT_EQ(Sel(e), std::make_pair(6, 6));
    PressKey(VK_HOME);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Sel(e), std::make_pair(2, 2));
    // Shift keeps the anchor at 2 while the caret moves over 文 to 4.
    KeyDown(VK_SHIFT);
    PressKey(VK_RIGHT);
    KeyUp(VK_SHIFT);
    EXPECT_EQ(Sel(e), std::make_pair(2, 4));
    // With a selection, Backspace removes just the selected bytes 2 to 4 and leaves the caret at
    // 2, so one Left then brings it in front of 中.
    PressKey(VK_BACK);
    EXPECT_GBK_EQ("中ab", WindowCaption(e));
    PressKey(VK_LEFT);
    PressKey(VK_DELETE);
    EXPECT_GBK_EQ("ab", WindowCaption(e));
    // A selection asked for in the middle of a character starts at that character.
    SetWindowText(e, "中文");
    Send(e, EM_SETSEL, 1, 3);
    EXPECT_EQ(Sel(e), std::make_pair(0, 2));
    // An end of -1 stands for the end of the text, here byte 4.
    Send(e, EM_SETSEL, 0, -1);
    EXPECT_EQ(Sel(e), std::make_pair(0, 4));
}

TEST_F(EditTest, NotificationsComeInTheirOrder) {
    HWND e = MakeEdit();
    // Shares id 3 with the first edit, so the last EN_SETFOCUS in the expected list is this
    // window's, after the first one's EN_KILLFOCUS.
    HWND other = MakeEdit(0, "", {10, 50, 100, 70});
    Log().Clear();
    SetFocus(e);
    TypeText("x");
    SetWindowText(e, "abc");
    Send(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("d"));
    SetFocus(other);
    // Typing, setting the caption and replacing the selection each give one EN_UPDATE and
    // EN_CHANGE pair, in that order.
    EXPECT_EQ(Log().Codes(3), (std::vector<int>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE,
                                                EN_UPDATE, EN_CHANGE, EN_KILLFOCUS, EN_SETFOCUS}));
}

TEST_F(EditTest, TheLimitStopsTypingWithEnMaxText) {
    HWND e = MakeEdit();
    // The limit counts bytes: "a" and 中 use up all 3, so 文 is refused whole and brings EN_MAXTEXT
    // without an update pair.
    Send(e, EM_LIMITTEXT, 3);
    EXPECT_EQ(Send(e, EM_GETLIMITTEXT), 3);
    SetFocus(e);
    Log().Clear();
    TypeText("a中文");
    EXPECT_GBK_EQ("a中", WindowCaption(e));
    EXPECT_EQ(Log().Codes(3), (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
}

TEST_F(EditTest, PositionsAndCharactersMapBothWaysInBytes) {
    HWND e = MakeEdit(ES_AUTOHSCROLL, "中文ab");
    auto pos = [&](int i) { return static_cast<DWORD>(Send(e, EM_POSFROMCHAR, static_cast<WPARAM>(i))); };
    int x0 = LOWORD(pos(0)), x2 = LOWORD(pos(2)), x4 = LOWORD(pos(4)), x5 = LOWORD(pos(5));
    EXPECT_EQ(x0, 1); // the left margin
    EXPECT_LT(x0, x2);
    EXPECT_LT(x2, x4);
    EXPECT_LT(x4, x5);
    EXPECT_EQ(HIWORD(pos(2)), 0);
    // Byte 6 is the length of the text, so no character starts there.
    EXPECT_EQ(Send(e, EM_POSFROMCHAR, 6), -1); // past the last character
    // The second byte of a character is that character's position.
    EXPECT_EQ(pos(3), pos(2));
    auto charAt = [&](int x) {
        return LOWORD(static_cast<DWORD>(Send(e, EM_CHARFROMPOS, 0, MAKELPARAM(x, 5))));
    };
    // A point maps to the nearer character edge: one pixel right of x2 is still 2, while one pixel
    // left of x4 is already 4. A point far beyond the text gives its end, 6.
    EXPECT_EQ(charAt(x2), 2);
    EXPECT_EQ(charAt(x2 + 1), 2);
    EXPECT_EQ(charAt(x4 - 1), 4);
    EXPECT_EQ(charAt(500), 6);

    // "one\r\n" takes bytes 0 to 4, so 中 starts at 5 and 文 at 7.
    HWND m = Make("EDIT", "one\r\n中文", ES_MULTILINE, {10, 60, 210, 160}, 4);
    auto second = static_cast<DWORD>(Send(m, EM_POSFROMCHAR, 7));
    EXPECT_GT(HIWORD(second), 0);
    // EM_POSFROMCHAR packs x and y just as EM_CHARFROMPOS expects them, so the result goes
    // straight back in. The answer holds the position in the low word and the line in the high
    // word.
    auto back = static_cast<DWORD>(Send(m, EM_CHARFROMPOS, 0, static_cast<LPARAM>(second)));
    EXPECT_EQ(LOWORD(back), 7);
    EXPECT_EQ(HIWORD(back), 1);
}

TEST_F(EditTest, UndoTakesBackTheLastEditAndAgainRedoesIt) {
    HWND e = MakeEdit(ES_AUTOHSCROLL, "中");
    SetFocus(e);
    Send(e, EM_SETSEL, 2, 2);
    // Both characters typed in a row form a single undo step, so one Ctrl+Z takes them back
    // together.
    TypeText("文字");
    EXPECT_TRUE(Send(e, EM_CANUNDO));
    TypeText("\x1a"); // Ctrl+Z
    EXPECT_GBK_EQ("中", WindowCaption(e));
    // The undo is itself undoable: a second one brings the typed text back.
    Send(e, EM_UNDO);
    EXPECT_GBK_EQ("中文字", WindowCaption(e));
    Send(e, EM_EMPTYUNDOBUFFER);
    EXPECT_FALSE(Send(e, EM_CANUNDO));
    // Emptying the undo buffer leaves the modified flag alone; only EM_SETMODIFY clears it here.
    EXPECT_TRUE(Send(e, EM_GETMODIFY));
    Send(e, EM_SETMODIFY, FALSE);
    EXPECT_FALSE(Send(e, EM_GETMODIFY));
}

TEST_F(EditTest, CutCopyAndPasteGoThroughTheClipboard) {
    HWND e = MakeEdit(ES_AUTOHSCROLL, "中文ab");
    // Each step selects bytes from..to, sends the clipboard message and leaves the text shown.
    const struct {
        int from, to;
        UINT message;
        const char* after;
    } steps[] = {
        {0, 2, WM_COPY, "中文ab"},    {6, 6, WM_PASTE, "中文ab中"}, {2, 4, WM_CUT, "中ab中"},
        {0, 0, WM_PASTE, "文中ab中"}, {0, 2, WM_CLEAR, "中ab中"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(::testing::Message()
                     << "message " << step.message << " over " << step.from << ".." << step.to);
        Send(e, EM_SETSEL, step.from, step.to);
        Send(e, step.message);
        EXPECT_GBK_EQ(step.after, WindowCaption(e));
    }

    // A password is never copied out; a single-line edit pastes only the first line.
    HWND p = MakeEdit(ES_PASSWORD, "secret", {10, 50, 100, 70});
    // The clipboard still holds 文 from the cut, so pasting 文 below shows that the password edit
    // put nothing there.
    Send(p, EM_SETSEL, 0, -1);
    Send(p, WM_COPY);
    Send(e, EM_SETSEL, 0, -1);
    Send(e, WM_PASTE);
    EXPECT_GBK_EQ("文", WindowCaption(e));
    HWND m = Make("EDIT", "1\r\n2", ES_MULTILINE, {10, 80, 100, 140}, 4);
    Send(m, EM_SETSEL, 0, -1);
    Send(m, WM_COPY);
    Send(e, EM_SETSEL, 0, -1);
    Send(e, WM_PASTE);
    EXPECT_EQ(WindowCaption(e), "1");
}

TEST_F(EditTest, StylesFilterWhatIsTyped) {
    // One style, the keys typed and the text that must remain. ES_NUMBER drops letters and Chinese
    // alike, the case styles change letters only, and a password edit's caption is the real text,
    // not the mask.
    struct Case {
        DWORD style;
        const char* typed;
        const char* result;
    } cases[] = {
        {ES_NUMBER, "1a2中3", "123"}, {ES_UPPERCASE, "abC中", "ABC中"}, {ES_LOWERCASE, "ABc", "abc"},
        {ES_READONLY, "abc", ""},     {ES_PASSWORD, "pw", "pw"},
    };
    for (const Case& c : cases) {
        HWND e = MakeEdit(c.style);
        SetFocus(e);
        TypeText(c.typed);
        EXPECT_GBK_EQ(c.result, WindowCaption(e)) << "style " << c.style;
        DestroyWindow(e);
    }
    HWND p = MakeEdit(ES_PASSWORD);
    EXPECT_EQ(Send(p, EM_GETPASSWORDCHAR), '*');
    // A password character of 0 turns masking off.
    Send(p, EM_SETPASSWORDCHAR, 0);
    EXPECT_EQ(Send(p, EM_GETPASSWORDCHAR), 0);
    Send(p, EM_SETREADONLY, TRUE);
    // The message must also show in the window's style bits, where other code looks for the
    // read-only state.
    EXPECT_TRUE(GetWindowLong(p, GWL_STYLE) & ES_READONLY);
}

TEST_F(EditTest, MultiLineTextIsAddressedByLines) {
    HWND m = Make("EDIT", "one\r\ntwo\r\n三四", ES_MULTILINE | ES_WANTRETURN, {10, 10, 210, 110}, 4);
    EXPECT_EQ(Send(m, EM_GETLINECOUNT), 3);
    EXPECT_EQ(Send(m, EM_LINEINDEX, 1), 5);
    EXPECT_EQ(Send(m, EM_LINEINDEX, 3), -1);
    EXPECT_EQ(Send(m, EM_LINEFROMCHAR, 6), 1);
    // EM_LINELENGTH takes a character position, not a line number: byte 10 lies on the last line,
    // which has 4 bytes.
    EXPECT_EQ(Send(m, EM_LINELENGTH, 10), 4);
    // EM_GETLINE reads the buffer's size from its first word and adds no terminating zero, so the
    // zeroed array supplies the end of the string.
    char buffer[16] = {};
    *reinterpret_cast<WORD*>(buffer) = sizeof buffer;
    EXPECT_EQ(Send(m, EM_GETLINE, 2, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_GBK_EQ("三四", buffer);
    SetFocus(m);
    Send(m, EM_SETSEL, 3, 3);
    PressKey(VK_RETURN);
    EXPECT_GBK_EQ("one\r\n\r\ntwo\r\n三四", WindowCaption(m));
    PressKey(VK_DOWN);
    // Position -1 asks for the line of the caret.
    EXPECT_EQ(Send(m, EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 2);
    // Scrolling by lines.
    EXPECT_TRUE(Send(m, EM_LINESCROLL, 0, 2));
    EXPECT_EQ(Send(m, EM_GETFIRSTVISIBLELINE), 2);
}

TEST_F(EditTest, AMultiLineEditKeepsTheCaretInViewAndItsScrollBarAlong) {
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    HWND m = Make("EDIT", text.c_str(), ES_MULTILINE | WS_VSCROLL, {10, 10, 210, 90}, 4);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(m, SB_VERT, &si));
    // The range counts line indexes from 0, so 21 lines give a maximum of 20.
    EXPECT_EQ(si.nMax, 20); // 21 lines, the last one empty
    SetFocus(m);
    // End alone goes to the end of the line; with Control it goes to the end of the text.
    PressKey(VK_END);
    KeyDown(VK_CONTROL);
    PressKey(VK_END);
    KeyUp(VK_CONTROL);
    int first = Send(m, EM_GETFIRSTVISIBLELINE);
    // The caret's line must be the last one in view: with a page of 5 lines, the first visible
    // would be 21 - 5 = 16.
    EXPECT_EQ(first, 21 - static_cast<int>(si.nPage));
    GetScrollInfo(m, SB_VERT, &si);
    EXPECT_EQ(si.nPos, first);
    SendMessage(m, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(Send(m, EM_GETFIRSTVISIBLELINE), 0);
    // EM_SCROLL reports the lines scrolled in the low word and TRUE in the high word.
    EXPECT_EQ(static_cast<DWORD>(Send(m, EM_SCROLL, SB_LINEDOWN)), static_cast<DWORD>(MAKELONG(1, TRUE)));
}

TEST_F(EditTest, DialogCodesLeaveTabEscapeAndPlainEnterToTheDialog) {
    HWND single = MakeEdit();
    HWND multi = Make("EDIT", "", ES_MULTILINE, {10, 50, 100, 100}, 4);
    HWND wantReturn = Make("EDIT", "", ES_MULTILINE | ES_WANTRETURN, {10, 110, 100, 160}, 5);
    const UINT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // A vk of 0 asks the general question with no message attached; otherwise lParam points to the
    // key message, as the dialog manager sends it.
    auto code = [&](HWND h, WPARAM vk) {
        MSG msg{h, WM_KEYDOWN, vk, 0, 0, {}};
        return static_cast<UINT>(Send(h, WM_GETDLGCODE, vk, vk ? reinterpret_cast<LPARAM>(&msg) : 0));
    };
    EXPECT_EQ(code(single, 0), base);
    EXPECT_EQ(code(multi, 0), base | DLGC_WANTALLKEYS);
    // A multi-line edit claims all keys in general, but gives up Enter unless it has
    // ES_WANTRETURN. Tab and Escape stay with the dialog even then.
    EXPECT_EQ(code(multi, VK_RETURN), base);
    EXPECT_EQ(code(wantReturn, VK_RETURN), base | DLGC_WANTALLKEYS);
    EXPECT_EQ(code(wantReturn, VK_TAB), base);
    EXPECT_EQ(code(wantReturn, VK_ESCAPE), base);
}

TEST_F(EditTest, ColoursComeFromTheParentAndTheSelectionIsHighlighted) {
    // Smoothed glyph edges would blend colours, and the exact pixel comparisons need pure ones.
    platform::SetTextAntialiasing(false);
    Log().colorBrush = CreateSolidBrush(RGB(1, 2, 250));
    // The edit never gets the focus here, so without ES_NOHIDESEL its selection would not be
    // drawn.
    HWND e = MakeEdit(ES_AUTOHSCROLL | ES_NOHIDESEL, "WWWW");
    Paint(e);
    EXPECT_EQ(platform::WindowPixel(e, {150, 10}), RGB(1, 2, 250));
    EXPECT_EQ(Log().colorMessages.back(), static_cast<UINT>(WM_CTLCOLOREDIT));
    Send(e, EM_SETSEL, 0, -1);
    Paint(e);
    int x = LOWORD(static_cast<DWORD>(Send(e, EM_POSFROMCHAR, 1)));
    bool highlighted = false;
    // Glyph strokes may cover some pixels of the column, so one highlighted pixel in any of the 20
    // rows is enough.
    for (int y = 0; y < 20; ++y)
        highlighted |= platform::WindowPixel(e, {x, y}) == GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_TRUE(highlighted);
    Send(e, EM_SETREADONLY, TRUE);
    Paint(e);
    // A read-only edit asks its parent for colours with the static control's message.
    EXPECT_EQ(Log().colorMessages.back(), static_cast<UINT>(WM_CTLCOLORSTATIC));
    DestroyWindow(e);
    // The test owns the brush, so it goes only after the window that paints with it.
    DeleteObject(Log().colorBrush);
}

TEST_F(EditTest, AnEmptyEditShowsItsCueInGreyUntilTextOrFocusComes) {
    platform::SetTextAntialiasing(false);
    HWND e = MakeEdit(ES_AUTOHSCROLL, "");
    // Repaints first, so that the count reflects the current state, then counts the exact grey
    // pixels in the area where the cue appears.
    const auto greyPixels = [&] {
        Paint(e);
        int count = 0;
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 20; ++y)
                count += platform::WindowPixel(e, {x, y}) == GetSysColor(COLOR_GRAYTEXT);
        return count;
    };
    EXPECT_EQ(0, greyPixels());
    const char16_t cue[] = u"WWW";
    // wParam is the choice to keep the cue while focused, and the text is UTF-16 rather than GBK.
    EXPECT_EQ(TRUE, Send(e, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(cue)));
    EXPECT_GT(greyPixels(), 0);
    SetFocus(e);
    EXPECT_EQ(0, greyPixels()) << "hidden while focused";
    Send(e, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(cue));
    EXPECT_GT(greyPixels(), 0) << "asked to stay while focused";
    SetWindowText(e, "A");
    EXPECT_EQ(0, greyPixels()) << "text replaces the cue";
    HWND multi = Make("EDIT", "", ES_MULTILINE, {10, 40, 210, 80}, 4);
    // Cue banners are for single-line edits, so a multi-line one refuses.
    EXPECT_EQ(FALSE, Send(multi, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(cue)));
    DestroyWindow(multi);
    DestroyWindow(e);
}

TEST_F(EditTest, TabStopsSpaceMultiLineTextAndPositionsAgree) {
    HWND m = Make("EDIT", "a\tb\r\n\tc", ES_MULTILINE, {10, 10, 310, 110}, 4);
    // Four horizontal dialog units equal the average character width, so n units come to n *
    // quarter / 4 pixels.
    int quarter = Metrics(m).tmAveCharWidth; // pixels per four dialog units
    auto pos = [&](int i) { return static_cast<DWORD>(Send(m, EM_POSFROMCHAR, static_cast<WPARAM>(i))); };
    auto x = [&](int i) { return static_cast<int>(LOWORD(pos(i))); };
    int left = x(0);
    // Without stops of its own the edit stops every 32 dialog units, on every line.
    EXPECT_EQ(x(2) - left, 32 * quarter / 4);
    // Byte 6 is the c after the second line's leading tab, and its stop is measured from that
    // line's own start.
    EXPECT_EQ(x(6) - left, 32 * quarter / 4);

    int one[] = {20};
    EXPECT_EQ(Send(m, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(one)), TRUE);
    EXPECT_EQ(x(2) - left, 20 * quarter / 4);
    SetWindowText(m, "a\t\tb");
    // A single stop repeats at its own distance: the first tab leads to 20 units and the second to
    // 40.
    EXPECT_EQ(x(3) - left, 40 * quarter / 4);
    int two[] = {12, 40};
    Send(m, EM_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(two));
    EXPECT_EQ(x(2) - left, 12 * quarter / 4);
    // Both stops are used as given: the second tab starts at 12 and ends at 40.
    EXPECT_EQ(x(3) - left, 40 * quarter / 4);
    // A point in the gap goes to the nearer end of the tab.
    auto charAt = [&](int px) {
        return LOWORD(static_cast<DWORD>(Send(m, EM_CHARFROMPOS, 0, MAKELPARAM(px, HIWORD(pos(0)) + 2))));
    };
    EXPECT_EQ(charAt(x(2) - 1), 2);
    // The second tab fills the gap from x(2) to x(3), so its first pixels belong to its start and
    // its last ones to its end.
    EXPECT_EQ(charAt(x(2) + 1), 2);
    EXPECT_EQ(charAt(x(3) - 1), 3);
    Send(m, EM_SETTABSTOPS, 0, 0);
    // Zero stops bring back the default spacing of 32 units, which puts the second tab's end at
    // 64.
    EXPECT_EQ(x(3) - left, 64 * quarter / 4);

    HWND single = MakeEdit(ES_AUTOHSCROLL, "a\tb");
    EXPECT_EQ(Send(single, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(one)), FALSE);
}

TEST_F(EditTest, ATabLeavesItsGapBlank) {
    platform::SetTextAntialiasing(false);
    HWND m = Make("EDIT", "\tWW", ES_MULTILINE, {10, 10, 310, 110}, 4);
    int stops[] = {40};
    Send(m, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
    Paint(m);
    auto at = [&](int i) { return static_cast<int>(LOWORD(static_cast<DWORD>(Send(m, EM_POSFROMCHAR, i)))); };
    COLORREF back = GetSysColor(COLOR_WINDOW);
    int lineHeight = Metrics(m).tmHeight;
    bool gapBlank = true, inkAfter = false;
    for (int y = 0; y < lineHeight; ++y) {
        // From the left edge up to the first W, every pixel must be background, so a tab drawn as
        // a glyph would be noticed.
        for (int px = 0; px < at(1); ++px)
            gapBlank &= platform::WindowPixel(m, {px, y}) == back;
        for (int px = at(1); px < at(3); ++px)
            inkAfter |= platform::WindowPixel(m, {px, y}) != back;
    }
    EXPECT_TRUE(gapBlank);
    EXPECT_TRUE(inkAfter);
}

TEST_F(EditTest, ControlWithArrowsMovesAndSelectsByWordsAndDeletesWords) {
    HWND e = MakeEdit(ES_AUTOHSCROLL, "one two  three");
    SetFocus(e);
    PressKey(VK_HOME);
    // Control stays down until the end of the test, so each key below is a Control combination.
    KeyDown(VK_CONTROL);
    PressKey(VK_RIGHT);
    // The words start at 0, 4 and 9; the move right lands on the next word's start and skips both
    // blanks before "three".
    EXPECT_EQ(Sel(e), std::make_pair(4, 4));
    PressKey(VK_RIGHT);
    EXPECT_EQ(Sel(e), std::make_pair(9, 9));
    KeyDown(VK_SHIFT);
    PressKey(VK_LEFT);
    // The anchor stays at 9 while the caret goes back by words to 4 and then 0.
    EXPECT_EQ(Sel(e), std::make_pair(4, 9));
    PressKey(VK_LEFT);
    EXPECT_EQ(Sel(e), std::make_pair(0, 9));
    KeyUp(VK_SHIFT);
    PressKey(VK_RIGHT); // from the caret, not from the end of the selection
    EXPECT_EQ(Sel(e), std::make_pair(4, 4));
    PressKey(VK_RIGHT);
    Log().Clear();
    // Deletes from the caret at 9 back to 4, both blanks included, as a single edit with one
    // notification pair.
    PressKey(VK_BACK);
    EXPECT_EQ(WindowCaption(e), "one three");
    EXPECT_EQ(Sel(e), std::make_pair(4, 4));
    EXPECT_EQ(Log().Codes(3), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
    PressKey(VK_DELETE);
    EXPECT_EQ(WindowCaption(e), "one ");
    // Removes only the blank left at the end, where a word deletion would have taken "one" too.
    PressKey('H'); // Ctrl+H is a plain backspace
    EXPECT_EQ(WindowCaption(e), "one");
    KeyUp(VK_CONTROL);
}

TEST_F(EditTest, CEditWrapsTheMessages) {
    CWnd host;
    host.Attach(parent);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), &host, 9));
    edit.SetWindowText("中文");
    edit.SetSel(2, 4);
    int start, end;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 4);
    // TRUE makes the replacement undoable, which the Undo below relies on.
    edit.ReplaceSel("x", TRUE);
    CString text;
    edit.GetWindowText(text);
    EXPECT_GBK_EQ("中x", static_cast<LPCSTR>(text));
    EXPECT_TRUE(edit.Undo());
    edit.GetWindowText(text);
    EXPECT_GBK_EQ("中文", static_cast<LPCSTR>(text));
    // CharFromPos packs the line into the high word, so the mask keeps the position alone.
    EXPECT_EQ(edit.CharFromPos(edit.PosFromChar(2)) & 0xFFFF, 2);
    edit.DestroyWindow();
    // The window belongs to the fixture; detaching keeps the CWnd destructor from destroying it.
    host.Detach();
}

} // namespace
