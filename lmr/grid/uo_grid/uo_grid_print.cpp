// Printing what the grid shows: the header rows as column headings on every page, the data rows
// page after page, a title block on top and the page number and time at the bottom. The page is
// laid out in logical units as wide as the visible grid, scaled onto the paper.
#include "common/controls/zov_print_settings.h"
#include "lmr/grid/grid_shared.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/public_data.h"
#include "platform/base/win_time.h"
#include "platform/controls/print_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_box.h"
#include "platform/window/print_info.h"
#include "platform/window/win_app.h"

namespace {

constexpr short kPrintTitleFont = 2016;
constexpr short kPrintFooterFont = 2017;
constexpr char kSample[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";
constexpr int kSampleLength = 52;

// A missing font becomes a null handle, so callers can pass the result of GridSettingsFont or
// boldOf straight on without a check of their own.
HGDIOBJ handleOf(CFont* font) {
    return font != nullptr ? font->GetSafeHandle() : nullptr;
}

// The same font in bold, owned by the caller.
std::unique_ptr<CFont> boldOf(CFont* font) {
    if (font == nullptr)
        return nullptr;
    LOGFONT logFont{};
    font->GetLogFont(&logFont);
    // GetLogFont filled in the whole description, so changing the weight alone keeps the face,
    // height and character set of the source font.
    logFont.lfWeight = FW_BOLD;
    auto bold = std::make_unique<CFont>();
    bold->CreateFontIndirect(&logFont);
    return bold;
}

// LineTo leaves out its end point, so the line covers x1 up to x2 - 1. PrintRow's one-unit
// overlaps rest on this half-open range.
void horizontalLine(CDC* dc, int x1, int x2, int y) {
    MoveToEx(*dc, x1, y, nullptr);
    LineTo(*dc, x2, y);
}

} // namespace

// One print job at a time: the metrics of the page being laid out.
CUOGridCtrl::PrintMetrics& CUOGridCtrl::CurrentPrintMetrics() {
    // A function-local static, so all grids share one instance. OnBeginPrinting fills it, the
    // OnPrint family reads it, and the values stay readable after the job until the next layout
    // overwrites them.
    static PrintMetrics metrics;
    return metrics;
}

// Width of the fixed columns plus the columns now scrolled into view, capped at the client width.
// What prints therefore depends on the window's size and scroll position: fixed 50 and visible
// columns 100, 100 and 120 give 370, but 300 in a window 300 wide.
int CUOGridCtrl::PrintAreaWidth() {
    const CellRange visible = GetVisibleNonFixedCellRange();
    RECT client;
    GetClientRect(&client);
    int width = GetFixedColumnWidth();
    for (int col = visible.minCol; col <= visible.maxCol && col < columnCount; ++col)
        width += GetColumnWidth(col);
    return std::min<int>(width, client.right);
}

void CUOGridCtrl::PrintGrid() {
    CPrintDialog dialog(FALSE,
                        PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                            PD_NOSELECTION | PD_NONETWORKBUTTON | PD_RETURNDC,
                        this);
    if (dialog.DoModal() != IDOK)
        return;
    HDC printer = dialog.GetPrinterDC();
    if (printer == nullptr) {
        AfxMessageBox("装入打印机失败！", MB_OK);
        return;
    }
    CDC dc;
    dc.Attach(printer);
    CPrintInfo info;
    CWinApp* app = AfxGetApp();
    const CString title = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
    // StartDoc and EndPage report failure with zero or less. One failure clears the flag, which
    // stops the page loop and selects AbortDoc over EndDoc below; OnBeginPrinting and
    // OnEndPrinting still run as a pair.
    bool healthy = dc.StartDoc(title) > 0;
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    OnBeginPrinting(&dc, &info);
    // Pages count from 1. The upper limit is the one OnBeginPrinting stored through SetMaxPage, so
    // the layout has to run before this loop.
    for (UINT page = info.GetMinPage(); healthy && page <= info.GetMaxPage(); ++page) {
        dc.StartPage();
        info.m_nCurPage = page;
        OnPrint(&dc, &info);
        healthy = dc.EndPage() > 0;
    }
    OnEndPrinting(&dc, &info);
    if (healthy)
        dc.EndDoc();
    else
        dc.AbortDoc();
    // PD_RETURNDC makes the caller the owner of the printer context. Detach first takes the handle
    // out of the wrapper, then DeleteDC frees it.
    DeleteDC(dc.Detach());
}

// Measures the page and splits the data rows into pages before anything is drawn. With no data
// rows it returns early and leaves both the metrics and the page range untouched.
void CUOGridCtrl::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    if (dc == nullptr || info == nullptr || rowCount <= fixedRowCount)
        return;
    PrintMetrics& metrics = CurrentPrintMetrics();
    platform::ScopedSelect font(*dc, handleOf(GridSettingsFont(kPrintTitleFont)));
    SIZE sample{0, 0};
    GetTextExtentPoint32(*dc, kSample, kSampleLength, &sample);
    // Average width and line height of the sample in the title font. Both are at least 1, and the
    // margins, title block and footer are all counted in these units.
    metrics.chars = SIZE{std::max<LONG>(1, sample.cx / kSampleLength), std::max<LONG>(1, sample.cy)};
    metrics.paper = SIZE{dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES)};
    metrics.logicalPage.cx = PrintAreaWidth() + 8 * metrics.chars.cx;
    // Gives the logical page the paper's proportions, so scaling does not distort the text. A
    // logical width of 880 on paper of 4000 by 6000 gives 880 * 6000 / 4000 = 1320. The product is
    // formed in 64 bits because it could overflow a LONG.
    metrics.logicalPage.cy = metrics.paper.cx > 0
                                 ? static_cast<LONG>(static_cast<long long>(metrics.logicalPage.cx) *
                                                     metrics.paper.cy / metrics.paper.cx)
                                 : 0;
    // Height left for data rows. Of the six character heights taken off, three hold the title
    // block and two the footer, which leaves one spare; the heading rows repeat on each page and
    // are taken off too.
    metrics.pageHeight = metrics.logicalPage.cy - GetFixedRowsHeight() - 6 * metrics.chars.cy;
    // Entry i is the first row of page i + 1, and a page ends where the next entry begins. With
    // one fixed row, six rows in all and row 3 taller than the page, the list becomes 1, 3, 4:
    // rows 1 and 2, then row 3, then rows 4 and 5.
    metrics.pageFirstRows.clear();
    int used = 0;
    metrics.pageFirstRows.push_back(fixedRowCount);
    for (int row = fixedRowCount; row < rowCount; ++row) {
        // A row taller than the page still gets a page of its own.
        if (used + GetRowHeight(row) > metrics.pageHeight && used > 0) {
            metrics.pageFirstRows.push_back(row);
            used = 0;
        }
        used += GetRowHeight(row);
    }
    info->SetMaxPage(static_cast<UINT>(metrics.pageFirstRows.size()));
    info->m_nCurPage = 1;
}

