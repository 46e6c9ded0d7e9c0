#include "lmr/tools/dialogs/gbq_list_ctrl.h"

#include "common/controls/gfx_list_drawing.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include <algorithm>

namespace {

const char kPrompt[] = "请选择显示记录.";
constexpr int kPromptGap = 10;
constexpr int kTextRightGap = 8;

} // namespace

CGbqListCtrl::CGbqListCtrl() {
    TakeColours();
}

CGbqListCtrl::~CGbqListCtrl() {
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (m_images != nullptr)
        ImageList_Destroy(m_images);
}

void CGbqListCtrl::TakeColours() {
    m_face = ::GetSysColor(COLOR_BTNFACE);
    m_light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_shadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_buttonText = ::GetSysColor(COLOR_BTNTEXT);
    m_grey = ::GetSysColor(COLOR_GRAYTEXT);
    m_highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    m_highlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_window = ::GetSysColor(COLOR_WINDOW);
    m_windowText = ::GetSysColor(COLOR_WINDOWTEXT);
}

BOOL CGbqListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CListCtrl::Create(style, rect, parent, id))
        return FALSE;
    AttachHeader();
    return TRUE;
}

void CGbqListCtrl::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    AttachHeader();
}

void CGbqListCtrl::AttachHeader() {
    if (m_header.m_hWnd != nullptr)
        return;
    if (CHeaderCtrl* header = GetHeaderCtrl(); header != nullptr && header->m_hWnd != nullptr)
        m_header.SubclassWindow(header->m_hWnd);
}

void CGbqListCtrl::SetCellImages(HIMAGELIST images) {
    if (m_images != nullptr && m_images != images)
        ImageList_Destroy(m_images);
    m_images = images;
    SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    m_header.SetImages(images);
}

CGbqListCtrl::Row* CGbqListCtrl::RowOf(int row) const {
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    return reinterpret_cast<Row*>(GetItemData(row));
}

CGbqListCtrl::Cell* CGbqListCtrl::CellOf(int row, int column) const {
    Row* cells = RowOf(row);
    if (cells == nullptr || column < 0 || column >= static_cast<int>(cells->size()))
        return nullptr;
    return &(*cells)[static_cast<size_t>(column)];
}

int CGbqListCtrl::AttachCells(int row, int image, COLORREF textColour, COLORREF background) {
    if (row < 0)
        return -1;
    auto* cells = new Row(static_cast<size_t>(std::max(ColumnCount(), 1)));
    for (Cell& cell : *cells) {
        cell.text = m_windowText;
        cell.background = m_window;
    }
    cells->front().image = image;
    cells->front().text = textColour;
    cells->front().background = background;
    SetItemData(row, reinterpret_cast<DWORD_PTR>(cells));
    return row;
}

void CGbqListCtrl::FreeCells(int row) {
    delete RowOf(row);
    if (row >= 0 && row < GetItemCount())
        SetItemData(row, 0);
}

int CGbqListCtrl::InsertRow(const LVITEM& item) {
    const int row = CListCtrl::InsertItem(&item);
    return AttachCells(row, (item.mask & LVIF_IMAGE) ? item.iImage : -1, m_windowText, m_window);
}

int CGbqListCtrl::InsertRow(int index, LPCTSTR text) {
    return InsertRow(index, text, m_windowText, m_window);
}

int CGbqListCtrl::InsertRow(int index, LPCTSTR text, COLORREF textColour, COLORREF background) {
    return AttachCells(CListCtrl::InsertItem(index, text), -1, textColour, background);
}

BOOL CGbqListCtrl::SetRowItem(const LVITEM& item) {
    if (!CListCtrl::SetItem(&item))
        return FALSE;
    if (Cell* cell = CellOf(item.iItem, item.iSubItem); cell != nullptr && (item.mask & LVIF_IMAGE))
        cell->image = item.iImage;
    RedrawCell(item.iItem, item.iSubItem);
    return TRUE;
}

void CGbqListCtrl::RedrawCell(int row, int column) {
    CRect cell;
    if (GetSubItemRect(row, column, LVIR_BOUNDS, cell))
        InvalidateRect(&cell, FALSE);
}

template <class Value> int CGbqListCtrl::SetCellMark(int row, int column, Value Cell::*mark, Value value) {
    Cell* cell = CellOf(row, column);
    if (cell == nullptr)
        return 0;
    cell->*mark = value;
    RedrawCell(row, column);
    return 1;
}

