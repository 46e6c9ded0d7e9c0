// The controls one by one, in a window built from a small layout of its own, used as a user does.
#include <gtest/gtest.h>

#include "platform/skin/combo.h"
#include "platform/skin/edit.h"
#include "platform/skin/gif_anim.h"
#include "platform/skin/layouts.h"
#include "platform/skin/progress.h"
#include "platform/skin/skin_test_support.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/input_injection.h"

namespace {

using namespace platform::testing;

// Every test writes its own layout and opens a fresh window on it, so no control state passes from
// one test to the next.
class ControlsTest : public SkinTest {
protected:
    // Wraps the body in a window with one white vertical layout. The file has to be written before
    // the window opens, since the window is built from it. A failed ASSERT here returns from this
    // helper only, not from the test that called it.
    void Open(const char8_t* body) {
        std::u8string layout = u8"<Window><VerticalLayout bkcolor=\"#FFFFFFFF\">";
        layout += body;
        layout += u8"</VerticalLayout></Window>";
        WriteSkinLayout("controls.xml", layout.c_str());
        hwnd = window.Open(RECT{100, 100, 400, 300});
        ASSERT_NE(hwnd, nullptr);
    }
    // The offsets count from the control's top left corner, and the control's position is added to
    // reach client coordinates. The name must be in the layout, because the found control is
    // dereferenced.
    COLORREF PixelIn(const char* name, int dx, int dy) {
        const RECT r = window.Find(name)->GetPos();
        return platform::WindowPixel(hwnd, POINT{r.left + dx, r.top + dy});
    }

