/*
 * Draws how one item's values spread over a block's stocks, in red, against the whole group, in
 * green, with a list of the stocks beside the chart. Creation measures the chart area and computes
 * the distribution once; painting then works from those stored figures. Double-clicking a stock
 * opens its page and moves the markers to its bucket. The dialog is modeless and deletes itself
 * when its window is destroyed, so it must be created with new and not used after closing.
 */
#include "formix/analysis/dlg_block_pic_analysis.h"

#include "common/stock/fixed_text.h"
#include "formix/analysis/host_pages.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/stock/stock_user_info.h"

#include "platform/controls/commctrl.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlockRed = RGB(255, 0, 0);
constexpr COLORREF kGroupGreen = RGB(0, 255, 0);
// Serves as the height of the mark on the value track and as the width of the marks on the two
// count tracks.
constexpr int kMarkWidth = 4;
constexpr int kLabelGap = 2;

// The chart area is a static without WS_VISIBLE: it just reserves the rectangle that OnInitDialog
// measures, and the drawing goes onto the dialog itself. LBS_SORT reorders the rows, so a row
// number says nothing about a stock's position in the group.
const platform::DialogResource blockPicTemplate(TerminalDialogTable(
    CDlgBlockPicAnalysis::kTemplate, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, 298, 218,
    {
        {CDlgBlockPicAnalysis::kStockList, "ListBox", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 5, 5, 80, 160},
        {-1, "Button", "注", WS_VISIBLE | BS_GROUPBOX, 5, 168, 80, 45},
        {-1, "Static", "  双击列表框某项可查看对应项在图中位置！", WS_VISIBLE, 9, 178, 72, 32},
        {CDlgBlockPicAnalysis::kChartArea, "Static", "", 0, 90, 5, 203, 208},
    }));

// What x and y refer to depends on the text alignment set in the DC, so callers set that first.
void DrawLabel(CDC& dc, int x, int y, const CString& text) {
    ::TextOut(dc.GetSafeHdc(), x, y, text.GetString(), text.GetLength());
}

// Builds the list rows and also compares against them, so both sides cut the name in the same way.
CString StockName(const StockUserInfo& stock) {
    return FixedFieldText(stock.name, sizeof(stock.name));
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgBlockPicAnalysis, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgBlockPicAnalysis, CZovBaseDialog)
ON_WM_PAINT()
ON_CONTROL(LBN_DBLCLK, CDlgBlockPicAnalysis::kStockList, &CDlgBlockPicAnalysis::OnStockChosen)
END_MESSAGE_MAP()

CDlgBlockPicAnalysis::CDlgBlockPicAnalysis(CWnd* parent, const BlockTypeInfo& group,
                                           const TabStockSortData& codes, int blockIndex, int column)
    : CZovBaseDialog(kTemplate, parent), m_group(group), m_codes(codes), m_blockIndex(blockIndex),
      m_item(column - kFixedColumns) {
    // Create runs OnInitDialog before it returns, so the members that one reads must be set in the
    // initialiser list.
    Create(kTemplate, parent);
}

BOOL CDlgBlockPicAnalysis::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (m_blockIndex >= 0 && m_blockIndex < m_group.blocks.GetSize())
        SetWindowText(m_group.blocks[m_blockIndex]->name);
    // GetWindowRect gives screen coordinates; the painting code needs them relative to the dialog.
    GetDlgItem(kChartArea)->GetWindowRect(&m_area);
    ScreenToClient(&m_area);
    // Pixels per percent along the count axis, and below it along the value axis. They stay
    // fractional so that rounding happens once per drawn position and does not add up.
    m_xs = (m_area.Width() - kLeftSpace) / 100.0;
    m_ys = (m_area.Height() - kTopSpace - kBottomSpace) / 100.0;
    m_data = MakeBlockDistribution(m_group, m_codes, m_blockIndex, m_item);
    for (const auto& [stock, value] : m_data.stocks) {
        CString row;
        // OnStockChosen takes the name back out of this text, so the space and bracket before the
        // value must change in both places together.
        row.Format("%s (%.3f)", StockName(*stock).GetString(), value);
        SendDlgItemMessage(kStockList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.GetString()));
    }
    return TRUE;
}

CRect CDlgBlockPicAnalysis::PlotRect() const {
    return CRect(m_area.left + kLeftSpace, m_area.top + kTopSpace, m_area.right - kRightSpace,
                 m_area.bottom - kBottomSpace);
}

