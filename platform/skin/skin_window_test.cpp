// The sample window as a user meets it: drawn headless and read back pixel by pixel, and driven with
// the mouse and the keyboard.
#include <gtest/gtest.h>

#include "platform/skin/button.h"
#include "platform/skin/edit.h"
#include "platform/skin/list.h"
#include "platform/skin/skin_test_support.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/input_injection.h"

namespace {

using namespace platform::testing;
using DuiLib::CControlUI;

// Reads drawn colours at client coordinates, the same ones GetPos gives for a control. PixelIn
// samples a little inside the control's top left corner, so the result depends on the control's
// current position and not on a fixed point of the window.
class SkinWindowTest : public SampleWindowTest {
protected:
    void AddThreeEntries() { AddEntries({"u1", "u2", "u3"}); }

    COLORREF Pixel(POINT at) const { return platform::WindowPixel(hwnd, at); }
    COLORREF PixelIn(const char* name, int dx = 2, int dy = 2) {
        const RECT r = window.Find(name)->GetPos();
        return Pixel(POINT{r.left + dx, r.top + dy});
    }
};

TEST_F(SkinWindowTest, TheButtonShowsThePictureOfItsState) {
    EXPECT_EQ(PixelIn("ok"), Rgb(kNormalArgb));
    // MoveMouse and Click take client coordinates, while InjectMouse takes screen ones; that is
    // why the same point goes through ClientToScreen before the press below.
    MoveMouse(hwnd, window.Middle("ok"));
    EXPECT_EQ(PixelIn("ok"), Rgb(kHotArgb));
    POINT screen = window.Middle("ok");
    ClientToScreen(hwnd, &screen);
    platform::InjectMouse(WM_LBUTTONDOWN, screen);
    // Injected input only waits in the queue. The window has to run until idle before its state,
    // its pixels or its notifications can be checked.
    RunUntilIdle();
    EXPECT_EQ(PixelIn("ok"), Rgb(kPushedArgb));
    // The press alone reports buttondown; click must not appear before the button is released over
    // the control.
    EXPECT_EQ(window.Heards({"buttondown", "click"}), std::vector<std::string>{"buttondown ok"});
    platform::InjectMouse(WM_LBUTTONUP, screen);
    RunUntilIdle();
    // The mouse still rests on the button after the release, so the hot picture comes back, not
    // the normal one.
    EXPECT_EQ(PixelIn("ok"), Rgb(kHotArgb));
    EXPECT_EQ(window.Heards({"buttondown", "click"}),
              (std::vector<std::string>{"buttondown ok", "click ok"}));
    EXPECT_EQ(window.Heards({"lbttonfocus"}), std::vector<std::string>{"lbttonfocus ok"});
}

TEST_F(SkinWindowTest, APressReleasedAwayFromTheButtonIsNoClick) {
    POINT on = window.Middle("ok"), away{300, 200};
    ClientToScreen(hwnd, &on);
    ClientToScreen(hwnd, &away);
    platform::InjectMouse(WM_MOUSEMOVE, on);
    platform::InjectMouse(WM_LBUTTONDOWN, on);
    RunUntilIdle();
    // The mouse leaves while its button is still held down, so the control has to follow the
    // movement outside its own area to stop looking pushed.
    platform::InjectMouse(WM_MOUSEMOVE, away);
    RunUntilIdle();
    EXPECT_EQ(PixelIn("ok"), Rgb(kNormalArgb)) << "pressed but away: drawn as not pushed";
    platform::InjectMouse(WM_LBUTTONUP, away);
    RunUntilIdle();
    EXPECT_EQ(window.Heards({"click"}), std::vector<std::string>{});
    // The release ends the press even away from the button: lbuttondkillfocus is reported although
    // no click is.
    EXPECT_EQ(window.Heards({"lbuttondkillfocus"}), std::vector<std::string>{"lbuttondkillfocus ok"});
}

TEST_F(SkinWindowTest, OptionsOfAGroupSelectOneAtATime) {
    EXPECT_EQ(PixelIn("optA"), Rgb(kSelectedOptionArgb));
    EXPECT_EQ(PixelIn("optB"), Rgb(0xFFE0E0E0));
    // One click has to change both options: optB takes the selection and optA loses it without
    // being touched.
    Click(hwnd, window.Middle("optB"));
    EXPECT_EQ(PixelIn("optA"), Rgb(0xFFE0E0E0));
    EXPECT_EQ(PixelIn("optB"), Rgb(kSelectedOptionArgb));
    // Only the option that became selected says so.
    EXPECT_EQ(window.Heards({"selectchanged"}), std::vector<std::string>{"selectchanged optB"});
    EXPECT_FALSE(window.Find<DuiLib::COptionUI>("optA")->IsSelected());
    // A second click on the selected option must not toggle it off, or the group would be left
    // with nothing selected.
    Click(hwnd, window.Middle("optB"));
    EXPECT_TRUE(window.Find<DuiLib::COptionUI>("optB")->IsSelected()) << "a grouped option stays selected";
}

TEST_F(SkinWindowTest, ChineseTextIsDrawnInTheLabel) {
    const RECT title = window.Find("title")->GetPos();
    int white = 0;
    // Only pure white counts, so pixels where a glyph's edge blends with the background add
    // nothing to the sum.
    for (int y = title.top; y < title.bottom; ++y)
        for (int x = title.left; x < title.right; ++x)
            white += Pixel(POINT{x, y}) == RGB(255, 255, 255);
    // Four characters of a bold 12-pixel face, not an empty or blank label.
    EXPECT_GT(white, 60);
    // Close to the right edge the text has ended and the label's own background shows, which
    // proves the white above came from glyphs and not from a white label.
    EXPECT_EQ(Pixel(POINT{title.right - 2, title.top + 2}), Rgb(0xFF404040));
    EXPECT_GBK_EQ("行情提醒", window.Find("title")->GetText());
}

TEST_F(SkinWindowTest, TheSelectedRowTakesTheListsColour) {
    AddThreeEntries();
    // This ends the test on failure because the rows are dereferenced below, and a short list
    // would leave nothing there to read.
    ASSERT_EQ(list->GetCount(), 3);
    ASSERT_TRUE(list->SelectItem(1));
    // The selection was made by code, not by input, but the new row colour is still only in the
    // pixels once the window has repainted.
    RunUntilIdle();
    const RECT second = list->GetItemAt(1)->GetPos(), first = list->GetItemAt(0)->GetPos();
    EXPECT_EQ(second.bottom - second.top, 30);
    EXPECT_EQ(Pixel(POINT{second.right - 3, second.top + 2}), Rgb(kSelectedRowArgb));
    EXPECT_EQ(Pixel(POINT{first.right - 3, first.top + 2}), Rgb(0xFFFFFFFF));
    // Selecting by code is reported too, exactly once, and the sender is the list and not the row.
    EXPECT_EQ(window.Heards({"itemselect"}), std::vector<std::string>{"itemselect list"});
}

TEST_F(SkinWindowTest, AClickOnAnEntrySelectsItAndTheArrowKeysMoveTheSelection) {
    AddThreeEntries();
    const RECT first = list->GetItemAt(0)->GetPos();
    // Rows are 30 pixels high, so 15 down from the top is the middle of the first one.
    Click(hwnd, POINT{first.right - 5, first.top + 15});
    EXPECT_EQ(list->GetCurSel(), 0);
    // The order matters to receivers: the list reports the new selection first, so it is already
    // in place when the entry reports its click.
    EXPECT_EQ(window.Heards({"itemselect", "itemclick", "lbuttonItemclk"}),
              (std::vector<std::string>{"itemselect list", "itemclick entry", "lbuttonItemclk entry"}));
    window.heard.clear();
    // From row 0 the first two presses go to rows 1 and 2. The third finds no further row, changes
    // nothing and reports nothing, hence two itemselect notifications for three keys.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 2);
    ASSERT_EQ(window.Heards({"itemselect"}).size(), 2u) << "the last entry stays selected";
    // itemselect carries the new row in wParam and the one before it in lParam, here 2 and 1.
    // Reading the last notification of all also demands that nothing else was reported after it.
    EXPECT_EQ(window.heard.back().wParam, 2u);
    EXPECT_EQ(window.heard.back().lParam, 1);
    PressKey(VK_HOME);
    EXPECT_EQ(list->GetCurSel(), 0);
    // Enter acts on the selected row, and the notification comes from that entry, although the
    // list handled the selection keys.
    PressKey(VK_RETURN);
    EXPECT_EQ(window.Heards({"itemactivate"}), std::vector<std::string>{"itemactivate entry"});
}

TEST_F(SkinWindowTest, TheEditReportsTypingAndEnter) {
    // The click gives the edit the focus, which the typing below needs to reach it.
    Click(hwnd, window.Middle("input"));
    EXPECT_EQ(window.Heards({"setfocus"}), std::vector<std::string>{"setfocus input"});
    TypeText("中a");
    auto* edit = window.Find<DuiLib::CEditUI>("input");
    EXPECT_GBK_EQ("中a", edit->GetText());
    // Two characters give two pairs of notifications, one pair for each character, although the
    // Chinese one takes two bytes in GBK. A report for each byte would show receivers half a
    // character.
    EXPECT_EQ(window.Heards({"textchanged", "showhideat"}),
              (std::vector<std::string>{"textchanged input", "showhideat input", "textchanged input",
                                        "showhideat input"}));
    PressKey(VK_RETURN);
    EXPECT_EQ(window.Heards({"return"}), std::vector<std::string>{"return input"});
    // The program's own changes are not reported.
    window.heard.clear();
    edit->SetText("x");
    // The result "xy" shows that SetText leaves the insertion point after its text, so the
    // replaced empty selection adds "y" at the end.
    edit->SetReplaceSel("y");
    EXPECT_EQ(window.Heards({"textchanged", "showhideat"}), std::vector<std::string>{});
    EXPECT_GBK_EQ("xy", edit->GetText());
    // Focus moves on with Tab, and the edit hears that it lost it.
    PressKey(VK_TAB);
    EXPECT_EQ(window.Heards({"killfocus"}), std::vector<std::string>{"killfocus input"});
}

TEST_F(SkinWindowTest, AClickableLabelLightsUpAndReportsItemClick) {
    // The colour is taken before the mouse arrives, so the last check can tell that the label
    // returns to exactly this look.
    const COLORREF before = PixelIn("more", 1, 1);
    MoveMouse(hwnd, window.Middle("more"));
    EXPECT_EQ(PixelIn("more", 1, 1), Rgb(0xFFD0E8FF));
    EXPECT_NE(before, Rgb(0xFFD0E8FF));
    Click(hwnd, window.Middle("more"));
    EXPECT_EQ(window.Heards({"itemclick"}), std::vector<std::string>{"itemclick more"});
    MoveMouse(hwnd, POINT{300, 200});
    EXPECT_EQ(PixelIn("more", 1, 1), before);
}

TEST_F(SkinWindowTest, ADragInTheCaptionMovesTheWindowAndTheSizeBoxSizesIt) {
    // The window starts at 100,100 on the screen, so each point is written as that origin plus a
    // place in the window. The drag covers 30 across and 40 down, which puts the window at 130,140
    // with its width still 360.
    platform::InjectMouse(WM_LBUTTONDOWN, POINT{100 + 200, 100 + 10});
    platform::InjectMouse(WM_MOUSEMOVE, POINT{100 + 230, 100 + 50});
    platform::InjectMouse(WM_LBUTTONUP, POINT{100 + 230, 100 + 50});
    RunUntilIdle();
    RECT moved;
    GetWindowRect(hwnd, &moved);
    EXPECT_EQ(moved.left, 130);
    EXPECT_EQ(moved.top, 140);
    EXPECT_EQ(moved.right - moved.left, 360);
    // The close button inside the band is a button, not the caption.
    Click(hwnd, window.Middle("closebtn"));
    EXPECT_EQ(window.Heards({"click"}), std::vector<std::string>{"click closebtn"});
    // Input goes where the mouse is when it happens: a window behind takes the mouse past the edge.
    HWND behind = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 1000, 800});
    // The new window would otherwise cover the sample window and take its input. It goes to the
    // bottom without being activated, so the sample window keeps its place in front.
    SetWindowPos(behind, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The press lands two pixels inside the bottom right corner, and the mouse then moves 40 right
    // and 20 down: 360 by 240 becomes 400 by 260.
    platform::InjectMouse(WM_LBUTTONDOWN, POINT{moved.right - 2, moved.bottom - 2});
    platform::InjectMouse(WM_MOUSEMOVE, POINT{moved.right + 38, moved.bottom + 18});
    platform::InjectMouse(WM_LBUTTONUP, POINT{moved.right + 38, moved.bottom + 18});
    RunUntilIdle();
    RECT sized;
    GetWindowRect(hwnd, &sized);
    EXPECT_EQ(sized.right - sized.left, 400);
    EXPECT_EQ(sized.bottom - sized.top, 260);
    // The layout follows: the list now reaches the new right edge.
    EXPECT_EQ(window.Find("list")->GetPos().right, 400);
    DestroyWindow(behind);
}

