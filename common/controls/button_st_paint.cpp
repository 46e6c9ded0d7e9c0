/*
 * Paints the button in one pass over the owner-draw DC, back to front: background, frame, icon or
 * bitmap, caption, focus rectangle. DrawItem first turns the item state into m_pressed, m_focused
 * and m_disabled, which PaintFace and PaintFrame read back from the object, so both depend on it
 * having run. Two rectangles link the steps: one passes from the face to the frame, the other from
 * the picture to the caption. The picture must therefore be placed before the text, because
 * placing it takes room away from the caption.
 */
#include "common/controls/button_st.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/draw_state.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/owner_draw.h"
#include "platform/window/window_api.h"

namespace {

// DT_VCENTER works only for single-line text, so this wrapping format leaves vertical centring to
// the measuring step in PaintCaption.
constexpr UINT kButtonStAutoFormat = DT_WORDBREAK | DT_CENTER;

// A line through the points in one system colour (its last point left out, as lines are drawn).
void buttonStLine(CDC* dc, int colourIndex, std::initializer_list<POINT> points) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(colourIndex));
    HGDIOBJ old = dc->SelectObject(pen);
    dc->Polyline(points.begin(), static_cast<int>(points.size()));
    // The pen has to leave the DC before it is deleted, since GDI objects must not be deleted
    // while selected.
    dc->SelectObject(old);
    ::DeleteObject(pen);
}

} // namespace

void CButtonST::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    // A check box looks pressed for as long as m_check is set, even with the mouse up; a plain
    // button stays down while m_menuShown is set.
    m_pressed = m_checkBoxMode ? ((dis->itemState & ODS_SELECTED) || m_check)
                               : ((dis->itemState & ODS_SELECTED) || m_menuShown);
    m_focused = (dis->itemState & ODS_FOCUS) != 0;
    m_disabled = (dis->itemState & ODS_DISABLED) != 0;

    CRect item(dis->rcItem);
    dc->SetBkMode(TRANSPARENT);
    if (m_transparent) {
        // The parent's picture is captured only while m_backgroundDC holds no DC; later paints
        // reuse it. The window rectangle is converted to the parent's client coordinates to match
        // the parent's DC.
        if (!m_backgroundDC.m_hDC) {
            if (CWnd* parent = GetParent()) {
                CDC* parentDC = parent->GetDC();
                CRect window;
                GetWindowRect(&window);
                parent->ScreenToClient(&window);
                CaptureBackground(parentDC->m_hDC, window);
                parent->ReleaseDC(parentDC);
            }
        }
        if (m_backgroundDC.m_hDC)
            dc->BitBlt(0, 0, item.Width(), item.Height(), &m_backgroundDC, 0, 0, SRCCOPY);
    } else {
        PaintFace(dc, &item);
    }
    // PaintFace may have shrunk item by one pixel, which puts this frame inside the black outline.
    // The caption below starts again from the full rectangle.
    PaintFrame(dc, &item);

    CRect caption(dis->rcItem);
    CString text;
    GetWindowText(text);
    BOOL hasCaption = !text.IsEmpty();
    HGDIOBJ oldFont = nullptr;
    // A null answer means the system font is in use; the DC then keeps its current font and
    // nothing is restored at the end.
    if (HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)))
        oldFont = dc->SelectObject(font);
    if (m_icons[0].hIcon)
        PaintIcon(dc, hasCaption, CRect(dis->rcItem), &caption, m_pressed, m_disabled);
    if (m_bitmaps[0].hBitmap) {
        // Blitting a monochrome mask to a colour DC turns its 1 bits into the background colour.
        // White makes SRCAND leave the destination unchanged there.
        dc->SetBkColor(RGB(255, 255, 255));
        PaintBitmap(dc, hasCaption, CRect(dis->rcItem), &caption, m_pressed, m_disabled);
    }
    if (hasCaption)
        PaintCaption(dc, text, CRect(dis->rcItem), &caption, m_pressed, m_disabled);
    if (oldFont)
        dc->SelectObject(oldFont);

    if (m_focused && (!m_flat || m_flatFocus)) {
        CRect focus(dis->rcItem);
        focus.DeflateRect(3, 3);
        dc->DrawFocusRect(&focus);
    }
}

