/*
 * Draws one set of fills, lines and colours through CUOBaseDC, first over a screen context and
 * then over a printer context, and reads pixels and colours back. Screen output must come back
 * unchanged. On the printer, black fills turn white and white lines turn black in both modes, and
 * with colour printing off the red and blue turn black or white too. The print objects exist only
 * between SetUp and TearDown, so each test gets a new set.
 */
#include "lmr/chart/framework/uo_base_dc.h"

#include "platform/gdi/gdi_test_canvas.h"

#include <gtest/gtest.h>

class UOBaseDCTest : public ::testing::Test {
protected:
    void SetUp() override { CreatePrintObjects(); }
    void TearDown() override { DestroyPrintObjects(); }

    // Draws a red fill, a black fill, a white-pen line and red text colour through the context.
    static void DrawChartInk(CUOBaseDC& dc) {
        // The three fills stand side by side, ten pixels wide, in rows 0 to 9: x = 5, 15 and 25 at
        // y = 5 probe one each. FillSolidRect takes a width and height, whereas the RECT below
        // holds right and bottom edges.
        dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
        dc.FillSolidRect(10, 0, 10, 10, RGB(0, 0, 0));
        CBrush black(RGB(0, 0, 0));
        const RECT blackRect{20, 0, 30, 10};
        dc.FillRect(&blackRect, &black);
        CPen white(PS_SOLID, 1, RGB(255, 255, 255));
        CPen* old = dc.SelectObject(&white);
        dc.MoveTo(0, 15);
        dc.LineTo(30, 15);
        // The white pen dies at the end of this function, so it must not stay selected.
        dc.SelectObject(old);
        dc.SetTextColor(RGB(255, 0, 0));
        dc.SetBkColor(RGB(0, 0, 255));
    }
};

TEST_F(UOBaseDCTest, AScreenContextNeverChangesAColour) {
    // The green ground is a colour the drawing never uses, so a matching pixel proves that
    // something was drawn.
    platform::testing::Canvas canvas(40, 20, RGB(0, 128, 0));
    CDC screen;
    screen.Attach(canvas.dc);
    {
        // The inner scope destroys the wrapper before Detach below, which shows that its
        // destructor leaves the handle attached.
        CUOBaseDC dc(&screen);
        EXPECT_FALSE(dc.IsPrinting());
        DrawChartInk(dc);
        EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(5, 5));
        EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(15, 5));
        EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(25, 5));
        EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(5, 15));
        EXPECT_EQ(RGB(255, 0, 0), dc.GetTextColor());
        EXPECT_EQ(RGB(0, 0, 255), dc.GetBkColor());
    }
    // The borrowed handle is still the screen's.
    EXPECT_EQ(canvas.dc, screen.Detach());
}

TEST_F(UOBaseDCTest, PrinterContextPrintsInkOnPaper) {
    CDC printer;
    ASSERT_TRUE(printer.CreateDC("WINSPOOL", "PDF", "/dev/null", nullptr));
    for (const int colour : {0, 1}) {
        CUOBaseDC dc(&printer);
        ASSERT_TRUE(dc.IsPrinting());
        dc.SetColorPrinting(colour);
        DrawChartInk(dc);
        // In colour only black fills and white ink change; in black and white everything does.
        EXPECT_EQ(colour ? RGB(255, 0, 0) : RGB(255, 255, 255), dc.GetPixel(5, 5)) << colour;
        EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(15, 5)) << colour;
        EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(25, 5)) << colour;
        EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(5, 15)) << colour;
        EXPECT_EQ(colour ? RGB(255, 0, 0) : RGB(0, 0, 0), dc.GetTextColor()) << colour;
        EXPECT_EQ(colour ? RGB(0, 0, 255) : RGB(255, 255, 255), dc.GetBkColor()) << colour;
        dc.SetTextColor(RGB(255, 255, 255));
        EXPECT_EQ(RGB(0, 0, 0), dc.GetTextColor()) << colour;
        CPen white(PS_SOLID, 1, RGB(255, 255, 255));
        // The cast picks the CGdiObject overload, which must swap white for black just as the CPen
        // one does.
        CGdiObject* old = dc.SelectObject(static_cast<CGdiObject*>(&white));
        dc.MoveTo(0, 18);
        dc.LineTo(30, 18);
        dc.SelectObject(old);
        EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(5, 18)) << colour;
    }
}

TEST_F(UOBaseDCTest, InBlackAndWhiteAFloodFillLooksForThePapersColour) {
    CDC printer;
    ASSERT_TRUE(printer.CreateDC("WINSPOOL", "PDF", "/dev/null", nullptr));
    for (const int colour : {0, 1}) {
        CUOBaseDC dc(&printer);
        dc.SetColorPrinting(colour);
        CBrush* old = dc.SelectObject(GetPrintBrush());
        // On white paper: a border of blue is never met, a border of white is met at once.
        EXPECT_EQ(colour ? TRUE : FALSE, dc.FloodFill(5, 5, RGB(0, 0, 255))) << colour;
        // A surface fill needs its own colour at the seed point. In black and white the blue is
        // looked for as white and matches the paper; in colour it stays blue and finds nothing.
        EXPECT_EQ(colour ? FALSE : TRUE, dc.ExtFloodFill(5, 5, RGB(0, 0, 255), FLOODFILLSURFACE)) << colour;
        dc.SelectObject(old);
    }
}
