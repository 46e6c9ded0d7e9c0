/*
 * Checks the process's drawing data against the live system settings rather than fixed colours, so
 * the expectations follow the machine's colours and menu font. The objects are inspected by
 * reading their descriptions back from the handles. The brush and bitmap functions are tested
 * directly, without a UIData object, and those tests delete the handles they receive.
 */
#include "common/config/ui_data.h"

#include "common/config/config_test_support.h"
#include "common/config/screen_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"

#include <gtest/gtest.h>

namespace {

// A handle that is not a brush fails the size check but does not stop the test; the caller then
// gets a partly or wholly zeroed description.
LOGBRUSH describeBrush(HGDIOBJ brush) {
    LOGBRUSH log{};
    EXPECT_EQ(static_cast<int>(sizeof log), GetObject(brush, sizeof log, &log));
    return log;
}

} // namespace

TEST(UiDataTest, TheObjectIsTheControlColourTableWithSystemDefaults) {
    UIData data;
    ControlColorTable* table = &data;
    // The table must sit at the very start of the object, because the object's address is handed
    // out as the table.
    EXPECT_EQ(static_cast<void*>(&data), static_cast<void*>(table));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), data.crDialogFace);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), data.crDialogText);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), data.entries[0].crBack);
    EXPECT_EQ(0xFFFFFFu, data.entries[7].crBack);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), describeBrush(data.buttonFaceBrush).lbColor);
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), describeBrush(data.darkShadowBrush).lbColor);
    // Expects the test screen to have 32 bits per pixel.
    EXPECT_EQ(32, data.bitsPerPixel);
    EXPECT_EQ(nullptr, data.hostTable);
    EXPECT_FALSE(data.isOldNt);

    LOGFONT regular{}, bold{}, underline{}, vertical{}, caption{};
    data.regularFont.GetLogFont(&regular);
    data.boldFont.GetLogFont(&bold);
    data.underlineFont.GetLogFont(&underline);
    data.verticalFont.GetLogFont(&vertical);
    data.verticalCaptionFont.GetLogFont(&caption);
    // A menu font of a national character set keeps its face.
    NONCLIENTMETRICS metrics{};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    // The expected face follows the menu font's character set: above 2 its own face is kept,
    // otherwise Tahoma is used.
    EXPECT_STREQ(metrics.lfMenuFont.lfCharSet > 2 ? metrics.lfMenuFont.lfFaceName : "Tahoma",
                 regular.lfFaceName);
    EXPECT_EQ(metrics.lfMenuFont.lfHeight, regular.lfHeight);
    EXPECT_EQ(FW_BOLD, bold.lfWeight);
    EXPECT_EQ(1, underline.lfUnderline);
    EXPECT_EQ(0, bold.lfUnderline);
    EXPECT_STREQ("Arial", vertical.lfFaceName);
    EXPECT_EQ(2700, vertical.lfEscapement);
    EXPECT_EQ(900, vertical.lfOrientation);
    // The two vertical fonts differ in escapement, 2700 against 900, while both share orientation
    // 900.
    EXPECT_EQ(900, caption.lfEscapement);
    // The margin alone is 2 and a missing font gives 0, so more than 2 proves that a real font was
    // measured.
    EXPECT_GT(data.textHeight, 2);
    EXPECT_GT(data.verticalTextHeight, 2);
}

TEST(UiDataTest, LightBrushIsAPatternOnPaletteScreensAndTheMidpointOtherwise) {
    for (int bits : {16, 24, 32}) {
        HBRUSH brush = CreateLightBrush(bits, 0xC0C0C0, 0xFFFFFF);
        const LOGBRUSH log = describeBrush(brush);
        EXPECT_EQ(static_cast<UINT>(BS_SOLID), log.lbStyle) << bits;
        // Per channel 0xC0 to 0xFF is 63, half of it 31 or 0x1F, and the sum is 0xDF.
        EXPECT_EQ(0xDFDFDFu, log.lbColor) << bits;
        DeleteObject(brush);
    }
    // Halves round towards zero per channel, also when highlight is darker than face.
    HBRUSH mixed = CreateLightBrush(16, RGB(200, 10, 0), RGB(101, 20, 255));
    // Red falls by 99 and moves by 49 to 151, green rises from 10 to 15, blue goes from 0 to 127.
    EXPECT_EQ(RGB(151, 15, 127), describeBrush(mixed).lbColor);
    DeleteObject(mixed);

    // 8 bits is the highest depth that still gets the pattern.
    HBRUSH pattern = CreateLightBrush(8, 0xC0C0C0, 0xFFFFFF);
    EXPECT_EQ(static_cast<UINT>(BS_PATTERN), describeBrush(pattern).lbStyle);
    DeleteObject(pattern);
}