void CDlgBlockPicAnalysis::OnPaint() {
    CPaintDC dc(this);
    // The background colour is sampled once, before anything is drawn, and kept for later paints.
    // GetPixel returns CLR_INVALID for a point outside the clip region, in which case the next
    // paint tries again.
    if (m_background == CLR_INVALID)
        m_background = dc.GetPixel(1, 1);
    dc.SetBkColor(m_background);
    dc.SetTextColor(kBlack);
    const CRect plot = PlotRect();
    CPen border(PS_SOLID, 1, kWhite);
    CBrush white(kWhite);
    CPen* oldPen = dc.SelectObject(&border);
    CBrush* oldBrush = dc.SelectObject(&white);
    dc.Rectangle(plot);
    dc.DrawFocusRect(plot);
    DrawGrid(dc, plot);
    // The wider group bars go first. Where both have stocks in a bucket, the thin red line covers
    // part of the green one and both stay visible.
    DrawBars(dc, plot, m_data.group, m_data.groupMax, kGroupGreen, 2);
    DrawBars(dc, plot, m_data.block, m_data.blockMax, kBlockRed, 1);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    DrawMarkers(dc);
}

void CDlgBlockPicAnalysis::DrawGrid(CDC& dc, const CRect& plot) {
    CPen dotted(PS_DOT, 1, kBlack);
    dc.SelectObject(&dotted);
    // A quarter of the count axis, cut to whole pixels once, so the labels at 0, 2q and 4q line up
    // with the grid lines. With m_xs at 2.5, q is 62.
    const int q = static_cast<int>(m_xs * 100 * 0.25);
    for (int k = 1; k <= 3; ++k) {
        dc.MoveTo(plot.left + k * q, plot.bottom);
        dc.LineTo(plot.left + k * q, plot.top);
    }
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    const std::pair<int, COLORREF> counts[] = {{m_data.blockMax, kBlockRed}, {m_data.groupMax, kGroupGreen}};
    for (const auto& [largest, color] : counts) {
        dc.SetTextColor(color);
        // The colour picks the place: the block's scale stands above the plot, the group's below
        // it.
        const int y = color == kBlockRed ? plot.top - kTopSpace : plot.bottom + kLabelGap;
        CString zero;
        zero.Format("%.0f", 0.0);
        CString full;
        full.Format("%.0f", static_cast<double>(largest));
        DrawLabel(dc, plot.left, y, zero);
        // Dividing by 2.0 keeps the half of an odd count: 5 gives 2.5.
        DrawLabel(dc, plot.left + 2 * q, y, HalfCountLabel(largest / 2.0));
        DrawLabel(dc, plot.left + 4 * q, y, full);
    }
    dc.SetTextColor(kBlack);
    const int u = static_cast<int>(m_ys * 100 / 10);
    for (int k = 1; k <= 9; ++k) {
        dc.MoveTo(plot.left, plot.top + k * u);
        dc.LineTo(plot.right, plot.top + k * u);
    }
    const double divisor = ValueLabelDivisor(m_data.min, m_data.max);
    dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    for (int k = 0; k <= 10; ++k) {
        CString label;
        // Eleven labels run from min at the bottom to max at the top. With min 10, max 40 and
        // divisor 1, k = 3 gives 3 * 30 / 10 + 10 = 19.0. The text drawn after the loop states the
        // divisor's scale.
        label.Format("%.1f", (k * (m_data.max - m_data.min) / 10 + m_data.min) / divisor);
        DrawLabel(dc, plot.left - kLabelGap, plot.bottom - k * u, label);
    }
    DrawLabel(dc, plot.left - kLabelGap, m_area.bottom, ValueScaleText(divisor));
}

// Draws one horizontal line per non-empty bucket, bucket 0 at the bottom. Lengths are relative to
// the series' own largest count, so block and group are compared by shape, not by number: 3 out of
// 12 gives 25 percent, or 50 pixels with m_xs at 2.
void CDlgBlockPicAnalysis::DrawBars(CDC& dc, const CRect& plot,
                                    const std::array<int, kDistributionBuckets>& counts, int largest,
                                    COLORREF color, int width) {
    CPen pen(PS_SOLID, width, color);
    dc.SelectObject(&pen);
    for (int i = 0; i < kDistributionBuckets; ++i) {
        if (counts[i] == 0 || largest == 0)
            continue;
        const int y = static_cast<int>(plot.bottom - i * m_ys);
        dc.MoveTo(plot.left, y);
        dc.LineTo(static_cast<int>(plot.left + counts[i] * (100.0 / largest) * m_xs), y);
    }
}

