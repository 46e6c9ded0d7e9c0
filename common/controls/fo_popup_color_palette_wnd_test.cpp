#include <gtest/gtest.h>

#include "common/controls/fo_popup_color_palette_wnd.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/paint_api.h"

#include <vector>

namespace {

class PaletteOwner : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= CFOPopupColorPaletteWnd::kColorChosen &&
            message <= CFOPopupColorPaletteWnd::kMoreColors) {
            got.push_back({message, static_cast<COLORREF>(wParam)});
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<UINT, COLORREF>> got;
};

class ColorPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 40, nullptr, nullptr));
        ASSERT_TRUE(
            palette.Create(WS_VISIBLE, CRect(10, 10, 40, 30), &owner, RGB(255, 0, 0), CSize(300, 200)));
        platform::testing::RunUntilIdle();
    }
    void TearDown() override {
        palette.DestroyWindow();
        owner.DestroyWindow();
    }
    CPoint Centre(int index) { return palette.CellRect(index).CenterPoint(); }

    PaletteOwner owner;
    CFOPopupColorPaletteWnd palette;
};

TEST_F(ColorPaletteTest, ItOpensBelowItsAnchorAndShowsItsColours) {
    CRect rect;
    palette.GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(10, 30));
    EXPECT_EQ(rect.Size(), CSize(300, 200));
    palette.UpdateWindow();
    for (int index : {0, 16, 39})
        EXPECT_EQ(platform::WindowPixel(palette.m_hWnd, Centre(index)),
                  CFOPopupColorPaletteWnd::CellColor(index));
}

TEST_F(ColorPaletteTest, ClicksReportTheChosenColourOrAskForMore) {
    platform::testing::Click(palette.m_hWnd, Centre(16));
    platform::testing::Click(palette.m_hWnd, Centre(2), WM_RBUTTONDOWN);
    platform::testing::Click(palette.m_hWnd,
                             Centre(CFOPopupColorPaletteWnd::kColumns * CFOPopupColorPaletteWnd::kRows));
    const std::vector<std::pair<UINT, COLORREF>> expected = {
        {CFOPopupColorPaletteWnd::kColorChosen, CFOPopupColorPaletteWnd::CellColor(16)},
        {CFOPopupColorPaletteWnd::kOtherColorChosen, CFOPopupColorPaletteWnd::CellColor(2)},
        {CFOPopupColorPaletteWnd::kMoreColors, RGB(255, 0, 0)}};
    EXPECT_EQ(owner.got, expected);
}

} // namespace