TEST(UiDataTest, DitherBitmapAlternatesFaceAndHighlight) {
    HBITMAP dither = CreateDitherBitmap(ScreenDC(), RGB(1, 2, 3), RGB(250, 251, 252));
    ASSERT_NE(nullptr, dither);
    // All 64 pixels are compared. An even sum of x and y is face, an odd one highlight, so the top
    // left corner is face.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ((x + y) % 2 ? RGB(250, 251, 252) : RGB(1, 2, 3), BitmapPixelAt(dither, x, y))
                << x << "," << y;
    DeleteObject(dither);
}

TEST(UiDataTest, ControlColoursFromAHostAreCopiedOrRemembered) {
    UIData data;
    ControlColorTable host;
    host.crDialogFace = 0x102030;
    // Each entry gets values of its own, so that a copy into the wrong entry would show.
    for (int i = 0; i < ControlColorTable::kEntryCount; ++i) {
        host.entries[i].crBack = 0x405060 + i;
        host.entries[i].crText = 0x010101 * i;
        host.entries[i].dwValue = 7u + i;
    }
    data.SetControlColours(1, &host);
    EXPECT_EQ(&host, data.hostTable);
    // Remembering the host's table leaves this object's own colours alone.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), data.crDialogFace);

    data.SetControlColours(0, &host);
    EXPECT_EQ(0x102030u, data.crDialogFace);
    EXPECT_EQ(0x102030u, describeBrush(data.hDialogBrush).lbColor);
    for (int i = 0; i < ControlColorTable::kEntryCount; ++i) {
        EXPECT_EQ(0x405060u + i, data.entries[i].crBack);
        EXPECT_EQ(7u + i, data.entries[i].dwValue);
        EXPECT_EQ(0x405060u + i, describeBrush(data.entries[i].hBrush).lbColor);
        // The colours are copied but the brushes are made anew. Each table then owns its handles,
        // and deleting a brush in one does not break the other.
        EXPECT_NE(host.entries[i].hBrush, data.entries[i].hBrush);
    }

    // The handle is passed by reference, so the entry itself holds the new brush afterwards.
    UIData::SetControlColour(data.entries[2].hBrush, 0x00AA00);
    EXPECT_EQ(0x00AA00u, describeBrush(data.entries[2].hBrush).lbColor);

    // Reading the system colours again overwrites what was copied from the host.
    data.UpdateSysColours();
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), data.crDialogFace);
}

TEST(UiDataTest, MenuFontRebuildsTheFontsAndHeights) {
    UIData data;
    LOGFONT log{};
    // A negative height asks for that character height instead of the cell height. The test relies
    // on 30 being taller than the system's menu font.
    log.lfHeight = -30;
    strcpy(log.lfFaceName, "Arial");
    const int before = data.textHeight;
    ASSERT_EQ(1, data.SetMenuFont(&log, TRUE));
    EXPECT_GT(data.textHeight, before);
    LOGFONT bold{};
    data.boldFont.GetLogFont(&bold);
    EXPECT_EQ(-30, bold.lfHeight);
    EXPECT_EQ(FW_BOLD, bold.lfWeight);
    // The vertical path remakes the vertical font alone and uses the description as given, adding
    // no angles.
    ASSERT_EQ(1, data.SetMenuFont(&log, FALSE));
    LOGFONT vertical{};
    data.verticalFont.GetLogFont(&vertical);
    EXPECT_EQ(-30, vertical.lfHeight);
    EXPECT_EQ(0, data.SetMenuFont(nullptr, TRUE));
}
