// The drawing side of the list records: owner-drawn rows, the refined hit test, the hot item that
// follows the mouse and the extended-style bits the list keeps to itself.
#include "common/controls/list_base.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Having one of these bits set is enough for UpdateHotItem to track the mouse.
// HandleSetExtendedStyle treats the three as a group when it decides what an owner-drawn control
// is told.
constexpr DWORD kHotTrackingStyles = LVS_EX_ONECLICKACTIVATE | LVS_EX_TWOCLICKACTIVATE | LVS_EX_UNDERLINEHOT;
// ReadCell's first buffer size in characters, terminator included. It doubles from here, so it
// must stay above zero or the retry loop would never grow.
constexpr int kFirstTextBuffer = 128;

// The casts through short keep the sign: a captured mouse left of the client area gives a low word
// of 0xFFFB, which must become -5 and not 65531.
CPoint PointOf(LPARAM lParam) {
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

} // namespace

// A negative index or one past the end of the small image list draws nothing. Only the rectangle's
// left and top are used, so the image is not cut to the rectangle's width.
void CListBase::DrawItemIcon(CDC* dc, const LVITEMA& item, const CRect& rect) {
    CImageList* images = m_pList->GetImageList(LVSIL_SMALL);
    if (item.iImage < 0 || images == nullptr || item.iImage >= images->GetImageCount())
        return;
    ::ImageList_Draw(images->GetSafeHandle(), item.iImage, dc->GetSafeHdc(), rect.left, rect.top + 2,
                     ILD_NORMAL);
}

void CListBase::DrawItemStateIcon(CDC* dc, const LVITEMA& item, const CRect& rect) {
    // The state image number sits in bits 12 to 15 and counts from one, with zero meaning no
    // image. A state of 0x1000 gives value 1 and so draws image 0, hence the "value - 1" below.
    const int value = static_cast<int>((item.state & LVIS_STATEIMAGEMASK) >> 12);
    CImageList* images = m_pList->GetImageList(LVSIL_STATE);
    if (value == 0 || images == nullptr || value - 1 >= images->GetImageCount())
        return;
    IMAGEINFO info{};
    if (!images->GetImageInfo(value - 1, &info))
        return;
    // The rectangle is the image's place within the list's bitmap, so only its size is of use
    // here.
    const CRect image(info.rcImage);
    ::DeleteObject(info.hbmImage);
    ::DeleteObject(info.hbmMask);
    // The image is cut to the room before the icon. The extra pixel makes up for StateIconRect
    // ending one pixel short of a non-empty icon: a rectangle 11 wide still shows a 12-pixel image
    // in full.
    const int width = std::min(image.Width(), rect.Width() + 1);
    const int height = std::min(image.Height(), rect.Height() + 1);
    const bool selected = (item.state & LVIS_SELECTED) && ::GetFocus() == m_pList->GetSafeHwnd();
    ::ImageList_DrawEx(images->GetSafeHandle(), value - 1, dc->GetSafeHdc(), rect.left, rect.top, width,
                       height, CLR_NONE, CLR_DEFAULT, selected ? ILD_SELECTED : ILD_NORMAL);
}

void CListBase::DrawCellText(CDC* dc, const LVITEMA& item, const LVCOLUMNA& column, const CRect& rect) {
    // The callback marker is a special pointer value and not an address, so it has to be ruled
    // out, like null, before the first character is read.
    if (item.pszText == nullptr || item.pszText == LPSTR_TEXTCALLBACK || *item.pszText == '\0' ||
        rect.Width() <= 0)
        return;
    // Only the justification bits of the column format count. Other bits, such as an image flag,
    // are masked off first, and whatever is neither centred nor right is drawn left.
    UINT format = DT_LEFT;
    if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
        format = DT_CENTER;
    else if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
        format = DT_RIGHT;
    // DrawText takes a rectangle it may write to, so it gets a copy. DT_VCENTER has an effect only
    // together with DT_SINGLELINE, so the two flags belong together.
    CRect box = rect;
    ::DrawText(dc->GetSafeHdc(), item.pszText, -1, &box,
               format | DT_END_ELLIPSIS | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_VCENTER);
}

