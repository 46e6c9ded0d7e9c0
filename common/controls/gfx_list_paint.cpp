// The list's own painting: each row cell by cell with the list's colours, the owner's per-cell fonts
// and colours, grid lines, the focus cell and odd-row shading, and the empty-list text.
#include <algorithm>
#include <cstdlib>

#include "common/controls/gfx_color_manager.h"
#include "common/controls/gfx_list_ctrl.h"
#include "common/controls/gfx_list_drawing.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"

namespace {

// Column 0 alone uses DT_NOCLIP, so its text may run past the rectangle PaintCell gives it, while
// text in the other columns is cut off at their inset.
constexpr UINT kFirstCellFormat = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_VCENTER;
constexpr UINT kCellFormat = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
constexpr int kGfxCellInset = 6;
constexpr int kRowIconWidth = 16;

// The odd-row fill and the focus cell's text follow the scheme when the list uses its colours.
COLORREF OddRowColor(bool scheme) {
    return scheme ? GetColorManager().Color(kColorListOddBack) : RGB(0xF0, 0xF0, 0xF0);
}
COLORREF FocusTextColor(bool scheme) {
    return scheme ? GetColorManager().Color(kColorListFocusText) : ::GetSysColor(COLOR_BTNTEXT);
}

} // namespace

UINT CGfxListCtrl::ColumnAlignment(int column) const {
    LVCOLUMN info{};
    info.mask = LVCF_FMT;
    GetColumn(column, &info);
    // The mask drops the image and other flag bits that can share fmt with the alignment; without
    // it a right-aligned column with such a flag would compare unequal and fall through to
    // DT_LEFT.
    const int align = info.fmt & LVCFMT_JUSTIFYMASK;
    return align == LVCFMT_RIGHT ? DT_RIGHT : align == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
}

void CGfxListCtrl::DrawItem(LPDRAWITEMSTRUCT draw) {
    if (m_categories)
        DrawCategorizedItem(draw);
    else
        PaintRow(*draw);
}

// Gathers what the row painting needs before anything is drawn. The DC is only read, for its clip
// box; state and rectangles come from the control itself.
CGfxListCtrl::RowStart CGfxListCtrl::StartRow(const DRAWITEMSTRUCT& draw) const {
    RowStart row;
    row.item = static_cast<int>(draw.itemID);
    const UINT state = GetItemState(row.item, 0xFFFF);
    // A drop target is highlighted regardless of focus. A selected row is highlighted only while
    // the list has the focus or carries LVS_SHOWSELALWAYS.
    row.highlighted =
        (state & LVIS_DROPHILITED) ||
        ((state & LVIS_SELECTED) && (::GetFocus() == m_hWnd || (GetStyle() & LVS_SHOWSELALWAYS)));
    row.focusedRow = (state & LVIS_FOCUSED) != 0;
    ::GetClipBox(draw.hDC, &row.clip);
    GetItemRect(row.item, &row.bounds, LVIR_BOUNDS);
    GetItemRect(row.item, &row.label, LVIR_LABEL);
    // Only the row rectangle is widened, not the columns, so fills, the row divider and the focus
    // frame reach the client edge while the cells keep their widths.
    if ((m_style & GLS_FULLWIDTH) && row.bounds.right < m_clientWidth)
        row.bounds.right = m_clientWidth;
    return row;
}

void CGfxListCtrl::DrawRowImages(HDC dc, const RowStart& row) const {
    if (row.bounds.Width() <= 1)
        return;
    LVITEM info{};
    info.mask = LVIF_IMAGE | LVIF_STATE;
    info.iItem = row.item;
    info.stateMask = 0xFFFF;
    if (!GetItem(&info))
        return;
    UINT style = ILD_TRANSPARENT;
    COLORREF mask = CLR_NONE;
    // Cut is tested before highlight, so a row that is both blends its icon towards the background
    // colour rather than the highlight colour.
    if (info.state & LVIS_CUT) {
        mask = m_backColor;
        style |= ILD_BLEND50;
    } else if (row.highlighted) {
        mask = m_highlightColor;
        style |= ILD_BLEND50;
    }
    // The state image is stored one-based in bits 12 to 15. State bits 0x2000 give 2 - 1 = image
    // 1, and a row without a state image gives -1, which the next test skips.
    const int stateImage = static_cast<int>((info.state & LVIS_STATEIMAGEMASK) >> 12) - 1;
    if (CImageList* states = GetImageList(LVSIL_STATE); states != nullptr && stateImage >= 0)
        ImageList_Draw(*states, stateImage, dc, row.bounds.left, row.bounds.top, ILD_TRANSPARENT);
    if (CImageList* icons = GetImageList(LVSIL_SMALL); icons != nullptr && info.iImage >= 0) {
        CRect icon;
        GetItemRect(row.item, &icon, LVIR_ICON);
        // The overlay index in the item state occupies the same bits that the ILD_ style expects,
        // so it is added without shifting.
        ImageList_DrawEx(*icons, info.iImage, dc, icon.left, icon.top, kRowIconWidth, icon.Height() - 1,
                         m_backColor, mask, style | (info.state & LVIS_OVERLAYMASK));
    }
}

