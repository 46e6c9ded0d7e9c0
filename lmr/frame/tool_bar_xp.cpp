/*
 * Paints a tool bar's buttons itself and, while a layout is computed, alters what the bar reports
 * of separators that carry a command. CalcDynamicLayout sets m_layoutDirection around the base
 * class's computation, and DefWindowProc reads it to adjust the TB_GETBUTTON answers; with the
 * direction at 0 they pass unchanged. OnPaint first carries out a delayed layout, then fills the
 * background and hands the buttons that are not hidden and meet the clip box to PaintButton.
 */
#include "lmr/frame/tool_bar_xp.h"
#include "platform/gdi/sys_colors.h"

#include "common/controls/flat_look.h"
#include "platform/gdi/draw_state.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

IMPLEMENT_DYNAMIC(CToolBarXP, CUOCJToolBar)

BEGIN_MESSAGE_MAP(CToolBarXP, CUOCJToolBar)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Width at a drop-down button's right edge that counts as its arrow: with rect.right at 60, a
// press at x 46 is on the body and one at 47 on the arrow.
constexpr int kArrowPart = 13;

COLORREF XpFace(int lightness) {
    return AdjustColorHls(::GetSysColor(COLOR_BTNFACE), lightness, 0);
}

COLORREF XpHigh(int lightness, int saturation) {
    return AdjustColorHls(::GetSysColor(COLOR_HIGHLIGHT), lightness, saturation);
}

void XpLine(CDC& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

} // namespace

BOOL CToolBarXP::LoadToolBar(UINT nIDResource) {
    if (!CUOCJToolBar::LoadToolBar(nIDResource))
        return FALSE;
    SetBorders(0, 0, 0, 0);
    // A mask of 0 replaces the whole extended style, so bits set before are dropped.
    SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    return TRUE;
}

CSize CToolBarXP::CalcDynamicLayout(int nLength, DWORD dwMode) {
    // Must be set before the base call, whose reads of the buttons are answered according to it. A
    // mode without LM_HORZ counts as vertical.
    m_layoutDirection = (dwMode & LM_HORZ) ? 1 : 2;
    const CSize size = CUOCJToolBar::CalcDynamicLayout(nLength, dwMode);
    // Left set, it would make later reads, those of OnPaint among them, see the altered hidden
    // bit.
    m_layoutDirection = 0;
    return size;
}

LRESULT CToolBarXP::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The base class fills in the button first; the changes below touch the caller's structure
    // alone, not the state the control stores.
    const LRESULT result = CUOCJToolBar::DefWindowProc(message, wParam, lParam);
    if (message == TB_GETBUTTON && m_layoutDirection != 0 && lParam != 0) {
        // Controls over separators take no room in a row; in a column they are hidden anyway.
        auto* button = reinterpret_cast<TBBUTTON*>(lParam);
        if ((button->fsStyle & TBSTYLE_SEP) && button->idCommand != 0) {
            if (m_layoutDirection == 1)
                button->fsState |= TBSTATE_HIDDEN;
            else
                button->fsState &= static_cast<BYTE>(~TBSTATE_HIDDEN);
        }
    }
    return result;
}

