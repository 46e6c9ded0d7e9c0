/*
 * Prints small lists through a PDF printer DC and judges the pages mostly by pixels read back from
 * that DC. The fixture shares the DC, the print info and the page rectangle. The printing tests
 * follow one order: PrintPrepare, StartDoc, StartPage, PrintPage, EndPage, EndDoc and PrintEnd,
 * with the page number and rectangle set by hand before PrintPage. Pixels are read before EndPage,
 * while the page is still open. The last test checks that a page without room for a row is
 * refused.
 */
#include <cstring>
#include <map>

#include "common/controls/gfx_list_test_support.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/printer_dc.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"
#include "platform/window/print_info.h"

namespace {

class GfxListPrintTest : public GfxListTest {
protected:
    void SetUp() override {
        GfxListTest::SetUp();
        // Twenty-five rows leave the third page half full at ten lines, so full and partial pages
        // are both covered.
        std::vector<std::vector<const char*>> rows(25, {"1", "2", "三"});
        Fill(rows);
        ASSERT_TRUE(dc.CreateDC(nullptr, "PDF", nullptr, nullptr));
        page = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    }
    void TearDown() override {
        dc.DeleteDC();
        GfxListTest::TearDown();
    }
    // The bottom margin in whole millimetres that leaves room for exactly ten rows.
    void MarginsForTenLines() {
        // The footer test works out its position from this top margin of 5 mm, so the two must
        // change together.
        list.m_printMargins[1] = 5;
        for (int bottom = 0; bottom < 290; ++bottom) {
            list.m_printMargins[3] = bottom;
            // The print flags have to be set before this search, because a footer takes a line out
            // of the count. The successful call leaves list and info prepared for printing.
            if (list.PrintPrepare(&dc, &info) && list.GetLinesPerPage() == 10)
                return;
        }
        FAIL() << "no margin gives ten lines";
    }
    // Dark runs down the column just inside the table's left edge: the rules above and below the
    // header and under every row.
    int Rules() {
        int runs = 0;
        bool dark = false;
        for (int y = 0; y < page.bottom; ++y) {
            const bool now = GetPixel(dc.m_hDC, 2, y) == RGB(0, 0, 0);
            // Counts only the change from light to dark, so a rule several pixels thick is still
            // one.
            runs += now && !dark;
            dark = now;
        }
        return runs;
    }
    CDC dc;
    CPrintInfo info;
    CRect page;
};

TEST_F(GfxListPrintTest, TwentyFiveRowsAtTenLinesFillThreePagesWithTheirRows) {
    // Only the date bit is set, which is enough to reserve the footer line; the fake clock keeps
    // the printed date fixed.
    list.m_printFlags = 0x10;
    platform::testing::FakeClock clock(2025, 3, 5, 10, 0, 0);
    MarginsForTenLines();
    EXPECT_EQ(info.GetMinPage(), 1u);
    EXPECT_EQ(info.GetMaxPage(), 3u);
    const std::string path = platform::testing::InProgramFolder("list.pdf");
    DOCINFO doc{sizeof(DOCINFO), "list", path.c_str(), nullptr, 0};
    ASSERT_GT(dc.StartDoc(&doc), 0);
    std::vector<int> rules;
    for (UINT n = 1; n <= 3; ++n) {
        ASSERT_GT(dc.StartPage(), 0);
        info.m_nCurPage = n;
        info.m_rectDraw = page;
        list.PrintPage(&dc, &info);
        rules.push_back(Rules());
        ASSERT_GT(dc.EndPage(), 0);
    }
    // Two header rules plus 10, 10 and 5 rows give 12, 12 and 7.
    EXPECT_EQ(rules, (std::vector<int>{12, 12, 7})) << "two header rules and one under each row";
    ASSERT_GT(dc.EndDoc(), 0);
    list.PrintEnd(&dc, &info);
    const std::string pdf = platform::testing::ReadTestFile(path);
    EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
}

TEST_F(GfxListPrintTest, TheFooterDateIsDayFirst) {
    list.m_printFlags = 0x10;
    platform::testing::FakeClock clock(2025, 3, 5, 10, 0, 0);
    MarginsForTenLines();
    const std::string path = platform::testing::InProgramFolder("date.pdf");
    DOCINFO doc{sizeof(DOCINFO), "date", path.c_str(), nullptr, 0};
    ASSERT_GT(dc.StartDoc(&doc), 0);
    ASSERT_GT(dc.StartPage(), 0);
    // PrintPage takes its rows from the page number alone, so the third page can be printed
    // without the first two.
    info.m_nCurPage = 3;
    info.m_rectDraw = page;
    list.PrintPage(&dc, &info);
    // The same text drawn by hand on the footer line of a page of the same printer.
    LOGFONT font{};
    font.lfHeight = -(90 * dc.GetDeviceCaps(LOGPIXELSY) / 720);
    std::strncpy(font.lfFaceName, "Arial", LF_FACESIZE - 1);
    HFONT made = CreateFontIndirect(&font);
    HGDIOBJ old = SelectObject(dc.m_hDC, made);
    SIZE x{};
    GetTextExtentPoint32(dc.m_hDC, "X", 1, &x);
    const int top = 5 * 100 * dc.GetDeviceCaps(LOGPIXELSY) / 2540;
    // The footer is the seventh line: one header line and the five rows 20 to 24 come before it.
    RECT footer{0, top + 6 * x.cy, page.right, top + 7 * x.cy};
    std::vector<COLORREF> printed, expected;
    for (int px = page.right - 200; px < page.right; ++px)
        for (int y = footer.top; y < footer.bottom; ++y)
            printed.push_back(GetPixel(dc.m_hDC, px, y));
    // The printed strip has been copied by now, so the line is wiped and the expected text drawn
    // in the same place on the same page.
    RECT blank{0, footer.top, page.right, footer.bottom};
    FillRect(dc.m_hDC, &blank, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc.m_hDC, TRANSPARENT);
    DrawText(dc.m_hDC, "05/03/2025", -1, &footer, DT_RIGHT | DT_SINGLELINE);
    for (int px = page.right - 200; px < page.right; ++px)
        for (int y = footer.top; y < footer.bottom; ++y)
            expected.push_back(GetPixel(dc.m_hDC, px, y));
    SelectObject(dc.m_hDC, old);
    DeleteObject(made);
    EXPECT_EQ(printed, expected);
    // Two blank strips would also be equal, so this makes sure that something was printed.
    EXPECT_NE(std::count(printed.begin(), printed.end(), RGB(255, 255, 255)),
              static_cast<long>(printed.size()));
    dc.EndPage();
    dc.EndDoc();
    list.PrintEnd(&dc, &info);
}

// An image column and an image caption print their numbered images, enlarged; the same column
// without image cells prints its text.
TEST_F(GfxListPrintTest, ImageCellsAndImageCaptionsPrintTheirImages) {
    HIMAGELIST images = SolidImages();
    const int item = BuildImageColumns(images);
    ASSERT_NE(list.m_hWnd, nullptr);
    list.ModifyGfxStyle(0, GLS_IMAGECELLS);
    list.SetCellImage(item, 1, 1);
    list.SetCellText(item, 2, "1");
    // The lambda returns a value, so it uses EXPECT checks; the ASSERT macros return without one
    // and would not compile here.
    const auto printed = [&](const char* name) {
        std::map<COLORREF, int> counts;
        const std::string path = platform::testing::InProgramFolder(name);
        DOCINFO doc{sizeof(DOCINFO), "images", path.c_str(), nullptr, 0};
        EXPECT_TRUE(list.PrintPrepare(&dc, &info));
        EXPECT_GT(dc.StartDoc(&doc), 0);
        EXPECT_GT(dc.StartPage(), 0);
        info.m_nCurPage = 1;
        info.m_rectDraw = page;
        list.PrintPage(&dc, &info);
        // Every second pixel across is sampled, so an image at its own 8 x 8 size would count 32.
        // More than 64 therefore shows that it was enlarged.
        for (int y = 0; y < page.bottom / 4; ++y)
            for (int x = 0; x < page.right; x += 2)
                ++counts[GetPixel(dc.m_hDC, x, y)];
        dc.EndPage();
        dc.EndDoc();
        list.PrintEnd(&dc, &info);
        return counts;
    };
    std::map<COLORREF, int> shown = printed("images.pdf");
    EXPECT_GT(shown[platform::testing::kRed], 64) << "the caption's image 0, larger than 8 x 8";
    EXPECT_GT(shown[platform::testing::kBlue], 64) << "the cell's image 1, larger than 8 x 8";
    list.ModifyGfxStyle(GLS_IMAGECELLS, 0);
    shown = printed("texts.pdf");
    EXPECT_EQ(shown[platform::testing::kBlue], 0) << "without image cells the cell is text";
    // Destroyed only after the last print, as the list draws from these images until then.
    ImageList_Destroy(images);
}

TEST_F(GfxListPrintTest, AnAreaTooSmallForOneRowRefusesToPrint) {
    // The top and bottom margins take 296 mm together, leaving less height than a header and one
    // row need.
    list.m_printMargins[1] = 148;
    list.m_printMargins[3] = 148;
    EXPECT_FALSE(list.PrintPrepare(&dc, &info));
    EXPECT_EQ(list.GetLinesPerPage(), 0);
    // The refused call had already made its print fonts, so they are still released here.
    list.PrintEnd(&dc, &info);
}

} // namespace
