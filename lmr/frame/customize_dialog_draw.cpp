// How the customise dialog's two lists show a tool bar's buttons: the button's picture in a raised
// box, its text beside it, separators as an etched line named "分割符", buttons the bar keeps
// greyed, and a drop-down mark on buttons that drop a menu.
#include "lmr/frame/customize_dialog.h"

#include "lmr/frame/tool_bar_ex.h"
#include "platform/controls/toolbar_customize.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/frame_control.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"

namespace customize_dialog_draw {

constexpr int kImagePadding = 6;
// A COLORREF keeps blue in its high byte, so this is blue 255, green 128, red 0: a bright blue.
constexpr COLORREF kFocusFrame = 0xFF8000;
constexpr BYTE kDropDownStyle = 0x08;
constexpr char kSeparatorText[] = "分割符";

bool IsButtonList(UINT id) {
    return id == platform::kCustomizeAvailableList || id == platform::kCustomizeCurrentList;
}

} // namespace customize_dialog_draw

// Splits an entry's 32-bit value into a picture index (low word) and a position (high word). A
// high word no greater than lastButton is a plain position, and no flags are read from it.
// Otherwise the high word holds flags above a position in its low byte: with lastButton 5, 0x4003
// gives position 3, greyed.
CCustomizeDialog::ListEntry CCustomizeDialog::DecodeEntry(DWORD_PTR value, int lastButton) {
    ListEntry entry;
    const auto word = static_cast<DWORD>(value);
    WORD position = HIWORD(word);
    // The cast to short turns 0xFFFF into -1, which OnDrawItem takes as no picture.
    entry.image = static_cast<short>(LOWORD(word));
    if (static_cast<int>(word) < 0 || position > lastButton) {
        entry.separator = (position & platform::kCustomizeSeparator) != 0;
        entry.greyed = (position & platform::kCustomizeFixed) != 0 ||
                       ((position & 0x8000) && (position & platform::kCustomizeSeparator));
        // Drops the flags. A value past the last button that has none, such as 9 when the last is
        // 5, keeps its position, so a caller must check it against the button count.
        position &= 0xFF;
    }
    entry.position = position;
    return entry;
}

// The values fill m_colours by position, so their order here must match the order of its fields.
void CCustomizeDialog::ReadSystemColours() {
    m_colours = {GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_HIGHLIGHT),
                 GetSysColor(COLOR_GRAYTEXT),      GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW),
                 GetSysColor(COLOR_BTNHIGHLIGHT)};
}

void CCustomizeDialog::OnSysColorChange() {
    // The cached colours are refreshed before the default handling, so that a repaint it causes
    // already uses the new ones.
    ReadSystemColours();
    Default();
}

void CCustomizeDialog::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT measure) {
    if (!customize_dialog_draw::IsButtonList(static_cast<UINT>(nIDCtl))) {
        Default();
        return;
    }
    // Leaves 3 pixels above and below the picture. OnDrawItem adds the same padding to the picture
    // box's width, so the two must change together.
    measure->itemHeight =
        static_cast<UINT>(CToolBarEx::ImageSizeOf(m_nIconOption).cy + customize_dialog_draw::kImagePadding);
}

