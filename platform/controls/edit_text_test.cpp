#include <gtest/gtest.h>

#include "platform/controls/edit_layout.h"
#include "platform/controls/edit_text.h"
#include "platform/testing/gbk_text.h"

namespace {

using platform::EditText;

TEST(EditText, SelectionEndsNeverFallInsideAChineseCharacter) {
    EditText t;
    t.SetText("a中b"); // a, two bytes, b
    struct Case {
        size_t anchor, caret, wantAnchor, wantCaret;
    } cases[] = {{2, 2, 1, 1}, {0, 2, 0, 1}, {3, 9, 3, 4}, {1, 3, 1, 3}};
    for (const Case& c : cases) {
        t.Select(c.anchor, c.caret);
        EXPECT_EQ(t.Anchor(), c.wantAnchor) << c.anchor;
        EXPECT_EQ(t.Caret(), c.wantCaret) << c.caret;
    }
}

TEST(EditText, DeletionTakesWholeCharactersAndLineBreaks) {
    EditText t;
    t.SetText("中文\r\nx");
    t.Select(6, 6);
    t.DeleteBackward();
    EXPECT_GBK_EQ("中文x", t.Text());
    t.DeleteBackward();
    EXPECT_GBK_EQ("中x", t.Text());
    t.Select(0, 0);
    t.DeleteForward();
    EXPECT_GBK_EQ("x", t.Text());
    EXPECT_TRUE(t.Modified());
}

TEST(EditText, TheLimitCutsInsertionsAtACharacterBoundary) {
    EditText t;
    t.SetLimit(4);
    t.SetText("ab");
    t.Select(2, 2);
    EditText::Change change = t.ReplaceSelection("中文");
    EXPECT_TRUE(change.changed);
    EXPECT_TRUE(change.truncated);
    EXPECT_GBK_EQ("ab中", t.Text());
    change = t.ReplaceSelection("x");
    EXPECT_FALSE(change.changed);
    EXPECT_TRUE(change.truncated);
}

TEST(EditText, ATypedRunIsOneUndoStepAndUndoingTwiceRedoes) {
    EditText t;
    for (const char* piece : {"中", "a", "b"})
        t.ReplaceSelection(piece, true, true);
    t.Select(0, 2); // a selection change ends the run
    t.ReplaceSelection("x", true, true);
    EXPECT_GBK_EQ("xab", t.Text());
    ASSERT_TRUE(t.Undo());
    EXPECT_GBK_EQ("中ab", t.Text());
    ASSERT_TRUE(t.Undo());
    EXPECT_GBK_EQ("xab", t.Text());
    t.EmptyUndo();
    EXPECT_FALSE(t.Undo());
    // Replacing everything forgets the undo.
    t.ReplaceSelection("y");
    t.SetText("new");
    EXPECT_FALSE(t.CanUndo());
    EXPECT_FALSE(t.Modified());
}

// Ten pixels a byte, so a Chinese character is twenty wide.
int tenPerByte(size_t from, size_t to) {
    return static_cast<int>(to - from) * 10;
}

TEST(EditLayout, LinesBreakAtLineEndsAndWrapAfterTheLastBlank) {
    std::string text = "ab cd ef\r\n中文中文";
    auto lines = platform::BreakEditLines(text, true, 60, tenPerByte);
    std::vector<std::string> shown;
    for (const auto& l : lines)
        shown.push_back(text.substr(l.start, l.end - l.start));
    EXPECT_EQ(shown, (std::vector<std::string>{"ab cd ", "ef", "中文中", "文"}));
    EXPECT_EQ(lines[1].next, 10u);                 // after the "\r\n"
    EXPECT_EQ(platform::EditLineOf(lines, 6), 1u); // a soft break belongs to the next line
    EXPECT_EQ(platform::EditLineOf(lines, 8), 1u);
    EXPECT_EQ(platform::EditLineOf(lines, text.size()), 3u);
    // Without a width only the hard breaks count; a single-line edit is one line.
    EXPECT_EQ(platform::BreakEditLines(text, true, 0, tenPerByte).size(), 2u);
    EXPECT_EQ(platform::BreakEditLines(text, false, 60, tenPerByte).size(), 1u);
}

TEST(EditLayout, PositionAtXRoundsToTheNearestBoundaryOfWholeCharacters) {
    std::string text = "a中b";
    platform::EditLine line{0, text.size(), text.size()};
    struct Case {
        int x;
        size_t pos;
    } cases[] = {{-5, 0}, {4, 0}, {6, 1}, {19, 1}, {21, 3}, {34, 3}, {36, 4}, {500, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::EditPosAtX(text, line, c.x, tenPerByte), c.pos) << c.x;
}

} // namespace
