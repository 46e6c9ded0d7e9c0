// The view's drawing-line commands as a user meets them: command messages sent to a headless view
// whose current pane holds a K-line figure of seeded bars, message boxes answered, the lines file
// and the user's settings read back, the exported picture's pixels read.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_warning.h"
#include "lmr/chart/drawing/lines/order_tool.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/chart/kline/kline_pane_test_support.h"
#include "lmr/views/line_property_sheet.h"
#include "lmr/views/uo_base_view.h"
#include "lmr/views/view_lines_test_support.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/controls/zov_news_pre_view.h"
#include "common/controls/zov_print_wnd.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/store/local_data_path.h"
#include "platform/base/file.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/testing/window_pixels.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/frame_ids.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/paint_api.h"
#include "platform/window/print_info.h"

#include <cstring>

using namespace views_testing;
using namespace view_lines_testing;

namespace {

// Sends commands to a view with a placed line and checks each result where it lands: the draw
// state, the line list, the lines file, the settings, or the pixels of window, picture and page.
// Message boxes are answered through answers, while the property sheet and the order tool are
// replaced by functions filled into service slots. Expected sizes and coordinates rest on the
// fixture's chart of 800 by 400 and its seeded bars, so a change there moves the numbers here.
TEST_F(ViewLinesTest, AnyExposedPartOfTheKLineViewRepaintsAsAWholeRepaintPaintsIt) {
    ASSERT_NE(PlaceSegment(), nullptr);
    // The window's surface keeps no alpha, and text copied from the picture differs there only.
    const auto picture = [this] {
        std::vector<uint32_t> pixels = platform::testing::WindowPixels(main->m_hWnd);
        for (uint32_t& pixel : pixels)
            pixel &= 0xFFFFFF;
        return pixels;
    };
    // The page frame as wide as the program's window, so the value axis shows too.
    frame->MoveWindow(0, 0, 800, 600);
    view->Invalidate(FALSE);
    platform::testing::RunUntilIdle();
    const std::vector<uint32_t> whole = picture();
    const CRect chart = figure.GetDataRect();
    const int newest = static_cast<int>(figure.GetBarX(figure.GetVisibleEnd() - 1));
    // The title strip, the newest bars' columns, the value axis, a pixel on the placed line's way,
    // a band across the chart's top edge, everything; each after a paint of another part.
    const RECT parts[] = {{chart.left, chart.top - 20, chart.right, chart.top},
                          {newest - 8, 0, newest + 8, 400},
                          {chart.right - 10, chart.top, 800, chart.bottom},
                          {At(40, 0.5).x, At(40, 0.5).y, At(40, 0.5).x + 1, At(40, 0.5).y + 1},
                          {0, chart.top - 5, 800, chart.top + 5},
                          {0, 0, 800, 400}};
    for (const RECT& part : parts) {
        // Spoilt there, as a window that lay over the view would leave it.
        HDC screen = ::GetDC(view->m_hWnd);
        HBRUSH spoil = ::CreateSolidBrush(RGB(12, 200, 34));
        ::FillRect(screen, &part, spoil);
        ::DeleteObject(spoil);
        ::ReleaseDC(view->m_hWnd, screen);
        // Shows that the spoiling reached the surface; without it the comparison below would pass
        // even if nothing had been repainted.
        ASSERT_FALSE(whole == picture()) << part.left << "," << part.top << ": the spoilt part shows";
        ::InvalidateRect(view->m_hWnd, &part, FALSE);
        ::UpdateWindow(view->m_hWnd);
        EXPECT_TRUE(whole == picture())
            << part.left << "," << part.top << "," << part.right << "," << part.bottom;
    }
}

TEST_F(ViewLinesTest, ChoosingAToolArmsItAndSwallowsTheClickThatChoseIt) {
    // Cleared first, so that finding the bit set can be put down to the command. The press posted
    // next waits in the queue as the click that chose the tool, and the search for it at the end
    // must come up empty.
    GetPublicData()->ClearOptionBits(DrawLineHost::kDrawingActiveBit, 0);
    view->PostMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    Command(CDrawLTrendLine::kToolId);
    EXPECT_EQ(view->GetDrawState(), CDrawLTrendLine::kToolId);
    EXPECT_TRUE(GetPublicData()->TestOptionBits(DrawLineHost::kDrawingActiveBit, 0));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, view->m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE))
        << "the press was taken";
    EXPECT_TRUE(answers.Requests().empty());
}