int CGbqListCtrl::SetCellImage(int row, int column, int image) {
    return SetCellMark(row, column, &Cell::image, image);
}

int CGbqListCtrl::SetCellText(int row, int column, LPCTSTR text) {
    if (CellOf(row, column) == nullptr)
        return 0;
    SetItemText(row, column, text);
    RedrawCell(row, column);
    return 1;
}

int CGbqListCtrl::SetCellText(int row, int column, LPCTSTR text, COLORREF textColour, COLORREF background) {
    Cell* cell = CellOf(row, column);
    if (cell == nullptr)
        return 0;
    if (text != nullptr)
        SetItemText(row, column, text);
    cell->text = textColour == static_cast<COLORREF>(-1) ? m_windowText : textColour;
    cell->background = background == static_cast<COLORREF>(-1) ? m_window : background;
    RedrawCell(row, column);
    return 1;
}

int CGbqListCtrl::SetCellValue(int row, int column, float value, int decimals) {
    CString text;
    text.Format("%.*f", std::max(decimals, 0), static_cast<double>(value));
    return SetCellText(row, column, text);
}

int CGbqListCtrl::SetCellValue(int row, int column, float value, int decimals, COLORREF textColour,
                               COLORREF background) {
    CString text;
    text.Format("%.*f", std::max(decimals, 0), static_cast<double>(value));
    return SetCellText(row, column, text, textColour, background);
}

int CGbqListCtrl::SetCellBold(int row, int column, int bold) {
    return SetCellMark(row, column, &Cell::bold, bold);
}

int CGbqListCtrl::SetCellTextColour(int row, int column, COLORREF colour) {
    return SetCellMark(row, column, &Cell::text, colour);
}

int CGbqListCtrl::GetCellBold(int row, int column) const {
    const Cell* cell = CellOf(row, column);
    return cell != nullptr ? cell->bold : 0;
}

int CGbqListCtrl::IsRowEnabled(int row) const {
    const Cell* cell = CellOf(row, 0);
    return cell != nullptr ? cell->enabled : 0;
}

int CGbqListCtrl::EnableRow(int row, int enabled) {
    Cell* cell = CellOf(row, 0);
    if (cell == nullptr)
        return 0;
    cell->enabled = enabled;
    RedrawItems(row, row);
    UpdateWindow();
    return 1;
}

int CGbqListCtrl::GetRowValue(int row) const {
    const Cell* cell = CellOf(row, 0);
    return cell != nullptr ? cell->userValue : 0;
}

int CGbqListCtrl::SetRowValue(int row, int value) {
    Cell* cell = CellOf(row, 0);
    if (cell == nullptr)
        return 0;
    cell->userValue = value;
    return 1;
}

