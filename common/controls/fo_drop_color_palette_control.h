#pragma once
// The colour picker's logic without a window of its own: 48 fixed colours in a grid of six rows of
// light-to-dark over eight hues, a button strip under them ("更多颜色..." and, when asked, a
// "设置线条风格..." half), the current colour, hovering, painting, mouse and keys. It tells its host
// window what happened by posting one of the result messages; the host passes them on.
#include "platform/base/win_geometry.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/wnd.h"

class CDC;

// Posted with wParam the colour (the chosen one, else the current one) and lParam 0.
constexpr UINT kColorPaletteChosen = WM_USER + 220;
constexpr UINT kColorPaletteCancelled = WM_USER + 221;
constexpr UINT kColorPaletteMoreColors = WM_USER + 222;
constexpr UINT kColorPaletteLineStyle = WM_USER + 224;

// One colour cell: its rectangle, its colour and the brush made for it on the first draw.
class CFOColorCellObj {
public:
    virtual ~CFOColorCellObj() = default;

    virtual BOOL HitTest(int x, int y) const;
    virtual void Draw(CDC* dc);
    // A white frame two pixels wide just inside the cell and a black one just outside it.
    virtual void DrawSelection(CDC* dc);

    void SetColor(COLORREF colour);
    COLORREF GetColor() const { return m_colour; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    CRect GetBoundRect() const { return m_rect; }
    void SetBorderWidth(int width) { m_borderWidth = width; }

private:
    void PrepareDC(CDC* dc);
    void RestoreDC(CDC* dc);

    CRect m_rect;
    COLORREF m_colour = RGB(255, 255, 255);
    CBrush m_brush;
    int m_borderWidth = 1;
    int m_savedDC = 0;
};

class CFODropColorPaletteControl {
public:
    static constexpr int kCells = 48;

    CFODropColorPaletteControl();
    virtual ~CFODropColorPaletteControl() = default;

    // The control rectangle is the host's client rectangle; a pop-up host hides after each result.
    virtual BOOL Create(CWnd* host, COLORREF colour, const CRect& control, BOOL popup);
    virtual void Layout();
    virtual void LayoutCells(const CRect& area);
    virtual void InitColors();
    virtual void Draw(CDC* dc);
    // The host's client rectangle changed.
    virtual void Relayout(const CRect& control);
    virtual CFOColorCellObj* TrackPoint(int x, int y);
    virtual void Choose(COLORREF colour, LPARAM lParam);
    virtual void Cancel(COLORREF colour, LPARAM lParam);
    virtual void DrawFrame(CDC* dc, const CRect& rect, int style);
    virtual void DrawButtons(CDC* dc, BOOL customColour);
    virtual void DrawHotFrame(CDC* dc, int left, int top, int right, int bottom);

    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    void SetCurrentColor(COLORREF colour);
    COLORREF GetCurrentColor() const { return m_current; }
    void SetLineStyleButton(BOOL on, BOOL redraw);
    BOOL GetLineStyleButton() const { return m_lineStyle; }
    void SetButtons(BOOL on) { m_buttons = on; }
    void SetMargin(int margin) { m_margin = margin; }
    void SetCellBorder(int border);
    BOOL IsPopup() const { return m_popup; }

    // Where a test or the host finds the parts as last laid out or painted.
    CRect CellRect(int index) const { return m_cells[index].GetBoundRect(); }
    COLORREF CellColor(int index) const { return m_cells[index].GetColor(); }
    CRect ButtonHitRect() const { return m_buttonRect; }
    CRect ButtonStripRect() const { return m_stripRect; }

private:
    int CellOf(COLORREF colour) const;
    // The part of the hit rectangle that holds the line-style button; empty without it.
    CRect LineStyleHalf() const;
    void Repaint(const CRect& rect, int inflate);
    void Post(UINT message, COLORREF colour);

    CFOColorCellObj m_cells[kCells];
    CRect m_cellArea;
    CRect m_controlRect;
    CRect m_buttonRect;
    CRect m_stripRect;
    CRect m_separatorRect;
    COLORREF m_current = 0;
    CWnd* m_host = nullptr;
    BOOL m_popup = FALSE;
    BOOL m_hoverRight = FALSE;
    BOOL m_hoverLeft = FALSE;
    CString m_caption;
    int m_rows = 6;
    int m_columns = 8;
    BOOL m_buttons = TRUE;
    int m_margin = 2;
    int m_cellBorder = 1;
    int m_frameStyle = 2;
    CFont m_font;
    BOOL m_lineStyle = TRUE;
};