TEST_F(SkinWindowTest, FindControlByNameAndByPoint) {
    EXPECT_STREQ(window.pm.FindControl("ok")->GetClass(), "ButtonUI");
    EXPECT_STREQ(window.pm.FindControl("input")->GetClass(), "EditUI");
    EXPECT_EQ(window.pm.FindControl("nothing"), nullptr);
    // Comparing pointers shows that the search by point ends at the very control the name finds,
    // not at a container around it.
    EXPECT_EQ(window.pm.FindControl(window.Middle("optB")), window.Find("optB"));
    EXPECT_EQ(window.Heards({"windowinit"}), std::vector<std::string>{"windowinit root"});
    // The side panel came from its own file, into the window's tree.
    EXPECT_EQ(window.Find("ok")->GetParent(), window.Find("side"));
}

TEST_F(SkinWindowTest, TheMouseComesAndGoesAndDoubleClicksAsTheProgramHearsIt) {
    AddThreeEntries();
    CControlUI* entry = list->GetItemAt(0);
    const RECT r = entry->GetPos();
    // The label is looked up below this entry and not in the whole window, where other rows can
    // hold a control of the same name.
    const RECT nick = window.pm.FindSubControlByName(entry, "nick")->GetPos();
    // Over the entry, then over a label inside it: the entry is not left meanwhile.
    MoveMouse(hwnd, POINT{r.right - 3, r.top + 2});
    MoveMouse(hwnd, POINT{nick.left + 2, nick.top + 2});
    MoveMouse(hwnd, POINT{r.right - 3, r.top + 2});
    MoveMouse(hwnd, window.Middle("ok"));
    std::vector<std::string> comings;
    for (const Heard& h : window.heard)
        if ((h.type == "mouseenter" || h.type == "mouseleave") && (h.sender == "entry" || h.sender == "nick"))
            comings.push_back(h.type + " " + h.sender);
    // The path is entry, nick, entry, ok. Coming back from nick to the entry reports no second
    // mouseenter, because the entry counted as entered all along; it is left only when the mouse
    // goes to ok.
    EXPECT_EQ(comings, (std::vector<std::string>{"mouseenter entry", "mouseenter nick", "mouseleave nick",
                                                 "mouseleave entry"}));
    EXPECT_EQ(window.Heards({"mouseenter"}).back(), "mouseenter ok");
    window.heard.clear();
    DoubleClick(hwnd, POINT{nick.left + 2, nick.top + 2});
    // One double click is told twice: first the entry is activated, then the label that was
    // actually hit reports lbuttondclk.
    EXPECT_EQ(window.Heards({"itemactivate", "lbuttondclk"}),
              (std::vector<std::string>{"itemactivate entry", "lbuttondclk nick"}));
    // A right click shows a menu only where the layout asked for one.
    window.Find("title")->SetContextMenuUsed(true);
    Click(hwnd, window.Middle("title"), WM_RBUTTONDOWN);
    Click(hwnd, window.Middle("ok"), WM_RBUTTONDOWN);
    EXPECT_EQ(window.Heards({"menu"}), std::vector<std::string>{"menu title"});
}

TEST_F(SkinWindowTest, AReceiverMayTakeTheClickedEntryOutOfTheList) {
    AddThreeEntries();
    // The entry is removed while its own click is still being reported, so the code that sends the
    // notifications has to notice the removal before it goes on with that entry.
    window.onNotify = [&](DuiLib::TNotifyUI& msg) {
        if (msg.sType == "itemclick")
            list->Remove(msg.pSender);
    };
    const RECT second = list->GetItemAt(1)->GetPos();
    Click(hwnd, POINT{second.right - 5, second.top + 15});
    ASSERT_EQ(list->GetCount(), 2);
    // Row 1 held u2; with it gone, u3 moves up from index 2 to index 1.
    EXPECT_EQ(list->GetItemAt(1)->GetUserData(), "u3");
    EXPECT_EQ(list->GetCurSel(), -1) << "the selected entry went";
    EXPECT_EQ(window.Heards({"lbuttonItemclk"}), std::vector<std::string>{})
        << "an entry gone from the list tells no more";
}

} // namespace
