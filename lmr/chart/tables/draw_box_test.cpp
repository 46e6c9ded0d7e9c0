/*
 * Checks which keys the flags select, how strip cells are composed and what a linked window
 * receives. The boxes have empty rectangles, since the tests look at keys, cell texts and
 * messages, not at pixels. The link test uses a real window whose procedure stores each text in a
 * file-level list.
 */
#include "lmr/chart/tables/draw_box.h"

#include "lmr/chart/framework/uo_view_test_support.h"

#include "common/messages/registered_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<std::string> g_copiedTexts;

// Builds the string from pointer and length, as the text arrives without counting a terminator.
// Copying at once matters because the data is valid only during the message.
LRESULT CALLBACK DetailReceiverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data->dwData == messages::CompileDataMessage())
            g_copiedTexts.emplace_back(static_cast<const char*>(data->lpData), data->cbData);
        return 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::vector<CString> Keys(int flags) {
    CDrawBox box(RECT{});
    // Build does not use its view, so null is enough here.
    box.Build(nullptr, flags);
    return box.GetKeys();
}

} // namespace

TEST(DetailBoxTest, TheFlagsChooseTheKeys) {
    const std::vector<CString> kline{"时间",  "开 盘", "最 高",  "最 低", "收 盘", "涨 跌",
                                     "涨 幅", "振 幅", "成交量", "总持",  "结算"};
    EXPECT_EQ(kline, Keys(0x4));
    // Adding 0x40 removes 成交量, 总持 and 结算, the last three of the eleven keys.
    EXPECT_EQ(std::vector<CString>(kline.begin(), kline.begin() + 8), Keys(0x44));
    const std::vector<CString> minute{"日 期", "时间", "价格", "均价", "涨 跌", "涨 幅", "成交量", "总持"};
    EXPECT_EQ(minute, Keys(0));
    CDrawBox list(RECT{});
    list.Build(nullptr, 0x4);
    EXPECT_EQ(22, list.GetRowCount());
    // 振 幅 is entry 7, so its caption is in row 14 and its value would be in row 15.
    EXPECT_EQ(CString("振 幅"), list.GetCellText(0, 14));
}

TEST(DetailBoxTest, StripCellsReadMarkerKeyAndValueWithoutGaps) {
    RecordingUOView view;
    CDrawBox strip(RECT{});
    strip.Build(&view, CDrawBox::kStrip | 0x4);
    ASSERT_EQ(CString("开"), strip.GetKeys()[1]);
    CStringArray values;
    values.Add(" 10:30");
    values.Add("");
    values.Add("+12.30");
    strip.Update(values, &view, nullptr);
    EXPECT_EQ(CString(" 时 10:30"), strip.GetCellText(0, 0));
    EXPECT_EQ(CString("+高 12.30"), strip.GetCellText(1, 0));
    // The second of three values is empty, so only two cells are packed; this one keeps the bare
    // label from the first pass, and the fourth has no value text at all.
    EXPECT_EQ(CString(" 高"), strip.GetCellText(2, 0));
    EXPECT_EQ(CString(" "), strip.GetCellText(3, 0));
}

class DetailBoxLinkTest : public platform::testing::WindowTest {};

TEST_F(DetailBoxLinkTest, ALinkedWindowGetsItsOwnCopyOfTheValues) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DetailReceiverProc;
    wc.lpszClassName = "DetailReceiverProbe";
    RegisterClass(&wc);
    HWND receiver = CreateWindowEx(0, "DetailReceiverProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   nullptr, nullptr);
    SetDetailLinkedWindow(receiver);
    RecordingUOView view;
    CDrawBox box(RECT{});
    box.Build(&view, 0x4);
    CStringArray values;
    values.Add(" 20240102");
    values.Add("");
    box.Update(values, &view, nullptr);
    // The link is process-wide, so it is cut before the window is destroyed; otherwise later
    // updates would send to a dead handle.
    SetDetailLinkedWindow(nullptr);
    DestroyWindow(receiver);
    ASSERT_EQ(1u, g_copiedTexts.size());
    // The empty second value leaves no trace, and the leading space is the marker of the first.
    EXPECT_EQ(std::string("|时间= 20240102"), g_copiedTexts[0]);
}
