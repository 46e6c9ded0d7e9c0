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

TEST(EditText, WordMovesStopAtWordStartsAndLineBreaks) {
    const std::string text = "ab  cd\tef\r\n  中文 x";
    // positions: a0 b1 _2 _3 c4 d5 \t6 e7 f8 \r9 \n10 _11 _12 中13 文15 _17 x18 end19
    struct Case {
        size_t from, after, before;
    } cases[] = {
        {0, 4, 0},   {1, 4, 0},    {3, 4, 0},    {4, 7, 0},    {7, 9, 4},    {9, 11, 7},
        {11, 13, 9}, {12, 13, 11}, {13, 18, 11}, {15, 18, 13}, {18, 19, 13}, {19, 19, 18},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::EditWordStartAfter(text, c.from), c.after) << c.from;
        EXPECT_EQ(platform::EditWordStartBefore(text, c.from), c.before) << c.from;
    }
}

TEST(EditText, WordDeletionsTakeWhatAWordMoveCrosses) {
    EditText t;
    t.SetText("one two  three");
    t.Select(9, 9);
    t.DeleteBackward(true);
    EXPECT_EQ(t.Text(), "one three");
    t.Select(0, 0);
    t.DeleteForward(true);
    EXPECT_EQ(t.Text(), "three");
    EXPECT_TRUE(t.Undo());
    EXPECT_EQ(t.Text(), "one three");
    // A selection goes as it is.
    t.Select(1, 2);
    t.DeleteBackward(true);
    EXPECT_EQ(t.Text(), "oe three");
}

TEST(EditLayout, TabsReachTheNextStop) {
    struct Case {
        std::vector<int> stops;
        int x, next;
    } cases[] =
        {
            {{40}, 0, 40},          {{40}, 39, 40},     {{40}, 40, 80},     {{40}, 95, 120},
            {{10, 25}, 0, 10},      {{10, 25}, 10, 25}, {{10, 25}, 25, 40}, {{10, 25}, 41, 55},
            {{30, 20, 50}, 31, 50}, // a stop that does not increase is dropped
        };
    for (const Case& c : cases)
        EXPECT_EQ(platform::EditTabStops(c.stops).Next(c.x), c.next) << c.x;
}

TEST(EditLayout, TabsExpandInLayoutAndInPositions) {
    // Every character 10 pixels wide, stops every 32.
    platform::EditTabStops tabs({32});
    const std::string text = "a\tbc\t\td";
    std::vector<std::pair<size_t, int>> runs;
    auto width = [](size_t from, size_t to) { return static_cast<int>(to - from) * 10; };
    int total = platform::EditLayoutRuns(text, 0, text.size(), tabs, width, [&](size_t from, size_t, int x) {
        runs.push_back({from, x});
    });
    EXPECT_EQ(runs, (std::vector<std::pair<size_t, int>>{{0, 0}, {2, 32}, {6, 96}}));
    EXPECT_EQ(total, 106);
    platform::EditMeasure measure = [&](size_t from, size_t to) {
        return platform::EditLayoutRuns(text, from, to, tabs, width);
    };
    platform::EditLine line{0, text.size(), text.size()};
    struct Case {
        int x;
        size_t pos;
    } cases[] = {{4, 0}, {6, 1}, {20, 1}, {22, 2}, {45, 3}, {57, 4}, {70, 5}, {90, 6}, {100, 6}, {102, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::EditPosAtX(text, line, c.x, measure), c.pos) << c.x;
    // A soft break measures its line with the tabs expanded.
    const std::string wrapped = "a\tb c"; // 62 pixels with the tab expanded, 50 without
    auto lines = platform::BreakEditLines(wrapped, true, 55, [&](size_t from, size_t to) {
        return platform::EditLayoutRuns(wrapped, from, to, tabs, width);
    });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].end, 4u);
}

} // namespace