// Paints from back to front: background, row images, cells with their vertical lines, the bottom
// line and last the focus frame. Each step may cover the one before, so the order matters. The
// DC's colours, mode, pen and font are saved first and put back at the end.
void CGfxListCtrl::PaintRow(const DRAWITEMSTRUCT& draw) {
    HDC dc = draw.hDC;
    const RowStart row = StartRow(draw);
    const int item = row.item;
    const bool highlighted = row.highlighted;
    const bool focusedRow = row.focusedRow;
    const RECT clip = row.clip;
    const CRect bounds = row.bounds;
    const COLORREF rowText = highlighted ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : m_textColor;
    const COLORREF oldBack = ::GetBkColor(dc);
    const COLORREF oldText = ::SetTextColor(dc, rowText);
    HGDIOBJ oldPen = ::SelectObject(dc, m_gridPen);
    HGDIOBJ oldFont = ::SelectObject(dc, m_fonts.normal);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    if (m_bkBitmap != nullptr) {
        CRect behind = bounds;
        // The last row also tiles the space below it down to the client edge, since no further row
        // would paint the bitmap there.
        if (item == GetItemCount() - 1) {
            CRect client;
            GetClientRect(&client);
            behind.bottom = std::max(behind.bottom, client.bottom);
        }
        TileBackground(dc, behind, false);
    }
    if (highlighted) {
        ::SetBkColor(dc, m_highlightColor);
        if (m_blendSelection && m_bkBitmap != nullptr)
            TileBackground(dc, bounds, true);
        else
            GfxFill(dc, bounds, m_highlightColor);
    } else if (m_bkBitmap == nullptr) {
        // Filled only when there is no background bitmap; a solid fill here would hide the tiles
        // just drawn.
        GfxFill(dc, bounds, m_textBackColor);
    }
    DrawRowImages(dc, row);
    const int columns = GetColumnCount();
    int left = bounds.left;
    for (int column = 0; column < columns; ++column) {
        const int width = GetColumnWidth(column);
        RECT cell{left, bounds.top, left + width, bounds.bottom};
        // The edge moves on before the clip tests, so a skipped column still counts. From -50 with
        // widths 100 and 80 the cells are -50 to 50 and 50 to 130. A cell beyond the right of the
        // clip ends the loop because all later ones lie further right.
        left += width;
        if (cell.left > clip.right)
            break;
        if (cell.right < clip.left)
            continue;
        PaintCell(dc, item, column, cell, highlighted, focusedRow, rowText);
        if (m_style & GLS_VERTGRID)
            GfxLine(dc, cell.right - 1, bounds.bottom - 1, cell.right - 1, bounds.top - 1);
    }
    if (m_style & GLS_ROWDIVIDER) {
        LXHDREX_DIV divider(CellRecord(item, 0, static_cast<DWORD>(GetItemData(item))));
        divider.iNotifyCode = kGfxRowDivider;
        divider.pDC = dc;
        divider.rcItem = bounds;
        // The owner is offered the divider first; the ordinary grid line is drawn only when the
        // notification returns zero.
        if (!SendCellNotify(&divider) && (m_style & GLS_HORZGRID))
            GfxLine(dc, bounds.left, bounds.bottom - 1, bounds.right - 1, bounds.bottom - 1);
    } else if (m_style & GLS_HORZGRID) {
        GfxLine(dc, bounds.left, bounds.bottom - 1, bounds.right - 1, bounds.bottom - 1);
    }
    if (focusedRow && ::GetFocus() == m_hWnd) {
        ::SetTextColor(dc, rowText);
        RECT frame = bounds;
        // Keeps the frame one pixel clear of bounds.bottom - 1, where the horizontal grid line
        // runs.
        --frame.bottom;
        ::DrawFocusRect(dc, &frame);
    }
    ::SetBkMode(dc, oldMode);
    ::SetBkColor(dc, oldBack);
    ::SetTextColor(dc, oldText);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldFont);
}