void CListBase::SetColumn0Format(int format) {
    // Recorded even when the header is left alone below, because LabelHighlight aligns the label's
    // highlight by this value.
    m_nColumn0Format = format;
    if (!OwnerDrawn() && !(m_dwExtendedStyle & LVS_EX_FULLROWSELECT))
        return;
    CHeaderCtrl* header = m_pList->GetHeaderCtrl();
    HDITEM item{};
    item.mask = HDI_FORMAT;
    if (header == nullptr || !header->GetItem(0, &item))
        return;
    // The header's old format is read first and only its justification is replaced, so other bits
    // such as a sort image stay. The list and header constants for left, right and centre have
    // equal values, which lets the bits be copied across.
    item.fmt = (item.fmt & ~HDF_JUSTIFYMASK) | (format & LVCFMT_JUSTIFYMASK);
    header->SetItem(0, &item);
}

// With no header, or when the header does not answer, column 0 counts as first, so callers fall
// back to the plain left-to-right layout.
bool CListBase::ColumnZeroDisplayedFirst() const {
    CHeaderCtrl* header = m_pList->GetHeaderCtrl();
    HDITEM item{};
    item.mask = HDI_ORDER;
    return header == nullptr || !header->GetItem(0, &item) || item.iOrder == 0;
}

// For the label and the icon the column argument is ignored and column 0 is measured. The icon is
// cut at column 0's right edge through a call back into this method; that call asks for the
// bounds, which never ask for the icon, so the recursion is one level deep.
CRect CListBase::SubItemRect(int item, int column, int kind) {
    CRect rect;
    if (kind != LVIR_BOUNDS) {
        m_pList->GetSubItemRect(item, 0, kind, rect);
        if (kind == LVIR_ICON)
            rect.right = std::min(rect.right, SubItemRect(item, 0, LVIR_BOUNDS).right);
        return rect;
    }
    m_pList->GetSubItemRect(item, column, LVIR_BOUNDS, rect);
    if (column != 0)
        return rect;
    // The control answers column 0's bounds with the whole row.
    CRect label;
    m_pList->GetSubItemRect(item, 0, LVIR_LABEL, label);
    // The label ends where column 0 ends, so its right edge replaces that of the whole row.
    rect.right = label.right;
    // The row's left edge is column 0's own only when that column is shown first. Otherwise column
    // 0 starts where the column displayed just before it ends: with column 1, 100 wide, in front
    // of column 0, 120 wide, the unscrolled bounds become 100 to 220.
    if (!ColumnZeroDisplayedFirst()) {
        CHeaderCtrl* header = m_pList->GetHeaderCtrl();
        HDITEM order{};
        order.mask = HDI_ORDER;
        if (header != nullptr && header->GetItem(0, &order) && order.iOrder > 0) {
            CRect before;
            m_pList->GetSubItemRect(item, header->OrderToIndex(order.iOrder - 1), LVIR_BOUNDS, before);
            rect.left = before.right;
        }
    }
    return rect;
}

// The state image has the part of column 0 in front of the small icon, less a margin on the left.
// Painting and hit testing both use this rectangle, so a check box is clicked exactly where it is
// drawn.
CRect CListBase::StateIconRect(int item) {
    const CRect bounds = SubItemRect(item, 0, LVIR_BOUNDS);
    const CRect icon = SubItemRect(item, 0, LVIR_ICON);
    CRect rect = bounds;
    rect.right = icon.IsRectEmpty() ? icon.left : icon.left - 1;
    // The margin is worked out on the first call and then kept while the flag stays set. With no
    // state image list to measure at that time it remains 4.
    if (!m_bStateIconMarginKnown) {
        m_bStateIconMarginKnown = true;
        m_nStateIconMargin = 4;
        CImageList* images = m_pList->GetImageList(LVSIL_STATE);
        IMAGEINFO info{};
        if (images != nullptr && images->GetImageInfo(0, &info)) {
            ::DeleteObject(info.hbmImage);
            ::DeleteObject(info.hbmMask);
            // The room is taken before the margin is added to the left edge, so it is the full
            // space in front of the icon minus the image's width.
            const int room = rect.Width() - CRect(info.rcImage).Width();
            // The margin is what is left beside the image, held between 0 and 4: a 20-pixel space
            // with a 16-pixel image gives 4, an 18-pixel space gives 2, and a space narrower than
            // the image gives 0.
            m_nStateIconMargin = room < 0 ? 0 : room > 3 ? 4 : room;
        }
    }
    rect.left += m_nStateIconMargin;
    // In a column dragged narrower than its images the icon can start at or beyond the column's
    // end; the state image must not reach into the next column.
    if (rect.right >= bounds.right)
        rect.right = bounds.right - 1;
    return rect;
}

