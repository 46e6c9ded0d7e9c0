/*
 * Drives a live rich edit under a recording parent and checks its text, runs, painted pixels and
 * notifications through the class wrappers, raw messages and simulated input. The base fixture
 * starts with a read-only control and fills it in coloured runs; one fixture derived from it lifts
 * read-only to edit protected text, another swaps in a fresh editable window for undo, lines and
 * tabs. Positions count characters, a line break being two, while text read back is GBK bytes, so
 * the two lengths differ for Chinese. Tests turn on the event mask, and clear the parent's log,
 * just before the step they check.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/backend/headless_testing.h"
#include "platform/controls/clipboard_text.h"
#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/rich_edit.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::NotifyParent;

class RichEditTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        // NMHDR is merely the head of the ENLINK and ENPROTECTED records, so the parent needs the
        // full size for these codes; the tests later read the message and range behind that head.
        parent.recordSize = [](UINT code) -> size_t {
            return code == EN_LINK        ? sizeof(ENLINK)
                   : code == EN_PROTECTED ? sizeof(ENPROTECTED)
                                          : sizeof(NMHDR);
        };
        parent.Create();
        // A fatal failure in SetUp keeps the test body from running without a control. The id
        // 50004 comes back as idFrom in the notification checks.
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                                CRect(0, 0, 300, 120), CWnd::FromHandle(parent.hwnd), 50004));
    }
    // Appends text in a colour at the end, as the report windows do.
    void Append(const char* text, COLORREF colour, DWORD effects = 0) {
        // Collapses the selection at the end, so the format set below applies to the text about to
        // be inserted and leaves the existing runs alone.
        edit.SetSel(-1, -1);
        long end = edit.GetTextLength();
        edit.SetSel(end, end);
        CHARFORMAT cf{};
        edit.GetSelectionCharFormat(cf);
        // The mask limits the change to colour, link and bold; face and size stay as they are.
        // Because link and bold are named, effects of 0 turns them off again: "cd" appended after
        // a bold "ab" is plain.
        cf.dwMask = CFM_COLOR | CFM_LINK | CFM_BOLD;
        cf.dwEffects = effects;
        cf.crTextColor = colour;
        edit.SetSelectionCharFormat(cf);
        // Works although the control is read-only: that state refuses Clear, as a later test
        // shows, but not a replacement asked for by the program.
        edit.ReplaceSel(text);
    }
    std::string Text() {
        CString text;
        edit.GetWindowText(text);
        return std::string(text.GetString());
    }

    // Declared before the edit, so it is destroyed after it.
    NotifyParent parent;
    CRichEditCtrl edit;
};

TEST_F(RichEditTest, AppendedRunsKeepTheirColours) {
    Append("收益率:", RGB(0, 0, 0));
    Append("12.5%\r\n", RGB(0, 0, 255));
    Append("本测试结果仅供参考", RGB(255, 0, 0));
    EXPECT_EQ(Text(), "收益率:12.5%\r\n本测试结果仅供参考");
    EXPECT_EQ(edit.GetLineCount(), 2);

    CHARFORMAT cf{};
    edit.SetSel(4, 6); // positions count characters: "收益率:" is four
    edit.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.crTextColor, RGB(0, 0, 255));
    EXPECT_FALSE(cf.dwEffects & CFE_AUTOCOLOR);
    edit.SetSel(0, 2);
    edit.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.crTextColor, RGB(0, 0, 0));

    // The red run shows red on the second line.
    edit.SetSel(0, 0);
    ::SetFocus(parent.hwnd);
    // The collapsed selection and the focus moved to the parent keep highlight and caret out of
    // the pixels read below.
    edit.RedrawWindow();
    bool sawRed = false;
    // Searches an area instead of one fixed pixel, since the place of a stroke depends on the
    // font. Starting at y 14 looks below the first line, and both loops end at the first hit.
    for (int x = 0; x < 150 && !sawRed; ++x)
        for (int y = 14; y < 40 && !sawRed; ++y)
            sawRed = platform::WindowPixel(edit, POINT{x, y}) == RGB(255, 0, 0);
    EXPECT_TRUE(sawRed);
}

// The formula view recolours a range only when its format is not already uniformly what it wants.
TEST_F(RichEditTest, TheSelectionFormatNamesOnlyWhatIsUniform) {
    Append("ab", RGB(0, 0, 255), CFE_BOLD);
    Append("cd", RGB(0, 0, 255));
    Append("ef", RGB(255, 0, 0));
    struct Case {
        // The runs are [0,2) blue bold, [2,4) blue and [4,6) red. So 0-4 shares its colour but not
        // bold, 2-6 is uniformly not bold but has two colours, and 1-5 mixes both, leaving italic,
        // which is uniformly off. A mask bit means "the same throughout", not "set".
        long from, to;
        DWORD defined, undefined;
    } cases[] = {
        {0, 2, CFM_COLOR | CFM_BOLD, 0},
        {0, 4, CFM_COLOR, CFM_BOLD},
        {2, 6, CFM_BOLD, CFM_COLOR},
        {1, 5, CFM_ITALIC, CFM_COLOR | CFM_BOLD},
    };
    for (const Case& c : cases) {
        edit.SetSel(c.from, c.to);
        CHARFORMAT cf{};
        DWORD mask = edit.GetSelectionCharFormat(cf);
        EXPECT_EQ(mask, cf.dwMask);
        EXPECT_EQ(cf.dwMask & c.defined, c.defined) << c.from << "-" << c.to;
        EXPECT_EQ(cf.dwMask & c.undefined, 0u) << c.from << "-" << c.to;
    }
}

TEST_F(RichEditTest, AHiddenSelectionIsNotDrawn) {
    Append("选中的文字", RGB(0, 0, 0));
    // Takes the focus first, so that a missing focus cannot be why the selection is not drawn.
    edit.SetFocus();
    edit.SetSel(0, -1);
    auto highlighted = [&] {
        edit.RedrawWindow();
        int count = 0;
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 12; ++y)
                count += platform::WindowPixel(edit, POINT{x, y}) == GetSysColor(COLOR_HIGHLIGHT);
        // The area holds 720 pixels. More than 100 in the highlight colour shows a filled
        // background even with the glyphs drawn over it, and a few stray pixels do not count.
        return count > 100;
    };
    EXPECT_TRUE(highlighted());
    edit.HideSelection(TRUE, FALSE);
    EXPECT_FALSE(highlighted());
    edit.HideSelection(FALSE, FALSE);
    EXPECT_TRUE(highlighted());
}

TEST_F(RichEditTest, ReadOnlyRefusesClearingUntilLifted) {
    Append("旧内容", RGB(0, 0, 0));
    edit.SetSel(0, -1);
    edit.Clear();
    EXPECT_EQ(Text(), "旧内容");
    edit.SetReadOnly(FALSE);
    edit.SetSel(0, -1);
    edit.Clear();
    edit.SetReadOnly(TRUE);
    EXPECT_EQ(Text(), "");
    // Starts from -2, a value the expected answer cannot be, so a GetSel that wrote nothing would
    // fail the checks.
    long from = -2, to = -2;
    edit.GetSel(from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
}

TEST_F(RichEditTest, CtrlASelectsTheWholeTextEvenWhenReadOnly) {
    Append("第一行\r\n第二行", RGB(0, 0, 0));
    edit.SetFocus();
    platform::testing::KeyDown(VK_CONTROL);
    platform::testing::PressKey('A');
    platform::testing::KeyUp(VK_CONTROL);
    long from = -2, to = -2;
    edit.GetSel(from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 8); // characters, the line break two
    EXPECT_EQ(Text(), "第一行\r\n第二行");
}

TEST_F(RichEditTest, TheSelectedTextIsItsBytesBetweenTheCharacterPositions) {
    Append("第一行\r\n第二行", RGB(0, 0, 0));
    // From 1 to 5 are four characters but six GBK bytes, two for each Chinese character and one
    // each for the carriage return and line feed. Equal ends select nothing, and -1 as the end
    // reaches the end of the text.
    for (const auto& [from, to, expected] :
         {std::tuple{1L, 5L, "一行\r\n"}, std::tuple{3L, 3L, ""}, std::tuple{0L, -1L, "第一行\r\n第二行"}}) {
        edit.SetSel(from, to);
        EXPECT_EQ(std::string(edit.GetSelText().GetString()), expected) << from << "-" << to;
    }
}

// Stream callback: the cookie is the address of the string that gathers the output. It appends, so
// the text may arrive in pieces of any size, and reports every byte as taken.
DWORD CALLBACK Collect(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* written) {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<char*>(buffer),
                                                   static_cast<size_t>(count));
    *written = count;
    // Zero lets the stream go on; any other value would end it as an error.
    return 0;
}

TEST_F(RichEditTest, StreamsOutAsTextAndAsRtfWithItsColours) {
    Append("A{b}", RGB(0, 0, 255));
    Append("\r\n中", RGB(255, 0, 0));
    std::string text, rtf;
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&text), 0, Collect};
    // Counts bytes: four for "A{b}", two for the line break, two for the Chinese character.
    EXPECT_EQ(edit.StreamOut(SF_TEXT, es), 8);
    EXPECT_EQ(text, "A{b}\r\n中");
    // The same record serves again; a new cookie sends the RTF to its own string.
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
    EXPECT_GT(edit.StreamOut(SF_RTF, es), 0);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    // The empty entry before the first semicolon is colour 0, the default, so blue becomes \cf1
    // and red \cf2, in the order the runs use them.
    EXPECT_NE(rtf.find("{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"), std::string::npos);
    EXPECT_NE(rtf.find("\\cf1"), std::string::npos);
    EXPECT_NE(rtf.find("A\\{b\\}"), std::string::npos);
    EXPECT_NE(rtf.find("\\par"), std::string::npos);
    EXPECT_NE(rtf.find("\\'d6\\'d0"), std::string::npos); // 中 in GBK
}

TEST_F(RichEditTest, ClicksOnLinkTextAreReportedWithTheLinkRange) {
    Append("详见 ", RGB(0, 0, 0));
    Append("公告", RGB(0, 0, 255), CFE_LINK);
    edit.SetEventMask(ENM_LINK);
    parent.log.clear();
    // Find the link on screen: the first x where the text at the point is part of the link.
    int x = 1;
    // Moves right a pixel at a time until the parent hears EN_LINK, which leaves x at the link's
    // left edge whatever the font's widths. If no link is met, the assertion below stops the test
    // before the missing record is read.
    for (; x < 200; ++x) {
        ::SendMessage(edit, WM_MOUSEMOVE, 0, MAKELPARAM(x, 5));
        if (parent.Last(EN_LINK))
            break;
    }
    ASSERT_NE(parent.Last(EN_LINK), nullptr);
    // Two pixels further in is inside the first link character. The click ends with the button
    // going up, so that is the message the last record carries.
    platform::testing::Click(edit, POINT{x + 2, 5});
    auto link = parent.Last(EN_LINK)->As<ENLINK>();
    EXPECT_EQ(link.msg, static_cast<UINT>(WM_LBUTTONUP));
    // The link starts after two Chinese characters and a space, hence 3, and is two characters
    // long.
    EXPECT_EQ(link.chrg.cpMin, 3);
    EXPECT_EQ(link.chrg.cpMax, 5);
    EXPECT_EQ(link.nmhdr.idFrom, 50004u);
}

TEST_F(RichEditTest, ScrollsByLinesAndToTheCaret) {
    for (int i = 0; i < 30; ++i)
        Append(("第" + std::to_string(i) + "行\r\n").c_str(), RGB(0, 0, 0));
    // Each of the 30 appended lines ends with a break, so an empty 31st line follows them.
    EXPECT_EQ(edit.GetLineCount(), 31);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    edit.LineScroll(5);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 5);
    ::SendMessage(edit, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    edit.SetSel(-1, -1);
    long end = edit.GetTextLength();
    edit.SetSel(end, end);
    ::SendMessage(edit, EM_SCROLLCARET, 0, 0);
    // A lower bound instead of an exact line, because how many lines fit in the 120-pixel window
    // depends on the line height.
    EXPECT_GT(edit.GetFirstVisibleLine(), 20);
}

// Makes the control editable and focused, and notes the whole text at each EN_CHANGE. Since the
// text is read inside the notification, the notes show whether the change was already made when it
// was announced.
class ProtectedRichEditTest : public RichEditTest {
protected:
    void SetUp() override {
        RichEditTest::SetUp();
        edit.SetReadOnly(FALSE);
        // EN_CHANGE arrives as WM_COMMAND with the code in the high word, not as a WM_NOTIFY
        // record, so it is caught here and kept apart from the codes in the parent's log.
        parent.other = [this](UINT message, WPARAM wParam, LPARAM) {
            if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
                changes.push_back(Text());
        };
        ::SetFocus(edit);
    }
    // Gives [from, to) the protected effect, or the whole text and what is typed later for -1.
    void Protect(long from, long to) {
        CHARFORMAT cf{};
        cf.cbSize = sizeof cf;
        cf.dwMask = CFM_PROTECTED;
        cf.dwEffects = CFE_PROTECTED;
        if (from < 0) {
            ::SendMessage(edit, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf));
            // Needed besides SCF_ALL, which reaches text already there: a test protects the still
            // empty control and sets its text afterwards, and the default format carries the
            // effect to it.
            edit.SetDefaultCharFormat(cf);
            return;
        }
        edit.SetSel(from, to);
        edit.SetSelectionCharFormat(cf);
    }
    static void Chord(UINT modifier, UINT key) {
        platform::testing::KeyDown(modifier);
        platform::testing::PressKey(key);
        platform::testing::KeyUp(modifier);
    }
    // Copies the newest EN_PROTECTED record into the member and answers its address, or null if
    // none was logged. The next successful call overwrites what an earlier pointer shows.
    const ENPROTECTED* Last() {
        auto* n = parent.Last(EN_PROTECTED);
        if (!n)
            return nullptr;
        last = n->As<ENPROTECTED>();
        return &last;
    }

    std::vector<std::string> changes;
    ENPROTECTED last{};
};

// The formula editor keeps all its text protected so that it hears of every edit before it happens.
TEST_F(ProtectedRichEditTest, EveryEditOfProtectedTextIsAnnouncedFirst) {
    Protect(-1, -1);
    edit.SetWindowText("ab中cd");
    edit.SetEventMask(ENM_PROTECTED | ENM_CHANGE);
    using platform::testing::PressKey;
    using platform::testing::TypeText;
    // Each step selects (unless the selection is -2) and then acts.
    struct Step {
        const char* name;
        // The steps build on one another: each starts from the text the one before left, and the
        // paste puts in the "ab" that the cut took. So their order matters.
        long from, to;
        std::function<void()> act;
        UINT msg;
        // A Chinese character is typed as its two GBK bytes, b9 fa for this one. It is announced
        // once, with the second byte, when the character is complete.
        WPARAM wParam;
        // The range as it stands before the change. Typing and pasting at a caret give an empty
        // range; backspace with the caret at 7 gives 6-7, the character it would remove.
        CHARRANGE chrg;
        const char* after;
    } steps[] = {
        {"type", 5, 5, [] { TypeText("x"); }, WM_CHAR, 'x', {5, 5}, "ab中cdx"},
        {"type Chinese", -2, -2, [] { TypeText("国"); }, WM_CHAR, 0xfa, {6, 6}, "ab中cdx国"},
        {"backspace", -2, -2, [] { PressKey(VK_BACK); }, WM_KEYDOWN, VK_BACK, {6, 7}, "ab中cdx"},
        {"delete", 2, 2, [] { PressKey(VK_DELETE); }, WM_KEYDOWN, VK_DELETE, {2, 3}, "abcdx"},
        {"cut", 0, 2, [] { Chord(VK_CONTROL, 'X'); }, WM_CUT, 0, {0, 2}, "cdx"},
        {"paste", 3, 3, [] { Chord(VK_SHIFT, VK_INSERT); }, WM_PASTE, 0, {3, 3}, "cdxab"},
        {"replace", 0, 1, [&] { edit.ReplaceSel("Z"); }, EM_REPLACESEL, 0, {0, 1}, "Zdxab"},
        {"clear", 4, 5, [&] { edit.Clear(); }, WM_CLEAR, 0, {4, 5}, "Zdxa"},
    };
    for (const Step& step : steps) {
        // -2 keeps the caret where the last step left it; -1 could not serve as this mark, because
        // SetSel gives it a meaning of its own.
        if (step.from != -2)
            edit.SetSel(step.from, step.to);
        parent.log.clear();
        changes.clear();
        step.act();
        // Exactly one request per edit, and a fatal check, because the record read next would be
        // null without it.
        ASSERT_EQ(parent.Codes(), std::vector<UINT>{EN_PROTECTED}) << step.name;
        const ENPROTECTED* record = Last();
        EXPECT_EQ(record->msg, step.msg) << step.name;
        EXPECT_EQ(record->wParam, step.wParam) << step.name;
        EXPECT_EQ(record->chrg.cpMin, step.chrg.cpMin) << step.name;
        EXPECT_EQ(record->chrg.cpMax, step.chrg.cpMax) << step.name;
        EXPECT_EQ(record->nmhdr.hwndFrom, edit.m_hWnd) << step.name;
        EXPECT_EQ(record->nmhdr.idFrom, 50004u) << step.name;
        EXPECT_GBK_EQ(Text(), step.after) << step.name;
        // The change is reported once, after it is made.
        EXPECT_EQ(changes, std::vector<std::string>{step.after}) << step.name;
    }
    EXPECT_GBK_EQ(platform::ClipboardText(edit), "ab");

    // Recolouring protected text asks too, and is no change of the text.
    parent.log.clear();
    changes.clear();
    CHARFORMAT cf{};
    cf.dwMask = CFM_COLOR;
    cf.crTextColor = RGB(0, 0, 255);
    edit.SetSel(1, 3);
    EXPECT_TRUE(edit.SetSelectionCharFormat(cf));
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(last.msg, static_cast<UINT>(EM_SETCHARFORMAT));
    EXPECT_EQ(last.chrg.cpMin, 1);
    EXPECT_EQ(last.chrg.cpMax, 3);
    EXPECT_TRUE(changes.empty());
    edit.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.crTextColor, RGB(0, 0, 255));
    EXPECT_TRUE(cf.dwEffects & CFE_PROTECTED); // a colour-only change keeps the protection
}

TEST_F(ProtectedRichEditTest, ARefusalLeavesTextSelectionAndClipboardAlone) {
    edit.SetWindowText("保护abc");
    Protect(0, 2);
    // Turned on after the text and its protection are set up, so these steps are not among the
    // requests counted below.
    edit.SetEventMask(ENM_PROTECTED);
    parent.answer = [](NMHDR*) -> LRESULT { return 1; };
    platform::PutClipboardText(edit, "old");
    edit.SetSel(1, 1);
    platform::testing::TypeText("x");
    edit.SetSel(2, 2);
    platform::testing::PressKey(VK_BACK);
    // Takes in one protected character and the plain "a" after it; a single protected character in
    // the range is enough for the whole edit to be asked about.
    edit.SetSel(1, 3);
    Chord(VK_CONTROL, 'X');
    edit.ReplaceSel("y");
    // One request each for the typed letter, the backspace, the cut and the replacement.
    EXPECT_EQ(parent.Codes().size(), 4u);
    EXPECT_GBK_EQ(Text(), "保护abc");
    EXPECT_EQ(platform::ClipboardText(edit), "old");
    long from = 0, to = 0;
    edit.GetSel(from, to);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 3);
    CHARFORMAT cf{};
    cf.dwMask = CFM_BOLD;
    cf.dwEffects = CFE_BOLD;
    EXPECT_FALSE(edit.SetSelectionCharFormat(cf));
    edit.SetSel(0, 1);
    edit.GetSelectionCharFormat(cf);
    EXPECT_FALSE(cf.dwEffects & CFE_BOLD);

    // Text without the effect changes without asking, and so does all text once the event is off.
    parent.log.clear();
    // Deletes the "a" just behind the protected pair. The backspace further down then removes a
    // protected character although the parent still answers 1, because with the mask at 0 it is
    // not asked.
    edit.SetSel(2, 2);
    platform::testing::PressKey(VK_DELETE);
    EXPECT_GBK_EQ(Text(), "保护bc");
    EXPECT_TRUE(parent.Codes().empty());
    edit.SetEventMask(0);
    platform::testing::PressKey(VK_BACK);
    EXPECT_GBK_EQ(Text(), "保bc");
    EXPECT_TRUE(parent.Codes().empty());
}

// A rich edit that answers its own protected notifications, as the formula view does.
class CGuardedEdit : public CRichEditCtrl {
public:
    // Runs in the control itself, on the notification the parent passes back. What it stores in
    // the result is the answer the edit acts on: 0 lets the change happen, anything else refuses
    // it.
    void OnProtected(NMHDR* hdr, LRESULT* result) {
        seen.push_back(reinterpret_cast<ENPROTECTED*>(hdr)->msg);
        *result = refuse;
    }
    std::vector<UINT> seen;
    LRESULT refuse = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGuardedEdit, CRichEditCtrl)
ON_NOTIFY_REFLECT(EN_PROTECTED, &CGuardedEdit::OnProtected)
END_MESSAGE_MAP()

TEST_F(ProtectedRichEditTest, TheReflectedAnswerDecides) {
    // A plain CWnd with no handler for the notification, so the class library reflects it to the
    // control that sent it.
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "f", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CGuardedEdit guarded;
    ASSERT_TRUE(guarded.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 100), &frame, 7));
    CHARFORMAT cf{};
    cf.dwMask = CFM_PROTECTED;
    cf.dwEffects = CFE_PROTECTED;
    guarded.SetDefaultCharFormat(cf);
    guarded.SetEventMask(ENM_PROTECTED);
    // Even an insertion into the empty control is asked about, since the default format makes the
    // new text protected. It is let through and is the first of the two messages seen.
    guarded.ReplaceSel("公式");
    guarded.refuse = 1;
    guarded.SetSel(0, 2);
    guarded.ReplaceSel("X");
    CString text;
    guarded.GetWindowText(text);
    EXPECT_GBK_EQ(text.GetString(), "公式");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(guarded.seen, (std::vector<UINT>{EM_REPLACESEL, EM_REPLACESEL}));
}

} // namespace

namespace {

// An editable source box as the formula editor has: typed into with real keys.
class RichEditSourceTest : public RichEditTest {
protected:
    void SetUp() override {
        RichEditTest::SetUp();
        // The wrapper must let go of the base fixture's window before it can create another one.
        // The new one lacks ES_READONLY, so typed keys edit it, and has the id 50005.
        edit.DestroyWindow();
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, CRect(0, 0, 400, 200),
                                CWnd::FromHandle(parent.hwnd), 50005));
        edit.SetFocus();
    }
    void Type(const std::string& text) {
        platform::testing::TypeText(text);
        // Lets queued messages be handled before the caller looks at the text.
        platform::testing::RunUntilIdle();
    }
};

TEST_F(RichEditSourceTest, TypingIsUndoneAsOneStepAndUndoingAgainRedoes) {
    edit.SetWindowText("A:=1;");
    edit.SetSel(5, 5);
    EXPECT_FALSE(edit.CanUndo()) << "setting the text leaves nothing to undo";
    Type("B:=2;");
    EXPECT_EQ(Text(), "A:=1;B:=2;");
    ASSERT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(Text(), "A:=1;");
    long start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 5);
    // Undo keeps a single step and swaps it with the present text, so a second call brings the
    // typed text back instead of going further into the past.
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(Text(), "A:=1;B:=2;");

    // A replacement that may be undone is one step; one that may not leaves nothing to undo.
    edit.SetSel(0, 4);
    edit.ReplaceSel("X", TRUE);
    EXPECT_EQ(Text(), "X;B:=2;");
    edit.Undo();
    EXPECT_EQ(Text(), "A:=1;B:=2;");
    edit.SetSel(0, 1);
    edit.ReplaceSel("Y", FALSE);
    // A replacement that may not be undone also drops the step held before it, so Undo refuses and
    // the text stays.
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_FALSE(edit.Undo());
    EXPECT_EQ(Text(), "Y:=1;B:=2;");
}

TEST_F(RichEditSourceTest, CtrlZUndoesAndTellsTheParentOfTheChange) {
    edit.SetEventMask(ENM_CHANGE);
    Type("abc");
    std::vector<UINT> changes;
    // Set after the typing, so the count holds just the change that Ctrl+Z makes. The three
    // letters go in one step and are reported once.
    parent.other = [&](UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
            changes.push_back(message);
    };
    platform::testing::KeyDown(VK_CONTROL);
    platform::testing::PressKey('Z');
    platform::testing::KeyUp(VK_CONTROL);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(RichEditSourceTest, LinesAndTheirCharactersAreFoundByNumberPositionAndPoint) {
    edit.SetWindowText("中文A\r\nBC\r\n\r\nD");
    EXPECT_EQ(edit.GetLineCount(), 4);
    struct LineCase {
        int line;
        int index;
        int length;
        std::string text;
    };
    const LineCase lines[] = {{0, 0, 3, "中文A"}, {1, 5, 2, "BC"}, {2, 9, 0, ""}, {3, 11, 1, "D"}};
    for (const LineCase& c : lines) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(edit.LineIndex(c.line), c.index);
        EXPECT_EQ(edit.LineFromChar(c.index), c.line);
        // LineLength takes the position of a character in the line, not a line number, and answers
        // in characters: 3 for the first line, although GetLine copies 5 bytes of it.
        EXPECT_EQ(edit.LineLength(c.index), c.length);
        char buffer[32] = {};
        const int copied = edit.GetLine(c.line, buffer, sizeof buffer);
        // Built from the count because GetLine promises no terminating zero.
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(copied)), c.text);
    }
    EXPECT_EQ(edit.LineIndex(4), -1);
    char small[4] = {};
    EXPECT_EQ(edit.GetLine(0, small, 3), 3) << "a line longer than the buffer fills it without a terminator";

    // The caret's line.
    edit.SetSel(6, 6);
    EXPECT_EQ(edit.LineIndex(-1), 5);
    EXPECT_EQ(static_cast<int>(::SendMessage(edit.m_hWnd, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0)), 1);

    // A character's point, and the character at a point, agree.
    const CPoint b = edit.GetCharPos(5);
    const CPoint c = edit.GetCharPos(6);
    const CPoint d = edit.GetCharPos(11);
    EXPECT_EQ(b.x, edit.GetCharPos(0).x);
    EXPECT_GT(c.x, b.x);
    EXPECT_GT(b.y, edit.GetCharPos(0).y);
    EXPECT_GT(d.y, b.y);
    EXPECT_GT(edit.GetCharPos(1).x, edit.GetCharPos(0).x);
    EXPECT_EQ(edit.CharFromPos(CPoint(c.x + 1, c.y + 2)), 6);
    EXPECT_EQ(edit.CharFromPos(CPoint(b.x, b.y + 2)), 5);
    // Position 7 is just behind "C", before the line break, so a click beyond the text does not
    // land on the next line.
    EXPECT_EQ(edit.CharFromPos(CPoint(390, b.y + 2)), 7) << "past the end of a line: its end";
    EXPECT_EQ(edit.CharFromPos(CPoint(2, 190)), 11) << "below the text: the last line";
}

TEST_F(RichEditSourceTest, TabsGoToTheStopsInTwipsAndPaintNothing) {
    PARAFORMAT pf{};
    pf.cbSize = sizeof pf;
    pf.dwMask = PFM_TABSTOPS;
    pf.cTabCount = 2;
    pf.rgxTabs[0] = 1440; // 96 pixels
    pf.rgxTabs[1] = 2880;
    ASSERT_TRUE(edit.SetParaFormat(pf));
    edit.SetWindowText("A\tB\tC\tD");
    // The tabs are characters too, so B, C and D are at 2, 4 and 6. The text begins one pixel from
    // the left edge, which is the 1 added to each stop.
    EXPECT_EQ(edit.GetCharPos(2).x, 1 + 96);
    EXPECT_EQ(edit.GetCharPos(4).x, 1 + 192);
    // Beyond the stop at 192 the next multiple of 48 pixels is 240.
    EXPECT_EQ(edit.GetCharPos(6).x, 1 + 240) << "past the last stop: every half inch";
    EXPECT_EQ(edit.CharFromPos(CPoint(1 + 97, 3)), 2);

    ::SetFocus(parent.hwnd);
    edit.RedrawWindow();
    const COLORREF back = platform::WindowPixel(edit, POINT{60, 2});
    // The box lies between the end of "A" and "B" at 97, where there is just the tab. Any pixel
    // unlike the background would mean that a glyph was drawn for it.
    for (int x = 30; x < 90; ++x)
        for (int y = 0; y < 12; ++y)
            ASSERT_EQ(platform::WindowPixel(edit, POINT{x, y}), back) << x << "," << y;
}

TEST(RedrawTest, AWindowWithoutRedrawingCountsAsHiddenUntilItIsOnAgain) {
    // Created visible, so that the answers below follow from WM_SETREDRAW alone, with no call to
    // show or hide the window.
    HWND window = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    EXPECT_TRUE(::IsWindowVisible(window));
    ::SendMessage(window, WM_SETREDRAW, FALSE, 0);
    EXPECT_FALSE(::IsWindowVisible(window));
    ::SendMessage(window, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(::IsWindowVisible(window));
    ::DestroyWindow(window);
}

} // namespace