void CGbqListCtrl::SelectRow(int row) {
    if (row >= 0 && row < GetItemCount())
        SetItemState(row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

int CGbqListCtrl::SelectedRow() const {
    return GetNextItem(-1, LVNI_SELECTED);
}

BOOL CGbqListCtrl::DeleteRow(int row) {
    if (row < 0 || row >= GetItemCount())
        return FALSE;
    FreeCells(row);
    return DeleteItem(row);
}

void CGbqListCtrl::DeleteAllRows() {
    for (int row = 0; row < GetItemCount(); ++row)
        FreeCells(row);
    DeleteAllItems();
}

int CGbqListCtrl::ColumnCount() const {
    return m_header.m_hWnd != nullptr ? m_header.GetItemCount() : 0;
}

void CGbqListCtrl::WidenColumnToTexts(int column) {
    if (column < 0 || column >= ColumnCount())
        return;
    int widest = 0;
    for (int row = 0; row < GetItemCount(); ++row)
        widest = std::max(widest, GetStringWidth(GetItemText(row, column)));
    // The text keeps the header's gap and the right gap, as the cell painter leaves them, and as
    // much again on its left.
    const int wanted = widest + 2 * (m_header.Gap() + kTextRightGap);
    if (widest > 0 && wanted > GetColumnWidth(column))
        SetColumnWidth(column, wanted);
}

void CGbqListCtrl::DrawCell(NMLVCUSTOMDRAW& draw) {
    const int row = static_cast<int>(draw.nmcd.dwItemSpec);
    const int column = draw.iSubItem;
    HDC dc = draw.nmcd.hdc;
    const Cell* cell = CellOf(row, column);
    const Cell* first = CellOf(row, 0);
    COLORREF text = cell != nullptr ? cell->text : m_windowText;
    const COLORREF background = cell != nullptr ? cell->background : m_window;
    if (first != nullptr && !first->enabled)
        text = m_grey;
    CRect area;
    GetSubItemRect(row, column, LVIR_BOUNDS, area);
    if (column == 0 && ColumnCount() > 1) {
        CRect next;
        GetSubItemRect(row, 1, LVIR_BOUNDS, next);
        area.right = next.left;
    }
    GfxFill(dc, area, background);
    CRect textArea = area;
    const int gap = m_header.Gap();
    if (cell != nullptr && cell->image >= 0 && m_images != nullptr) {
        int width = 0, height = 0;
        ImageList_GetIconSize(m_images, &width, &height);
        const int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        ImageList_Draw(m_images, cell->image, dc, area.right - gap - width,
                       (area.top + area.bottom - height) / 2, ILD_TRANSPARENT);
        ::RestoreDC(dc, saved);
        textArea.right -= width + gap;
    } else {
        textArea.right -= gap + kTextRightGap;
    }
    textArea.bottom -= 2;
    GfxFill(dc, textArea, background);
    const CString shown = GetItemText(row, column);
    if (!shown.IsEmpty()) {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        m_header.GetItem(column, &item);
        const UINT align = (item.fmt & HDF_CENTER) ? DT_CENTER : (item.fmt & HDF_RIGHT) ? DT_RIGHT : DT_LEFT;
        HFONT bold = nullptr;
        HGDIOBJ oldFont = nullptr;
        if (cell != nullptr && cell->bold) {
            LOGFONT face{};
            ::GetObject(::GetCurrentObject(dc, OBJ_FONT), sizeof face, &face);
            face.lfWeight = FW_BOLD;
            bold = ::CreateFontIndirect(&face);
            oldFont = ::SelectObject(dc, bold);
        }
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, text);
        ::DrawText(dc, shown, -1, &textArea, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
        if (bold != nullptr) {
            ::SelectObject(dc, oldFont);
            ::DeleteObject(bold);
        }
    }
    if (row % 2 == 1 && column == ColumnCount() - 1) {
        CRect client;
        GetClientRect(&client);
        HPEN dots = ::CreatePen(PS_DOT, 1, kSeparatorColour);
        HGDIOBJ oldPen = ::SelectObject(dc, dots);
        ::MoveToEx(dc, 0, area.bottom + 1, nullptr);
        ::LineTo(dc, client.right, area.bottom + 1);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(dots);
    }
}

LRESULT CGbqListCtrl::OnCustomDraw(NMLVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        DrawCell(draw);
        return CDRF_SKIPDEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

void CGbqListCtrl::PaintPrompt() {
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    GfxFill(dc.m_hDC, client, m_window);
    CRect first(0, 0, 0, 0);
    if (m_header.m_hWnd != nullptr && m_header.GetItemCount() > 0)
        m_header.GetItemRect(0, &first);
    RECT area{client.left, first.bottom + kPromptGap, client.right, client.bottom};
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, ::GetStockObject(ANSI_VAR_FONT));
    ::SetBkMode(dc.m_hDC, TRANSPARENT);
    ::SetTextColor(dc.m_hDC, m_windowText);
    ::DrawText(dc.m_hDC, kPrompt, -1, &area, DT_CENTER | DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX);
    ::SelectObject(dc.m_hDC, oldFont);
}

BOOL CGbqListCtrl::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_PAINT: {
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        if (GetItemCount() == 0)
            PaintPrompt();
        if (pResult)
            *pResult = result;
        return TRUE;
    }
    case WM_HSCROLL: {
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        NMHDR notice{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), kScrolledNotice};
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                                reinterpret_cast<LPARAM>(&notice));
        if (pResult)
            *pResult = result;
        return TRUE;
    }
    case WM_SYSCOLORCHANGE:
        TakeColours();
        break;
    case WM_DESTROY:
        for (int row = 0; row < GetItemCount(); ++row)
            FreeCells(row);
        break;
    default:
        break;
    }
    return CListCtrl::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CGbqListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
            if (pResult)
                *pResult = OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            return TRUE;
        }
        if (hdr->code == static_cast<UINT>(NM_CLICK) || hdr->code == static_cast<UINT>(LVN_COLUMNCLICK)) {
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}