// Reads one cell with its text, image, parameter and full state, enlarging the buffer until the
// text fits. Callers must use item.pszText and not the text member, which keeps its padding of
// zeros and may not be where the answer lies. False means the control refused the read.
bool CListBase::ReadCell(int item, int column, Entry& cell) {
    for (int size = kFirstTextBuffer;; size *= 2) {
        // The buffer and the descriptor are set up afresh in each pass, since the control may have
        // redirected pszText or changed other fields in the last one.
        cell.text.assign(static_cast<size_t>(size), '\0');
        cell.item = {};
        cell.item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        cell.item.iItem = item;
        cell.item.iSubItem = column;
        cell.item.stateMask = static_cast<UINT>(-1);
        cell.item.pszText = cell.text.data();
        cell.item.cchTextMax = size;
        if (!Direct(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&cell.item)))
            return false;
        const LPSTR text = cell.item.pszText;
        if (text == nullptr || text == LPSTR_TEXTCALLBACK)
            return true;
        const size_t length = std::strlen(text);
        // A text that fills the buffer may have been cut off: 127 characters in the first 128-byte
        // buffer cause another read with 256, while 126 are accepted. Text that the answer points
        // to elsewhere was not copied into this buffer, so its length says nothing about cutting
        // and it is taken as it is.
        if (text != cell.text.data() || static_cast<int>(length) < size - 1)
            return true;
    }
}

// One row being painted: its state and colours, and where its focus frame goes.
struct CListBase::RowPaint {
    CDC* dc;
    int item;
    // Column 0's cell as read by DrawRow, which owns it for as long as the row is painted. Its
    // state bits stand for the whole row.
    Entry& row;
    // The item has the focus mark and the list itself has the keyboard focus.
    bool focusRow;
    bool selectedFocused;
    // Selected and shown as selected: focused, or with the list's show-selection-always style.
    bool highlighted;
    bool fullRow;
    CRect label;
    // Without full-row selection this starts empty and PaintCellHighlight fills it in at column 0,
    // so the frame can be drawn only after the cells.
    CRect focusRect;
    COLORREF background;
    // The same colour as selectionBrush. It also becomes the text background, so the two must
    // agree or boxes would show behind the letters.
    COLORREF selection;
    CBrush* selectionBrush;
    // The text colour of cells not painted as selected: the hot colour when underlined.
    COLORREF plainText;
};