// Repaints the three red tracks in full before setting the white marks, which wipes the old marks.
// It can therefore run outside OnPaint as well. The selected bucket is used as an array index and
// must be in range.
void CDlgBlockPicAnalysis::DrawMarkers(CDC& dc) {
    CBrush red(kBlockRed);
    CBrush white(kWhite);
    CPen whitePen(PS_SOLID, 1, kWhite);
    CBrush* oldBrush = dc.SelectObject(&red);
    const int sel = m_selected;
    const int right = m_area.right;
    const int left = m_area.left + kLeftSpace;
    dc.Rectangle(right - kRightSpace, m_area.top + 18, right, m_area.bottom - kBottomSpace);
    dc.Rectangle(left, m_area.top + 15, right, m_area.top + kTopSpace);
    dc.Rectangle(left, m_area.bottom - kBottomSpace, right, m_area.bottom - 15);
    CPen* oldPen = dc.SelectObject(&whitePen);
    dc.SelectObject(&white);
    const int y = m_area.bottom - kBottomSpace - static_cast<int>(sel * m_ys);
    dc.Rectangle(right - kRightSpace, y - kMarkWidth, right, y);
    // Uses the same scale as DrawBars, so a mark lines up with the end of its bar. An empty series
    // puts the mark at the left edge instead of dividing by zero.
    const auto markAt = [&](int count, int largest) {
        return left + (largest ? static_cast<int>(count * (100.0 / largest) * m_xs) : 0);
    };
    const int blockX = markAt(m_data.block[sel], m_data.blockMax);
    dc.Rectangle(blockX, m_area.top + 15, blockX + kMarkWidth, m_area.top + kTopSpace);
    const int groupX = markAt(m_data.group[sel], m_data.groupMax);
    dc.Rectangle(groupX, m_area.bottom - kBottomSpace, groupX + kMarkWidth, m_area.bottom - 15);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void CDlgBlockPicAnalysis::OnStockChosen() {
    const int row = static_cast<int>(SendDlgItemMessage(kStockList, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL returns -1 when no row is selected.
    if (row < 0)
        return;
    CString text;
    const int length = static_cast<int>(SendDlgItemMessage(kStockList, LB_GETTEXTLEN, row, 0));
    SendDlgItemMessage(kStockList, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
    text.ReleaseBuffer();
    text.TrimLeft();
    // The last bracket starts the value, so a name may contain brackets itself. In "ABC (1.500)"
    // it is at 4, and Left(3) also drops the space.
    const int cut = text.ReverseFind('(');
    const CString name = cut > 0 ? text.Left(cut - 1) : text;
    for (INT_PTR p = 0; p < m_group.stocks.GetSize(); ++p) {
        const StockUserInfo* stock = m_group.stocks[p];
        if (!stock || StockName(*stock) != name)
            continue;
        OpenInstrumentPage(stock->code);
        // Results are matched to stocks by position and may be fewer. The page has already been
        // opened by now, so a stock without a result still gets its page, but the markers stay
        // put.
        const BlockCalcRet* result = p < m_group.results.GetSize() ? m_group.results[p] : nullptr;
        if (!result || result->values.empty())
            return;
        const size_t at = static_cast<size_t>(m_item);
        // A result with no value for this item counts as 0.0. A negative bucket means there is no
        // place for the value, and the markers do not move.
        const int bucket = m_data.BucketOf(at < result->values.size() ? result->values[at] : 0.0);
        if (bucket < 0)
            return;
        m_selected = bucket;
        // Draws at once without invalidating the window; later paints repeat the marks from
        // m_selected.
        CClientDC dc(this);
        DrawMarkers(dc);
        return;
    }
}

void CDlgBlockPicAnalysis::OnCancel() {
    // A modeless dialog has to be destroyed; EndDialog would merely hide it.
    DestroyWindow();
}

void CDlgBlockPicAnalysis::PostNcDestroy() {
    CZovBaseDialog::PostNcDestroy();
    // Has to stay last, since no member may be touched after it.
    delete this;
}
