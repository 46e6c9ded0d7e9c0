/*
 * Turns input events into button state and notifications, and picks the picture and text colour
 * from that state. A press sets m_pressed and m_over, moves while held update m_over, and the
 * paint methods read the result through IsHot and IsPushed. A release over the button, or space or
 * return, ends in the virtual Activate, where an option adds its selection to the click. Options
 * of a group hold just the group's name and find each other by walking the control tree from its
 * root.
 */
#include "platform/skin/button.h"

#include <cstring>

#include "platform/gdi/text_api.h"
#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/skin_drawing.h"
#include "platform/skin/skin_image.h"
#include "platform/skin/skin_values.h"
#include "platform/window/input_api.h"

namespace DuiLib {

CButtonUI::CButtonUI() {
    // DT_VCENTER works only together with DT_SINGLELINE, so the two must be kept or dropped as a
    // pair.
    m_textStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    m_emojiByName = false;
}

LPCSTR CButtonUI::GetClass() const {
    return "ButtonUI";
}

void* CButtonUI::GetInterface(LPCSTR name) {
    // The pointer travels as void*, so a caller must cast it back to exactly the class it asked
    // for. Names unknown here go up the base classes, which is how an option also answers to
    // "Button".
    return std::strcmp(name, "Button") == 0 ? this : CLabelUI::GetInterface(name);
}

void CButtonUI::SetNormalImage(LPCSTR image) {
    SetAndRepaint(m_normalImage, image);
}

void CButtonUI::SetHotImage(LPCSTR image) {
    SetAndRepaint(m_hotImage, image);
}

void CButtonUI::SetPushedImage(LPCSTR image) {
    SetAndRepaint(m_pushedImage, image);
}

void CButtonUI::SetFocusedImage(LPCSTR image) {
    SetAndRepaint(m_focusedImage, image);
}

void CButtonUI::SetDisabledImage(LPCSTR image) {
    SetAndRepaint(m_disabledImage, image);
}

void CButtonUI::SetHotTextColor(DWORD argb) {
    SetAndRepaint(m_hotTextColor, argb);
}

void CButtonUI::SetPushedTextColor(DWORD argb) {
    SetAndRepaint(m_pushedTextColor, argb);
}

void CButtonUI::Activate() {
    Notify(kNotifyClick);
}

void CButtonUI::SetEnabled(bool enabled) {
    // A disabled button ignores the release, so a hold left in place would outlast it and the
    // button would look pushed once enabled again.
    if (!enabled)
        m_pressed = m_over = false;
    CLabelUI::SetEnabled(enabled);
}

bool CButtonUI::SetAttribute(LPCSTR name, LPCSTR value) {
    // The image attributes differ only in their setter, so a row pairs each name with a member
    // pointer; another image needs just another row.
    struct ImageAttribute {
        const char* name;
        void (CButtonUI::*set)(LPCSTR);
    };
    static constexpr ImageAttribute kImages[] = {
        {"normalimage", &CButtonUI::SetNormalImage},     {"hotimage", &CButtonUI::SetHotImage},
        {"pushedimage", &CButtonUI::SetPushedImage},     {"focusedimage", &CButtonUI::SetFocusedImage},
        {"disabledimage", &CButtonUI::SetDisabledImage},
    };
    const CString n(name);
    for (const ImageAttribute& a : kImages)
        if (n == a.name)
            return WithImage(value, [&](LPCSTR v) { (this->*a.set)(v); });
    if (n == "hottextcolor")
        return WithColor(value, [&](DWORD v) { SetHotTextColor(v); });
    if (n == "pushedtextcolor")
        return WithColor(value, [&](DWORD v) { SetPushedTextColor(v); });
    return CLabelUI::SetAttribute(name, value);
}

void CButtonUI::DoEvent(TEventUI& event) {
    if (!m_enabled) {
        // A disabled button swallows the mouse rather than passing it on to what is behind.
        if (event.type == UiEvent::ScrollWheel)
            CControlUI::DoEvent(event);
        return;
    }
    // When TakeHover takes the event, m_hot already holds the new state and so selects which
    // notification goes out.
    if (TakeHover(event)) {
        Notify(m_hot ? kNotifyButtonHot : kNotifyButtonCold);
        return;
    }
    switch (event.type) {
    case UiEvent::ButtonDown:
    case UiEvent::DoubleClick:
        // The second press of a quick pair arrives as DoubleClick. Treating it as a press lets its
        // release click too, since a release without m_pressed is ignored.
        m_pressed = m_over = true;
        Invalidate();
        Notify(kNotifyButtonDown);
        return;
    case UiEvent::MouseMove:
        // Repaints only when the mouse crosses the edge during a hold. The cast turns the BOOL
        // into a true bool so the comparison does not depend on which nonzero value it has.
        if (m_pressed && m_over != static_cast<bool>(PtInRect(&m_pos, event.ptMouse))) {
            m_over = !m_over;
            Invalidate();
        }
        return;
    case UiEvent::ButtonUp:
        if (!m_pressed)
            return;
        // The hold is cleared before Activate so that a click handler finds the button released. A
        // release outside merely cancels the press; PtInRect leaves out the right and bottom
        // edges, so in a button spanning 0 to 100, x = 99 clicks and x = 100 does not.
        m_pressed = m_over = false;
        Invalidate();
        if (PtInRect(&m_pos, event.ptMouse))
            Activate();
        return;
    case UiEvent::KeyDown:
        if (event.key == VK_SPACE || event.key == VK_RETURN) {
            Activate();
            return;
        }
        break;
    default:
        break;
    }
    CLabelUI::DoEvent(event);
}

void CButtonUI::PaintBkColor(HDC dc) {
    // A button shows its state in its pictures, not in a label's clickable highlight.
    CControlUI::PaintBkColor(dc);
}

// A state without a picture falls to the next test, not straight to the normal picture: a pushed
// button with no pushed image but a hot one shows the hot one, as IsHot also holds while pressed
// under the mouse.
const CString& CButtonUI::StateImage() const {
    if (!m_enabled && !m_disabledImage.IsEmpty())
        return m_disabledImage;
    if (IsPushed() && !m_pushedImage.IsEmpty())
        return m_pushedImage;
    if (IsHot() && !m_hotImage.IsEmpty())
        return m_hotImage;
    if (IsFocused() && m_manager && m_manager->IsWindowFocused() && !m_focusedImage.IsEmpty())
        return m_focusedImage;
    return m_normalImage;
}

void CButtonUI::PaintStatusImage(HDC dc) {
    DrawImage(dc, StateImage());
}

void CButtonUI::PaintText(HDC dc) {
    DWORD argb = CurrentTextColor();
    if (m_enabled && IsPushed() && HasColor(m_pushedTextColor))
        argb = m_pushedTextColor;
    else if (m_enabled && IsHot() && HasColor(m_hotTextColor))
        argb = m_hotTextColor;
    DrawLabelText(dc, argb);
}

LPCSTR COptionUI::GetClass() const {
    return "OptionUI";
}

void* COptionUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "Option") == 0 ? this : CButtonUI::GetInterface(name);
}

