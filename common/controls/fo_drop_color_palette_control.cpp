#include "common/controls/fo_drop_color_palette_control.h"

#include "common/controls/sys_colour_cache.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

#include <algorithm>

namespace {

constexpr char kLineStyleCaption[] = "设置线条风格...";
constexpr int kSwatchWidth = 21;
constexpr int kSwatchRoom = 23;

// Hue by hue (grey, red, orange, yellow, green, cyan, blue, magenta), light to dark within each.
constexpr COLORREF kPaletteColours[CFODropColorPaletteControl::kCells] = {
    RGB(255, 255, 255), RGB(224, 224, 224), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
    RGB(0, 0, 0),       RGB(255, 192, 192), RGB(255, 128, 128), RGB(255, 0, 0),     RGB(192, 0, 0),
    RGB(128, 0, 0),     RGB(64, 0, 0),      RGB(255, 224, 192), RGB(255, 224, 128), RGB(255, 192, 0),
    RGB(255, 128, 0),   RGB(128, 64, 0),    RGB(128, 64, 64),   RGB(255, 255, 192), RGB(255, 255, 128),
    RGB(255, 255, 0),   RGB(192, 192, 0),   RGB(128, 128, 0),   RGB(64, 64, 0),     RGB(192, 255, 192),
    RGB(128, 255, 128), RGB(0, 255, 0),     RGB(0, 192, 0),     RGB(0, 128, 0),     RGB(0, 64, 0),
    RGB(192, 255, 255), RGB(128, 255, 255), RGB(0, 255, 255),   RGB(0, 192, 192),   RGB(0, 128, 128),
    RGB(0, 64, 64),     RGB(192, 192, 255), RGB(128, 128, 255), RGB(0, 0, 255),     RGB(0, 0, 192),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(255, 192, 255), RGB(255, 128, 255), RGB(255, 0, 255),
    RGB(192, 0, 192),   RGB(128, 0, 128),   RGB(64, 0, 64),
};

COLORREF Face() {
    return GetSysColourCache().face;
}

COLORREF Shadow() {
    return GetSysColourCache().shadow;
}

void FrameWith(CDC* dc, const CRect& rect, COLORREF colour, int width) {
    CRgn region;
    region.CreateRectRgnIndirect(&rect);
    CBrush brush(colour);
    dc->FrameRgn(&region, &brush, width, width);
}

void DrawCentred(CDC* dc, const char* text, CRect rect) {
    ::DrawText(dc->GetSafeHdc(), text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace

BOOL CFOColorCellObj::HitTest(int x, int y) const {
    CRgn region;
    region.CreateRectRgnIndirect(&m_rect);
    return region.PtInRegion(x, y);
}

void CFOColorCellObj::SetColor(COLORREF colour) {
    m_brush.DeleteObject();
    m_colour = colour;
}

void CFOColorCellObj::PrepareDC(CDC* dc) {
    m_savedDC = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    if (m_brush.GetSafeHandle() == nullptr)
        m_brush.CreateSolidBrush(m_colour);
    dc->SelectObject(&m_brush);
    dc->SelectObject(::GetStockObject(NULL_PEN));
}

void CFOColorCellObj::RestoreDC(CDC* dc) {
    dc->RestoreDC(m_savedDC);
}

void CFOColorCellObj::Draw(CDC* dc) {
    PrepareDC(dc);
    dc->FillSolidRect(&m_rect, Face());
    CRect swatch = m_rect;
    swatch.DeflateRect(m_borderWidth, m_borderWidth);
    dc->Rectangle(&swatch);
    FrameWith(dc, swatch, Shadow(), 1);
    RestoreDC(dc);
}

void CFOColorCellObj::DrawSelection(CDC* dc) {
    CRect inner = m_rect;
    inner.DeflateRect(1, 1);
    FrameWith(dc, inner, RGB(255, 255, 255), 2);
    CRect outer = m_rect;
    outer.InflateRect(1, 1);
    FrameWith(dc, outer, RGB(0, 0, 0), 1);
}

CFODropColorPaletteControl::CFODropColorPaletteControl() : m_caption("更多颜色...") {
    LOGFONT log{};
    HGDIOBJ stock = ::GetStockObject(DEFAULT_GUI_FONT);
    if (stock == nullptr)
        stock = ::GetStockObject(ANSI_VAR_FONT);
    if (stock != nullptr && ::GetObject(stock, sizeof log, &log))
        m_font.CreateFontIndirect(&log);
}

BOOL CFODropColorPaletteControl::Create(CWnd* host, COLORREF colour, const CRect& control, BOOL popup) {
    m_host = host;
    m_current = colour;
    m_controlRect = control;
    m_popup = popup;
    Layout();
    return TRUE;
}

void CFODropColorPaletteControl::InitColors() {
    for (int i = 0; i < kCells; ++i)
        m_cells[i].SetColor(kPaletteColours[i % m_columns * m_rows + i / m_columns]);
}

void CFODropColorPaletteControl::Layout() {
    InitColors();
    CRect work = m_controlRect;
    work.DeflateRect(m_margin, 4, m_margin, m_margin);
    m_buttonRect.SetRectEmpty();
    if (m_buttons) {
        m_separatorRect = CRect(work.left, work.bottom - 22, work.right, work.bottom - 18);
        m_stripRect = CRect(work.left, work.bottom - 18, work.right, work.bottom);
        m_buttonRect = m_stripRect;
        work.bottom -= 24;
    }
    if (m_popup)
        work.top += 10;
    LayoutCells(work);
}

void CFODropColorPaletteControl::LayoutCells(const CRect& area) {
    m_cellArea = area;
    const auto edge = [](int start, int length, int parts, int i) {
        return start + static_cast<int>(length * (1.0 / parts) * i);
    };
    for (int i = 0; i < kCells; ++i) {
        const int column = i % m_columns;
        const int row = i / m_columns;
        m_cells[i].SetRect(CRect(edge(area.left, area.Width(), m_columns, column),
                                 edge(area.top, area.Height(), m_rows, row),
                                 edge(area.left, area.Width(), m_columns, column + 1),
                                 edge(area.top, area.Height(), m_rows, row + 1)));
    }
}

void CFODropColorPaletteControl::Relayout(const CRect& control) {
    m_controlRect = control;
    Layout();
}

void CFODropColorPaletteControl::SetCellBorder(int border) {
    m_cellBorder = border;
    for (CFOColorCellObj& cell : m_cells)
        cell.SetBorderWidth(border);
}

int CFODropColorPaletteControl::CellOf(COLORREF colour) const {
    for (int i = 0; i < kCells; ++i)
        if (m_cells[i].GetColor() == colour)
            return i;
    return -1;
}

CRect CFODropColorPaletteControl::LineStyleHalf() const {
    if (!m_lineStyle)
        return CRect();
    return CRect(m_buttonRect.left, m_buttonRect.top, m_buttonRect.left + m_buttonRect.Width() / 2,
                 m_buttonRect.bottom);
}

void CFODropColorPaletteControl::Draw(CDC* dc) {
    CFont* oldFont = m_font.GetSafeHandle() != nullptr ? dc->SelectObject(&m_font) : nullptr;
    dc->FillSolidRect(&m_controlRect, Face());
    if (m_popup)
        dc->Draw3dRect(CRect(m_controlRect.left + m_margin, m_controlRect.top + 10,
                             m_controlRect.right - m_margin, m_controlRect.top + 12),
                       Shadow(), RGB(255, 255, 255));
    DrawFrame(dc, m_controlRect, m_frameStyle);
    for (CFOColorCellObj& cell : m_cells)
        cell.Draw(dc);
    const int current = CellOf(m_current);
    if (current >= 0)
        m_cells[current].DrawSelection(dc);
    if (m_buttons) {
        CRect separator = m_separatorRect;
        separator.bottom -= 2;
        dc->Draw3dRect(&separator, Shadow(), RGB(255, 255, 255));
        DrawButtons(dc, current < 0);
        const CRect left = LineStyleHalf();
        if (m_lineStyle && m_hoverLeft)
            DrawHotFrame(dc, left.left, left.top, left.right, left.bottom);
        if (m_hoverRight)
            DrawHotFrame(dc, m_lineStyle ? left.right + 1 : m_buttonRect.left, m_buttonRect.top,
                         m_buttonRect.right, m_buttonRect.bottom);
    }
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
}

void CFODropColorPaletteControl::DrawFrame(CDC* dc, const CRect& rect, int style) {
    if (style != 2)
        return;
    dc->Draw3dRect(&rect, RGB(255, 255, 255), RGB(0, 0, 0));
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    dc->Draw3dRect(&inner, Face(), Shadow());
}

void CFODropColorPaletteControl::DrawButtons(CDC* dc, BOOL customColour) {
    dc->FillSolidRect(&m_stripRect, Face());
    m_buttonRect = m_stripRect;
    const CRect left = LineStyleHalf();
    if (m_lineStyle)
        m_buttonRect.left = left.right + 1;
    CRect swatch;
    if (customColour) {
        swatch = CRect(m_buttonRect.right - kSwatchWidth, m_buttonRect.top, m_buttonRect.right,
                       m_buttonRect.bottom);
        m_buttonRect.right -= kSwatchRoom;
    }
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkMode(TRANSPARENT);
    if (!m_caption.IsEmpty())
        DrawCentred(dc, m_caption, m_buttonRect);
    if (m_lineStyle) {
        CRect text = left;
        text.DeflateRect(2, 2);
        DrawCentred(dc, kLineStyleCaption, text);
    }
    if (customColour) {
        dc->Draw3dRect(&swatch, Shadow(), RGB(255, 255, 255));
        swatch.DeflateRect(4, 4);
        dc->FillSolidRect(&swatch, m_current);
        FrameWith(dc, swatch, Shadow(), 1);
    }
    if (m_lineStyle)
        m_buttonRect.left = m_stripRect.left;
}

void CFODropColorPaletteControl::DrawHotFrame(CDC* dc, int left, int top, int right, int bottom) {
    CFOColorCellObj frame;
    frame.SetRect(CRect(left, top, right, bottom));
    frame.DrawSelection(dc);
}

CFOColorCellObj* CFODropColorPaletteControl::TrackPoint(int x, int y) {
    for (CFOColorCellObj& cell : m_cells)
        if (cell.HitTest(x, y))
            return &cell;
    return nullptr;
}

void CFODropColorPaletteControl::Repaint(const CRect& rect, int inflate) {
    if (m_host == nullptr || m_host->GetSafeHwnd() == nullptr)
        return;
    CRect dirty = rect;
    dirty.InflateRect(inflate, inflate);
    m_host->InvalidateRect(&dirty, FALSE);
}

void CFODropColorPaletteControl::Post(UINT message, COLORREF colour) {
    if (m_host == nullptr || m_host->GetSafeHwnd() == nullptr)
        return;
    m_host->PostMessage(message, colour, 0);
    if (m_popup)
        m_host->ShowWindow(SW_HIDE);
}

void CFODropColorPaletteControl::OnMouseMove(UINT, CPoint point) {
    if (CFOColorCellObj* cell = TrackPoint(point.x, point.y)) {
        const int old = CellOf(m_current);
        m_current = cell->GetColor();
        if (old >= 0)
            Repaint(m_cells[old].GetBoundRect(), 2);
        Repaint(cell->GetBoundRect(), 2);
        m_hoverLeft = m_hoverRight = FALSE;
        return;
    }
    m_hoverLeft = m_hoverRight = FALSE;
    if (m_buttons && m_buttonRect.PtInRect(point)) {
        if (m_lineStyle && LineStyleHalf().PtInRect(point))
            m_hoverLeft = TRUE;
        else
            m_hoverRight = TRUE;
        Repaint(m_buttonRect, 2);
    }
}

void CFODropColorPaletteControl::OnLButtonUp(UINT, CPoint point) {
    if (m_hoverLeft || m_hoverRight) {
        m_hoverRight = FALSE;
        Repaint(m_buttonRect, 2);
    }
    if (CFOColorCellObj* cell = TrackPoint(point.x, point.y)) {
        Choose(cell->GetColor(), 0);
        return;
    }
    if (!m_buttons || !m_buttonRect.PtInRect(point))
        return;
    if (m_lineStyle && LineStyleHalf().PtInRect(point))
        Post(kColorPaletteLineStyle, m_current);
    else if (!m_lineStyle || point.x > LineStyleHalf().right)
        Post(kColorPaletteMoreColors, m_current);
}

void CFODropColorPaletteControl::Choose(COLORREF colour, LPARAM) {
    // A press on the line-style button already asked for that; the loss of activation that follows
    // chooses nothing.
    if (!m_hoverLeft && m_host != nullptr && m_host->GetSafeHwnd() != nullptr)
        m_host->PostMessage(kColorPaletteChosen, colour, 0);
    if (m_buttons)
        Repaint(m_stripRect, 0);
    if (m_popup && m_host != nullptr && m_host->GetSafeHwnd() != nullptr)
        m_host->ShowWindow(SW_HIDE);
}

void CFODropColorPaletteControl::Cancel(COLORREF colour, LPARAM) {
    if (m_buttons)
        Repaint(m_stripRect, 0);
    Post(kColorPaletteCancelled, colour);
}

void CFODropColorPaletteControl::OnKeyDown(UINT vk, UINT, UINT) {
    if (vk < 3 || vk > 40)
        return;
    const int index = std::max(CellOf(m_current), 0);
    int row = index / m_columns;
    int column = index % m_columns;
    switch (vk) {
    case VK_ESCAPE:
    case VK_CANCEL:
        if (m_popup)
            Cancel(m_current, 0);
        return;
    case VK_RETURN:
        if (m_popup)
            Choose(m_current, 0);
        return;
    case VK_TAB:
        if (::GetKeyState(VK_SHIFT) < 0) {
            CWnd* parent = m_host != nullptr ? m_host->GetParent() : nullptr;
            if (CWnd* previous = parent != nullptr ? parent->GetNextDlgTabItem(m_host, TRUE) : nullptr)
                previous->SetFocus();
        } else if (m_buttons) {
            Post(kColorPaletteMoreColors, m_current);
        }
        return;
    case VK_LEFT:
        if (column > 0) {
            --column;
        } else if (row > 0) {
            --row;
            column = m_columns - 1;
        }
        break;
    case VK_UP:
        row = (row + m_rows - 1) % m_rows;
        break;
    case VK_RIGHT:
        if (column < m_columns - 1) {
            ++column;
        } else {
            column = 0;
            row = (row + 1) % m_rows;
        }
        break;
    case VK_DOWN:
        row = (row + 1) % m_rows;
        break;
    default:
        return;
    }
    SetCurrentColor(m_cells[row * m_columns + column].GetColor());
}

void CFODropColorPaletteControl::SetCurrentColor(COLORREF colour) {
    const int old = CellOf(m_current);
    m_current = colour;
    const int now = CellOf(colour);
    if (now >= 0)
        Repaint(m_cells[now].GetBoundRect(), 2);
    // The strip shows or drops the swatch of a colour no cell holds.
    if (now < 0 || old < 0)
        Repaint(m_stripRect, 0);
    if (old >= 0)
        Repaint(m_cells[old].GetBoundRect(), 2);
}

void CFODropColorPaletteControl::SetLineStyleButton(BOOL on, BOOL redraw) {
    m_lineStyle = on;
    if (redraw)
        Repaint(m_buttonRect, 0);
}
