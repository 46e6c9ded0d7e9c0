#include "tools/tour/tour_labels.h"

#include "platform/backend/headless_testing.h"
#include "platform/gdi/gdi_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr COLORREF kGround = RGB(0x78, 0x78, 0x78);
constexpr COLORREF kInk = RGB(0x20, 0x20, 0x20);

struct Block {
    int left, right, top, bottom;
    COLORREF colour;
};

// A strip as the program's tab bars draw one: tabs on a grey ground, a black separator of the full
// height, text in the middle rows; the blocks stand for the text.
std::vector<Block> g_blocks;

LRESULT CALLBACK StripProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH ground = CreateSolidBrush(kGround);
    FillRect(dc, &client, ground);
    DeleteObject(ground);
    for (const Block& block : g_blocks) {
        HBRUSH brush = CreateSolidBrush(block.colour);
        RECT r{block.left, block.top, block.right, block.bottom};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

class TourLabelsTest : public platform::testing::WindowTest {
protected:
    HWND Strip(std::vector<Block> blocks) {
        g_blocks = std::move(blocks);
        WNDCLASS wc{};
        wc.lpfnWndProc = StripProc;
        wc.lpszClassName = "TourStrip";
        platform::testing::RegisterTestClass(&wc);
        HWND strip = platform::testing::CreateTestWindow("TourStrip", WS_POPUP | WS_VISIBLE, {0, 0, 300, 22});
        UpdateWindow(strip);
        platform::testing::RunUntilIdle();
        return strip;
    }
};

TEST_F(TourLabelsTest, EachGroupOfTextColumnsIsALabelAtItsCentre) {
    const HWND strip = Strip({
        {20, 41, 6, 16, kInk}, // a word
        {60, 66, 6, 16, kInk},
        {69, 76, 6, 16, kInk},                    // two characters a gap apart: one label
        {100, 101, 0, 22, RGB(0, 0, 0)},          // a separator, top to foot: no text
        {120, 160, 0, 22, RGB(0, 0, 0xFF)},       // a selected tab's ground ...
        {130, 151, 6, 16, RGB(0xFF, 0xFF, 0xFF)}, // ... and its text
        {200, 202, 8, 12, kInk},                  // a mark too narrow for text
    });
    const std::vector<POINT> centres = LabelCentres(strip);
    std::vector<LONG> xs;
    for (const POINT& centre : centres) {
        xs.push_back(centre.x);
        EXPECT_EQ(centre.y, 11);
    }
    EXPECT_EQ(xs, (std::vector<LONG>{30, 67, 140}));
}

TEST_F(TourLabelsTest, AStripWithoutTextHasNoLabels) {
    EXPECT_TRUE(LabelCentres(Strip({{100, 101, 0, 22, RGB(0, 0, 0)}})).empty());
}

} // namespace