void CToolBarXP::OnPaint() {
    // Comes before any item rectangle is read, as the delayed layout may still move the buttons.
    if (m_bDelayedButtonLayout)
        CalcDynamicLayout(-1,
                          ((m_dwStyle & CBRS_ORIENT_HORZ) ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK) | LM_COMMIT);
    CPaintDC paint(this);
    // Declared after the paint DC and so destroyed before it, while that DC still exists.
    CBufferDC dc(paint.m_hDC, CRect());
    CRect clip;
    dc.GetClipBox(&clip);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.FillSolidRect(&clip, XpFace(20));
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    auto* images = reinterpret_cast<HIMAGELIST>(DefWindowProc(TB_GETIMAGELIST, 0, 0));
    // Without an image list the buttons still get their frames, fills, separators and arrows;
    // PaintButton stops before the icons.
    CImageList* list = images != nullptr ? CImageList::FromHandle(images) : nullptr;
    const int count = static_cast<int>(DefWindowProc(TB_BUTTONCOUNT, 0, 0));
    const int hot = static_cast<int>(DefWindowProc(TB_GETHOTITEM, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        DefWindowProc(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        CRect rect;
        DefWindowProc(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect));
        CRect meet;
        if ((b.fsState & TBSTATE_HIDDEN) || !meet.IntersectRect(&rect, &clip))
            continue;
        PaintButton(dc, i, hot, list, cursor, client);
    }
}

// Works in layers: frame and fill, then separator or drop-down arrow, then the icon's shadow and
// the icon. The values of hot and pressed settled in the first step decide the colours and offsets
// of the later ones.
void CToolBarXP::PaintButton(CDC& dc, int index, int hotIndex, CImageList* images, CPoint cursor,
                             const CRect& client) {
    TBBUTTON b{};
    DefWindowProc(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b));
    CRect rect;
    DefWindowProc(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    const bool enabled = (b.fsState & TBSTATE_ENABLED) != 0;
    const bool indeterminate = (b.fsState & TBSTATE_INDETERMINATE) != 0;
    const bool checked = (b.fsState & TBSTATE_CHECKED) != 0;
    const bool dropDown = (b.fsStyle & BTNS_DROPDOWN) != 0;
    bool hot = index == hotIndex && enabled;
    bool pressed = false;
    if (indeterminate) {
        CPenSelector pen(dc.m_hDC, ::GetSysColor(COLOR_3DDKSHADOW));
        XpLine(dc, rect.left, rect.bottom - 1, rect.left, rect.top);
        dc.LineTo(rect.right - 1, rect.top);
        dc.LineTo(rect.right - 1, rect.bottom - 1);
        dc.LineTo(rect.left, rect.bottom - 1);
        // Treated as hot from here on, even when disabled, so the icon gets its lifted offsets;
        // the colours below test indeterminate again to tell it from a truly hot button.
        hot = true;
    } else if (hot || checked) {
        pressed = ::GetKeyState(VK_LBUTTON) < 0 && rect.PtInRect(cursor);
        CRect body = rect;
        if (dropDown && pressed) {
            // A press on the arrow leaves the button painted as merely hot or checked; a press on
            // the body narrows the strong fill to the body.
            pressed = cursor.x < rect.right - kArrowPart;
            if (pressed)
                body.right -= kArrowPart;
        }
        CPenSelector pen(dc.m_hDC, ::GetSysColor(COLOR_HIGHLIGHT));
        const COLORREF fill = pressed || (hot && checked) ? XpHigh(50, -50)
                              : hot                       ? XpHigh(70, -57)
                                                          : XpHigh(80, -66);
        {
            CBrushSelector brush(dc.m_hDC, fill);
            dc.Rectangle(&body);
        }
        if (dropDown && pressed) {
            CBrushSelector brush(dc.m_hDC, XpHigh(70, -66));
            // Starts one pixel inside the body so both frames share a line. With rect.right at 60
            // the body ends at 47 and this box runs from 46 to 60; the dividing line of an
            // unpressed button is at 46 too.
            dc.Rectangle(body.right - 1, body.top, body.right + kArrowPart, body.bottom);
        } else if (dropDown) {
            XpLine(dc, rect.right - 14, rect.top, rect.right - 14, rect.bottom);
        }
    }
    if (b.fsStyle & TBSTYLE_SEP) {
        // A separator with a command holds a control's place and shows nothing.
        if (b.idCommand != 0)
            return;
        CPenSelector pen(dc.m_hDC, XpFace(-15));
        if (b.fsState & TBSTATE_WRAP) {
            XpLine(dc, client.left + 2, rect.bottom - 4, client.right - 2, rect.bottom - 4);
        } else {
            // A separator from 52 to 60 gets its line at x 55.
            const int x = (rect.left + rect.right) / 2 - 1;
            XpLine(dc, x, rect.top + 2, x, rect.bottom - 2);
        }
        return;
    }
    if (dropDown) {
        const COLORREF arrow =
            hot && !indeterminate ? RGB(0, 0, 0) : ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        CPenSelector pen(dc.m_hDC, arrow);
        const int mid = (rect.top + rect.bottom) / 2;
        // LineTo leaves out its end point, so the rows are 5, 3 and 1 pixels wide and form a
        // triangle pointing down.
        XpLine(dc, rect.right - 9, mid - 1, rect.right - 4, mid - 1);
        XpLine(dc, rect.right - 8, mid, rect.right - 5, mid);
        dc.SetPixel(rect.right - 7, mid + 1, arrow);
        rect.right -= 14;
    }
    if (b.iBitmap < 0 || images == nullptr)
        return;
    if (!enabled || (hot && !pressed)) {
        const COLORREF shadow = hot && indeterminate ? XpFace(-20) : hot ? XpHigh(50, -66) : XpFace(-27);
        CBrush brush;
        brush.CreateSolidBrush(shadow);
        // The extracted icon belongs to this code, which has to destroy it after drawing.
        HICON icon = images->ExtractIcon(b.iBitmap);
        const int d = hot ? 4 : 3;
        dc.DrawState(CPoint(rect.left + d, rect.top + d), m_sizeImage, icon, DSS_MONO,
                     static_cast<HBRUSH>(brush.GetSafeHandle()));
        ::DestroyIcon(icon);
    }
    if (enabled) {
        // Lifted, the picture sits at 2 over its shadow at 4; pressed or at rest it sits at 3 with
        // no shadow. A disabled button has its silhouette alone.
        const int d = hot && !pressed ? 2 : 3;
        images->Draw(&dc, b.iBitmap, CPoint(rect.left + d, rect.top + d), ILD_TRANSPARENT);
    }
}