// Draws one row at height y, fixed columns first and then the scrolled ones. Heading rows and data
// rows both come through here, so their columns line up.
void CUOGridCtrl::PrintRow(CDC* dc, int row, int y, int areaWidth, bool firstOnPage) {
    const CellRange visible = GetVisibleNonFixedCellRange();
    const bool horzLines = HasStyle(kGridHorzLines | kGridBothLines);
    const bool vertLines = HasStyle(kGridVertLines | kGridBothLines);
    const int height = GetRowHeight(row);
    int x = 0;
    // Captures x by reference and moves it on by the column's width, so the cells must be printed
    // from left to right.
    auto printCell = [&](int col) {
        RECT rect{x, y, x + GetColumnWidth(col), y + height};
        if (row < fixedRowCount || col < fixedColumnCount)
            DrawFixedCell(dc, row, col, &rect, FALSE, 0, nullptr, GetCellFont(row, col));
        else
            DrawCell(dc, row, col, &rect, FALSE, 0, nullptr, GetCellFont(row, col), nullptr);
        // Cells after the first start their line one unit early and so overlap the line of the
        // cell before. Vertical lines do the same upwards, except on a page's first row, where
        // nothing lies above to join.
        if (horzLines)
            horizontalLine(dc, col == 0 ? rect.left : rect.left - 1, rect.right, rect.bottom);
        if (vertLines) {
            MoveToEx(*dc, rect.right, firstOnPage ? rect.top : rect.top - 1, nullptr);
            LineTo(*dc, rect.right, rect.bottom);
            if (col == 0) {
                MoveToEx(*dc, rect.left, firstOnPage ? rect.top : rect.top - 1, nullptr);
                LineTo(*dc, rect.left, rect.bottom);
            }
        }
        x += GetColumnWidth(col);
    };
    for (int col = 0; col < fixedColumnCount; ++col)
        printCell(col);
    // The last visible column is usually cut by the window's edge, so it is left out.
    for (int col = visible.minCol; col < visible.maxCol && x < areaWidth; ++col)
        printCell(col);
}

