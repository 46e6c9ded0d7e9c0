/*
 * Drives a live address control with typed keys, member calls and focus changes, and checks both
 * what it reports and what it stores. SetUp makes a recording parent, then the control as its
 * child, and gives the control the focus, so a test begins with EN_SETFOCUS already in commands.
 * Notifications collect in parent.log and WM_COMMAND codes in commands. Moving the focus to the
 * parent makes the control report the field still being edited, so the typing tests do that before
 * they check values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/controls/commctrl_test_support.h"
#include "platform/window/control_messages.h"
#include "platform/controls/ip_address.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_api.h"

namespace {

using namespace platform::testing;

const UINT kIpId = 3001;

class IpAddressTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        // IPN_FIELDCHANGED carries the larger NMIPADDRESS; with the size of a bare NMHDR, Fields
        // would have no iField and iValue to read.
        parent.recordSize = [](UINT code) {
            return code == IPN_FIELDCHANGED ? sizeof(NMIPADDRESS) : sizeof(NMHDR);
        };
        parent.other = [this](UINT message, WPARAM wParam, LPARAM) {
            if (message != WM_COMMAND || LOWORD(wParam) != kIpId)
                return;
            // The high word of wParam is the notification code, the low word the control's id.
            commands.push_back(HIWORD(wParam));
            // Notes how many notifications had arrived when the focus left, so a test can tell
            // whether one came later.
            if (HIWORD(wParam) == EN_KILLFOCUS)
                notesAtKillFocus = parent.log.size();
        };
        parent.Create();
        ASSERT_TRUE(
            ip.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 170, 32), CWnd::FromHandle(parent.hwnd), kIpId));
        SetFocus(ip.m_hWnd);
    }
    // The field reports in the order they came, as pairs of field index and value.
    std::vector<std::pair<int, int>> Fields() const {
        std::vector<std::pair<int, int>> out;
        for (auto& n : parent.log)
            if (n.code == IPN_FIELDCHANGED)
                out.emplace_back(n.As<NMIPADDRESS>().iField, n.As<NMIPADDRESS>().iValue);
        return out;
    }

    long Changes() const { return std::count(commands.begin(), commands.end(), EN_CHANGE); }

    NotifyParent parent;
    CIPAddressCtrl ip;
    std::vector<int> commands; // WM_COMMAND codes from the control, in order
    size_t notesAtKillFocus = 0;
};

TEST_F(IpAddressTest, TypingAnAddressFillsTheFieldsAndReportsEachFieldLeft) {
    EXPECT_TRUE(ip.IsBlank());
    // 192 fills its field and moves on by itself; the '.' after it then meets an empty field and
    // skips nothing.
    TypeText("192.168.1.10");
    SetFocus(parent.hwnd);
    using F = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Fields(), (F{{0, 192}, {1, 168}, {2, 1}, {3, 10}}));
    const auto* last = parent.Last(IPN_FIELDCHANGED);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->idFrom, kIpId);
    EXPECT_EQ(last->hwndFrom, ip.m_hWnd);
    EXPECT_EQ(Changes(), 9); // one per digit
    DWORD address = 0;
    EXPECT_EQ(ip.GetAddress(address), 4);
    EXPECT_EQ(address, static_cast<DWORD>(MAKEIPADDRESS(192, 168, 1, 10)));
    EXPECT_FALSE(ip.IsBlank());
}

TEST_F(IpAddressTest, ValuesOutsideAFieldRangeAreBroughtBackAndTheParentMayChangeThem) {
    ip.SetFieldRange(0, 1, 223);
    parent.answer = [](NMHDR* hdr) {
        auto* nm = reinterpret_cast<NMIPADDRESS*>(hdr);
        if (nm->iField == 2)
            nm->iValue = 7;
        return LRESULT{0};
    };
    // 0 is below the lower limit and becomes 1, the three digits 300 become 255 and move on, and 5
    // lands in field 2.
    TypeText("0.3005");
    SetFocus(parent.hwnd);
    using F = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Fields(), (F{{0, 1}, {1, 255}, {2, 5}})); // as sent; the parent's 7 is what stays
    BYTE a = 0, b = 0, c = 0, d = 0;
    // Field 3 was not typed in, so it is left out of the count and reads as 0.
    EXPECT_EQ(ip.GetAddress(a, b, c, d), 3);
    EXPECT_EQ(std::vector<int>({a, b, c, d}), std::vector<int>({1, 255, 7, 0}));
}

TEST_F(IpAddressTest, BackspaceAndArrowsEditEarlierFields) {
    ip.SetAddress(10, 0, 0, 1);
    ip.SetFieldFocus(3);
    // Field 3 was entered whole, so this empties it; the second press steps to field 2 and the
    // third removes its 0.
    PressKey(VK_BACK);
    PressKey(VK_BACK); // the field is empty: back to the one before
    PressKey(VK_BACK);
    TypeText("9");
    PressKey(VK_HOME);
    // The digit goes after the 10 already in field 0, giving 101; the blank field 3 counts as 0 in
    // the packed address.
    TypeText("1");
    SetFocus(parent.hwnd);
    DWORD address = 0;
    EXPECT_EQ(ip.GetAddress(address), 3);
    EXPECT_EQ(address, static_cast<DWORD>(MAKEIPADDRESS(101, 0, 9, 0)));
    ip.ClearAddress();
    EXPECT_TRUE(ip.IsBlank());
    EXPECT_EQ(ip.GetAddress(address), 0);
}

TEST_F(IpAddressTest, AFieldEnteredAsAWholeIsReplacedAndFocusIsReportedAroundTheEdits) {
    ip.SetAddress(192, 168, 1, 10);
    ip.SetFieldFocus(1);
    TypeText("20.5"); // both fields were selected whole: their digits go
    PressKey(VK_RIGHT);
    TypeText(".1"); // entered by an arrow: the digit is added; a '.' in the last field does nothing
    SetFocus(parent.hwnd);
    using F = std::vector<std::pair<int, int>>;
    // Field 0 is missing although it had the focus first: SetFieldFocus moved away from it without
    // a report.
    EXPECT_EQ(Fields(), (F{{1, 20}, {2, 5}, {3, 101}}));
    DWORD address = 0;
    EXPECT_EQ(ip.GetAddress(address), 4);
    EXPECT_EQ(address, static_cast<DWORD>(MAKEIPADDRESS(192, 20, 5, 101)));
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands.front(), EN_SETFOCUS);
    EXPECT_EQ(commands.back(), EN_KILLFOCUS);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), EN_KILLFOCUS), 1);
    EXPECT_EQ(notesAtKillFocus, parent.log.size()); // the last field was reported before the focus left
}

TEST_F(IpAddressTest, DrawsAFramedWhiteFieldWithTheSelectedFieldHighlighted) {
    ip.SetAddress(1, 2, 3, 4);
    ip.SetFieldFocus(1);
    UpdateWindow(ip.m_hWnd);
    EXPECT_EQ(platform::WindowPixel(ip.m_hWnd, {0, 0}), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(platform::WindowPixel(ip.m_hWnd, {2, 2}), GetSysColor(COLOR_WINDOW));
    // Field 1 spans x 40-80; its text "2" stands in the middle, the caret right after it.
    POINT caret{};
    ASSERT_TRUE(GetCaretPos(&caret));
    EXPECT_GT(caret.x, 60);
    EXPECT_LT(caret.x, 80);
    // One pixel left of the caret lies inside the selected digit's background, which loses its
    // highlight with the focus.
    POINT selection{caret.x - 1, caret.y};
    EXPECT_EQ(platform::WindowPixel(ip.m_hWnd, selection), GetSysColor(COLOR_HIGHLIGHT));
    SetFocus(parent.hwnd);
    UpdateWindow(ip.m_hWnd);
    EXPECT_EQ(platform::WindowPixel(ip.m_hWnd, selection), GetSysColor(COLOR_WINDOW));
}

} // namespace
