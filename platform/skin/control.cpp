/*
 * Holds the state that controls have in common, such as rectangle, size limits, colours and flags,
 * and sets it from code or from named attributes. Changes are stored first and then reported to
 * the manager as a repaint or a layout request, so a control without a manager just keeps the
 * values. Events a control does not use climb the parent chain through DoEvent, while notices to
 * receivers leave through the manager. Painting runs from back to front in DoPaint, with the
 * separate steps open to derived classes.
 */
#include "platform/skin/control.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/skin_drawing.h"
#include "platform/skin/skin_image.h"
#include "platform/skin/skin_values.h"

namespace DuiLib {
namespace {

int extent(int value) {
    return std::clamp(value, 0, kMaxExtent);
}

// Attributes that set one number of the control's size.
struct SizeAttribute {
    const char* name;
    // Called on the control whose attribute is being set; the value has already been parsed and
    // checked against 0 to kMaxExtent.
    void (CControlUI::*set)(int);
};
constexpr SizeAttribute kSizeAttributes[] = {
    {"width", &CControlUI::SetFixedWidth},      {"height", &CControlUI::SetFixedHeight},
    {"minwidth", &CControlUI::SetMinWidth},     {"maxwidth", &CControlUI::SetMaxWidth},
    {"minheight", &CControlUI::SetMinHeight},   {"maxheight", &CControlUI::SetMaxHeight},
    {"bordersize", &CControlUI::SetBorderSize}, {"tooltipwidth", &CControlUI::SetToolTipWidth},
};

// Attributes that switch something on or off.
struct SwitchAttribute {
    const char* name;
    void (CControlUI::*set)(bool);
};
constexpr SwitchAttribute kSwitchAttributes[] = {
    {"float", &CControlUI::SetFloat},          {"visible", &CControlUI::SetVisible},
    {"enabled", &CControlUI::SetEnabled},      {"mouse", &CControlUI::SetMouseEnabled},
    {"menu", &CControlUI::SetContextMenuUsed},
};

} // namespace

CControlUI::CControlUI() = default;

CControlUI::~CControlUI() {
    // The manager must forget the control before its memory goes, or it would keep a pointer to a
    // deleted object.
    if (m_manager)
        m_manager->ReapObjects(this);
}

LPCSTR CControlUI::GetClass() const {
    return "ControlUI";
}

void* CControlUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "Control") == 0 ? this : nullptr;
}

// Only records the two pointers; a container overrides this to pass the manager on to its
// children.
void CControlUI::SetManager(CPaintManagerUI* manager, CControlUI* parent) {
    m_manager = manager;
    m_parent = parent;
}

void CControlUI::Init() {
    if (m_initialized)
        return;
    // Set before DoInit so that a call to Init from within it returns at once instead of
    // recursing.
    m_initialized = true;
    DoInit();
}

void CControlUI::SetText(LPCSTR text) {
    if (m_text == (text ? text : ""))
        return;
    m_text = text;
    Invalidate();
}

void CControlUI::SetBkColor(DWORD argb) {
    SetAndRepaint(m_bkColor, argb);
}

void CControlUI::SetBkImage(LPCSTR image) {
    SetAndRepaint(m_bkImage, image);
}

void CControlUI::SetBorderColor(DWORD argb) {
    SetAndRepaint(m_borderColor, argb);
}

void CControlUI::SetBorderSize(int size) {
    // Tighter than the attribute's own range: a "bordersize" of 500 is accepted and stored as 100.
    SetAndRepaint(m_borderSize, std::clamp(size, 0, 100));
}

void CControlUI::SetBorderRound(SIZE round) {
    SetAndRepaint(m_borderRound, SIZE{extent(round.cx), extent(round.cy)});
}

void CControlUI::SetPos(RECT rect) {
    if (EqualRect(&rect, &m_pos))
        return;
    // Invalidate works from m_pos, so it is needed on both sides of the assignment: first for the
    // area being left, then for the one being taken.
    Invalidate();
    m_pos = rect;
    Invalidate();
}

void CControlUI::SetFixedWidth(int width) {
    // A width of 0 means no fixed width; a line layout then gives the control a share of the room,
    // or the full extent across the line.
    m_fixed.cx = extent(width);
    NeedParentUpdate();
}

