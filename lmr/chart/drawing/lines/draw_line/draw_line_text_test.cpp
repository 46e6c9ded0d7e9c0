// The text on a chart placed by a click, typed into through its edit box, measured, drawn into
// the buffered picture and stored.
#include "lmr/chart/drawing/lines/draw_line/draw_line_edit.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_text.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"

#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

#include <cstring>
#include <functional>
#include <string>

using line_testing::LevelToolTest;
using line_testing::ReadBytes;
using line_testing::WriteBytes;

namespace {

// Canvas colour before any drawing; InkIn counts a pixel as ink when it differs from this.
constexpr COLORREF kBackground = RGB(0, 0, 0);

class LineTextTest : public LevelToolTest {
protected:
    // The window is created visible because IsWindowVisible, which the edit tests check, is true
    // for a child window only when its parents are visible too. Click places its text at the point
    // stored here, on bar 30.
    void SetUp() override {
        LevelToolTest::SetUp();
        ASSERT_TRUE(viewWindow.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                        nullptr, nullptr));
        lineView.wnd = &viewWindow;
        at = At(Bar(30), PriceAt(0.5));
    }
    // The host goes first, while viewWindow still exists, because its texts may hold edit boxes
    // opened over that window. The base fixture is torn down last.
    void TearDown() override {
        figure.lineHost.reset();
        viewWindow.DestroyWindow();
        LevelToolTest::TearDown();
    }
    // Press and release fall on one point, so the text is placed without a drag. Returns the
    // newest line, or null when the click placed nothing.
    CDrawLText* Click() {
        lineView.SetDrawState(CDrawLText::kToolId);
        Press(at);
        Release(at);
        return host->lines.empty() ? nullptr : static_cast<CDrawLText*>(host->lines.back());
    }
    // Right and bottom edges are left out, as in any RECT; 0 means the area is still plain
    // background.
    int InkIn(const RECT& box) const {
        int n = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                n += canvas.At(x, y) != kBackground ? 1 : 0;
        return n;
    }
    // The extent of a text in the chart font the text uses without a font of its own.
    SIZE Extent(const std::string& text) {
        // The length passed below counts bytes, two for a Chinese character in GBK. The call does
        // not break lines, so a text with line feeds is measured as one long row.
        ScopedFont font(canvas.dc.m_hDC, FindChartFont("图形坐标刻度"));
        SIZE size{0, 0};
        ::GetTextExtentPoint32(canvas.dc.m_hDC, text.data(), static_cast<int>(text.size()), &size);
        return size;
    }
    static CRect Box(CDrawLText* line) {
        RECT r{};
        line->GetRect(&r);
        return CRect(r);
    }
    CWnd viewWindow;
    POINT at{};
};

TEST_F(LineTextTest, ANewTextShowsThePlaceholderInTheBufferedPassOnlyAndSurvivesItsFile) {
    CDrawLText* line = Click();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->toolId, CDrawLText::kToolId);
    EXPECT_STREQ(line->GetText(), "请输入文本");
    host->selLine = nullptr;
    Paint(1);
    EXPECT_EQ(InkIn(RECT{at.x, at.y, at.x + 100, at.y + 20}), 0) << "not in the screen pass";
    Paint(0);
    EXPECT_GT(InkIn(RECT{at.x, at.y, at.x + 100, at.y + 20}), 0);
    const SIZE placeholder = Extent("请输入文本");
    // The box is 16 pixels wider than the measured text but exactly one line high.
    EXPECT_EQ(Box(line).Width(), placeholder.cx + 16);
    EXPECT_EQ(Box(line).Height(), placeholder.cy);
    const std::string file = RoundTrip();
    // One stored text makes a file of 529 bytes, the last 256 of them the text block. A change to
    // what is serialized shows up here first.
    EXPECT_EQ(file.size(), 24u + 505u);
    ASSERT_EQ(host->lines.size(), 1u);
    EXPECT_STREQ(static_cast<CDrawLText*>(host->lines[0])->GetText(), "请输入文本");
}