// Paints one owner-drawn row. Column 0 is read once up front because its state decides the colours
// of the whole row; the cells are then painted in display order and the focus frame comes last. If
// column 0 cannot be read, nothing is painted.
void CListBase::DrawRow(const DRAWITEMSTRUCT* draw) {
    if (draw == nullptr)
        return;
    const int item = static_cast<int>(draw->itemID);
    Entry row;
    if (!ReadCell(item, 0, row))
        return;
    CDC* dc = CDC::FromHandle(draw->hDC);
    const bool focused = ::GetFocus() == m_pList->GetSafeHwnd();
    const bool selected = (row.item.state & LVIS_SELECTED) != 0;
    const bool selectedFocused = selected && focused;
    const bool fullRow = (m_dwExtendedStyle & LVS_EX_FULLROWSELECT) != 0;
    CHeaderCtrl* header = m_pList->GetHeaderCtrl();

    CRect bounds;
    m_pList->GetItemRect(item, &bounds, LVIR_BOUNDS);
    const CRect label = SubItemRect(item, 0, LVIR_LABEL);
    const CRect focusRect = fullRow ? FullRowFocusFrame(bounds, label) : CRect();
    const COLORREF textColour = m_pList->GetTextColor();
    COLORREF selection = ::GetSysColor(COLOR_HIGHLIGHT);
    // A selected row under the mouse is filled with the hot colour in place of the highlight
    // colour, but only while the list has the focus.
    if (selectedFocused && item == m_nHotItem)
        selection = m_crHot;
    CBrush selectionBrush(selection);
    // Two-click activation underlines every selected row, hot or not. One-click activation
    // underlines only the hot row, and only if the underline-hot style is set as well.
    const bool underline = ((m_dwExtendedStyle & LVS_EX_TWOCLICKACTIVATE) && selected) ||
                           ((m_dwExtendedStyle & LVS_EX_ONECLICKACTIVATE) &&
                            (m_dwExtendedStyle & LVS_EX_UNDERLINEHOT) && item == m_nHotItem);
    // Declared outside the cell loop because the font has to live until the old one is selected
    // back into the DC.
    CFont underlined;
    const HGDIOBJ oldFont = underline ? SelectUnderlinedFont(dc, &underlined) : nullptr;
    // The values are matched to RowPaint's fields by position, so a field added or moved there
    // needs the same change here.
    RowPaint paint{dc,
                   item,
                   row,
                   (row.item.state & LVIS_FOCUSED) && focused,
                   selectedFocused,
                   selectedFocused || (selected && (ListStyle() & LVS_SHOWSELALWAYS)),
                   fullRow,
                   label,
                   focusRect,
                   m_pList->GetBkColor(),
                   selection,
                   &selectionBrush,
                   underline ? m_crHot : textColour};

    // The row's bounds move left as the list scrolls sideways, so starting from them puts the
    // cells at scrolled positions without a separate offset.
    int cellLeft = bounds.left;
    // Positions are display places, not column indexes. There is no count to stop at: with two
    // columns, places 0 and 1 are painted and the failed column query for place 2 ends the loop.
    for (int position = 0;; ++position) {
        const int column = header != nullptr ? header->OrderToIndex(position) : position;
        LVCOLUMNA info{};
        info.mask = LVCF_FMT | LVCF_WIDTH;
        if (column < 0 ||
            !Direct(LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info)))
            break;
        Entry cell;
        // A cell that cannot be read is emptied but still painted, so its background is filled and
        // no old pixels remain.
        if (column != 0 && !ReadCell(item, column, cell))
            cell = {};
        const CRect cellRect(cellLeft, bounds.top, cellLeft + info.cx, bounds.bottom);
        cellLeft = cellRect.right;
        DrawRowCell(paint, position, column, info, column == 0 ? row : cell, cellRect);
    }
    // The old font goes back before the underlined one is destroyed at the end of this method; a
    // font still selected into a DC must not be deleted. A null means nothing was replaced.
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
    // The focus rectangle is drawn by inverting pixels, so it must follow all the fills and be
    // drawn once; a second call with the same rectangle would remove it.
    if (paint.focusRow) {
        dc->SetTextColor(textColour);
        dc->DrawFocusRect(&paint.focusRect);
    }
}

// The whole row, from the label on when column zero is shown first.
CRect CListBase::FullRowFocusFrame(const CRect& bounds, const CRect& label) const {
    CRect frame = bounds;
    if (ColumnZeroDisplayedFirst()) {
        const int firstWidth = static_cast<int>(Direct(LVM_GETCOLUMNWIDTH, 0));
        // Images in a narrow column can push the label past the column's end, so the frame starts
        // at whichever comes first. With the row at 0, a column 10 wide and a label at 18, it
        // starts at 10.
        frame.left = std::min(label.left, bounds.left + firstWidth);
    }
    return frame;
}

HGDIOBJ CListBase::SelectUnderlinedFont(CDC* dc, CFont* underlined) {
    LOGFONT font{};
    const auto current = reinterpret_cast<HFONT>(m_pList->SendMessage(WM_GETFONT));
    // A window using the system font answers null. The DC is then left as it was, and DrawRow has
    // no font to put back.
    if (current == nullptr || !::GetObject(current, sizeof font, &font))
        return nullptr;
    font.lfUnderline = TRUE;
    underlined->CreateFontIndirect(&font);
    return dc->SelectObject(static_cast<HGDIOBJ>(underlined->GetSafeHandle()));
}