    // The file name must be the one Open writes.
    TestSkinWindow window{"controls.xml"};
    HWND hwnd = nullptr;
};

TEST_F(ControlsTest, AnEditKeepsToItsLimitAndItsCharacters) {
    Open(
        u8R"(<Edit name="e" height="24" maxchar="5"/><Edit name="ro" height="24" readonly="true" text="固定"/>)");
    // The limit counts GBK bytes: a and b take one each, 中 two and c one, which makes 5. The d
    // would be the sixth. Four accepted characters therefore give four textchanged notifications.
    Click(hwnd, window.Middle("e"));
    TypeText("ab中cd");
    auto* e = window.Find<DuiLib::CEditUI>("e");
    EXPECT_GBK_EQ("ab中c", e->GetText()) << "five bytes, a Chinese character whole";
    EXPECT_EQ(window.Heards({"textchanged"}).size(), 4u) << "the refused 'd' changed nothing";
    // Left puts the caret between 中 and c, so Backspace takes 中 and leaves "abc".
    PressKey(VK_LEFT);
    PressKey(VK_BACK);
    EXPECT_GBK_EQ("abc", e->GetText()) << "Backspace takes the character before the caret, both its bytes";
    e->SetText("0123456789");
    EXPECT_EQ(e->GetText(), "01234") << "the program's text keeps the limit too";
    Click(hwnd, window.Middle("ro"));
    TypeText("x");
    PressKey(VK_BACK);
    EXPECT_GBK_EQ("固定", window.Find("ro")->GetText());
}

TEST_F(ControlsTest, APasswordIsShownAsStarsAndNeverCopied) {
    Open(u8R"(<Edit name="pw" height="24" password="true" text="secret"/><Edit name="plain" height="24"/>)");
    EXPECT_EQ(window.Find("pw")->GetText(), "secret");
    Click(hwnd, window.Middle("pw"));
    // The clipboard is emptied first; otherwise text left there earlier would be pasted below and
    // look like a copied password.
    ASSERT_TRUE(OpenClipboard(hwnd));
    EmptyClipboard();
    CloseClipboard();
    TypeText("\x01\x03"); // Ctrl+A, Ctrl+C
    Click(hwnd, window.Middle("plain"));
    TypeText("\x16"); // Ctrl+V
    EXPECT_EQ(window.Find("plain")->GetText(), "");
    // Copying from a plain box works.
    TypeText("abc\x01\x03");
    // Ctrl+A left the whole text selected, and a paste would replace it with itself. With the
    // caret at 3 and nothing selected, the paste appends and gives "abcabc".
    window.Find<DuiLib::CEditUI>("plain")->SetSel(3, 3);
    TypeText("\x16");
    EXPECT_EQ(window.Find("plain")->GetText(), "abcabc");
}

TEST_F(ControlsTest, TheRichEditInsertsAfterTheSelectionAndTakesEnterAsItIsTold) {
    Open(
        u8R"(<RichEdit name="input" height="60" text="hello world"/><RichEdit name="notes" height="60" wantreturn="true"/>)");
    auto* input = window.Find<DuiLib::CRichEditUI>("input");
    // The range 0 to 5 covers "hello". Collapsing the selection to its end makes ReplaceSel a
    // plain insertion that keeps that word.
    input->SetSel(0, 5);
    long start = 0, end = 0;
    input->GetSel(start, end);
    EXPECT_EQ(end, 5);
    // What the chat window does with a mention: the text goes after the end of the selection.
    input->SetSel(end, end);
    input->ReplaceSel("@张三 ");
    EXPECT_GBK_EQ("hello@张三  world", input->GetText());
    // The length is in GBK bytes: 5 for "hello", 1 for "@", 4 for the two Chinese characters, 1
    // for the space after them and 6 for " world", 17 in all.
    EXPECT_EQ(input->GetTextLength(), 17);
    Click(hwnd, window.Middle("input"));
    // Without wantreturn, Enter is reported as a notification. The box with wantreturn inserts a
    // line break instead, stored as "\r\n".
    PressKey(VK_RETURN);
    EXPECT_EQ(window.Heards({"return"}), std::vector<std::string>{"return input"});
    Click(hwnd, window.Middle("notes"));
    TypeText("a");
    PressKey(VK_RETURN);
    TypeText("b");
    EXPECT_EQ(window.Find("notes")->GetText(), "a\r\nb");
    // The caret stands after b, one character into the second line. Up takes it one character into
    // the first, after a, so c lands before the line break.
    PressKey(VK_UP);
    TypeText("c");
    EXPECT_EQ(window.Find("notes")->GetText(), "ac\r\nb") << "Up goes to the same place a line higher";
}

TEST_F(ControlsTest, AnAnimatedPictureStepsThroughItsFramesWhileShown) {
    platform::DecodedImage gif;
    // Three opaque frames, red, green and blue, each shown for 100 ms, so every step below
    // advances the clock by one delay and the third step wraps to red.
    for (uint32_t color : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) {
        gif.frames.push_back(platform::ArgbImage(4, 4, color));
        gif.delays.push_back(100);
    }
    std::string bytes;
    ASSERT_TRUE(platform::EncodeGif(gif, bytes));
    WriteSkinFile("wait.gif", bytes);
    FakeClock clock;
    Open(u8R"(<GifAnim name="wait" bkimage="wait.gif" height="20"/>)");
    EXPECT_EQ(PixelIn("wait", 1, 1), RGB(255, 0, 0));
    AdvanceClock(clock, 100);
    EXPECT_EQ(PixelIn("wait", 1, 1), RGB(0, 255, 0));
    AdvanceClock(clock, 100);
    EXPECT_EQ(PixelIn("wait", 1, 1), RGB(0, 0, 255));
    AdvanceClock(clock, 100);
    EXPECT_EQ(PixelIn("wait", 1, 1), RGB(255, 0, 0));
    auto* anim = window.Find<DuiLib::CGifAnimUI>("wait");
    // At 100 ms a frame, 500 ms would be five steps and end on frame 2 (5 modulo 3). Staying at 0
    // shows that the hidden control did not advance.
    anim->SetVisible(false);
    AdvanceClock(clock, 500);
    EXPECT_EQ(anim->GetFrame(), 0) << "hidden, it stands";
    anim->SetVisible(true);
    AdvanceClock(clock, 100);
    EXPECT_EQ(anim->GetFrame(), 1);
    EXPECT_TRUE(window.Heards({"timer"}).empty()) << "its own timer is not the program's business";
}

TEST_F(ControlsTest, AComboOpensItsListAndTakesTheChoice) {
    Open(u8R"(<Combo name="c" height="24" itemselectedbkcolor="#FF0000FF">
        <ListLabelElement text="上海"/><ListLabelElement text="深圳"/><ListLabelElement text="香港"/></Combo>)");
    auto* combo = window.Find<DuiLib::CComboUI>("c");
    ASSERT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetCurSel(), -1);
    Click(hwnd, window.Middle("c"));
    ASSERT_TRUE(combo->IsDroppedDown());
    // The open list is a window of its own that holds the focus, which is how the test gets its
    // handle.
    HWND drop = GetFocus();
    ASSERT_NE(drop, hwnd);
    RECT shown;
    GetWindowRect(drop, &shown);
    // The combo's position is in client coordinates and the window was opened with its top at 100,
    // so the sum is the screen position.
    EXPECT_EQ(shown.top, 100 + combo->GetPos().bottom) << "right under the combo";
    // The second row, in the pop-up's own coordinates.
    Click(drop, POINT{10, 1 + 24 + 12});
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_GBK_EQ("深圳", combo->GetText());
    EXPECT_EQ(window.Heards({"itemselect"}), std::vector<std::string>{"itemselect c"});
    // With the list closed, Down moves the choice itself, from 1 to 2. F4 then opens the list and
    // Escape closes it with the choice unchanged.
    PressKey(VK_DOWN);
    EXPECT_EQ(combo->GetCurSel(), 2);
    PressKey(VK_F4);
    ASSERT_TRUE(combo->IsDroppedDown());
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(combo->GetCurSel(), 2);
}

