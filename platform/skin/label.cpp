#include "platform/skin/label.h"

#include <cstring>

#include "platform/gdi/text_api.h"
#include "platform/skin/emoji_text.h"
#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/skin_drawing.h"
#include "platform/skin/skin_values.h"

namespace DuiLib {
namespace {

constexpr char kMessageLabel[] = "Message";
constexpr char kEmojiCellPrefix[] = "emojiGif";

// The alignment values of the "align" and "valign" attributes.
struct AlignValue {
    const char* attribute;
    const char* value;
    UINT set;
    UINT clear;
};
constexpr AlignValue kAlignValues[] = {
    {"align", "left", DT_LEFT, DT_CENTER | DT_RIGHT}, {"align", "center", DT_CENTER, DT_RIGHT},
    {"align", "right", DT_RIGHT, DT_CENTER},          {"valign", "top", DT_TOP, DT_VCENTER | DT_BOTTOM},
    {"valign", "vcenter", DT_VCENTER, DT_BOTTOM},     {"valign", "bottom", DT_BOTTOM, DT_VCENTER},
};

} // namespace

CLabelUI::CLabelUI() : m_textStyle(DT_VCENTER | DT_SINGLELINE) {}

LPCSTR CLabelUI::GetClass() const {
    return "LabelUI";
}

void* CLabelUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "Label") == 0 ? this : CControlUI::GetInterface(name);
}

void CLabelUI::SetTextColor(DWORD argb) {
    SetAndRepaint(m_textColor, argb);
}

void CLabelUI::SetDisabledTextColor(DWORD argb) {
    SetAndRepaint(m_disabledTextColor, argb);
}

void CLabelUI::SetFont(int id) {
    SetAndRepaint(m_font, id);
}

void CLabelUI::SetTextStyle(UINT style) {
    SetAndRepaint(m_textStyle, style);
}

void CLabelUI::SetTextPadding(RECT padding) {
    SetAndRepaint(m_textPadding, padding);
}

void CLabelUI::SetShowHtml(bool on) {
    SetAndRepaint(m_showHtml, on);
}

void CLabelUI::SetClickable(bool on) {
    m_clickable = on;
    if (!on)
        m_hot = m_pressed = false;
    Invalidate();
}

void CLabelUI::SetHotBkColor(DWORD argb) {
    SetAndRepaint(m_hotBkColor, argb);
}

bool CLabelUI::SetAttribute(LPCSTR name, LPCSTR value) {
    const CString n(name);
    for (const AlignValue& a : kAlignValues)
        if (n == a.attribute && std::strcmp(value, a.value) == 0) {
            SetTextStyle((m_textStyle & ~a.clear) | a.set);
            return true;
        }
    if (n == "align" || n == "valign")
        return false;
    if (n == "textcolor")
        return WithColor(value, [&](DWORD v) { SetTextColor(v); });
    if (n == "disabledtextcolor")
        return WithColor(value, [&](DWORD v) { SetDisabledTextColor(v); });
    if (n == "hotbkcolor")
        return WithColor(value, [&](DWORD v) { SetHotBkColor(v); });
    if (n == "font")
        return WithInt(value, -1, 1000, [&](int v) { SetFont(v); });
    if (n == "textpadding")
        return WithRect(value, [&](RECT v) { SetTextPadding(v); });
    if (n == "showhtml")
        return WithBool(value, [&](bool v) { SetShowHtml(v); });
    if (n == "clickable")
        return WithBool(value, [&](bool v) { SetClickable(v); });
    if (n == "endellipsis")
        return WithBool(value, [&](bool v) {
            SetTextStyle(v ? m_textStyle | DT_END_ELLIPSIS : m_textStyle & ~DT_END_ELLIPSIS);
        });
    if (n == "wordbreak")
        return WithBool(value, [&](bool v) {
            SetTextStyle(v ? (m_textStyle | DT_WORDBREAK) & ~DT_SINGLELINE
                           : (m_textStyle & ~DT_WORDBREAK) | DT_SINGLELINE);
        });
    return CControlUI::SetAttribute(name, value);
}

void CLabelUI::DoEvent(TEventUI& event) {
    if (!m_clickable || !m_enabled) {
        CControlUI::DoEvent(event);
        return;
    }
    if (TakeHover(event))
        return;
    switch (event.type) {
    case UiEvent::ButtonDown:
    case UiEvent::DoubleClick:
        m_pressed = true;
        return;
    case UiEvent::ButtonUp:
        if (m_pressed && PtInRect(&m_pos, event.ptMouse)) {
            m_pressed = false;
            Notify(kNotifyItemClick);
            return;
        }
        m_pressed = false;
        return;
    default:
        CControlUI::DoEvent(event);
    }
}

bool CLabelUI::TakeHover(const TEventUI& event) {
    if (event.type != UiEvent::MouseEnter && event.type != UiEvent::MouseLeave)
        return false;
    m_hot = event.type == UiEvent::MouseEnter;
    Invalidate();
    return true;
}

void CLabelUI::PaintBkColor(HDC dc) {
    if (m_clickable && m_hot && HasColor(m_hotBkColor))
        FillArgb(dc, m_pos, m_hotBkColor);
    else
        CControlUI::PaintBkColor(dc);
}

RECT CLabelUI::TextRect() const {
    return InsetBy(m_pos, m_textPadding);
}

DWORD CLabelUI::CurrentTextColor() const {
    return m_enabled ? m_textColor : m_disabledTextColor;
}

void CLabelUI::PaintText(HDC dc) {
    DrawLabelText(dc, CurrentTextColor());
}

void CLabelUI::DrawLabelText(HDC dc, DWORD argb) {
    if (!m_manager)
        return;
    const RECT area = TextRect();
    if (m_emojiByName && m_name == kMessageLabel) {
        DrawEmojiText(dc, *m_manager, area, m_text.str(), m_manager->GetFont(m_font), argb);
        return;
    }
    if (m_emojiByName && m_name.Left(static_cast<int>(std::strlen(kEmojiCellPrefix))) == kEmojiCellPrefix) {
        DrawNamedEmoji(dc, *m_manager, area, m_text);
        return;
    }
    DrawSkinText(dc, m_manager->GetFont(m_font), area, m_text.str(), argb, m_textStyle, m_showHtml);
}

CTextUI::CTextUI() {
    m_textStyle = DT_WORDBREAK | DT_TOP;
    m_emojiByName = false;
}

LPCSTR CTextUI::GetClass() const {
    return "TextUI";
}

void* CTextUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "Text") == 0 ? this : CLabelUI::GetInterface(name);
}

} // namespace DuiLib