void CListBase::DrawRowCell(RowPaint& paint, int position, int column, const LVCOLUMNA& info, Entry& shown,
                            const CRect& cellRect) {
    CDC* dc = paint.dc;
    const bool isLabel = column == 0;
    const CRect& label = paint.label;
    // The label keeps 2 pixels free on either side and other cells 6, so a 100-pixel cell leaves
    // 88 for its text.
    CRect textRect = isLabel ? CRect(label.left + 2, label.top, label.right - 2, label.bottom)
                             : CRect(cellRect.left + 6, cellRect.top, cellRect.right - 6, cellRect.bottom);
    int textWidth = 0;
    const LPSTR text = shown.item.pszText;
    // The same conditions under which DrawCellText would draw nothing; the width then stays 0 and
    // the highlight shrinks to its padding.
    if (text != nullptr && text != LPSTR_TEXTCALLBACK && *text != '\0' && textRect.Width() > 0) {
        SIZE extent{};
        ::GetTextExtentPoint32(dc->GetSafeHdc(), text, static_cast<int>(std::strlen(text)), &extent);
        // A longer text will be shown with an ellipsis, so the highlight is sized by the visible
        // width and not the full one.
        textWidth = std::min(static_cast<int>(extent.cx), textRect.Width());
    }
    // The background has to be complete before any image or text is drawn, as the fills would
    // cover them. When there is no highlight the whole cell is filled here.
    if (!PaintCellHighlight(paint, position, isLabel, cellRect, textWidth)) {
        dc->FillSolidRect(&cellRect, paint.background);
        dc->SetBkColor(paint.background);
        dc->SetTextColor(paint.plainText);
    }
    if (isLabel) {
        DrawItemStateIcon(dc, paint.row.item, StateIconRect(paint.item));
        DrawItemIcon(dc, paint.row.item, SubItemRect(paint.item, 0, LVIR_ICON));
    }
    // A cell emptied after a failed read would say column 0, so the column is set again for
    // overrides of DrawCellText that look at it.
    shown.item.iSubItem = column;
    DrawCellText(dc, shown.item, info, textRect);
}

bool CListBase::PaintCellHighlight(RowPaint& paint, int position, bool isLabel, const CRect& cellRect,
                                   int textWidth) {
    // A focused row that is not highlighted still goes on when only labels are selected, because
    // the focus frame is worked out below. With full-row selection DrawRow has already set that
    // frame.
    if (!paint.highlighted && !(paint.focusRow && !paint.fullRow))
        return false;
    CDC* dc = paint.dc;
    bool painted = false;
    // Column 0 is handled by its label when it leads the row, or in label mode wherever it stands.
    // In full-row mode a column 0 shown further right takes the branch below and is filled as a
    // whole, images included.
    if (isLabel && (position == 0 || !paint.fullRow)) {
        CRect highlight = paint.fullRow ? paint.label : LabelHighlight(paint.label, textWidth);
        // The padding can make the highlight wider than the label: a label of 50 limits its text
        // to 46, and adding 8 gives 54, which is cut back to 50.
        highlight.IntersectRect(&highlight, &paint.label);
        paint.focusRect = highlight;
        if (paint.highlighted) {
            dc->FillSolidRect(CRect(cellRect.left, cellRect.top, highlight.left - 1, cellRect.bottom),
                              paint.background);
            dc->FillSolidRect(CRect(highlight.right + 1, cellRect.top, cellRect.right, cellRect.bottom),
                              paint.background);
            dc->FillRect(&highlight, paint.selectionBrush);
            painted = true;
        }
    } else if (paint.fullRow && paint.highlighted) {
        dc->FillRect(&cellRect, paint.selectionBrush);
        painted = true;
    }
    // The DC's colours change only if the selection was really filled; otherwise DrawRowCell sets
    // the plain ones after this returns false.
    if (painted) {
        dc->SetBkColor(paint.selection);
        dc->SetTextColor(paint.selectedFocused ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : paint.plainText);
    }
    return painted;
}

// For a label from 0 to 200 and a text 40 wide, left gives 0 to 48, right gives 152 to 200, and
// centre gives 74 to 126, that is 40 plus 12 with 74 free on each side. The result may reach
// beyond the label, so the caller clips it.
CRect CListBase::LabelHighlight(const CRect& label, int textWidth) const {
    CRect highlight = label;
    switch (m_nColumn0Format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        highlight.left = highlight.right - textWidth - 8;
        break;
    case LVCFMT_CENTER:
        highlight.left = label.left + (label.Width() - textWidth - 12) / 2;
        highlight.right = highlight.left + textWidth + 12;
        break;
    default:
        highlight.right = highlight.left + textWidth + 8;
        break;
    }
    return highlight;
}