// Each refusal leaves the draw state at 0 and adds one message box. The pan style is removed
// before the intraday part, because the pan check comes first and would answer with its own
// message. The segment tool then shows that the intraday refusal goes by tool id.
TEST_F(ViewLinesTest, PanStateAndIntradayChartsRefuseSomeToolsWithAMessage) {
    cut.AddStyle(0x10000);
    Command(CDrawLTrendLine::kToolId);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "在平移状态下不能画线!");
    EXPECT_EQ(view->GetDrawState(), 0);
    cut.RemoveStyle(0x10000);
    view->SetViewType(3);
    Command(30140);
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[1].text, "此线暂不支持分时图");
    EXPECT_EQ(answers.Requests()[1].caption, "提示");
    EXPECT_EQ(view->GetDrawState(), 0) << "the current tool is unchanged";
    Command(CDrawLTrendLine::kToolId);
    EXPECT_EQ(view->GetDrawState(), CDrawLTrendLine::kToolId) << "a segment is fine on an intraday chart";
}

// No is tried first, while there is still a line to lose, then Yes; the highlight count rises by
// one for either answer. The file then has 20 bytes, against 269 with one segment in the tests
// below, so the emptied list was written.
TEST_F(ViewLinesTest, DeletingAllLinesAsksFirstAndAlwaysResetsThePalette) {
    ASSERT_NE(PlaceSegment(), nullptr);
    int highlightOffs = 0;
    const ServiceHandle drawToolBarHighlightOff = DrawToolBarHighlightOff.Fill([&] { ++highlightOffs; });
    answers.Answer(platform::ModalKind::MessageBox, platform::ModalAnswer{IDNO, {}, {}, 0, {}, 0});
    Command(30218);
    EXPECT_EQ(lines->lines.size(), 1u) << "No keeps the lines";
    EXPECT_EQ(highlightOffs, 1);
    EXPECT_EQ(answers.Requests().back().text, "是否删除该合约所有画线?");
    answers.Answer(platform::ModalKind::MessageBox, platform::ModalAnswer{IDYES, {}, {}, 0, {}, 0});
    Command(30218);
    EXPECT_TRUE(lines->lines.empty());
    EXPECT_EQ(highlightOffs, 2);
    EXPECT_EQ(FileBytes(LinesFile()).size(), 20u);
}

// Deleting the file beforehand shows that the 269 bytes come from the save command. The anchor is
// then moved without saving, and the load brings back one line from the file. The line is fetched
// from the list anew before it is selected for the delete key.
TEST_F(ViewLinesTest, SaveAndLoadCommandsGoThroughTheLinesFile) {
    ASSERT_NE(PlaceSegment(), nullptr);
    ::DeleteFile(LinesFile());
    Command(30222);
    EXPECT_EQ(FileBytes(LinesFile()).size(), 269u);
    lines->lines.back()->anchors.first.y += 1;
    Command(30223);
    ASSERT_EQ(lines->lines.size(), 1u) << "loaded again";
    EXPECT_EQ(lines->lines[0]->committed, 0);
    lines->selLine = lines->lines[0];
    EXPECT_TRUE(cut.OnKeyDown(VK_DELETE, 1, 0, view)) << "the pane hands the key to its figure";
    EXPECT_TRUE(lines->lines.empty());
}

// The alert line goes into the host's list and its pointer is not used after the command, which
// removes it. The saved 269 bytes are the size of a file with one segment, so the alert line is
// not in it.
TEST_F(ViewLinesTest, ClearingAlertLinesKeepsTheOtherLinesAndSavesThem) {
    CDrawLine* segment = PlaceSegment();
    ASSERT_NE(segment, nullptr);
    auto* alert = new CDrawLWarning(RECT{0, 0, 0, 0}, lines);
    alert->SetToolName(CDrawLWarning::kToolName);
    lines->lines.push_back(alert);
    ::DeleteFile(LinesFile());
    Command(30215);
    ASSERT_EQ(lines->lines.size(), 1u) << "only the alert line goes";
    EXPECT_EQ(lines->lines[0], segment);
    EXPECT_EQ(FileBytes(LinesFile()).size(), 269u) << "the remaining segment is written";
}