void CUOGridCtrl::OnPrint(CDC* dc, CPrintInfo* info) {
    PrintMetrics& metrics = CurrentPrintMetrics();
    if (dc == nullptr || info == nullptr || metrics.pageFirstRows.empty() ||
        info->m_nCurPage > metrics.pageFirstRows.size())
        return;
    const int areaWidth = std::min<int>(PrintAreaWidth(), info->m_rectDraw.Width());
    platform::ScopedSelect font(*dc, handleOf(GridSettingsFont(kPrintTitleFont)));
    const ZovPrintSettings& settings = GetPrintSettings();
    // The mapping mode must come first, because GDI ignores window and viewport extents in modes
    // such as MM_TEXT.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(metrics.logicalPage.cx, metrics.logicalPage.cy);
    dc->SetViewportExt(metrics.paper.cx, metrics.paper.cy);
    // A negative window origin pushes the drawing down and right, so each block can draw from its
    // own zero. With a top setting of 10, a character height of 20 and headings 25 high, the title
    // starts at 10, the headings at 70 and the data rows at 95.
    int originY = -settings.top;
    const int originX = -(settings.left + 4 * metrics.chars.cx);
    dc->SetWindowOrg(originX, originY);
    PrintHeader(dc, info);
    originY -= 3 * metrics.chars.cy;
    dc->SetWindowOrg(originX, originY);
    PrintColumnHeadings(dc, info);
    originY -= GetFixedRowsHeight();
    dc->SetWindowOrg(originX, originY);
    int y = 0;
    const int first = metrics.pageFirstRows[info->m_nCurPage - 1];
    const int end =
        info->m_nCurPage < metrics.pageFirstRows.size() ? metrics.pageFirstRows[info->m_nCurPage] : rowCount;
    for (int row = first; row < end; ++row) {
        PrintRow(dc, row, y, areaWidth, row == first);
        y += GetRowHeight(row);
    }
    // The footer computes its position from the bottom of the logical page, so the vertical offset
    // is dropped first and the top setting does not move it.
    dc->SetWindowOrg(originX, 0);
    PrintFooter(dc, info);
    dc->SetWindowOrg(0, 0);
}

void CUOGridCtrl::PrintColumnHeadings(CDC* dc, CPrintInfo* info) {
    const int areaWidth = std::min<int>(PrintAreaWidth(), info->m_rectDraw.Width());
    int y = 0;
    for (int row = 0; row < fixedRowCount; ++row) {
        if (row == 0)
            horizontalLine(dc, 0, areaWidth, 0);
        PrintRow(dc, row, y, areaWidth, true);
        y += GetRowHeight(row);
    }
}

void CUOGridCtrl::PrintHeader(CDC* dc, CPrintInfo* /*info*/) {
    const PrintMetrics& metrics = CurrentPrintMetrics();
    RECT area{0, 0, metrics.logicalPage.cx - 4 * metrics.chars.cx, 2 * metrics.chars.cy};
    RECT* rect = &area;
    CFont* titleFont = GridSettingsFont(kPrintTitleFont);
    platform::ScopedSelect font(*dc, handleOf(titleFont));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    const CString typed = GetPrintSettings().title;
    // A title typed in the print settings wins over the grid's own.
    const CString title = typed.IsEmpty() ? GetTitle() : typed;
    constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    DrawText(*dc, title, title.GetLength(), rect, kFormat);
    const std::unique_ptr<CFont> bold = boldOf(titleFont);
    {
        platform::ScopedSelect boldFont(*dc, handleOf(bold.get()));
        const CString subTitle = GetSubTitle();
        // DT_CENTER has to be cleared before DT_RIGHT is added, since the two are rival
        // alignments. The subtitle shares the title's rectangle and sits at its right end.
        DrawText(*dc, subTitle, subTitle.GetLength(), rect, (kFormat & ~DT_CENTER) | DT_RIGHT);
    }
    horizontalLine(dc, rect->left, rect->right, rect->bottom);
}

void CUOGridCtrl::PrintFooter(CDC* dc, CPrintInfo* info) {
    const PrintMetrics& metrics = CurrentPrintMetrics();
    const int top = metrics.logicalPage.cy - 2 * metrics.chars.cy;
    RECT area{0, top, metrics.logicalPage.cx - 4 * metrics.chars.cx, top + 2 * metrics.chars.cy};
    RECT* rect = &area;
    horizontalLine(dc, rect->left, rect->right, rect->top);
    // Declared before the selection object, so that it is destroyed after it; the font must
    // outlive its time in the device context.
    const std::unique_ptr<CFont> bold = boldOf(GridSettingsFont(kPrintFooterFont));
    platform::ScopedSelect font(*dc, handleOf(bold.get()));
    dc->SetBkMode(TRANSPARENT);
    RECT text = *rect;
    // Moves the text half a line down, away from the rule above it. With a page height of 1320 and
    // a character height of 20, the rule lies at 1280 and the text is centred on 1310.
    OffsetRect(&text, 0, CurrentPrintMetrics().chars.cy / 2);
    CString page;
    page.Format("第 %d 页,共 %d 页", info->m_nCurPage, info->GetMaxPage());
    constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;
    DrawText(*dc, page, page.GetLength(), &text, kFormat | DT_LEFT);
    const CTime now = CTime::GetCurrentTime();
    CString stamp;
    stamp.Format("%04i/%02i/%02i-%02i:%02i:%02i", now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(),
                 now.GetMinute(), now.GetSecond());
    DrawText(*dc, stamp, stamp.GetLength(), &text, kFormat | DT_RIGHT);
}