// The control reports a later stage only if the answer to the earlier one asks for it. These
// answers lead from the list to the item, to its cells, and for column 0 on to the stage after
// painting; dropping one would stop RepaintColumnZeroImages from being called.
LRESULT CListBase::OnCustomDraw(NMLVCUSTOMDRAW* draw) {
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        return draw->iSubItem == 0 ? CDRF_DODEFAULT | CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM:
        if (draw->iSubItem == 0)
            RepaintColumnZeroImages(*draw);
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

// The control leaves column 0's image area as for a plain row; it is painted again here, in the
// selection's colour where the row is selected as a whole.
void CListBase::RepaintColumnZeroImages(const NMLVCUSTOMDRAW& draw) {
    CHeaderCtrl* header = m_pList->GetHeaderCtrl();
    CRect headerItem;
    if (header == nullptr || !header->GetItemRect(0, &headerItem))
        return;
    const int item = static_cast<int>(draw.nmcd.dwItemSpec);
    const int width = headerItem.Width();
    // Header positions do not include the sideways scroll. A header item at 100 with the list
    // scrolled by 30 lies at 70 in the list.
    const int left = headerItem.left - m_pList->GetScrollPos(SB_HORZ);
    // Tested on the unscrolled position, since a scrolled list could place some other column's
    // edge at zero.
    const bool zeroFirst = headerItem.left == 0;
    LVITEMA read{};
    read.mask = LVIF_STATE | LVIF_IMAGE;
    read.iItem = item;
    read.stateMask = LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK;
    if (!m_pList->GetItem(&read))
        return;
    const bool focused = ::GetFocus() == m_pList->GetSafeHwnd();
    const bool selected = (read.state & LVIS_SELECTED) != 0;
    COLORREF colour = m_pList->GetBkColor();
    if (!zeroFirst && (m_dwExtendedStyle & LVS_EX_FULLROWSELECT) && selected) {
        // The control's own hot item is asked for here, not m_nHotItem, as a list that is not
        // owner-drawn is given the hot-tracking styles.
        if (focused && (m_dwExtendedStyle & kHotTrackingStyles) && item == m_pList->GetHotItem())
            colour = m_crHot;
        else if (focused)
            colour = ::GetSysColor(COLOR_HIGHLIGHT);
        else if (ListStyle() & LVS_SHOWSELALWAYS)
            colour = ::GetSysColor(COLOR_BTNFACE);
    }
    CDC* dc = CDC::FromHandle(draw.nmcd.hdc);
    const CRect label = SubItemRect(item, 0, LVIR_LABEL);
    CBrush brush(colour);
    CBrush* oldBrush = dc->SelectObject(&brush);
    // This fills from the column's left edge up to the label and so wipes out images already
    // there; that is why both are drawn again below.
    dc->PatBlt(left, label.top, label.left - left, label.Height(), PATCOPY);
    dc->SelectObject(oldBrush);
    // The column ends within the margin, so no part of an image would be visible.
    if (m_nStateIconMargin >= width)
        return;
    const UINT style = selected && focused ? ILD_SELECTED : ILD_NORMAL;
    const int stateImage = static_cast<int>((read.state & LVIS_STATEIMAGEMASK) >> 12);
    CImageList* states = m_pList->GetImageList(LVSIL_STATE);
    if (stateImage > 0 && states != nullptr) {
        const CRect rect = StateIconRect(item);
        ::ImageList_DrawEx(states->GetSafeHandle(), stateImage - 1, dc->GetSafeHdc(), rect.left, rect.top,
                           rect.Width(), rect.Height(), CLR_NONE, CLR_DEFAULT, style);
    }
    CImageList* images = m_pList->GetImageList(LVSIL_SMALL);
    CRect icon;
    m_pList->GetItemRect(item, &icon, LVIR_ICON);
    // The icon is cut at the column's edge: if it starts 20 pixels into a 30-pixel column, 10 of
    // its 16 pixels are drawn. One that starts at or past the edge is skipped.
    if (read.iImage >= 0 && images != nullptr && icon.left - left < width)
        ::ImageList_DrawEx(images->GetSafeHandle(), read.iImage, dc->GetSafeHdc(), icon.left, icon.top,
                           std::min(icon.Width(), width - (icon.left - left)), icon.Height(), CLR_NONE,
                           CLR_DEFAULT, style);
}

// Invalidates the strips above the top row and below the last one after sideways scrolling, and
// only while a column is sorted. The rows are not touched here.
void CListBase::RepaintAfterHorizontalScroll() {
    const int top = m_pList->GetTopIndex();
    CHeaderCtrl* header = m_pList->GetHeaderCtrl();
    CRect sortedHeader, headerRect, topRow;
    // The sign of the sort state is the direction and its size the column plus one, so -3 looks up
    // header item 2.
    if (m_pList->GetItemCount() == 0 || m_nSortState == 0 || header == nullptr ||
        !header->GetItemRect(std::abs(m_nSortState) - 1, &sortedHeader) ||
        !m_pList->GetItemRect(top, &topRow, LVIR_BOUNDS))
        return;
    CRect client;
    m_pList->GetClientRect(&client);
    header->GetWindowRect(&headerRect);
    // The header's window rectangle comes in screen coordinates and has to be converted before it
    // is compared with row positions.
    m_pList->ScreenToClient(&headerRect);
    m_pList->InvalidateRect(CRect(client.left, headerRect.bottom, client.right, topRow.top), TRUE);
    CRect last;
    if (m_pList->GetItemRect(m_pList->GetItemCount() - 1, &last, LVIR_BOUNDS) && last.bottom < client.bottom)
        m_pList->InvalidateRect(CRect(client.left, last.bottom, client.right, client.bottom), TRUE);
}

// Merges the masked bits into the list's own copy, then passes on what the control may know. With
// check boxes and grid lines set, a grid-line mask and a style of 0 leave just the check boxes.
LRESULT CListBase::HandleSetExtendedStyle(DWORD mask, DWORD style) {
    const DWORD previous = m_dwExtendedStyle;
    // As in the list-view message itself, a zero mask means that all bits are replaced. Once
    // widened, it also counts as touching the hot-tracking bits below.
    if (mask == 0)
        mask = static_cast<DWORD>(-1);
    m_dwExtendedStyle = (m_dwExtendedStyle & ~mask) | (style & mask);
    if (!OwnerDrawn())
        return Direct(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, static_cast<LPARAM>(style));
    if (!(mask & kHotTrackingStyles)) {
        // Forgetting the cursor makes the button handlers leave the pointer alone until
        // UpdateHotItem chooses again.
        m_hCurrentCursor = nullptr;
        return Direct(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, static_cast<LPARAM>(style));
    }
    // The cursors are loaded when a hot-tracking style is first turned on. They are shared system
    // cursors, so nothing has to destroy them.
    if ((style & mask & kHotTrackingStyles) && m_hHandCursor == nullptr) {
        m_hArrowCursor = ::LoadCursor(nullptr, IDC_ARROW);
        m_hHandCursor = ::LoadCursor(nullptr, IDC_HAND);
    }
    // Hot tracking and underlining are done here; the control never sees those bits.
    Direct(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(m_dwExtendedStyle & ~kHotTrackingStyles));
    // The control's answer would lack the bits withheld from it, so the caller gets the earlier
    // value of the list's own copy.
    return previous;
}

LRESULT CListBase::HandleHitTest(LVHITTESTINFO* info) {
    const LRESULT hit = Direct(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info));
    // Only the flags are refined, and only for an owner-drawn list that reported a hit on an item.
    if (info == nullptr || !OwnerDrawn() || hit < 0 || !(info->flags & LVHT_ONITEM))
        return hit;
    const int item = static_cast<int>(hit);
    const CPoint point(info->pt);
    CRect bounds;
    m_pList->GetItemRect(item, &bounds, LVIR_BOUNDS);
    if (SubItemRect(item, 0, LVIR_LABEL).PtInRect(point))
        info->flags = LVHT_ONITEMLABEL;
    else if (SubItemRect(item, 0, LVIR_ICON).PtInRect(point))
        info->flags = LVHT_ONITEMICON;
    else if (StateIconRect(item).PtInRect(point))
        info->flags = LVHT_ONITEMSTATEICON;
    else if (!bounds.PtInRect(point) || point.x < bounds.left + m_nStateIconMargin)
        info->flags = LVHT_NOWHERE;
    // The item's index is returned even where the flags now say nowhere, so callers must check the
    // flags as well as the index.
    return hit;
}