void CGfxListCtrl::PaintCell(HDC dc, int item, int column, const RECT& cell, bool highlighted,
                             bool focusedRow, COLORREF rowText) {
    const int id = GetColumnId(column);
    const DWORD data = static_cast<DWORD>(GetItemData(item));
    // Needs the style, the focused column and the focused row together; the other cells of the
    // focused row keep the row's colours.
    const bool focusCell = (m_style & GLS_FOCUSCELL) && m_focusColumn == column && focusedRow;
    CString text;
    GetItemTextEx(item, id, text, &data);
    LXHDREX record = CellRecord(item, id, data);
    record.csText = text;
    RECT area = cell;
    const UINT format = (column == 0 ? kFirstCellFormat : kCellFormat) | ColumnAlignment(column);
    if (column == 0) {
        area.left += 2;
        area.right -= 2;
    } else {
        area.left += kGfxCellInset;
        area.right -= kGfxCellInset;
    }
    // An empty cell after column 0 ends here with at most a fill chosen by the owner, so it gets
    // neither the focus fill nor the odd-row shading.
    if (text.IsEmpty() && column > 0) {
        if (SendCellNotify(&record) && (record.dwFlag & kGfxAnswerFillEmpty))
            GfxFill(dc, cell, record.cr);
        return;
    }
    ::SetTextColor(dc, focusCell ? FocusTextColor(m_useScheme) : rowText);
    bool answered = ApplyCellInfo(record, dc);
    const bool ownColor = answered && (m_style & GLS_CELLINFO) && (record.dwFlag & kGfxAnswerTextColor);
    if (focusCell) {
        // The fill starts one pixel further left after column 0 to cover the vertical line that
        // the previous column drew at its right edge. A cell from 100 to 180 is filled from 99 to
        // 180.
        RECT fill = cell;
        if (column > 0)
            --fill.left;
        if (fill.right - fill.left > 4)
            GfxFill(dc, fill, m_textBackColor);
    } else if (!highlighted && !focusedRow && (item % 2) == 1 && column > 0) {
        // Rows count from zero, so rows 1, 3 and 5 are shaded. Column 0 is left out because the
        // row's images are already drawn there and the fill would cover them.
        GfxFill(dc, cell, OddRowColor(m_useScheme));
        // The owner's cell information is applied again after the fill, before the content is
        // drawn.
        answered = ApplyCellInfo(record, dc);
    }
    if (IsImageCell(id))
        DrawCellImage(dc, area, std::atoi(text), column == 0);
    else
        ::DrawText(dc, text, -1, &area, format);
    // GLS_KEEPCELLCOLOR lets an owner's colour stay in the DC after the cell, except in the
    // focused row when a focus column is set. The next cell with text sets its own colour in any
    // case.
    if ((ownColor && !(m_style & GLS_KEEPCELLCOLOR)) || (m_focusColumn >= 0 && focusedRow))
        ::SetTextColor(dc, rowText);
    ::SelectObject(dc, m_fonts.normal);
}

// Painting and printing both decide through this test, so a cell is an image in both or text in
// both. The cell's text is then read as the image number.
bool CGfxListCtrl::IsImageCell(int columnId) const {
    return (m_style & GLS_IMAGECELLS) && ColumnHas(columnId, kGfxColImage) && m_cellImages != nullptr;
}

// Column 0 shows its image at the text's left top, the other columns centred at its own size.
void CGfxListCtrl::DrawCellImage(HDC dc, const RECT& area, int image, bool firstColumn) const {
    int width = 0, height = 0;
    ImageList_GetIconSize(m_cellImages, &width, &height);
    // An area from 106 to 194 with a 16 pixel image gives (106 + 194 - 16) / 2 = 142, leaving 36
    // pixels on either side.
    const int x = firstColumn ? area.left : (area.left + area.right - width) / 2;
    const int y = firstColumn ? area.top : (area.top + area.bottom - height) / 2;
    ImageList_Draw(m_cellImages, image, dc, x, y, ILD_TRANSPARENT);
}

void CGfxListCtrl::PaintEmptyText() {
    CClientDC dc(this);
    CRect client, header;
    GetClientRect(&client);
    if (m_header.m_hWnd)
        m_header.GetWindowRect(&header);
    // The text area starts below the header and ends 20 pixels under the client edge, which moves
    // the centred line down by 10. The surplus is clipped by the client DC.
    RECT area{client.left, header.Height() + 2, client.right, client.bottom + 20};
    GfxFill(dc, area, m_textBackColor);
    HGDIOBJ old = dc.SelectObject(m_fonts.normal);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_useScheme ? GetColorManager().Color(kColorListHintText)
                                : ::GetSysColor(COLOR_GRAYTEXT));
    ::DrawText(dc, m_emptyText, -1, &area, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    dc.SelectObject(old);
}
