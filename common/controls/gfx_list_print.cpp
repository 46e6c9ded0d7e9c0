// Printing the list as a ruled table: columns scaled from their screen widths to the page, the header
// in bold on every page, cells asking the owner for fonts and colours when the print flags say so,
// and a footer with title, page number and date.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/controls/gfx_list_ctrl.h"
#include "platform/base/win_time.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/print_info.h"

namespace {

// Bits of m_printFlags. The two owner bits take effect only for a cell whose notification was
// answered, and any one footer bit makes PrintPrepare reserve a line.
constexpr DWORD kPrintOwnerColors = 0x01;
constexpr DWORD kPrintOwnerFonts = 0x02;
constexpr DWORD kPrintFooterTitle = 0x04;
constexpr DWORD kPrintFooterPage = 0x08;
constexpr DWORD kPrintFooterDate = 0x10;
constexpr DWORD kPrintFooter = kPrintFooterTitle | kPrintFooterPage | kPrintFooterDate;
constexpr UINT kPrintCellFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

int Scale(int value, int numerator, int denominator) {
    // The product is formed in 64 bits so that large device units do not overflow before the
    // division. The result is cut towards zero, and the denominator must not be zero.
    return static_cast<int>(static_cast<long long>(value) * numerator / denominator);
}

int TextHeight(CDC* dc, HFONT font) {
    HGDIOBJ old = ::SelectObject(dc->m_hDC, font);
    SIZE size{};
    ::GetTextExtentPoint32(dc->m_hDC, "XX", 2, &size);
    ::SelectObject(dc->m_hDC, old);
    return size.cy;
}

// A length in millimetres on the device.
int DeviceLength(CDC* dc, int millimetres, int axis) {
    // Hundredths of a millimetre over 2540 give inches: 10 mm at 600 dots per inch is 1000 * 600 /
    // 2540 = 236 dots.
    return Scale(millimetres * 100, dc->GetDeviceCaps(axis), 2540);
}

void PrintRule(CDC* dc, int x0, int y0, int x1, int y1) {
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
}

UINT AlignmentOf(int format) {
    const int align = format & LVCFMT_JUSTIFYMASK;
    return align == LVCFMT_RIGHT ? DT_RIGHT : align == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
}

// A caption "N_" names image N of the header's images.
bool IsImageCaption(const char* caption) {
    // The length is tested before the last character is read, so an empty caption never indexes in
    // front of the string.
    const size_t length = std::strlen(caption);
    return length > 0 && caption[length - 1] == '_';
}

// An image enlarged in whole steps as far as the cell allows, drawn over white in the list's
// background, centred across the cell and one pixel below its top; printers have no screen-sized
// pixels, so the image is scaled rather than drawn at its own size.
void PrintScaledImage(CDC* dc, HIMAGELIST images, int image, const CRect& cell, COLORREF back, UINT overlay) {
    int width = 0, height = 0;
    if (!ImageList_GetIconSize(images, &width, &height) || width <= 0 || height <= 0)
        return;
    // The smaller whole ratio wins, which keeps the proportions. A 16 x 16 image in a 200 x 60
    // cell gets min(12, 3) = 3 and prints 48 x 48; a cell smaller than the image gives 0 and stays
    // empty.
    const int factor = std::min(cell.Width() / width, cell.Height() / height);
    if (factor <= 0)
        return;
    HDC memory = ::CreateCompatibleDC(dc->m_hDC);
    // Made compatible with the target DC, not the memory DC, whose initial bitmap is monochrome
    // and would lose the colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc->m_hDC, width, height);
    {
        // The inner block ends the selection before the bitmap is deleted, because GDI does not
        // delete a bitmap that is still selected into a DC.
        platform::ScopedSelect selected(memory, bitmap);
        const RECT all{0, 0, width, height};
        ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ImageList_DrawEx(images, image, memory, 0, 0, 0, 0, back, back, ILD_TRANSPARENT | overlay);
        const int w = width * factor, h = height * factor;
        ::StretchBlt(dc->m_hDC, cell.left + (cell.Width() - w) / 2, cell.top + 1, w, h, memory, 0, 0, width,
                     height, SRCCOPY);
    }
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

} // namespace

// The margins are millimetres in the order left, top, right, bottom. PrintPrepare and PrintPage
// both go through here, so the line count fits the drawn page as long as m_rectDraw is the same
// page rectangle.
CRect CGfxListCtrl::PrintArea(CDC* dc, const CRect& page) const {
    CRect area = page;
    area.left += DeviceLength(dc, m_printMargins[0], LOGPIXELSX);
    area.top += DeviceLength(dc, m_printMargins[1], LOGPIXELSY);
    area.right -= DeviceLength(dc, m_printMargins[2], LOGPIXELSX);
    area.bottom -= DeviceLength(dc, m_printMargins[3], LOGPIXELSY);
    return area;
}

// An area too small for one row refuses the job instead of dividing by zero lines.
bool CGfxListCtrl::PrintPrepare(CDC* dc, CPrintInfo* info) {
    CRect page(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    dc->DPtoLP(&page);
    const CRect area = PrintArea(dc, page);
    LOGFONT font{};
    // Nine points, given as 90 tenths over 720 per inch: at 600 dots per inch 90 * 600 / 720 = 75.
    // The negative sign asks for character height without internal leading.
    font.lfHeight = -Scale(90, dc->GetDeviceCaps(LOGPIXELSY), 720);
    font.lfWeight = FW_NORMAL;
    std::strncpy(font.lfFaceName, "Arial", LF_FACESIZE - 1);
    // These fonts are measured here, used by PrintPage and PrintLine for every page, and live
    // until PrintEnd.
    m_printFonts.Make(font);
    const int normal = TextHeight(dc, m_printFonts.normal), bold = TextHeight(dc, m_printFonts.bold);
    // One bold line is kept for the header and a second for a footer. With 1000 units of height,
    // 40 per line and a footer, (1000 - 80) / 40 leaves 23 rows.
    const int reserved = (m_printFlags & kPrintFooter) ? 2 * bold : bold;
    m_linesPerPage = normal > 0 ? (area.Height() - reserved) / normal : 0;
    if (m_linesPerPage <= 0) {
        // A negative count is stored as zero too, the value on which PrintPage returns without
        // drawing.
        m_linesPerPage = 0;
        return false;
    }
    info->SetMinPage(1);
    // With 25 rows and 10 lines this gives 25 / 10 + 1 = 3 pages; an empty list still gets one
    // page with its header.
    info->SetMaxPage(static_cast<UINT>(GetItemCount() / m_linesPerPage + 1));
    return true;
}

// PrintPrepare makes the fonts before it can refuse, so this call is due after a refused job as
// well.
void CGfxListCtrl::PrintEnd(CDC*, CPrintInfo*) {
    m_printFonts.Delete();
}

// One line rectangle moves down the page through header, rows and footer, so the footer stands
// directly under the last row, not at the bottom of the page. PrintPrepare must have run first for
// the fonts and the line count.
void CGfxListCtrl::PrintPage(CDC* dc, CPrintInfo* info) {
    if (m_linesPerPage <= 0)
        return;
    const CRect area = PrintArea(dc, info->m_rectDraw);
    // Pages count from one. Page 3 at 10 lines starts at row 20, and with 25 rows it ends before
    // row 25.
    const int first = static_cast<int>(info->m_nCurPage - 1) * m_linesPerPage;
    const int last = std::min(first + m_linesPerPage, GetItemCount());
    HGDIOBJ oldFont = ::SelectObject(dc->m_hDC, m_printFonts.normal);
    SIZE x{};
    ::GetTextExtentPoint32(dc->m_hDC, "X", 1, &x);
    const int inset = x.cx, lineHeight = x.cy;
    CRect line(area.left, area.top, area.right, area.top + lineHeight);
    // A page without rows scales by the header's own width.
    int listWidth = 0;
    if (first < last) {
        CRect bounds;
        GetItemRect(first, &bounds, LVIR_BOUNDS);
        listWidth = bounds.Width();
    } else {
        for (int c = 0; c < GetColumnCount(); ++c)
            listWidth += GetColumnWidth(c);
    }
    // Keeps the column scaling from dividing by zero when the list has no width.
    listWidth = std::max(listWidth, 1);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    ::SelectObject(dc->m_hDC, m_printFonts.bold);
    int left = line.left;
    for (int c = 0; c < GetColumnCount(); ++c) {
        char caption[256] = {};
        HDITEM item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        item.pszText = caption;
        item.cchTextMax = sizeof caption;
        m_header.GetItem(c, &item);
        // Columns share the page width in their screen proportions: a column of 100 in a list of
        // 400 takes 500 of a 2000 wide line. PrintLine uses the same formula and listWidth, which
        // keeps the cells under their captions.
        const int right = left + Scale(line.Width(), item.cxy, listWidth);
        CRect text(left + inset, line.top, right - inset, line.bottom);
        const UINT align = (item.fmt & HDF_RIGHT) ? DT_RIGHT : (item.fmt & HDF_CENTER) ? DT_CENTER : DT_LEFT;
        const CRect cell(left, line.top, right, line.bottom);
        if (m_header.ImageList() != nullptr && IsImageCaption(caption)) {
            if (text.Width() > 1)
                PrintScaledImage(dc, m_header.ImageList(), std::atoi(caption), cell, m_backColor, 0);
        } else {
            ::DrawText(dc->m_hDC, caption, -1, &text, kPrintCellFormat | align);
        }
        PrintRule(dc, right - 1, line.top, right - 1, line.bottom);
        left = right;
    }
    // After the loop left is the right edge of the last column, so the rules end with the table
    // even when that is short of the page margin.
    PrintRule(dc, line.left, line.top - 1, left - 1, line.top - 1);
    PrintRule(dc, line.left, line.bottom - 1, left - 1, line.bottom - 1);
    line.OffsetRect(0, lineHeight);
    ::SelectObject(dc->m_hDC, m_printFonts.normal);
    for (int row = first; row < last; ++row) {
        PrintLine(dc, row, line, listWidth, inset);
        line.OffsetRect(0, lineHeight);
    }
    // All the parts share this one line: title at the left, page number in the centre, date at the
    // right.
    if (m_printFlags & kPrintFooter) {
        if ((m_printFlags & kPrintFooterTitle) && !m_footerTitle.IsEmpty())
            ::DrawText(dc->m_hDC, m_footerTitle, -1, &line, DT_LEFT | DT_SINGLELINE);
        CString text;
        if (m_printFlags & kPrintFooterPage) {
            text.Format("%d", info->m_nCurPage);
            ::DrawText(dc->m_hDC, text, -1, &line, DT_CENTER | DT_SINGLELINE);
        }
        if (m_printFlags & kPrintFooterDate) {
            SYSTEMTIME now{};
            ::GetLocalTime(&now);
            text.Format("%02d/%02d/%d", now.wDay, now.wMonth, now.wYear);
            ::DrawText(dc->m_hDC, text, -1, &line, DT_RIGHT | DT_SINGLELINE);
        }
    }
    ::SelectObject(dc->m_hDC, oldFont);
    dc->SetBkMode(oldMode);
}

void CGfxListCtrl::PrintLine(CDC* dc, int item, const CRect& line, int listWidth, int inset) {
    int left = line.left;
    const DWORD data = static_cast<DWORD>(GetItemData(item));
    for (int c = 0; c < GetColumnCount(); ++c) {
        LVCOLUMN column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
        GetColumn(c, &column);
        const int right = left + Scale(line.Width(), column.cx, listWidth);
        CRect text(left + inset, line.top, right - inset, line.bottom);
        CString value;
        GetItemTextEx(item, column.iSubItem, value, &data);
        // Image cells are finished here and never reach the owner notification below; the overlay
        // comes from the item's state bits.
        if (IsImageCell(column.iSubItem)) {
            if (text.Width() > 1)
                PrintScaledImage(dc, m_cellImages, std::atoi(value), CRect(left, line.top, right, line.bottom),
                                 m_backColor, GetItemState(item, LVIS_OVERLAYMASK));
            PrintRule(dc, right - 1, line.top, right - 1, line.bottom);
            left = right;
            continue;
        }
        LXHDREX record;
        record.iNotifyCode = kGfxCellDisplay;
        record.iCtrlId = NotifyId();
        record.iItem = item;
        record.iSubItem = column.iSubItem;
        record.dwItemData = data;
        // The owner is asked for each text cell whatever the print flags are; the flags only
        // decide which parts of the answer are used.
        const bool answered = SendCellNotify(&record) != 0;
        // Holds only a font created here for this cell. A font from m_printFonts is shared by the
        // whole job and must not be deleted with it.
        HFONT made = nullptr;
        const COLORREF oldColor = dc->GetTextColor();
        if (answered && (m_printFlags & kPrintOwnerFonts)) {
            HFONT font = m_printFonts.ForAnswer(record.dwFlag);
            if ((record.dwFlag & kGfxAnswerFont) && record.hfText) {
                LOGFONT description{};
                ::GetObject(record.hfText, sizeof description, &description);
                // An owner's screen font is resized for the printer: a height of -12 at 600 dots
                // per inch becomes 12 * 8 * 600 / 720 = 80, close to the list's own 75.
                description.lfHeight =
                    -Scale(std::abs(description.lfHeight) * 8, dc->GetDeviceCaps(LOGPIXELSY), 720);
                font = made = ::CreateFontIndirect(&description);
            }
            ::SelectObject(dc->m_hDC, font);
        }
        if (answered && (m_printFlags & kPrintOwnerColors) && (record.dwFlag & kGfxAnswerTextColor))
            dc->SetTextColor(record.cr);
        ::DrawText(dc->m_hDC, value, -1, &text, kPrintCellFormat | AlignmentOf(column.fmt));
        dc->SetTextColor(oldColor);
        ::SelectObject(dc->m_hDC, m_printFonts.normal);
        // Deleted only after the normal font is selected again, since a font must not be deleted
        // while a DC holds it.
        if (made)
            ::DeleteObject(made);
        PrintRule(dc, right - 1, line.top, right - 1, line.bottom);
        left = right;
    }
    PrintRule(dc, line.left, line.bottom - 1, left - 1, line.bottom - 1);
}