void CListBase::UpdateHotItem(CPoint point) {
    if (!(m_dwExtendedStyle & kHotTrackingStyles))
        return;
    LVHITTESTINFO info{};
    info.pt = point;
    const int item = static_cast<int>(HandleHitTest(&info));
    int hot = -1;
    // Only the icon and the label make a row hot; a state image or the empty part of the row does
    // not.
    if (item >= 0 && (info.flags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL))) {
        const bool selected = (m_pList->GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        if (((m_dwExtendedStyle & LVS_EX_TWOCLICKACTIVATE) && selected) ||
            (m_dwExtendedStyle & LVS_EX_ONECLICKACTIVATE))
            hot = item;
    }
    // Here the index is only recorded; the cursor and the repainting are left to the control.
    if (!OwnerDrawn()) {
        m_nHotItem = hot;
        return;
    }
    m_hCurrentCursor = hot >= 0 ? m_hHandCursor : m_hArrowCursor;
    if (hot != m_nHotItem) {
        // Both the row that was hot and the one that becomes hot need painting, and -1 stands for
        // neither. No erase is asked for, as DrawRow fills the cells itself.
        for (int changed : {m_nHotItem, hot}) {
            CRect rect;
            if (changed >= 0 && m_pList->GetItemRect(changed, &rect, LVIR_BOUNDS))
                m_pList->InvalidateRect(&rect, FALSE);
        }
        // Invalidating only queues the painting, so DrawRow already finds the new index when it
        // runs.
        m_nHotItem = hot;
    }
    if (m_hCurrentCursor != nullptr)
        ::SetCursor(m_hCurrentCursor);
}

