/*
 * Drives the sheet commands on a form with a 1920 by 1080 picture and reads single pixels of the
 * result. Most checks collect the grey pixels along one column or row, which gives the positions
 * of the lines crossing it. Others cover the count dialog, the change of colour on black, undo and
 * the pasted picture. A last test feeds hand-built bytes to the reader of device-independent
 * bitmaps.
 */
#include <gtest/gtest.h>

#include "inkpane/blatt_anzahl_form.h"
#include "inkpane/clipboard_picture.h"
#include "inkpane/pictures.h"
#include "inkpane/sheets.h"
#include "inkpane/surface_test_support.h"
#include "platform/testing/modal_answer.h"

namespace inkpane::testing {
namespace {

constexpr COLORREF kGrau = RGB(0xB8, 0xB8, 0xB8);

// Returns, from the top down, the rows in which column x has exactly the line grey, so each
// horizontal line crossing it counts once.
std::vector<int> GraueZeilen(HBITMAP bitmap, int x) {
    const BildRaster bild(bitmap);
    std::vector<int> rows;
    for (int y = 0; y < 1080; ++y)
        if (bild.Farbe(x, y) == kGrau)
            rows.push_back(y);
    return rows;
}

std::vector<int> GraueSpalten(HBITMAP bitmap, int y) {
    const BildRaster bild(bitmap);
    std::vector<int> columns;
    for (int x = 0; x < 1920; ++x)
        if (bild.Farbe(x, y) == kGrau)
            columns.push_back(x);
    return columns;
}

using InkpaneSheets = SurfaceTest;

TEST_F(InkpaneSheets, FreeSheetsAskForTheirCountAndStoreIt) {
    using platform::ModalKind;
    // The cases build on each other: the 15 stored by the first is offered in the second, where
    // cancelling keeps it. The 0 of the third becomes 1, so the spacing is 1080 and the single
    // line lies at 1080 - 1 = 1079.
    const struct {
        const char* typed;
        UINT button;
        int stored;
        int firstLine; // -1: the screenshot stays
    } faelle[] = {
        {"15", IDOK, 15, 71}, // 1080 / 15 = 72 apart
        {"40", IDCANCEL, 15, -1},
        {"0", IDOK, 1, 1079}, // held to at least one line
    };
    for (const auto& fall : faelle) {
        // Puts the screenshot back, so lines of the previous case cannot be mistaken for new ones.
        form_.AktuellesBildClick();
        std::string caption, shown;
        platform::testing::ModalAnswers answers;
        // Runs while the dialog is open: it reads the title and the number offered before typing
        // over it, then sends the button's click to end the dialog.
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                char text[64] = {};
                ::GetWindowText(dialog, text, sizeof text);
                caption = text;
                ::GetDlgItemText(dialog, TBlattAnzahlForm::kAnzEdit, text, sizeof text);
                shown = text;
                ::SetDlgItemText(dialog, TBlattAnzahlForm::kAnzEdit, fall.typed);
                ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(fall.button, BN_CLICKED), 0);
            },
            IDCANCEL, TBlattAnzahlForm::kVorlage);
        const int vorher = form_.Optionen().BlattLinienFrei;
        form_.Linienfrei1Click();
        EXPECT_EQ(caption, "Blatt mit Linien");
        EXPECT_EQ(shown, std::to_string(vorher)) << "the stored count is offered";
        EXPECT_EQ(form_.Optionen().BlattLinienFrei, fall.stored) << fall.typed;
        const auto linien = GraueZeilen(drawing(), 500);
        if (fall.firstLine < 0)
            EXPECT_TRUE(linien.empty()) << fall.typed;
        else
            EXPECT_EQ(linien.empty() ? -1 : linien.front(), fall.firstLine) << fall.typed;
    }
}

TEST_F(InkpaneSheets, LinesAndSquaresOnAFullHdScreen) {
    // 1080 / 72 gives 15 lines at 72 * i - 1, from 71 to 1079.
    form_.BlattLinien(72);
    const auto linien = GraueZeilen(drawing(), 500);
    ASSERT_EQ(linien.size(), 15u);
    EXPECT_EQ(linien.front(), 71);
    EXPECT_EQ(linien[1], 143);
    EXPECT_EQ(linien.back(), 1079);
    EXPECT_EQ(BitmapPixelAt(drawing(), 500, 72), kFlaecheWeiss);

    form_.BlattKariert(48);
    const auto zeilen = GraueZeilen(drawing(), 500);
    // 1080 / 48 is 22.5, which rounds to the even 22. Counting the line at 0 that makes 23 rows,
    // the last at 22 * 48 = 1056. Column 500 is no multiple of 48, so it meets no vertical line.
    EXPECT_EQ(zeilen.size(), 23u);
    EXPECT_EQ(zeilen.back(), 1056);
    // 41 vertical lines, the last at 1920 outside the bitmap.
    const auto spalten = GraueSpalten(drawing(), 500);
    EXPECT_EQ(spalten.size(), 40u);
    EXPECT_EQ(spalten.back(), 1872);
}