TEST_F(ViewLinesTest, TheShowSwitchIsWrittenToTheUsersSettings) {
    // Writing a profile file does not create missing folders, so the folder is made first.
    CreateDirectory(GetUserPath(4, 0) + "UserSeting", nullptr);
    // The first command hides the lines and writes 1, the second shows them and writes 0, so the
    // switch ends as it began.
    for (const char* expected : {"1", "0"}) {
        Command(30231);
        char value[8] = {};
        GetPrivateProfileString("画图工具工具", "显示隐藏", "", value, sizeof value,
                                CDrawLine::GetUserDefaultsFile());
        EXPECT_STREQ(value, expected);
    }
    Command(30228);
    EXPECT_EQ(GetDrawLineSwitches().continuous, 1);
    Command(30226);
    EXPECT_EQ(lines->snapToPrice, 1);
}

// With no runner filled, the sheet counts as cancelled and the pen keeps its colour. The first
// runner plays a user who edits and confirms: what it puts into the request must turn up in the
// line's own fields, since EditLineProperties writes through the tags.
TEST_F(ViewLinesTest, TheSheetTakesItsPagesFromTheRegisteredRunner) {
    CDrawLine* line = PlaceSegment();
    ASSERT_NE(line, nullptr);
    lines->selLine = line;
    Command(30219);
    EXPECT_EQ(line->pen.lopnColor, kSegmentColour) << "no pages registered: cancelled";
    ServiceHandle lineSheetRunner = LineSheetRunner.Fill([](LineSheetRequest& request) {
        request.pen.lopnColor = RGB(0, 0, 255);
        request.periodFlags[0] = 1;
        return static_cast<int>(IDOK);
    });
    Command(30219);
    EXPECT_EQ(line->pen.lopnColor, RGB(0, 0, 255));
    EXPECT_EQ(line->shownInPeriod[0], 1);

    // Released before the next Fill, because an assignment evaluates its right side first and both
    // runners would otherwise be registered for a moment.
    lineSheetRunner.Reset();
    lineSheetRunner = LineSheetRunner.Fill([](LineSheetRequest& request) {
        const double entered[3] = {0.382, 0, 0.618};
        std::copy(entered, entered + 3, request.levels);
        request.openLeft = 1;
        return static_cast<int>(IDOK);
    });
    // A whole block is needed although three values are set, since the edit reads and writes all
    // levels. The runner replaces those three, and dropping its 0 moves 0.618 from index 2 to
    // index 1.
    double levels[12] = {0.1, 0.2, 0.3};
    int left = 0, right = 1;
    view->EditLevelLineProperties(&left, &right, {{LinePropertyTag::kLevels, levels, sizeof levels}});
    EXPECT_DOUBLE_EQ(levels[0], 0.382);
    EXPECT_DOUBLE_EQ(levels[1], 0.618);
    EXPECT_DOUBLE_EQ(levels[2], 0);
    EXPECT_EQ(left, 1);
}

// A stand-in of the trading bridge's order tool window.
class StandInOrderTool : public CNotiFyBase {
public:
    // The object deletes itself, so it must come from new and must not be touched after Close.
    void Close() override { delete this; }
    HWND GetWindow() override { return nullptr; }
    const char* Command(int /*op*/, const void* /*data*/) override { return nullptr; }
};

// The same item is sent twice. Without a factory the result is cancelled and the slot stays null;
// with one, the new tool is stored through request.slot into the local pointer. The sheet runner
// is there to catch a wrong turn: it would set sheetShown if the item reached a sheet.
TEST_F(ViewLinesTest, AnOrderToolItemIsAnsweredByTheBridgesFactoryAndNoSheet) {
    bool sheetShown = false;
    ServiceHandle lineSheetRunner = LineSheetRunner.Fill([&sheetShown](LineSheetRequest&) {
        sheetShown = true;
        return static_cast<int>(IDOK);
    });
    CNotiFyBase* tool = nullptr;
    OrderToolRequest request;
    request.slot = &tool;
    request.figure = &figure;
    const LinePropertyTags item{{LinePropertyTag::kTradeTool, &request, sizeof request}};
    EXPECT_EQ(view->EditLineProperties(item), kLineSheetCancelled) << "no bridge, no tool";
    EXPECT_EQ(tool, nullptr);

    static const OrderToolRequest* asked = nullptr;
    ServiceHandle factory = OrderToolFactory.Fill([](CUOView*, const OrderToolRequest& r) -> CNotiFyBase* {
        asked = &r;
        return new StandInOrderTool;
    });
    EXPECT_EQ(view->EditLineProperties(item), kLineSheetOk);
    factory.Reset();
    ASSERT_NE(tool, nullptr) << "stored in the line's field";
    EXPECT_EQ(asked->figure, &figure);
    tool->Close();
    EXPECT_FALSE(sheetShown);
}

