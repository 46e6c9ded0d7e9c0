/*
 * Draws list images with a dotted focus box whose colour is the complement of the chart background
 * in the shared settings. DrawFocused draws the box first and then the image over it, while DrawEx
 * just packs its coordinates for the base class.
 */
#include "lmr/settings/image_list_ex.h"

#include "lmr/settings/public_data.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"

namespace {

constexpr short kBackgroundColourId = 4;

// Without a background entry black is assumed, which gives a white box.
COLORREF FocusBoxColour() {
    const ColorProperty* background = GetPublicData()->GetColorProperty(kBackgroundColourId);
    const COLORREF colour = background != nullptr ? background->colour : RGB(0, 0, 0);
    return RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
}

} // namespace

void CImageListEx::DrawFocused(CDC* dc, int index, int x, int y, UINT style, CRect focus) {
    if (dc == nullptr)
        return;
    if (style & ILD_FOCUS) {
        // The bit is taken out so that the final Draw does not add a focus effect of its own.
        style &= ~static_cast<UINT>(ILD_FOCUS);
        if (IsRectEmpty(&focus))
            focus = CRect(x - 1, y, x + 10, y + 13);
        CPen pen;
        pen.CreatePen(PS_DOT, 1, FocusBoxColour());
        CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(focus.left, focus.top);
        dc->LineTo(focus.left, focus.bottom);
        dc->LineTo(focus.right, focus.bottom);
        dc->LineTo(focus.right, focus.top);
        dc->LineTo(focus.left, focus.top);
        // The old pen goes back before the dotted one is destroyed, as a pen must not be deleted
        // while selected.
        dc->SelectObject(old);
    }
    Draw(dc, index, CPoint(x, y), style);
}

BOOL CImageListEx::DrawEx(CDC* dc, int index, int x, int y, int width, int height, COLORREF background,
                          COLORREF foreground, UINT style) {
    return CImageList::DrawEx(dc, index, CPoint(x, y), CSize(width, height), background, foreground, style);
}