// The new state and the cleared group are in place before the notification, so its handler finds
// the other options already off. Clearing a grouped option from code is silent, and setting the
// state it already has does nothing.
void COptionUI::Selected(bool selected) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    Invalidate();
    if (selected)
        ClearGroup();
    if (selected || m_group.IsEmpty())
        Notify(kNotifySelectChanged);
}

void COptionUI::SetSelectedImage(LPCSTR image) {
    SetAndRepaint(m_selectedImage, image);
}

void COptionUI::SetSelectedHotImage(LPCSTR image) {
    SetAndRepaint(m_selectedHotImage, image);
}

void COptionUI::SetSelectedTextColor(DWORD argb) {
    SetAndRepaint(m_selectedTextColor, argb);
}

void COptionUI::SetSelectedBkColor(DWORD argb) {
    SetAndRepaint(m_selectedBkColor, argb);
}

// The click goes out first, while the selection is still the old one. Without a group a click
// toggles; within one it can only select, so clicking the selected option again reports a click
// but no change.
void COptionUI::Activate() {
    CButtonUI::Activate();
    Selected(m_group.IsEmpty() ? !m_selected : true);
}

void COptionUI::DoInit() {
    // A layout may mark several options of a group selected: the first in the tree keeps it.
    if (m_selected)
        ClearGroup();
}

void COptionUI::ClearGroup() {
    // Before the option is in a managed tree there is nothing to walk; DoInit makes up for it
    // later.
    if (m_group.IsEmpty() || !m_manager || !m_manager->GetRoot())
        return;
    m_manager->GetRoot()->FindControl([&](CControlUI* c) {
        // GetInterface gives null for controls that are not options. The callback returns false
        // even on a match, so the walk goes on through the whole tree.
        auto* other = static_cast<COptionUI*>(c->GetInterface("Option"));
        if (other && other != this && other->m_group == m_group && other->m_selected) {
            other->m_selected = false;
            other->Invalidate();
        }
        return false;
    });
}

bool COptionUI::SetAttribute(LPCSTR name, LPCSTR value) {
    // Setting m_selected directly leaves the group alone until DoInit, so "group" and "selected"
    // may come in either order in a layout.
    const CString n(name);
    if (n == "group")
        SetGroup(value);
    // Read from a layout, the state is set without a notification.
    else if (n == "selected")
        return WithBool(value, [&](bool v) { m_selected = v; });
    else if (n == "selectedimage")
        return WithImage(value, [&](LPCSTR v) { SetSelectedImage(v); });
    else if (n == "selectedhotimage")
        return WithImage(value, [&](LPCSTR v) { SetSelectedHotImage(v); });
    else if (n == "selectedtextcolor")
        return WithColor(value, [&](DWORD v) { SetSelectedTextColor(v); });
    else if (n == "selectedbkcolor")
        return WithColor(value, [&](DWORD v) { SetSelectedBkColor(v); });
    else
        return CButtonUI::SetAttribute(name, value);
    return true;
}

void COptionUI::PaintBkColor(HDC dc) {
    if (m_selected && HasColor(m_selectedBkColor))
        FillArgb(dc, m_pos, m_selectedBkColor);
    else
        CButtonUI::PaintBkColor(dc);
}

void COptionUI::PaintStatusImage(HDC dc) {
    // DrawImage tells whether it drew, so a missing selected-hot picture falls back to the
    // selected one, and that to the plain button pictures.
    if (m_selected && IsHot() && DrawImage(dc, m_selectedHotImage))
        return;
    if (m_selected && DrawImage(dc, m_selectedImage))
        return;
    CButtonUI::PaintStatusImage(dc);
}

void COptionUI::PaintText(HDC dc) {
    // The selected colour outranks the pushed and hot colours; a disabled option keeps the
    // button's choice.
    if (m_selected && m_enabled && HasColor(m_selectedTextColor))
        DrawLabelText(dc, m_selectedTextColor);
    else
        CButtonUI::PaintText(dc);
}

} // namespace DuiLib