void CCustomizeDialog::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT draw) {
    // An itemID of -1 comes from an empty list: there is no entry to decode.
    if (!customize_dialog_draw::IsButtonList(static_cast<UINT>(nIDCtl)) ||
        draw->itemID == static_cast<UINT>(-1)) {
        Default();
        return;
    }
    CDC* dc = CDC::FromHandle(draw->hDC);
    // The font, text colour and background mode are changed below on a DC that belongs to the
    // list; RestoreDC at the end puts them back, so a return added in between must restore it too.
    const int saved = dc->SaveDC();
    if (HGDIOBJ font = reinterpret_cast<HGDIOBJ>(m_pToolBar->SendMessage(WM_GETFONT)))
        ::SelectObject(draw->hDC, font);
    const CRect item(draw->rcItem);
    const CSize image = CToolBarEx::ImageSizeOf(m_nIconOption) +
                        CSize(customize_dialog_draw::kImagePadding, customize_dialog_draw::kImagePadding);
    const CRect imageBox(item.left, item.top, item.left + image.cx, item.bottom);
    const CRect textArea(imageBox.right + 1, item.top, item.right, item.bottom);
    CRect textRect(imageBox.right + 5, item.top, item.right - 2, item.bottom);
    const ListEntry entry = DecodeEntry(draw->itemData, m_pToolBar->GetButtonInfoCount() - 1);
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;

    dc->FillSolidRect(&imageBox, RGB(255, 255, 255));
    CRect face = imageBox;
    face.DeflateRect(1, 1);
    dc->FillSolidRect(&face, m_colours.buttonFace);
    dc->Draw3dRect(&face, m_colours.buttonShadow, m_colours.buttonHighlight);
    dc->FillSolidRect(&textArea, RGB(255, 255, 255));
    if (draw->itemState & ODS_FOCUS) {
        CRect focus = textArea;
        focus.DeflateRect(2, 2);
        CBrush brush(customize_dialog_draw::kFocusFrame);
        dc->FrameRect(&focus, &brush);
    }
    dc->SetBkMode(TRANSPARENT);
    const auto& buttons = m_pToolBar->GetButtonInfo();
    // A position can lie past the bar's buttons; such an entry gets an empty text and no drop-down
    // mark instead of a read out of range.
    const bool known = entry.position < static_cast<int>(buttons.size());
    if (entry.separator) {
        if (!entry.greyed) {
            // In a box from 0 to 22 the centre is 11, so the rectangle runs from 10 to 12 and its
            // top edge alone makes the two-pixel etched line.
            CRect line(imageBox.left + 3, imageBox.CenterPoint().y - 1, imageBox.right - 3,
                       imageBox.CenterPoint().y + 1);
            dc->DrawEdge(&line, EDGE_ETCHED, BF_TOP);
        }
        DrawEntryText(dc, customize_dialog_draw::kSeparatorText, textRect, entry.greyed, selected);
    } else {
        if (selected) {
            CRect raised = imageBox;
            dc->DrawEdge(&raised, BDR_RAISEDINNER, BF_RECT);
        }
        const auto list = reinterpret_cast<HIMAGELIST>(m_pToolBar->SendMessage(TB_GETIMAGELIST));
        if (entry.image >= 0 && list != nullptr) {
            // Centres the picture: one 16 pixels wide in a box of 22 starts 3 pixels in.
            const CSize picture = CToolBarEx::ImageSizeOf(m_nIconOption);
            ImageList_Draw(list, entry.image, draw->hDC, imageBox.left + (imageBox.Width() - picture.cx) / 2,
                           imageBox.top + (imageBox.Height() - picture.cy) / 2, ILD_TRANSPARENT);
        }
        if (known && (buttons[static_cast<size_t>(entry.position)].tbinfo.fsStyle &
                      customize_dialog_draw::kDropDownStyle)) {
            const int mark = GetSystemMetrics(SM_CXMENUCHECK);
            // The mark takes the right end of the text's rectangle, which is then narrowed so that
            // a long text ends in its ellipsis before the mark.
            CRect arrow(textRect.right - mark, textRect.top, textRect.right, textRect.bottom);
            dc->DrawFrameControl(&arrow, DFC_MENU, DFCS_MENUARROW);
            textRect.right -= mark;
        }
        DrawEntryText(dc, known ? buttons[static_cast<size_t>(entry.position)].btnText : CString(), textRect,
                      entry.greyed, selected);
    }
    dc->RestoreDC(saved);
}

// An entry that is not greyed has the same text colour whether selected or not, since the
// selection does not change the white behind it. A greyed one is drawn once in the button face
// colour when selected, and engraved in two passes otherwise.
void CCustomizeDialog::DrawEntryText(CDC* dc, const CString& text, CRect rect, bool greyed, bool selected) {
    constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (!greyed) {
        dc->SetTextColor(m_colours.buttonText);
        ::DrawText(dc->m_hDC, text, text.GetLength(), &rect, kFormat);
        return;
    }
    if (selected) {
        dc->SetTextColor(m_colours.buttonFace);
        ::DrawText(dc->m_hDC, text, text.GetLength(), &rect, kFormat);
        return;
    }
    // Greyed text looks engraved: a highlight one pixel down and right under the grey.
    CRect raised = rect;
    raised.OffsetRect(1, 1);
    dc->SetTextColor(m_colours.highlight);
    ::DrawText(dc->m_hDC, text, text.GetLength(), &raised, kFormat);
    dc->SetTextColor(m_colours.greyText);
    ::DrawText(dc->m_hDC, text, text.GetLength(), &rect, kFormat);
}
