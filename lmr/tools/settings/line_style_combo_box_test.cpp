// The sample drop-down: its order, its lookups and the samples it draws.
#include "lmr/tools/settings/line_style_combo_box.h"

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/control_messages.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The parent window exists from SetUp on, while the box is made by each test through Make with the
// order and kind it needs. Draw calls DrawItem directly, so the samples are checked without the
// box being painted.
class LineStyleComboBoxTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            parent.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override {
        combo.DestroyWindow();
        parent.DestroyWindow();
    }
    // CBS_SORT is what makes the box ask CompareItem for the place of a new item. CBS_HASSTRINGS
    // is left out so that the item data stays the record pointer.
    void Make(bool sorted, int kind) {
        const DWORD style =
            WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | (sorted ? CBS_SORT : 0);
        ASSERT_TRUE(combo.Create(style, CRect(10, 10, 150, 150), &parent, 100));
        combo.SetKind(kind);
    }
    std::vector<int> Values() const {
        std::vector<int> values;
        for (int i = 0; i < combo.GetCount(); ++i)
            values.push_back(combo.ItemAt(i)->value);
        return values;
    }
    // The item drawn alone into a white picture, and the picture's pixels read back.
    std::vector<COLORREF> Draw(const LineStyleItem& item, int width, int height, bool selected) {
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        // The bitmap is made from the screen DC, because a fresh memory DC holds a one-pixel
        // monochrome bitmap and a bitmap compatible with it would lose the colours.
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT all{0, 0, width, height};
        HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
        ::FillRect(dc, &all, white);
        ::DeleteObject(white);
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_COMBOBOX;
        draw.itemID = 0;
        // Drawing the entire item lets the selection frame appear whenever the state says
        // selected.
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = selected ? ODS_SELECTED : 0;
        draw.hDC = dc;
        draw.rcItem = all;
        draw.itemData = reinterpret_cast<ULONG_PTR>(&item);
        combo.DrawItem(&draw);
        // Pixels are stored row by row, so the one at column x of row y is found at y * width + x.
        std::vector<COLORREF> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(::GetPixel(dc, x, y));
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        return pixels;
    }

    CWnd parent;
    CLineStyleComboBox combo;
};

// The values are added as 0, 2, 1, 3, 4. Only the sorted box may exchange the 2 and the 1.
TEST_F(LineStyleComboBoxTest, ASortedListShowsItsItemsByValueAndAnUnsortedOneAsAdded) {
    for (bool sorted : {true, false}) {
        SCOPED_TRACE(sorted);
        Make(sorted, kLineStyleKind);
        for (int style : {0, 2, 1, 3, 4})
            combo.AddItem(LineStyleItem{style, {}, 0});
        EXPECT_EQ(Values(), sorted ? (std::vector<int>{0, 1, 2, 3, 4}) : (std::vector<int>{0, 2, 1, 3, 4}));
        // The box has to go before the next pass, since Make creates a window on the same object
        // again.
        combo.DestroyWindow();
    }
}

TEST_F(LineStyleComboBoxTest, SelectingAValueOrTagNoItemHasLeavesNoSelection) {
    Make(false, kLineWidthKind);
    // Each tag is ten times its width, so the two lookups cannot be confused: tag 70 belongs to
    // width 7 at index 6, and value 3 sits at index 2.
    for (int width = 1; width <= 7; ++width)
        combo.AddItem(LineStyleItem{width, {}, static_cast<UINT_PTR>(width * 10)});
    EXPECT_EQ(combo.SelectByValue(3), 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.SelectByTag(70), 6);
    // A selection exists at this point, so the miss has to clear it and not merely leave it alone.
    EXPECT_EQ(combo.SelectByValue(9), -1);
    EXPECT_EQ(combo.GetCurSel(), -1);
    int value = 0;
    EXPECT_FALSE(combo.SelectedValue(value));
    EXPECT_EQ(combo.SelectByTag(5), -1);
}

TEST_F(LineStyleComboBoxTest, SamplesSpanTheItemWithoutANameAndAZeroWidthIsOnePixel) {
    Make(false, kLineWidthKind);
    const int width = 60, height = 12;
    const struct {
        int value;
        const char* text;
        int thickness;
        int lastBlack; // the sample's last column
    } cases[] = {{0, "", 1, width - 1}, {3, "", 3, width - 1}, {2, "宽", 2, height - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        LineStyleItem item{c.value, {}, 0};
        std::snprintf(item.text, sizeof item.text, "%s", c.text);
        const std::vector<COLORREF> pixels = Draw(item, width, height, false);
        // Column 2 lies inside the sample with or without a name, so the black pixels in it count
        // the rows of the bar.
        int rows = 0;
        for (int y = 0; y < height; ++y)
            rows += pixels[static_cast<size_t>(y * width + 2)] == RGB(0, 0, 0);
        EXPECT_EQ(rows, c.thickness);
        const int middle = height / 2;
        // The bar ends one column before lastBlack. Without a name that is column 58 of 60, and
        // with one it is column 10, inside the square of height 12.
        EXPECT_EQ(pixels[static_cast<size_t>(middle * width + c.lastBlack - 1)], RGB(0, 0, 0));
        if (c.text[0] != '\0') {
            // The name starts at column 12. Column 42 lies well past its single character and
            // would be black only if the sample spanned the item.
            EXPECT_NE(pixels[static_cast<size_t>(middle * width + height + 30)], RGB(0, 0, 0))
                << "the name, not the sample, follows";
        }
    }
}

TEST_F(LineStyleComboBoxTest, TheSelectedItemIsFramedAndAColourSampleIsFilledWithItsColour) {
    Make(false, kLineColorKind);
    const int width = 40, height = 14;
    const std::vector<COLORREF> pixels =
        Draw(LineStyleItem{static_cast<int>(RGB(0, 200, 0)), {}, 0}, width, height, true);
    // The first and last pixels are opposite corners of the item, so the frame must reach all the
    // way round and be drawn over the sample.
    EXPECT_EQ(pixels[0], CLineStyleComboBox::kSelectionFrame);
    EXPECT_EQ(pixels[static_cast<size_t>((height - 1) * width + width - 1)],
              CLineStyleComboBox::kSelectionFrame);
    // The centre, row 7 and column 20, is inside the rectangle and shows its fill, not its
    // outline.
    EXPECT_EQ(pixels[static_cast<size_t>((height / 2) * width + width / 2)], RGB(0, 200, 0));
}

} // namespace
