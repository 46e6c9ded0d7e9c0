#include "lmr/account/my_combo_box_ex.h"

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/owner_draw.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

class DialCodeBoxTest : public platform::testing::WindowTest {
protected:
    struct Drawn {
        COLORREF background;
        int rightmostText; // -1 without text
    };
    // Draws row 1 ("中国香港 00852") with the state onto a 300 x 20 canvas and reads it back.
    Drawn Draw(UINT state, UINT id = 1) {
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 300, 20);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        DRAWITEMSTRUCT item{ODT_COMBOBOX, 10643, id, ODA_DRAWENTIRE, state, nullptr, dc, {0, 0, 300, 20}, 0};
        box.DrawItem(&item);
        Drawn drawn{::GetPixel(dc, 299, 0), -1};
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 20; ++y)
                if (::GetPixel(dc, x, y) != drawn.background)
                    drawn.rightmostText = x;
        ::SelectObject(dc, oldFont);
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        return drawn;
    }
    CMyComboBoxEx box;
};

TEST_F(DialCodeBoxTest, RowsShowRegionAndCodeAndTheEditPartTheCodeAlone) {
    const Drawn row = Draw(0);
    const Drawn selected = Draw(ODS_SELECTED);
    const Drawn edit = Draw(ODS_COMBOBOXEDIT | ODS_SELECTED);
    const Drawn none = Draw(ODS_SELECTED, static_cast<UINT>(-1));
    EXPECT_EQ(RGB(255, 255, 255), row.background);
    EXPECT_EQ(RGB(57, 142, 236), selected.background);
    EXPECT_EQ(RGB(255, 255, 255), edit.background) << "the edit part is never drawn selected";
    EXPECT_GT(edit.rightmostText, 0);
    EXPECT_GT(row.rightmostText, edit.rightmostText) << "the row carries the region before the code";
    EXPECT_EQ(-1, none.rightmostText) << "no item: background only";
}

TEST_F(DialCodeBoxTest, RowsAreTwentyPixelsHigh) {
    MEASUREITEMSTRUCT item{ODT_COMBOBOX, 10643, 0, 0, 0, 0};
    box.MeasureItem(&item);
    EXPECT_EQ(20u, item.itemHeight);
}

} // namespace