void CButtonST::PaintFace(CDC* pDC, CRect* pRect) {
    if (!m_flat && (m_focused || m_defaultButton)) {
        ::FrameRect(pDC->m_hDC, pRect, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        pRect->DeflateRect(1, 1);
    }
    // Hover and press outrank focus; PaintCaption uses the same order, so text and face colours
    // stay paired.
    int index = (m_hover || m_pressed) ? BTNST_COLOR_BK_IN
                : m_focused            ? BTNST_COLOR_BK_FOCUS
                                       : BTNST_COLOR_BK_OUT;
    pDC->FillSolidRect(pRect, m_stateColours[index]);
}

void CButtonST::PaintFrame(CDC* pDC, CRect* pRect) {
    const CRect& r = *pRect;
    // A pressed flat button looks sunken, with shadow at top left and highlight at bottom right;
    // hovering swaps the two colours to raise it.
    if (m_pressed) {
        if (!m_flat)
            ::FrameRect(pDC->m_hDC, &r, ::GetSysColorBrush(COLOR_BTNSHADOW));
        else if (m_drawBorder)
            pDC->Draw3dRect(&r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        return;
    }
    if (m_flat) {
        if (m_hover && m_drawBorder)
            pDC->Draw3dRect(&r, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    // The raised edge is two nested rings. For a rectangle 80 by 24 at the origin, this line runs
    // from (0,23) up to (0,0) and across to (79,0), as the end point (80,0) is not drawn. The
    // order matters: the dark shadow drawn third covers the corner pixels where the two light
    // lines overrun.
    buttonStLine(pDC, COLOR_BTNHIGHLIGHT, {{r.left, r.bottom - 1}, {r.left, r.top}, {r.right, r.top}});
    buttonStLine(pDC, COLOR_3DLIGHT,
                 {{r.left + 1, r.bottom - 1}, {r.left + 1, r.top + 1}, {r.right, r.top + 1}});
    buttonStLine(pDC, COLOR_3DDKSHADOW,
                 {{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top - 1}});
    buttonStLine(pDC, COLOR_BTNSHADOW,
                 {{r.left + 1, r.bottom - 2}, {r.right - 2, r.bottom - 2}, {r.right - 2, r.top}});
}

int CButtonST::PictureIndex(BOOL bPressed, bool outSet) const {
    // In check-box mode hovering does not change the picture, only the pressed state does. Without
    // an out picture, record 0 serves every state.
    bool useIn = m_checkBoxMode ? bPressed != FALSE : (bPressed || m_hover);
    return useIn || !outSet ? 0 : 1;
}

CRect CButtonST::PlacePicture(BOOL bHasCaption, const CRect& rcItem, CRect* pCaption, BOOL bPressed,
                              int width, int height) const {
    CRect image = rcItem;
    switch (m_alignment) {
    case ST_ALIGN_HORIZ:
        if (bHasCaption) {
            // With a 100 by 30 item, a 16 by 16 picture and the default origin, the picture lands
            // at (3,7) and the caption starts at 19.
            image.left += m_imageOrigin.x;
            pCaption->left += width + m_imageOrigin.x;
        } else {
            image.left += (image.Width() - width) / 2;
        }
        image.top += (image.Height() - height) / 2;
        break;
    case ST_ALIGN_VERT:
        image.left += (image.Width() - width) / 2;
        if (bHasCaption) {
            image.top = m_imageOrigin.y;
            pCaption->top += height;
        } else {
            image.top += (image.Height() - height) / 2;
        }
        break;
    case ST_ALIGN_HORIZ_RIGHT: {
        if (bHasCaption) {
            CRect client;
            GetClientRect(&client);
            // The right edge must be set before the left, because Width() depends on both. For a
            // caption from 0 to 100 and a picture 16 wide, right becomes 81 and then left becomes
            // 3.
            pCaption->right = pCaption->Width() - width - m_imageOrigin.x;
            pCaption->left = m_imageOrigin.x;
            image.left = client.right - width - m_imageOrigin.x;
            image.top += (image.Height() - height) / 2;
        } else {
            // Without a caption the picture is only centred across: it stays at the top.
            image.left += (image.Width() - width) / 2;
        }
        break;
    }
    // An overlapping picture stays at the item's top left corner and takes no room from the
    // caption.
    default:
        break;
    }
    if (bPressed && !m_checkBoxMode)
        image.OffsetRect(m_pressedShift);
    image.right = image.left + width;
    image.bottom = image.top + height;
    return image;
}

void CButtonST::PaintIcon(CDC* pDC, BOOL bHasCaption, const CRect& rcItem, CRect* pCaption, BOOL bPressed,
                          BOOL bDisabled) {
    const IconRecord& icon = m_icons[PictureIndex(bPressed, m_icons[1].hIcon != nullptr)];
    CRect place = PlacePicture(bHasCaption, rcItem, pCaption, bPressed, icon.width, icon.height);
    pDC->DrawState(place.TopLeft(), CSize(icon.width, icon.height), icon.hIcon,
                   bDisabled ? DSS_DISABLED : DSS_NORMAL);
}

void CButtonST::PaintBitmap(CDC* pDC, BOOL bHasCaption, const CRect& rcItem, CRect* pCaption, BOOL bPressed,
                            BOOL bDisabled) {
    // Drawing is mask first with AND, then picture with OR. This needs a mask that is white where
    // transparent and black elsewhere, and a picture that is black in its transparent parts; other
    // values there would mix with the background.
    const BitmapRecord& bitmap = m_bitmaps[PictureIndex(bPressed, m_bitmaps[1].hBitmap != nullptr)];
    CRect place = PlacePicture(bHasCaption, rcItem, pCaption, bPressed, bitmap.width, bitmap.height);
    HDC picture = ::CreateCompatibleDC(pDC->m_hDC), mask = ::CreateCompatibleDC(pDC->m_hDC);
    HGDIOBJ oldPicture = ::SelectObject(picture, bitmap.hBitmap),
            oldMask = ::SelectObject(mask, bitmap.hMask);
    if (bDisabled && m_showDisabledImage) {
        // The picture over white, then embossed as a whole.
        HDC composed = ::CreateCompatibleDC(pDC->m_hDC);
        HBITMAP canvas = ::CreateBitmap(bitmap.width, bitmap.height, 1, 32, nullptr);
        HGDIOBJ oldComposed = ::SelectObject(composed, canvas);
        ::PatBlt(composed, 0, 0, bitmap.width, bitmap.height, WHITENESS);
        ::BitBlt(composed, 0, 0, bitmap.width, bitmap.height, mask, 0, 0, SRCAND);
        ::BitBlt(composed, 0, 0, bitmap.width, bitmap.height, picture, 0, 0, SRCPAINT);
        ::SelectObject(composed, oldComposed);
        ::DeleteDC(composed);
        // The canvas was deselected above because a bitmap can be selected into only one DC at a
        // time.
        pDC->DrawState(place.TopLeft(), CSize(bitmap.width, bitmap.height), canvas, DSS_DISABLED);
        ::DeleteObject(canvas);
    } else {
        ::BitBlt(pDC->m_hDC, place.left, place.top, bitmap.width, bitmap.height, mask, 0, 0, SRCAND);
        ::BitBlt(pDC->m_hDC, place.left, place.top, bitmap.width, bitmap.height, picture, 0, 0, SRCPAINT);
    }
    ::SelectObject(picture, oldPicture);
    ::SelectObject(mask, oldMask);
    ::DeleteDC(picture);
    ::DeleteDC(mask);
}

void CButtonST::PaintCaption(CDC* pDC, LPCTSTR lpszText, const CRect&, CRect* pCaption, BOOL bPressed,
                             BOOL bDisabled) {
    if (bPressed && !m_checkBoxMode)
        pCaption->OffsetRect(m_pressedShift);
    const bool automatic = m_textFormat == -1;
    if (automatic) {
        // The wrapped text is measured first, then its box is centred in the space left. A box 41
        // by 16 in a caption 81 by 30 moves by 20 and 7.
        CRect measured = *pCaption;
        ::DrawText(pDC->m_hDC, lpszText, -1, &measured, kButtonStAutoFormat | DT_CALCRECT);
        measured.OffsetRect((pCaption->Width() - measured.Width()) / 2,
                            (pCaption->Height() - measured.Height()) / 2);
        *pCaption = measured;
    }
    if (bDisabled) {
        UINT format = automatic ? kButtonStAutoFormat : static_cast<UINT>(m_textFormat) | DT_WORDBREAK;
        // The highlight copy goes down first, one pixel lower and to the right, so the shadow copy
        // drawn over it gives an etched look.
        pCaption->OffsetRect(1, 1);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        ::DrawText(pDC->m_hDC, lpszText, -1, pCaption, format);
        pCaption->OffsetRect(-1, -1);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
        ::DrawText(pDC->m_hDC, lpszText, -1, pCaption, format);
        return;
    }
    int text = BTNST_COLOR_FG_OUT, back = BTNST_COLOR_BK_OUT;
    if (m_hover || bPressed) {
        text = BTNST_COLOR_FG_IN;
        back = BTNST_COLOR_BK_IN;
    } else if (m_focused) {
        text = BTNST_COLOR_FG_FOCUS;
        back = BTNST_COLOR_BK_FOCUS;
    }
    pDC->SetTextColor(m_stateColours[text]);
    pDC->SetBkColor(m_stateColours[back]);
    UINT format = automatic ? kButtonStAutoFormat : static_cast<UINT>(m_textFormat) | DT_SINGLELINE;
    ::DrawText(pDC->m_hDC, lpszText, -1, pCaption, format);
}
