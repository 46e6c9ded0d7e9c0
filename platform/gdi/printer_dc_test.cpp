/*
 * Exercises the PDF printer through the public DC calls and inspects the files it leaves in the
 * program folder. The PDF checks search the raw file text, which works because the printer
 * restricts its output to PDF 1.4, where page objects stay readable. Wrong call order, aborting,
 * an output path that cannot be created and printing through CDC are covered too.
 */
#include <gtest/gtest.h>

#include "platform/gdi/cdc.h"
#include "platform/gdi/printer_dc.h"
#include "platform/testing/test_environment.h"

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;

namespace {

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(PrinterDC, ReportsAFixedResolutionOnA4) {
    HDC dc = CreateDC(nullptr, "PDF", nullptr, nullptr);
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(platform::kPrinterDpi, GetDeviceCaps(dc, LOGPIXELSX));
    EXPECT_EQ(platform::kPrinterDpi, GetDeviceCaps(dc, LOGPIXELSY));
    EXPECT_EQ(210, GetDeviceCaps(dc, HORZSIZE));
    EXPECT_EQ(297, GetDeviceCaps(dc, VERTSIZE));
    // Repeats the printer's integer arithmetic, because the truncated result (1240 at 150 dpi)
    // must match exactly.
    EXPECT_EQ(210 * platform::kPrinterDpi * 10 / 254, GetDeviceCaps(dc, HORZRES));
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, PHYSICALWIDTH));
    EXPECT_EQ(0, GetDeviceCaps(dc, PHYSICALOFFSETX));
    EXPECT_EQ(DT_RASPRINTER, GetDeviceCaps(dc, TECHNOLOGY));
    DeleteDC(dc);

    DEVMODE mode{};
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    HDC landscape = CreateDC(nullptr, "PDF", nullptr, &mode);
    EXPECT_GT(GetDeviceCaps(landscape, HORZRES), GetDeviceCaps(landscape, VERTRES));
    DeleteDC(landscape);
    EXPECT_EQ(nullptr, CreateDC("DISPLAY", "DISPLAY", nullptr, nullptr));
}

TEST(PrinterDC, WritesOnePdfPagePerPage) {
    HDC dc = CreateDC(nullptr, "PDF", nullptr, nullptr);
    const std::string path = InProgramFolder("report.pdf");
    DOCINFO doc{sizeof(DOCINFO), "report", path.c_str(), nullptr, 0};
    EXPECT_EQ(SP_ERROR, StartPage(dc)); // no document yet
    ASSERT_GT(StartDoc(dc, &doc), 0);
    EXPECT_EQ(SP_ERROR, StartDoc(dc, &doc)); // one at a time
    for (int page = 0; page < 3; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 10, 10)); // every page starts blank
        Rectangle(dc, 100, 100, 400, 300 + page * 50);
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, 600, 800);
        // This point is on the rectangle's left edge, which runs from y = 100 to at least 300. The
        // diagonal crosses y = 150 near x = 112, so it cannot be what turns the pixel black.
        EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 100, 150));
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_EQ(SP_ERROR, EndDoc(dc));
    DeleteDC(dc);

    const std::string pdf = ReadTestFile(path);
    ASSERT_GT(pdf.size(), 100u);
    EXPECT_EQ(0, pdf.compare(0, 5, "%PDF-"));
    // The character after the name matters: a bare search for "/Type /Page" would also count the
    // "/Type /Pages" tree node.
    EXPECT_EQ(3, Count(pdf, "/Type /Page\n") + Count(pdf, "/Type /Page ") + Count(pdf, "/Type /Page>") +
                     Count(pdf, "/Type /Page/"));
    EXPECT_NE(std::string::npos, pdf.find("/Count 3"));
    EXPECT_NE(std::string::npos, pdf.find("%%EOF"));
}

TEST(PrinterDC, AbortRemovesTheFileAndOtherDCsAreRefused) {
    HDC dc = CreateDC(nullptr, "PDF", nullptr, nullptr);
    const std::string path = InProgramFolder("dropped.pdf");
    DOCINFO doc{sizeof(DOCINFO), "dropped", path.c_str(), nullptr, 0};
    ASSERT_GT(StartDoc(dc, &doc), 0);
    // The page is left open, so the abort happens in the middle of a page.
    StartPage(dc);
    EXPECT_GT(AbortDoc(dc), 0);
    EXPECT_EQ("", ReadTestFile(path));
    DeleteDC(dc);

    HDC memory = CreateCompatibleDC(nullptr);
    // The refusal comes before the DOCINFO is read, so the dropped file is not created again.
    EXPECT_EQ(SP_ERROR, StartDoc(memory, &doc));
    EXPECT_EQ(96, GetDeviceCaps(memory, LOGPIXELSX));
    DeleteDC(memory);

    // A folder that does not exist cannot take the file.
    HDC bad = CreateDC(nullptr, "PDF", nullptr, nullptr);
    const std::string nowhere = InProgramFolder("no/such/folder/x.pdf");
    DOCINFO lost{sizeof(DOCINFO), "x", nowhere.c_str(), nullptr, 0};
    EXPECT_EQ(SP_ERROR, StartDoc(bad, &lost));
    DeleteDC(bad);
}

TEST(PrinterDC, ClassLibraryDcPrintsToThePrintFileByDefault) {
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, "PDF", nullptr, nullptr));
    // No file name is given here or in CreateDC, which leads to Print.pdf.
    ASSERT_GT(dc.StartDoc("报表"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    // Inside the path bracket the rectangle is only recorded; StrokeAndFillPath draws it, so that
    // call must precede EndPage.
    dc.BeginPath();
    dc.Rectangle(10, 10, 200, 100);
    dc.EndPath();
    EXPECT_TRUE(dc.StrokeAndFillPath());
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();
    const std::string pdf = ReadTestFile(InProgramFolder("Print.pdf"));
    EXPECT_EQ(0, pdf.compare(0, 5, "%PDF-"));
    EXPECT_NE(std::string::npos, pdf.find("/Count 1"));
}

} // namespace
