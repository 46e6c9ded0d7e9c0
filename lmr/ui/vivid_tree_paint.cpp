// The quote tree's painting: the whole client area is drawn into one off-screen bitmap and copied
// in one transfer, and the background is never erased, so rows do not flicker while quotes and
// one-second flashes repaint the tree. Colours and fonts are the named entries of the settings.
#include "lmr/ui/vivid_tree.h"

#include "common/stock/stock_lookup.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/settings/value_format.h"
#include "lmr/ui/stretched_gradient.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"

#include <algorithm>
#include <cstring>

namespace {

// The flash blend ends this far right of the row, so only its pale start shows inside the row.
constexpr double kFlashStretch = 2.3;

// The rectangle is taken by value because DrawText takes a pointer to it. The text colour stays
// set in the device context on return, so a caller that needs the old one must restore it.
void DrawLine(CDC* dc, const char* text, CRect rect, const char* font, COLORREF colour, UINT align) {
    const CFont* entry = FindChartFont(font);
    platform::ScopedSelect select(*dc, entry != nullptr ? entry->GetSafeHandle() : nullptr);
    dc->SetTextColor(colour);
    ::DrawText(*dc, text, -1, &rect, align | DT_SINGLELINE | DT_NOPREFIX);
}

// The sign removed: the colour already says which way the price went.
CString WithoutSign(const char* text) {
    // Strips one leading character at most: "-1.25" becomes "1.25". PaintInstrument passes
    // formatted numbers only, since its placeholder "-" would come out empty.
    CString shown = text;
    if (!shown.IsEmpty() && (shown[0] == '+' || shown[0] == '-'))
        shown = shown.Mid(1);
    return shown;
}

// The price that changes are measured from, taken from the first source that holds one; zero
// counts as absent. The last source, the prevClose inside the record, is returned even when it is
// zero.
LONG ReferencePrice(const stTreeQuotedata& record) {
    if (record.FirstReference() != 0)
        return record.FirstReference();
    if (record.SecondReference() != 0)
        return record.SecondReference();
    const StockUserInfo* current = GetStockUserInfo(&record.stock.code, TRUE);
    if (current != nullptr && current->prevClose != 0)
        return current->prevClose;
    return record.stock.prevClose;
}

const char* ChangeColour(LONG latest, LONG reference) {
    return latest > reference ? "上涨" : latest < reference ? "下跌" : "平盘";
}

} // namespace

// A non-zero answer tells Windows that the background is done, which holds because OnPaint fills
// the whole client area itself.
LRESULT VividTree::OnEraseBackground(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return 1;
}

void VividTree::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    int origin = client.left;
    int width = client.Width();
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_RANGE | SIF_POS;
    // With a horizontal scroll bar the rows span the full scroll range, shifted left by the
    // position. nMax is the last position, hence the + 1: a client 200 wide with nMax 299 and nPos
    // 40 gives origin -40 and width 300, so bands run from -40 to 260.
    if ((GetStyle() & WS_HSCROLL) && GetScrollInfo(SB_HORZ, &bar, SIF_RANGE | SIF_POS)) {
        origin = -bar.nPos;
        width = std::max(client.Width(), bar.nMax + 1);
    }
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    {
        platform::ScopedSelect font(memory, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
        // Text is drawn without a box of its own, so that the bands and the flash gradient stay
        // visible behind it.
        memory.SetBkMode(TRANSPARENT);
        memory.FillSolidRect(&client, ChartColor("背景"));
        PaintRows(&memory, origin, width);
    }
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a device context, and bitmap is
    // destroyed before memory, so it must be selected out here.
    memory.SelectObject(oldBitmap);
    for (CScrollBarEx& bar : m_scrollBars)
        bar.UpdatePosition();
}

void VividTree::PaintRows(CDC* dc, int origin, int width) {
    CRect client;
    GetClientRect(&client);
    for (HTREEITEM item = GetFirstVisibleItem(); item != nullptr; item = GetNextVisibleItem(item)) {
        CRect row;
        if (!GetItemRect(item, &row, TRUE))
            continue;
        if (row.top >= client.bottom)
            break;
        const bool headerLike = ItemHasChildren(item) || GetParentItem(item) == nullptr;
        const bool selected = IsShownSelected(item);
        row.left = 5;
        row.right = origin + width - 5;
        const CRect band(origin, row.top, origin + width, row.bottom);
        if (headerLike || selected)
            dc->FillSolidRect(&band, ChartColor(selected ? "个股报价选中背景" : "个股报价表头背景左"));
        const bool instrument = IsInstrumentRow(item);
        if (instrument && static_cast<LONG_PTR>(GetItemData(item)) < 1)
            continue;
        if (!instrument) {
            row.DeflateRect(0, 1);
            PaintHeader(dc, item, row);
            continue;
        }
        const stTreeQuotedata* record = ValidRecord(item);
        if (record == nullptr)
            continue;
        // The flash gradient starts from the colour the row already has, or its left edge would
        // show as a step in the middle of the row. A band drawn below must therefore update
        // flashFrom as well.
        COLORREF flashFrom = ChartColor(selected ? "个股报价选中背景" : "背景");
        if (m_later) {
            // Hover wins over the selection and over the stripe; the stripe goes to rows with an
            // odd key and gives way to the selection.
            if (record->timerId == m_hoverKey) {
                dc->FillSolidRect(&band, ChartColor("报价光标经过背景"));
                flashFrom = ChartColor("报价光标经过背景");
            } else if ((record->timerId & 1) != 0 && !selected) {
                dc->FillSolidRect(&band, ChartColor("背景间隔"));
                flashFrom = ChartColor("背景间隔");
            }
        }
        // Keeps the separator inside the row: an item from 20 to 60 shrinks to 21 to 59, and
        // PaintSeparator draws at y = 59, the item's last pixel line.
        row.DeflateRect(0, 1);
        PaintInstrument(dc, item, *record, row, selected, flashFrom);
    }
}