TEST_F(ViewLinesTest, TheExportedPictureHoldsTheViewsPixels) {
    ASSERT_NE(PlaceSegment(), nullptr);
    const CString path = GetUserPath(4, 0) + "picture.bmp";
    ASSERT_EQ(view->ExportPicture(path, nullptr, 0), 1);
    const std::string bmp = FileBytes(path);
    ASSERT_GT(bmp.size(), 58u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    DWORD offset = 0, width = 0;
    LONG height = 0;
    WORD bits = 0;
    // In a BMP file the pixel offset stands at byte 10, the width at 18, the height at 22 and the
    // bit count at 28; memcpy reads them without regard to alignment.
    std::memcpy(&offset, bmp.data() + 10, 4);
    std::memcpy(&width, bmp.data() + 18, 4);
    std::memcpy(&height, bmp.data() + 22, 4);
    std::memcpy(&bits, bmp.data() + 28, 2);
    EXPECT_EQ(offset, 58u);
    EXPECT_EQ(bits, 32);
    const auto pixel = [&](POINT p) {
        // A positive height means that rows are stored bottom up: with a height of 400, row 100 of
        // the picture is stored row 299. At 32 bits a pixel the rows need no padding, and the
        // bytes come as blue, green, red.
        const int row = height > 0 ? height - 1 - p.y : p.y;
        const size_t at = offset + (static_cast<size_t>(row) * width + static_cast<size_t>(p.x)) * 4;
        return RGB(static_cast<BYTE>(bmp[at + 2]), static_cast<BYTE>(bmp[at + 1]),
                   static_cast<BYTE>(bmp[at]));
    };
    const POINT a = At(20, 0.3), b = At(60, 0.7);
    bool red = false;
    const POINT middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // Searching 3 by 3 pixels allows for rounding of the computed middle. The check 40 pixels
    // higher rules out a picture filled with the line's colour.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            red = red || pixel(POINT{middle.x + dx, middle.y + dy}) == kSegmentColour;
    EXPECT_TRUE(red) << "the line is in the picture";
    EXPECT_EQ(pixel(POINT{middle.x, middle.y - 40}), RGB(0, 0, 0));
}

TEST_F(ViewLinesTest, PrintingIsOnePageWithItsFooter) {
    CPrintInfo info;
    // A null context sets the page numbers and skips the measuring; OnPrint below measures the
    // canvas for itself.
    view->OnBeginPrinting(nullptr, &info);
    EXPECT_EQ(info.GetMaxPage(), 1u);
    EXPECT_EQ(info.m_nCurPage, 1u);
    EXPECT_EQ(CUOBaseView::FormatPrintFooter(info.m_nCurPage, info.GetMaxPage()), CString("第 1 页,共 1 页"));
    ChartCanvas paper(800, 500);
    view->OnPrint(&paper.dc, &info);
    EXPECT_FALSE(paper.InkBox().IsRectEmpty());
}

TEST_F(ViewLinesTest, ThePrintedPageScalesTheViewOntoThePrintersPage) {
    // A printer page twice the view's width: the view's 800 x 400 picture with its margins of text
    // becomes about twice as large, headed by the title and ended by the footer on the last lines.
    constexpr int kPaperWidth = 1700, kPaperHeight = 1200;
    ChartCanvas paper(kPaperWidth, kPaperHeight);
    CPrintInfo info;
    view->OnPrint(&paper.dc, &info);
    // Read after OnPrint, which fills it. With characters of 8 by 16 the page is 864 by 609 units
    // and the scale about 1.97, so the body runs from pixel 62 to 1637 and the footer starts at
    // pixel 1135.
    const PrintGeometry& g = view->GetPrintGeometry();
    ASSERT_GT(g.charWidth, 0);
    EXPECT_EQ(g.pageWidth, 800 + 8 * g.charWidth);
    EXPECT_EQ(g.pageHeight, g.pageWidth * kPaperHeight / kPaperWidth);
    EXPECT_EQ(g.reserve, g.pageHeight - 400 - 6 * g.charHeight);
    const double scale = static_cast<double>(kPaperWidth) / g.pageWidth;
    // The view paints its area black: on the page it starts after four character widths and the
    // header's two lines, and reaches as far as the scale takes 800 page units.
    const int bodyLeft = static_cast<int>(4 * g.charWidth * scale);
    const int bodyTop = static_cast<int>(2 * g.charHeight * scale);
    const int bodyRight = static_cast<int>((4 * g.charWidth + 800) * scale);
    EXPECT_EQ(paper.At(bodyLeft + 4, bodyTop + 40), RGB(0, 0, 0));
    // This pixel and the next one checked, 8 further right, lie on either side of the body's edge
    // and so pin down the scaled width.
    EXPECT_EQ(paper.At(bodyRight - 4, bodyTop + 40), RGB(0, 0, 0)) << "scaled, not drawn at its own size";
    EXPECT_TRUE(paper.IsPaper(bodyRight + 4, bodyTop + 40));
    const CRect footerLines(0, static_cast<int>((g.pageHeight - 2 * g.charHeight) * scale), kPaperWidth,
                            kPaperHeight);
    EXPECT_NE(paper.Ink(footerLines).find('#'), std::string::npos) << "the footer stands on the last lines";
}

TEST_F(ViewLinesTest, OnAPrinterTheBlackChartComesOutAsInkOnWhitePaper) {
    HDC printer = CreateDC(nullptr, "PDF", nullptr, nullptr);
    ASSERT_NE(printer, nullptr);
    const std::string file = platform::testing::InProgramFolder("chart.pdf");
    DOCINFO doc{sizeof(DOCINFO), "chart", file.c_str(), nullptr, 0};
    ASSERT_GT(StartDoc(printer, &doc), 0);
    ASSERT_GT(StartPage(printer), 0);
    CDC paper;
    paper.Attach(printer);
    CPrintInfo info;
    view->OnPrint(&paper, &info);
    // Gives the context back before the wrapper is destroyed, which would otherwise delete it;
    // DeleteDC at the end is then the one release.
    paper.Detach();
    const PrintGeometry& g = view->GetPrintGeometry();
    const double scale = static_cast<double>(GetDeviceCaps(printer, HORZRES)) / g.pageWidth;
    const CRect body(static_cast<int>(4 * g.charWidth * scale), static_cast<int>(2 * g.charHeight * scale),
                     static_cast<int>((4 * g.charWidth + 800) * scale),
                     static_cast<int>((2 * g.charHeight + 400) * scale));
    // The same page on the screen's canvas is black here (the test above).
    EXPECT_EQ(GetPixel(printer, body.left + 4, body.top + 40), RGB(255, 255, 255));
    int ink = 0;
    // Taking every third pixel both ways reads about one in nine. The page is still open at this
    // point, as EndPage follows the reading.
    for (int y = body.top; y < body.bottom; y += 3)
        for (int x = body.left; x < body.right; x += 3)
            ink += GetPixel(printer, x, y) != RGB(255, 255, 255);
    EXPECT_GT(ink, 0) << "the bars and scales are still printed";
    EXPECT_GT(EndPage(printer), 0);
    EXPECT_GT(EndDoc(printer), 0);
    DeleteDC(printer);
}

// The second command must bring back the same frame, so opening another one fails the test.
// Closing comes last: after the idle run has worked off the remaining messages the view's pointer
// has to be null, or a later preview command would meet a destroyed frame.
TEST_F(ViewLinesTest, ThePreviewOpensOnceInAFrameOfItsOwnShowingThePrintedPage) {
    Command(ID_FILE_PRINT_PREVIEW);
    CZovPrintWnd* preview = view->GetPreviewFrame();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(::IsWindow(preview->m_hWnd));
    EXPECT_NE(preview->m_hWnd, frame->m_hWnd);
    auto* pageView = dynamic_cast<CZovNewsPreView*>(preview->GetActiveView());
    ASSERT_NE(pageView, nullptr);
    EXPECT_EQ(pageView->m_pPrintView, view);
    EXPECT_EQ(pageView->GetCurrentPage(), 1u);
    CMenu* menu = preview->GetMenu();
    ASSERT_NE(menu, nullptr);
    CMenu* operations = menu->GetSubMenu(0);
    ASSERT_NE(operations, nullptr);
    CString text;
    operations->GetMenuString(58116, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString("打印"));

    Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(view->GetPreviewFrame(), preview) << "the open preview is shown again";

    preview->DestroyWindow();
    platform::testing::RunUntilIdle();
    EXPECT_EQ(view->GetPreviewFrame(), nullptr) << "the frame clears the view's pointer as it goes";
}

} // namespace