void CControlUI::SetFixedHeight(int height) {
    m_fixed.cy = extent(height);
    NeedParentUpdate();
}

void CControlUI::SetMinWidth(int width) {
    m_min.cx = extent(width);
    NeedParentUpdate();
}

void CControlUI::SetMaxWidth(int width) {
    m_max.cx = extent(width);
    NeedParentUpdate();
}

void CControlUI::SetMinHeight(int height) {
    m_min.cy = extent(height);
    NeedParentUpdate();
}

void CControlUI::SetMaxHeight(int height) {
    m_max.cy = extent(height);
    NeedParentUpdate();
}

void CControlUI::SetPadding(RECT padding) {
    m_padding = padding;
    NeedParentUpdate();
}

void CControlUI::SetFloat(bool on) {
    m_float = on;
    NeedParentUpdate();
}

void CControlUI::SetFloatPos(RECT rect) {
    m_floatPos = rect;
    // Giving a position makes the control float, so the "pos" attribute needs no "float" beside
    // it. A later "float" set to false switches this off again but keeps the rectangle.
    m_float = true;
    NeedParentUpdate();
}

SIZE CControlUI::EstimateSize(SIZE) {
    // The base answer ignores the room on offer; a 0 in it leaves that axis to the layout.
    return m_fixed;
}

void CControlUI::SetVisible(bool visible) {
    if (m_visible == visible)
        return;
    m_visible = visible;
    Invalidate();
    NeedParentUpdate();
}

void CControlUI::SetEnabled(bool enabled) {
    SetAndRepaint(m_enabled, enabled);
}

bool CControlUI::IsFocused() const {
    return m_manager && m_manager->GetFocus() == this;
}

void CControlUI::SetFocus() {
    if (m_manager)
        m_manager->SetFocus(this);
}

CControlUI* CControlUI::FindControl(const std::function<bool(CControlUI*)>& match) {
    return match(this) ? this : nullptr;
}

CControlUI* CControlUI::FindControlAt(POINT point) {
    // A control with the mouse switched off is passed over, so the point falls to whatever lies
    // behind it, often its container.
    return m_visible && m_mouseEnabled && PtInRect(&m_pos, point) ? this : nullptr;
}

CControlUI* CControlUI::FindSubControl(LPCSTR name) {
    // The control itself is left out, so a descendant with the same name can still be found.
    return FindControl([&](CControlUI* c) { return c != this && c->GetName() == name; });
}

void CControlUI::Invalidate() {
    if (!m_manager || !m_visible)
        return;
    // The rectangle is cut down by each ancestor in turn, so a control 100 wide in a parent
    // showing 60 of it repaints only those 60. Once nothing is left, no repaint is asked for.
    RECT visible = m_pos;
    for (CControlUI* up = m_parent; up; up = up->m_parent)
        if (!IntersectRect(&visible, &visible, &up->m_pos))
            return;
    m_manager->Invalidate(visible);
}

void CControlUI::NeedUpdate() {
    if (m_manager)
        m_manager->NeedUpdate();
}

void CControlUI::NeedParentUpdate() {
    // The request goes to the manager without naming the parent.
    NeedUpdate();
}

// Returns false for an unknown name as well as for a value that a parser rejects. A derived class
// tries its own names first and falls back to this one, as the container does.
bool CControlUI::SetAttribute(LPCSTR name, LPCSTR value) {
    const CString n(name);
    for (const SizeAttribute& a : kSizeAttributes)
        if (n == a.name)
            return WithInt(value, 0, kMaxExtent, [&](int v) { (this->*a.set)(v); });
    for (const SwitchAttribute& a : kSwitchAttributes)
        if (n == a.name)
            return WithBool(value, [&](bool v) { (this->*a.set)(v); });
    if (n == "name")
        SetName(value);
    else if (n == "text")
        SetText(value);
    else if (n == "tooltip")
        SetToolTip(value);
    else if (n == "userdata")
        SetUserData(value);
    else if (n == "bkimage")
        return WithImage(value, [&](LPCSTR v) { SetBkImage(v); });
    else if (n == "bkcolor")
        return WithColor(value, [&](DWORD v) { SetBkColor(v); });
    else if (n == "bordercolor")
        return WithColor(value, [&](DWORD v) { SetBorderColor(v); });
    else if (n == "borderround")
        return WithSize(value, [&](SIZE v) { SetBorderRound(v); });
    else if (n == "padding")
        return WithRect(value, [&](RECT v) { SetPadding(v); });
    else if (n == "pos")
        return WithRect(value, [&](RECT v) { SetFloatPos(v); });
    else
        return false;
    return true;
}