void VividTree::PaintInstrument(CDC* dc, HTREEITEM item, const stTreeQuotedata& record, CRect row,
                                bool selected, COLORREF flashFrom) {
    const int w = row.Width();
    if (record.flash == 1 || record.flash == 2)
        FillStretchedGradient(dc, CRect(row.left + w / 2, row.top, row.right, row.bottom), flashFrom,
                              ChartColor(record.flash == 1 ? "下跌" : "上涨"), 0, kFlashStretch);
    const int lineHeight = GetItemHeight();
    const CRect first(row.left, row.top, row.right, row.top + lineHeight);
    const CRect second(row.left, row.top + lineHeight, row.right, row.top + 2 * lineHeight);
    DrawLine(dc, record.stock.GetName(), first, "个股行情商品报价字体", ChartColor("报表固定文本"), DT_LEFT);

    const LONG latest = record.LatestPrice();
    const LONG reference = ReferencePrice(record);
    const COLORREF colour = ChartColor(ChangeColour(latest, reference));
    char text[kFormattedValueSize] = {};
    CString change = "-";
    // A latest price of zero is treated as no price and leaves the dash. The change is formatted
    // as an absolute value, so 975 against 1000 passes -25 and the colour alone tells that it is a
    // fall.
    if (latest != 0 && latest == reference) {
        change = GetZeroValueText();
    } else if (latest != 0) {
        FormatLongValue(latest - reference, 0, record.priceUnit, record.decimals, text, kFormatAbsolute);
        change = text;
    }
    DrawLine(dc, change, CRect(row.left + (w / 3) * 2, first.top, row.right, first.bottom),
             "个股行情商品数据字体", colour, DT_RIGHT);

    // The code array may be filled to its end without a terminator, so its length is bounded by
    // strnlen.
    const CString code(record.stock.code.code,
                       static_cast<int>(strnlen(record.stock.code.code, sizeof(record.stock.code.code))));
    DrawLine(dc, code, second, "个股行情商品代码字体", ChartColor("个股报价商品代码颜色"), DT_LEFT);
    CString price = "-";
    CString percent = "-%";
    if (latest != 0) {
        FormatLongValue(latest, reference, record.priceUnit, record.decimals, text, kFormatNoPlus);
        price = WithoutSign(text);
        const int denominator = m_later ? reference : record.stock.prevClose;
        // Multiplying by 100.0 makes this a double before the division: 1050 against 1000 gives
        // 5000 / 1000, shown as 5.00.
        FormatValueText((latest - reference) * 100.0, 0, denominator, 2, text, 0);
        CString withPercent;
        withPercent.Format("%s%%", text);
        percent = WithoutSign(withPercent);
    }
    DrawLine(dc, price, CRect(row.left + w / 2, second.top, row.right, second.bottom),
             "个股行情商品最新价字体", colour, DT_LEFT);
    DrawLine(dc, percent, CRect(row.left + w / 2 + w / 5, second.top, row.right, second.bottom),
             "个股行情商品数据字体", colour, DT_RIGHT);
    PaintSeparator(dc, row, item, !selected);
}

void VividTree::PaintHeader(CDC* dc, HTREEITEM item, CRect row) {
    const bool expanded = (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    CString text;
    if (m_later)
        text = expanded ? "▲" : "▼";
    else
        text.Format(expanded ? "▼ %s" : "> %s", static_cast<const char*>(GetItemText(item)));
    const COLORREF previous = dc->GetTextColor();
    DrawLine(dc, text, row, "个股行情表头字体", ChartColor("个股报价表头字体颜色"), DT_LEFT);
    dc->SetTextColor(previous);
    PaintSeparator(dc, row, item, true);
}

void VividTree::PaintSeparator(CDC* dc, const CRect& row, HTREEITEM item, bool markable) {
    const auto line = [&](const char* colour) {
        CPen pen(PS_SOLID, 1, ChartColor(colour));
        CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(5, row.bottom);
        dc->LineTo(row.right, row.bottom);
        dc->SelectObject(old);
    };
    line("个股报价分割线颜色");
    // During a drag the line under the item at the last mouse position is drawn over in the header
    // text colour, marking where a drop would land. PaintInstrument passes a selected row as not
    // markable.
    if (m_dragging && markable && HitTest(m_lastMouse) == item)
        line("个股报价表头字体颜色");
}