// True means the click was used up, and the caller then keeps it from the control. It relies on
// HandleHitTest reducing the flags to a single value, which happens only on an owner-drawn list;
// OnMouse calls it only there.
bool CListBase::ToggleCheckAt(CPoint point) {
    if (!(m_dwExtendedStyle & LVS_EX_CHECKBOXES))
        return false;
    LVHITTESTINFO info{};
    info.pt = point;
    const int item = static_cast<int>(HandleHitTest(&info));
    if (item < 0 || info.flags != LVHT_ONITEMSTATEICON)
        return false;
    m_pList->SetCheck(item, !m_pList->GetCheck(item));
    return true;
}

bool CListBase::OnMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK && message != WM_LBUTTONUP &&
        message != WM_MOUSEMOVE)
        return false;
    const CPoint point = PointOf(lParam);
    // This is the answer for a click that toggled a check box and never reached the control.
    result = 0;
    if (!OwnerDrawn()) {
        result = Direct(message, wParam, lParam);
        if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE)
            UpdateHotItem(point);
        return true;
    }
    switch (message) {
    case WM_LBUTTONDOWN:
        if (m_hCurrentCursor != nullptr)
            ::SetCursor(m_hCurrentCursor);
        // A click on a check box toggles it and leaves the selection as it is.
        if (!ToggleCheckAt(point))
            result = Direct(message, wParam, lParam);
        // This follows the control's handling because the click may have changed the selection,
        // which decides whether a row is hot under two-click activation.
        UpdateHotItem(point);
        break;
    case WM_LBUTTONDBLCLK:
        // The second of two quick clicks arrives as a double click, so it must toggle too or fast
        // clicking would lose every other change.
        if (!ToggleCheckAt(point))
            result = Direct(message, wParam, lParam);
        break;
    case WM_LBUTTONUP:
        if (m_hCurrentCursor != nullptr)
            ::SetCursor(m_hCurrentCursor);
        result = Direct(message, wParam, lParam);
        break;
    default:
        result = Direct(message, wParam, lParam);
        UpdateHotItem(point);
        break;
    }
    return true;
}