bool CControlUI::ApplyAttributeList(LPCSTR list) {
    std::vector<AttributePair> pairs;
    // A list that cannot be split is refused before any attribute has been applied.
    if (!SplitAttributeList(list, pairs))
        return false;
    bool all = true;
    for (const AttributePair& a : pairs)
        all = SetAttribute(a.name, a.value) && all;
    return all;
}

void CControlUI::DoEvent(TEventUI& event) {
    switch (event.type) {
    case UiEvent::Timer:
        Notify(kNotifyTimer, event.wParam);
        return;
    case UiEvent::SetFocus:
    case UiEvent::KillFocus:
        Invalidate();
        return;
    // These concern only the control under the pointer, so they end here and do not climb to the
    // parent.
    case UiEvent::MouseMove:
    case UiEvent::MouseEnter:
    case UiEvent::MouseLeave:
        return;
    case UiEvent::RightButtonUp:
        // Without a context menu of its own the control lets the click climb, so an ancestor that
        // has one can answer.
        if (m_contextMenu) {
            Notify(kNotifyMenu);
            return;
        }
        break;
    default:
        break;
    }
    // What a control does not use goes to the one around it: a click on a picture inside a list
    // entry selects the entry, the wheel over a label scrolls the list.
    if (m_parent)
        m_parent->DoEvent(event);
}

bool CControlUI::TakenAsDisabled(TEventUI& event) {
    if (m_enabled)
        return false;
    // Calls the base version explicitly, so a disabled control skips its own reaction while the
    // event can still reach its parent. True tells the caller to stop handling the event.
    CControlUI::DoEvent(event);
    return true;
}

void CControlUI::DoPaint(HDC dc, const RECT& paint) {
    RECT overlap;
    if (!IntersectRect(&overlap, &paint, &m_pos))
        return;
    PaintBkColor(dc);
    PaintBkImage(dc);
    PaintStatusImage(dc);
    PaintText(dc);
    // The children get only the part of the paint area that overlaps this control. The border
    // comes after them, so a child that reaches the edge does not cover it.
    PaintChildren(dc, overlap);
    PaintBorder(dc);
}

void CControlUI::PaintBkColor(HDC dc) {
    FillArgb(dc, m_pos, m_bkColor);
}

void CControlUI::PaintBkImage(HDC dc) {
    DrawImage(dc, m_bkImage);
}

void CControlUI::PaintBorder(HDC dc) {
    FrameArgb(dc, m_pos, m_borderSize, m_borderRound, m_borderColor);
}

// False means nothing was drawn: no image named, no manager to load it from, a description that
// cannot be parsed, or a picture that was not found.
bool CControlUI::DrawImageIn(HDC dc, const CString& image, const RECT& area, int frame) {
    ImageSpec spec;
    if (image.IsEmpty() || !m_manager || !ParseImageSpec(image, spec))
        return false;
    const SkinPicture* picture = m_manager->GetImage(spec.file);
    if (!picture)
        return false;
    // A frame outside the picture falls back to the nearest one: with 3 frames, 5 becomes 2 and -1
    // becomes 0. An image with a single frame therefore serves whatever frame is asked for.
    const size_t index =
        std::min<size_t>(static_cast<size_t>(std::max(frame, 0)), picture->frames.size() - 1);
    DrawSkinPicture(dc, picture->frames[index], spec, area);
    return true;
}

void CControlUI::Notify(LPCSTR type, WPARAM wParam, LPARAM lParam) {
    // A control outside a window has no receivers, so the notice is dropped.
    if (m_manager)
        m_manager->SendNotify(this, type, wParam, lParam);
}

} // namespace DuiLib