TEST_F(ControlsTest, AProgressBarFillsThePartThatIsDone) {
    Open(u8R"(<Progress name="p" height="10" width="200" min="0" max="200" value="50" forecolor="#FF00A000"
              bkcolor="#FFDDDDDD"/>)");
    // The value 50 of 200 on a bar 200 pixels wide fills 50 pixels, columns 0 to 49. Column 50 is
    // the first to show the background.
    EXPECT_EQ(PixelIn("p", 49, 5), RGB(0, 0xA0, 0));
    EXPECT_EQ(PixelIn("p", 50, 5), RGB(0xDD, 0xDD, 0xDD));
    window.Find<DuiLib::CProgressUI>("p")->SetValue(500);
    // The new value only asks for a repaint, which has to run before the pixel is read.
    RunUntilIdle();
    EXPECT_EQ(PixelIn("p", 199, 5), RGB(0, 0xA0, 0)) << "beyond the end it is full, no more";
}

TEST_F(ControlsTest, ATabLayoutShowsOnePageAtATime) {
    Open(u8R"(<TabLayout name="tabs" selectedid="1"><Label name="p0" bkcolor="#FFFF0000"/>
        <Label name="p1" bkcolor="#FF00FF00"/><Label name="p2" bkcolor="#FF0000FF"/></TabLayout>)");
    auto* tabs = window.Find<DuiLib::CTabLayoutUI>("tabs");
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_EQ(PixelIn("tabs", 5, 5), RGB(0, 255, 0));
    ASSERT_TRUE(tabs->SelectItem(2));
    RunUntilIdle();
    EXPECT_EQ(PixelIn("tabs", 5, 5), RGB(0, 0, 255));
    // Three pages have the indices 0 to 2, so 3 is refused.
    EXPECT_FALSE(tabs->SelectItem(3));
    // Removing page 0 shifts the shown page from index 2 to 1; the selection follows the page, not
    // the number.
    tabs->RemoveAt(0);
    EXPECT_EQ(tabs->GetCurSel(), 1) << "the shown page stays shown";
}

} // namespace