TEST_F(LineTextTest, ATypedLetterOpensAnEmptyBoxWhileTabEscF1AndArrowsDoNot) {
    CDrawLText* line = Click();
    ASSERT_NE(line, nullptr);
    host->selLine = line;
    for (UINT key : {static_cast<UINT>(VK_TAB), static_cast<UINT>(VK_ESCAPE), static_cast<UINT>(VK_F1)}) {
        line->OnKeyDown(key, 1, 0, &lineView);
        EXPECT_EQ(line->GetEditBox(), nullptr) << key;
    }
    // The old price is kept so that the row before and after the key can be compared. Rows grow
    // downwards, so moving up 4 pixels means a row smaller by 4; the tolerance of 1 allows for
    // rounding between price and pixel.
    const double price = line->anchors.first.y;
    EXPECT_TRUE(host->OnKeyDown(VK_UP, 1, 0, &lineView));
    EXPECT_EQ(line->GetEditBox(), nullptr);
    EXPECT_NEAR(host->DataToPixel(line->anchors.first).y,
                host->DataToPixel({line->anchors.first.x, price}).y - 4, 1)
        << "moved up by the step";
    EXPECT_TRUE(host->OnKeyDown('A', 1, 0, &lineView));
    CDrawLEdit* box = line->GetEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsWindowVisible());
    EXPECT_EQ(box->GetDlgCtrlID(), 101);
    EXPECT_EQ(box->GetWindowTextLength(), 0) << "the placeholder is not put in the box";
    EXPECT_EQ(GetDrawLineSwitches().textEditing, 1);
}

// Each way of leaving the box, Escape included, keeps what was typed. Every round opens the box,
// commits, then reloads the file to show that the commit itself saved the text.
TEST_F(LineTextTest, EnterEscAndFocusLossCommitTheTypedText) {
    struct Case {
        const char* typed;
        std::function<void(CDrawLEdit*)> finish;
    } cases[] = {
        {"Enter", [](CDrawLEdit* box) { box->SendMessage(WM_CHAR, VK_RETURN, 0); }},
        {"Escape", [](CDrawLEdit* box) { box->SendMessage(WM_CHAR, VK_ESCAPE, 0); }},
        {"Focus", [](CDrawLEdit* box) { box->SendMessage(WM_KILLFOCUS, 0, 0); }},
    };
    CDrawLText* line = Click();
    ASSERT_NE(line, nullptr);
    host->selLine = line;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.typed);
        host->OnKeyDown('X', 1, 0, &lineView);
        CDrawLEdit* box = line->GetEditBox();
        ASSERT_NE(box, nullptr);
        box->SetWindowText(t.typed);
        // The box pointer is used again after this call, so a commit must hide the box and not
        // destroy it.
        t.finish(box);
        EXPECT_STREQ(line->GetText(), t.typed);
        EXPECT_FALSE(box->IsWindowVisible());
        EXPECT_EQ(GetDrawLineSwitches().textEditing, 0);
        host->DeleteAllLines();
        // A second argument of 0 reads the lines back from the file; 1, used in the last test,
        // writes them.
        host->GetDrawLineFileName(nullptr, 0);
        ASSERT_EQ(host->lines.size(), 1u) << "saved at the commit";
        EXPECT_STREQ(static_cast<CDrawLText*>(host->lines[0])->GetText(), t.typed);
        // The round goes on with the reloaded text, since the earlier pointer belongs to the lines
        // just deleted.
        line = static_cast<CDrawLText*>(host->lines[0]);
        host->selLine = line;
    }
    // A reopened box shows the stored text.
    host->OnKeyDown('X', 1, 0, &lineView);
    // The text was reloaded after the last commit, so this box is a new one filled from the stored
    // text. The X that opened it is not part of the content.
    CString shown;
    line->GetEditBox()->GetWindowText(shown);
    EXPECT_STREQ(shown, "Focus");
}

