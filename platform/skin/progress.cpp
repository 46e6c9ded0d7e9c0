/*
 * Turns a value within a range into the share of the control that the fore picture or colour
 * covers. The setters store through SetAndRepaint, and PaintStatusImage works the share out afresh
 * at each painting, so nothing derived is kept.
 */
#include "platform/skin/progress.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/text_api.h"
#include "platform/skin/skin_drawing.h"
#include "platform/skin/skin_image.h"
#include "platform/skin/skin_values.h"

namespace DuiLib {

CProgressUI::CProgressUI() {
    m_textStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    m_emojiByName = false;
}

LPCSTR CProgressUI::GetClass() const {
    return "ProgressUI";
}

void* CProgressUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "Progress") == 0 ? this : CLabelUI::GetInterface(name);
}

// Limits and value are stored unchecked against each other, so they can be set in any order; 150
// with a maximum of 100 is kept and painted as full.
void CProgressUI::SetMinValue(int value) {
    SetAndRepaint(m_min, value);
}

void CProgressUI::SetMaxValue(int value) {
    SetAndRepaint(m_max, value);
}

void CProgressUI::SetValue(int value) {
    SetAndRepaint(m_value, value);
}

void CProgressUI::SetHorizontal(bool on) {
    SetAndRepaint(m_horizontal, on);
}

void CProgressUI::SetForeImage(LPCSTR image) {
    SetAndRepaint(m_foreImage, image);
}

void CProgressUI::SetForeColor(DWORD argb) {
    SetAndRepaint(m_foreColor, argb);
}

bool CProgressUI::SetAttribute(LPCSTR name, LPCSTR value) {
    const CString n(name);
    constexpr int kLimit = 0x7FFFFFFF;
    if (n == "min")
        return WithInt(value, -kLimit, kLimit, [&](int v) { SetMinValue(v); });
    if (n == "max")
        return WithInt(value, -kLimit, kLimit, [&](int v) { SetMaxValue(v); });
    if (n == "value")
        return WithInt(value, -kLimit, kLimit, [&](int v) { SetValue(v); });
    if (n == "hor")
        return WithBool(value, [&](bool v) { SetHorizontal(v); });
    if (n == "foreimage")
        return WithImage(value, [&](LPCSTR v) { SetForeImage(v); });
    if (n == "forecolor")
        return WithColor(value, [&](DWORD v) { SetForeColor(v); });
    return CLabelUI::SetAttribute(name, value);
}

void CProgressUI::PaintStatusImage(HDC dc) {
    if (m_max <= m_min)
        return;
    // From 0 to 200, a value of 50 gives 0.25; a value past either limit counts as empty or full.
    const double done =
        std::clamp(static_cast<double>(m_value - m_min) / (static_cast<double>(m_max) - m_min), 0.0, 1.0);
    RECT part = m_pos;
    // Across, the part grows from the left edge; upright, from the bottom. Adding 0.5 rounds to
    // the nearest pixel: a quarter of 102 covers 26.
    if (m_horizontal)
        part.right = part.left + static_cast<LONG>((m_pos.right - m_pos.left) * done + 0.5);
    else
        part.top = part.bottom - static_cast<LONG>((m_pos.bottom - m_pos.top) * done + 0.5);
    if (part.right <= part.left || part.bottom <= part.top)
        return;
    // The fore picture is cut, not squeezed, to the part that is done.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);
    if (!DrawImage(dc, m_foreImage))
        FillArgb(dc, part, m_foreColor);
    // Gives back the old clip, or later painting on this DC would be cut to the done part.
    RestoreDC(dc, saved);
}

} // namespace DuiLib
