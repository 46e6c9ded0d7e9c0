// A button's two looks: drawn by code as a colour ramp with its caption centred, or as the current
// skin's picture with a white caption; either way the button learns where it now lies.
#include "lmr/ui/self_button.h"
#include "lmr/ui/self_button_group.h"
#include "lmr/ui/self_draw_bar_settings.h"

#include "common/controls/gbk_text_cut.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/frame_control.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gradient.h"
#include "platform/gdi/text_api.h"

namespace {

// This box places the caption on a skin picture and is the whole hit area when the button has no
// picture.
constexpr int kCaptionBoxWidth = 65;
constexpr int kCaptionBoxHeight = 25;
constexpr int kCloseBoxWidth = 14;
constexpr int kCloseBoxShift = 3;
constexpr COLORREF kSkinCaption = RGB(255, 255, 255);
constexpr COLORREF kMissingHotFrame = RGB(255, 0, 0);
constexpr int kPaletteBits = 8;

void DrawCentred(CDC* dc, const CString& text, CRect box, COLORREF colour) {
    const COLORREF old = dc->SetTextColor(colour);
    ::DrawText(*dc, text, text.GetLength(), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(old);
}

// GradientFill takes 16-bit channels, so the byte moves to the upper half: 255 becomes 65280.
COLOR16 Widened(BYTE channel) {
    return static_cast<COLOR16>(channel << 8);
}

} // namespace

void CSelfButton::Draw(CDC* dc, const CRect& cell, const SelfDrawBarSettings* settings, BOOL selected) {
    if (dc == nullptr)
        return;
    // Without settings the skin look is used. It shows a selection only if the group keeps one,
    // while the code-drawn look takes the flag as given.
    if (settings != nullptr && settings->IsCodeDrawn())
        DrawCodeDrawn(dc, cell, *settings, selected);
    else
        DrawFromSkin(dc, cell, selected && group != nullptr && group->KeepsSelection());
}

void CSelfButton::DrawCodeDrawn(CDC* dc, const CRect& cell, const SelfDrawBarSettings& settings,
                                BOOL selected) {
    // The mouse and click code tests this rectangle, so it has to take the same one-pixel shift as
    // the drawing.
    rect = cell;
    rect.OffsetRect(0, 1);
    CRect r = rect;
    const bool more = (flags & kSelfButtonMoreQuotes) != 0;
    const bool lit = IsHot() || selected;
    // A more-quotes button gets no ramp, only its caption over what is already there.
    if (!more)
        DrawGradientRect(dc, &r, lit ? settings.bkBegin : settings.selBegin,
                         lit ? settings.bkEnd : settings.selEnd, FALSE);
    const COLORREF colour = lit ? settings.clText : settings.clSel;
    r.top += 2;
    CString text = caption;
    if ((flags & kSelfButtonLayout) && selected) {
        // The trailing spaces count in the centring, so the caption moves left, away from the
        // close box.
        text += "  ";
        // With a right edge of 100 the box first spans 86 to 100 and, after the shift, 83 to 97.
        closeRect = CRect(r.right - kCloseBoxWidth, r.top, r.right, r.bottom - 1);
        closeRect.OffsetRect(-kCloseBoxShift, 0);
        dc->DrawFrameControl(&closeRect, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_TRANSPARENT);
    } else {
        // Emptied so that ClickLayout does not take a click for a close where no box is drawn any
        // more.
        closeRect.SetRectEmpty();
    }
    DrawCentred(dc, text, r, colour);
}

void CSelfButton::DrawFromSkin(CDC* dc, const CRect& cell, BOOL selected) {
    const bool black = IsBlackSkin();
    const bool hasHot = ImageWhiteHot.m_hObject != nullptr;
    const bool lit = IsHot() || selected;
    CBitmap* picture = lit && hasHot ? (black ? &ImageBlackHot : &ImageWhiteHot)
                                     : (black ? &ImageBlackNormal : &ImageWhiteNormal);
    SIZE size{};
    const bool blitted = BlitBitmap(dc, cell.left, cell.top, picture, &size);
    const CRect captionBox(cell.left, cell.top, cell.left + kCaptionBoxWidth, cell.top + kCaptionBoxHeight);
    rect = captionBox;
    DrawCentred(dc, ShortButtonCaption(caption), captionBox, kSkinCaption);
    // A button without a picture (a layout the user added) keeps its caption box to be hit in.
    if (blitted)
        rect = CRect(cell.left, cell.top, cell.left + size.cx, cell.top + size.cy);
    // Without a hot picture the normal one stays, and a red frame shows that the button is lit.
    if (lit && !hasHot) {
        CBrush red;
        red.CreateSolidBrush(kMissingHotFrame);
        dc->FrameRect(&rect, &red);
    }
}

// True only if the picture was drawn. The size is filled in before the memory context is created,
// so callers should go by the result and not by the size.
bool BlitBitmap(CDC* dc, int x, int y, CBitmap* bitmap, SIZE* size) {
    BITMAP info{};
    if (dc == nullptr || bitmap == nullptr || bitmap->m_hObject == nullptr || bitmap->GetBitmap(&info) == 0)
        return false;
    if (size != nullptr)
        *size = SIZE{info.bmWidth, info.bmHeight};
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return false;
    CBitmap* old = memory.SelectObject(bitmap);
    dc->BitBlt(x, y, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    // The bitmap is taken out of the memory context before that is destroyed; while selected there
    // it could not be selected into another.
    memory.SelectObject(old);
    return true;
}

void DrawGradientRect(CDC* dc, const RECT* rect, COLORREF first, COLORREF second, BOOL horizontal) {
    if (dc == nullptr || rect == nullptr || ::IsRectEmpty(rect))
        return;
    const int bits = dc->GetDeviceCaps(BITSPIXEL);
    // Displays with up to 8 bits a pixel get a plain fill in the first colour, as do two equal
    // colours, where a ramp would show no difference.
    if ((bits >= 1 && bits <= kPaletteBits) || first == second) {
        dc->FillSolidRect(rect, first);
        return;
    }
    TRIVERTEX corners[2] = {{rect->left, rect->top, Widened(GetRValue(first)), Widened(GetGValue(first)),
                             Widened(GetBValue(first)), 0},
                            {rect->right, rect->bottom, Widened(GetRValue(second)),
                             Widened(GetGValue(second)), Widened(GetBValue(second)), 0}};
    // The two indexes name the upper-left and lower-right corners above; the first colour starts
    // at the top or left, depending on the direction.
    GRADIENT_RECT mesh{0, 1};
    dc->GradientFill(corners, 2, &mesh, 1, horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}