TEST_F(InkpaneSheets, StavesDotsAndCounts) {
    form_.BlattNotenlinien(5);
    // 1080 / 48 = 22 pixels apart, the first staff 88 below the top.
    const auto linien = GraueZeilen(drawing(), 300);
    ASSERT_EQ(linien.size(), 25u);
    EXPECT_EQ(linien[0], 88);
    EXPECT_EQ(linien[4], 176);
    EXPECT_EQ(linien[5], 286);
    form_.BlattLinienAnzahl(20);
    // 1080 / 20 = 54, and the first line is one pixel above that.
    EXPECT_EQ(GraueZeilen(drawing(), 300).front(), 53);
    form_.BlattPunktraster(48);
    // The cross at (96, 96) spans 94 to 97 each way, since the end point 98 is not drawn; 120 lies
    // midway between the crosses at 96 and 144.
    EXPECT_EQ(BitmapPixelAt(drawing(), 96, 96), kGrau);
    EXPECT_EQ(BitmapPixelAt(drawing(), 94, 96), kGrau);
    EXPECT_EQ(BitmapPixelAt(drawing(), 96, 98), kFlaecheWeiss) << "the end point is left out";
    EXPECT_EQ(BitmapPixelAt(drawing(), 120, 96), kFlaecheWeiss);
}

TEST_F(InkpaneSheets, BlackTurnsAMarkerOpaqueAndKeepsAnExtraColour) {
    form_.FarbeWaehlen(2);
    form_.SchwarzesBlatt1Click();
    EXPECT_EQ(BitmapPixelAt(drawing(), 1500, 500), RGB(0, 0, 0));
    EXPECT_EQ(form_.Zustand().FarbMode, 12);
    EXPECT_EQ(form_.Zustand().Smode, PenMode::Copy);
    // 23 is outside the range 1 to 4 that the black sheet shifts, so it must survive.
    form_.FarbeWaehlen(23);
    form_.SchwarzesBlatt1Click();
    EXPECT_EQ(form_.Zustand().FarbMode, 23);
}

TEST_F(InkpaneSheets, UndoAndTheCurrentScreenBringTheScreenshotBack) {
    form_.FarbeWaehlen(11);
    drag({{1100, 500}, {1300, 500}});
    form_.CheckPanels();
    // Taken with the stroke in place, so the later comparison covers the annotation as well as the
    // background.
    const auto annotated = BildPixel(drawing());
    form_.BlattEinfarbig(RGB(255, 255, 255));
    EXPECT_EQ(BitmapPixelAt(drawing(), 100, 500), kFlaecheWeiss);
    form_.RueckgaengigBtnClick();
    form_.CheckPanels();
    EXPECT_EQ(BildPixel(drawing()), annotated);
    // Undo has to restore the background picture too, not just the visible drawing.
    EXPECT_EQ(BitmapPixelAt(form_.OrigScrBmp(), 100, 500), kFlaecheBlau);

    form_.BlattKariert(48);
    form_.AktuellesBildClick();
    EXPECT_EQ(BitmapPixelAt(drawing(), 100, 500), kFlaecheBlau);
    // This point lies in the middle of the stroke drawn from 1100 to 1300.
    EXPECT_EQ(BitmapPixelAt(drawing(), 1200, 500), kFlaecheWeiss) << "without the annotations";
}

TEST_F(InkpaneSheets, ASmallPastedPictureLeavesSilverRightAndBelow) {
    HBITMAP small = BildAusschnitt(form_.OrigScrBmp(), {0, 0, 300, 200});
    ASSERT_TRUE(BildInZwischenablage(form_.m_hWnd, small));
    DeleteObject(small);
    form_.AusZwischenablage1Click();
    // The picture covers columns 0 to 299 and rows 0 to 199. The points checked are its last
    // corner, then the first column to its right and the first row below it.
    EXPECT_EQ(BitmapPixelAt(drawing(), 10, 10), kFlaecheRot);
    EXPECT_EQ(BitmapPixelAt(drawing(), 299, 199), kFlaecheBlau);
    EXPECT_EQ(BitmapPixelAt(drawing(), 300, 100), RGB(192, 192, 192));
    EXPECT_EQ(BitmapPixelAt(drawing(), 100, 200), RGB(192, 192, 192));
}

TEST(InkpaneClipboardPicture, BrokenOrHugeDibsAreRefused) {
    std::string header(sizeof(BITMAPINFOHEADER), '\0');
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biWidth = 2;
    h.biHeight = 2;
    // Builds a header followed by rowBytes filler bytes, so the header's claims and the data
    // present can disagree.
    const auto mit = [&](const BITMAPINFOHEADER& value, size_t rowBytes) {
        std::string bytes(sizeof value + rowBytes, '\x7F');
        std::memcpy(bytes.data(), &value, sizeof value);
        return bytes;
    };
    // Two rows of two pixels at four bytes each need exactly 16 bytes.
    HBITMAP ok = BitmapAusDib(mit(h, 16));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(BildGroesse(ok).cx, 2);
    DeleteObject(ok);
    EXPECT_EQ(BitmapAusDib(mit(h, 15)), nullptr) << "rows cut short";
    // 20 bytes are only half of the 40-byte header.
    EXPECT_EQ(BitmapAusDib(header.substr(0, 20)), nullptr);
    BITMAPINFOHEADER huge = h;
    huge.biWidth = 30000;
    // A negative height means rows stored from the top down. 30000 * 30000 * 4 is 3.6 billion
    // bytes, more than a signed 32-bit number holds.
    huge.biHeight = -30000;
    EXPECT_EQ(BitmapAusDib(mit(huge, 16)), nullptr);
    BITMAPINFOHEADER palette = h;
    palette.biBitCount = 8;
    EXPECT_EQ(BitmapAusDib(mit(palette, 16)), nullptr);
    BITMAPINFOHEADER longHeader = h;
    // The header claims almost 2 GB, though just 56 bytes are there.
    longHeader.biSize = 0x7FFFFFFF;
    EXPECT_EQ(BitmapAusDib(mit(longHeader, 16)), nullptr);
}

} // namespace
} // namespace inkpane::testing