TEST_F(LineTextTest, TheBoxIsMeasuredFromTheTextLinesOrStandsUpright) {
    CDrawLText* line = Click();
    ASSERT_NE(line, nullptr);
    host->selLine = nullptr;
    line->CommitEdit("ab\ncd\nlonger line");
    Paint(0);
    const SIZE widest = Extent("longer line");
    // The width follows the widest line, the height the number of lines: three lines here, so
    // three times the height of one.
    EXPECT_EQ(Box(line).Width(), widest.cx + 16);
    EXPECT_EQ(Box(line).Height(), 3 * widest.cy);
    // Only the style field changes, so the expected sizes are still taken in the chart font.
    line->fontStyle = CDrawLText::kUpright;
    Paint(0);
    // Upright, the box swaps the measures: its width is the height of one row, its height the
    // length of the whole text taken as a single row plus 32.
    const SIZE whole = Extent("ab\ncd\nlonger line");
    EXPECT_EQ(Box(line).Width(), whole.cy) << "one character wide";
    EXPECT_EQ(Box(line).Height(), whole.cx + 32);
}

TEST_F(LineTextTest, CommittingTheSameTextInOtherCaseChangesNothing) {
    CDrawLText* line = Click();
    ASSERT_NE(line, nullptr);
    line->CommitEdit("abc");
    // The file is compared as well as the text, so a case-only edit must leave the saved bytes as
    // they were. The later "abd" differs in a letter and is stored.
    const std::string before = ReadBytes(LinesFile());
    line->CommitEdit("ABC");
    EXPECT_STREQ(line->GetText(), "abc");
    EXPECT_EQ(ReadBytes(LinesFile()), before);
    line->CommitEdit("abd");
    EXPECT_STREQ(line->GetText(), "abd");
}

TEST_F(LineTextTest, ACopiedTextKeepsItsText) {
    CDrawLText* line = Click();
    ASSERT_NE(line, nullptr);
    line->CommitEdit("copy me");
    // The copy is appended to the host's lines, so back() is the copy and the original stays
    // before it.
    ASSERT_EQ(host->CloneLine(line, &lineView), 1);
    ASSERT_EQ(host->lines.size(), 2u);
    auto* copy = static_cast<CDrawLText*>(host->lines.back());
    EXPECT_STREQ(copy->GetText(), "copy me");
    EXPECT_EQ(copy->GetEditBox(), nullptr);
}

// In GBK the second byte of a character can have the value of an ASCII letter: 0x81 0x41 and 0x81
// 0x61 are two different characters, so folding must step over whole characters. The fourth pair
// folds its x but leaves the character after it alone.
TEST_F(LineTextTest, CaseFoldsAsciiLettersOnlyAndLongTextsAreCutBetweenCharacters) {
    struct Equal {
        const char* a;
        const char* b;
        bool equal;
    } equals[] = {
        {"Abc", "aBC", true},
        {"请输入文本", "请输入文本", true},
        {"\x81\x41", "\x81\x61", false},
        {"x\x81\x41", "X\x81\x41", true},
        {"abc", "abcd", false},
    };
    for (const Equal& t : equals)
        EXPECT_EQ(EqualIgnoringAsciiCase(t.a, t.b), t.equal) << t.a << " / " << t.b;

    // The buffer holds 255 bytes and a terminator. After 254 letters one byte is free, which is
    // half of the next two-byte character, so that character is dropped whole and 254 bytes
    // remain.
    std::string straddling = std::string(254, 'a') + "文本";

    CDrawLText* line = Click();
    ASSERT_NE(line, nullptr);
    line->CommitEdit(straddling.c_str());
    EXPECT_EQ(std::strlen(line->GetText()), 254u) << "no half character kept";
}

TEST_F(LineTextTest, AnUnterminatedStoredTextEndsAtItsLastByte) {
    ASSERT_NE(Click(), nullptr);
    host->GetDrawLineFileName(nullptr, 1);
    std::string file = ReadBytes(LinesFile());
    ASSERT_EQ(file.size(), 24u + 505u);
    // Overwrites the whole text block at the end of the file, leaving no terminator in it. Loading
    // must turn the last byte into one, which makes the text 255 bytes long.
    std::memset(&file[file.size() - 256], 'a', 256);
    WriteBytes(LinesFile(), file);
    host->DeleteAllLines();
    host->GetDrawLineFileName(nullptr, 0);
    ASSERT_EQ(host->lines.size(), 1u);
    EXPECT_EQ(std::strlen(static_cast<CDrawLText*>(host->lines[0])->GetText()), 255u);
}

} // namespace
