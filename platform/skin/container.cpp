/*
 * Owns a set of child controls and up to two scroll bars, and turns one rectangle into positions
 * for them. Placing the children yields the content's size, ProcessScrollBar sets the bars from
 * it, and the line layout repeats both steps because a bar takes room from the children. A scroll
 * request moves the bars and then runs SetPos again with the unchanged rectangle, so scrolling is
 * simply a new layout. Painting and hit testing share the same inner area but walk the children in
 * opposite orders, so what is drawn on top is hit first.
 */
#include "platform/skin/container.h"

#include <algorithm>
#include <cstring>

#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/scroll_bar.h"
#include "platform/skin/skin_drawing.h"
#include "platform/skin/skin_values.h"
#include "platform/window/win_messages.h"

namespace DuiLib {
namespace {

// Lines a notch of the wheel scrolls.
constexpr int kWheelLines = 3;

int along(const RECT& r, bool vertical) {
    return vertical ? r.bottom - r.top : r.right - r.left;
}

// A size clamped to the control's minimum and maximum along one axis.
int clampTo(CControlUI* c, int size, bool vertical) {
    const int low = vertical ? c->GetMinHeight() : c->GetMinWidth();
    const int high = vertical ? c->GetMaxHeight() : c->GetMaxWidth();
    // The minimum wins when the limits contradict each other: with a minimum of 50 and a maximum
    // of 20, a size of 30 becomes 50.
    return std::max(low, std::min(size, std::max(low, high)));
}

} // namespace

CContainerUI::CContainerUI() = default;

CContainerUI::~CContainerUI() {
    // The container owns its children and bars, so a control that was added must not be deleted by
    // its creator as well.
    for (CControlUI* c : m_items)
        delete c;
    delete m_vScroll;
    delete m_hScroll;
}

LPCSTR CContainerUI::GetClass() const {
    return "ContainerUI";
}

void* CContainerUI::GetInterface(LPCSTR name) {
    // The result is the address of the CContainerUI part, so the caller must cast it back to
    // exactly that type.
    return std::strcmp(name, "Container") == 0 ? this : CControlUI::GetInterface(name);
}

CControlUI* CContainerUI::GetItemAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(index)]
                                                                  : nullptr;
}

int CContainerUI::GetItemIndex(CControlUI* control) const {
    auto found = std::find(m_items.begin(), m_items.end(), control);
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

// The index is the final position, counted after the control has been taken out: moving A to 2 in
// A, B, C gives B, C, A. That is why an index equal to the count is refused here although AddAt
// accepts it; after the erase it would lie past the end.
bool CContainerUI::SetItemIndex(CControlUI* control, int index) {
    const int from = CContainerUI::GetItemIndex(control);
    if (from < 0 || index < 0 || index >= static_cast<int>(m_items.size()))
        return false;
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + index, control);
    NeedUpdate();
    return true;
}

int CContainerUI::GetCount() const {
    return static_cast<int>(m_items.size());
}

bool CContainerUI::Add(CControlUI* control) {
    return AddAt(control, static_cast<int>(m_items.size()));
}

// The base versions work on the container's own children only: a list hands its entries to its body
// through the virtual ones, and keeps its header and body here.
bool CContainerUI::AddAt(CControlUI* control, int index) {
    // A control already in the list is refused because it would otherwise be deleted twice. After
    // a false result the container has not taken ownership. An index equal to the count appends.
    if (!control || index < 0 || index > static_cast<int>(m_items.size()) ||
        CContainerUI::GetItemIndex(control) >= 0)
        return false;
    m_items.insert(m_items.begin() + index, control);
    // Without a manager only the parent is recorded; SetManager passes the manager down later,
    // when the container itself gets one.
    if (m_manager)
        m_manager->InitControls(control, this);
    else
        control->SetManager(nullptr, this);
    NeedUpdate();
    return true;
}

// Expects the control to be out of m_items already, since without a manager the pointer is dead on
// return.
void CContainerUI::ReleaseChild(CControlUI* control) {
    if (m_manager)
        m_manager->AddDelayedCleanup(control);
    else
        delete control;
}

bool CContainerUI::Remove(CControlUI* control) {
    // For a control that is not a child the index is -1, which RemoveAt refuses.
    return RemoveAt(CContainerUI::GetItemIndex(control));
}

bool CContainerUI::RemoveAt(int index) {
    CControlUI* control = CContainerUI::GetItemAt(index);
    if (!control)
        return false;
    m_items.erase(m_items.begin() + index);
    ReleaseChild(control);
    NeedUpdate();
    return true;
}

void CContainerUI::RemoveAll() {
    std::vector<CControlUI*> gone;
    // The list is emptied before the children are released, because resetting the scroll position
    // below can run SetPos, which walks m_items and must not meet released controls.
    gone.swap(m_items);
    for (CControlUI* c : gone)
        ReleaseChild(c);
    SetScrollPos(SIZE{0, 0});
    NeedUpdate();
}

void CContainerUI::SetInset(RECT inset) {
    m_inset = inset;
    NeedUpdate();
}

void CContainerUI::SetChildPadding(int padding) {
    m_childPadding = std::clamp(padding, 0, kMaxExtent);
    NeedUpdate();
}

void CContainerUI::EnableScrollBar(bool vertical, bool horizontal) {
    // Creates or deletes a bar only when the wish differs from the present state, so a repeated
    // call keeps the existing bar with its position and style. The bar is taken by reference
    // because the member itself must change.
    auto setBar = [&](CScrollBarUI*& bar, bool wanted, bool isHorizontal) {
        if (wanted && !bar) {
            bar = new CScrollBarUI(isHorizontal);
            bar->SetOwner(this);
            bar->SetManager(m_manager, this);
        } else if (!wanted && bar) {
            // The manager has to drop its references to the bar while the object still exists.
            if (m_manager)
                m_manager->ReapObjects(bar);
            delete bar;
            bar = nullptr;
        }
    };
    setBar(m_vScroll, vertical, false);
    setBar(m_hScroll, horizontal, true);
    NeedUpdate();
}

SIZE CContainerUI::GetScrollPos() const {
    // An axis without a bar reads as 0, and SetScrollPos ignores a value given for it.
    return SIZE{m_hScroll ? m_hScroll->GetScrollPos() : 0, m_vScroll ? m_vScroll->GetScrollPos() : 0};
}

SIZE CContainerUI::GetScrollRange() const {
    return SIZE{m_hScroll ? m_hScroll->GetScrollRange() : 0, m_vScroll ? m_vScroll->GetScrollRange() : 0};
}

void CContainerUI::SetScrollPos(SIZE pos) {
    const SIZE before = GetScrollPos();
    if (m_vScroll)
        m_vScroll->SetScrollPos(pos.cy);
    if (m_hScroll)
        m_hScroll->SetScrollPos(pos.cx);
    // The position is read back rather than taken from the argument, so a request that leaves the
    // bars where they were costs no layout.
    const SIZE after = GetScrollPos();
    if (after.cx == before.cx && after.cy == before.cy)
        return;
    // Same rectangle, new scroll position: this relies on SetPos placing the children even when
    // the rectangle has not changed.
    SetPos(m_pos);
    Invalidate();
}

void CContainerUI::ScrollByUser(SIZE pos) {
    const SIZE before = GetScrollPos();
    SetScrollPos(pos);
    const SIZE after = GetScrollPos();
    // Nothing is sent when the position stayed put, for example at the end of the range.
    // SetScrollPos itself sends no notice, so scrolling from code through it is silent.
    if ((after.cx != before.cx || after.cy != before.cy) && m_manager)
        m_manager->SendNotify(ScrollOwner(), kNotifyScroll);
}

void CContainerUI::LineUp() {
    const SIZE pos = GetScrollPos();
    const CScrollBarUI* bar = GetVerticalScrollBar();
    SetScrollPos(SIZE{pos.cx, pos.cy - (bar ? bar->GetLineSize() : 0)});
}

void CContainerUI::LineDown() {
    const SIZE pos = GetScrollPos();
    const CScrollBarUI* bar = GetVerticalScrollBar();
    SetScrollPos(SIZE{pos.cx, pos.cy + (bar ? bar->GetLineSize() : 0)});
}

void CContainerUI::PageUp() {
    const SIZE pos = GetScrollPos();
    // A page is the height of the inner area, which already excludes the inset and a visible
    // horizontal bar.
    SetScrollPos(SIZE{pos.cx, pos.cy - along(InnerRect(), true)});
}

void CContainerUI::PageDown() {
    const SIZE pos = GetScrollPos();
    SetScrollPos(SIZE{pos.cx, pos.cy + along(InnerRect(), true)});
}

void CContainerUI::HomeUp() {
    SetScrollPos(SIZE{GetScrollPos().cx, 0});
}

void CContainerUI::EndDown() {
    // The range is the content less the room, so it is itself the last position: 500 of content in
    // 200 of room ends at 300.
    SetScrollPos(SIZE{GetScrollPos().cx, GetScrollRange().cy});
}

void CContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent) {
    CControlUI::SetManager(manager, parent);
    // Children and bars follow the container, so one call attaches a whole subtree to a manager,
    // or detaches it when the manager is null.
    for (CControlUI* c : m_items)
        c->SetManager(manager, this);
    for (CScrollBarUI* bar : {m_vScroll, m_hScroll})
        if (bar)
            bar->SetManager(manager, this);
}

RECT CContainerUI::InnerRect() const {
    RECT inner = InsetBy(m_pos, m_inset);
    if (m_vScroll && m_vScroll->IsVisible())
        inner.right -= m_vScroll->GetThickness();
    if (m_hScroll && m_hScroll->IsVisible())
        inner.bottom -= m_hScroll->GetThickness();
    // A container smaller than its inset and bars gets an empty area instead of a negative one.
    // With left at 4, right at 6 and a bar of 16, right would be -10 and is raised to 4.
    inner.right = std::max(inner.right, inner.left);
    inner.bottom = std::max(inner.bottom, inner.top);
    return inner;
}

void CContainerUI::PlaceFloat(CControlUI* child) {
    const RECT f = child->GetFloatPos();
    // Neither the inset nor the scroll position enters here, so a floating child stays put while
    // its siblings scroll.
    child->SetPos(RECT{m_pos.left + f.left, m_pos.top + f.top, m_pos.left + f.right, m_pos.top + f.bottom});
}

// The content must have been measured for the inner area passed in. The position is compared as
// well as the visibility, because a smaller range can pull the position back after the children
// were placed with the old one.
bool CContainerUI::ProcessScrollBar(RECT inner, int contentWidth, int contentHeight) {
    const SIZE before = GetScrollPos();
    bool changed = false;
    auto settle = [&](CScrollBarUI* bar, int content, int room) {
        if (!bar)
            return;
        // Content of 500 in a room of 200 gives a range of 300 and shows the bar; content of 150
        // gives 0 and hides it.
        const int range = std::max(0, content - room);
        if ((range > 0) != bar->IsVisible()) {
            bar->Show(range > 0);
            changed = true;
        }
        bar->SetScrollRange(range);
    };
    settle(m_vScroll, contentHeight, along(inner, true));
    settle(m_hScroll, contentWidth, along(inner, false));
    // The bars are placed from the inset rectangle and not from the inner one, which has already
    // lost their thickness.
    const RECT r = InsetBy(m_pos, m_inset);
    // When both bars show, each stops short of the corner where they would overlap. This has to be
    // worked out after both have been settled.
    const bool bothShown = m_vScroll && m_vScroll->IsVisible() && m_hScroll && m_hScroll->IsVisible();
    if (m_vScroll && m_vScroll->IsVisible())
        m_vScroll->SetPos(RECT{r.right - m_vScroll->GetThickness(), r.top, r.right,
                               r.bottom - (bothShown ? m_hScroll->GetThickness() : 0)});
    if (m_hScroll && m_hScroll->IsVisible())
        m_hScroll->SetPos(RECT{r.left, r.bottom - m_hScroll->GetThickness(),
                               r.right - (bothShown ? m_vScroll->GetThickness() : 0), r.bottom});
    const SIZE after = GetScrollPos();
    return changed || after.cx != before.cx || after.cy != before.cy;
}

SIZE CContainerUI::LayOutLine(RECT inner, bool vertical) {
    const SIZE available{inner.right - inner.left, inner.bottom - inner.top};
    const int room = vertical ? available.cy : available.cx;
    const int cross = vertical ? available.cx : available.cy;
    const SIZE scroll = GetScrollPos();
    // First the fixed sizes, then what is left is shared by the children without one.
    int fixed = 0, stretching = 0, shown = 0;
    std::vector<SIZE> wanted;
    for (CControlUI* c : m_items) {
        // Hidden and floating children get an empty entry so that the indexes here keep matching
        // m_items in the second pass.
        wanted.push_back(c->IsVisible() && !c->IsFloat() ? c->EstimateSize(available) : SIZE{});
        if (!c->IsVisible() || c->IsFloat())
            continue;
        const RECT pad = c->GetPadding();
        const int size = vertical ? wanted.back().cy : wanted.back().cx;
        // A size of 0 along the line means the child has none of its own and takes a share.
        if (size)
            fixed += clampTo(c, size, vertical);
        else
            ++stretching;
        fixed += vertical ? pad.top + pad.bottom : pad.left + pad.right;
        ++shown;
    }
    fixed += m_childPadding * std::max(0, shown - 1);
    // With a room of 100, one child of 30, two stretching ones and a child padding of 5, the fixed
    // part is 30 + 2 * 5 = 40 and each share is 60 / 2 = 30. A share may be 0, and a child's
    // minimum can still raise it, which makes the content larger than the room.
    const int share = stretching ? std::max(0, room - fixed) / stretching : 0;
    int cursor = (vertical ? inner.top - scroll.cy : inner.left - scroll.cx), widest = 0, total = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        CControlUI* c = m_items[i];
        if (!c->IsVisible() || c->IsFloat())
            continue;
        const RECT pad = c->GetPadding();
        const int ownMain = vertical ? wanted[i].cy : wanted[i].cx;
        const int ownCross = vertical ? wanted[i].cx : wanted[i].cy;
        const int main = clampTo(c, ownMain ? ownMain : share, vertical);
        const int crossPad = vertical ? pad.left + pad.right : pad.top + pad.bottom;
        // Across the line, a child without its own size fills the area less its padding; the
        // limits of the other axis apply, hence the negated flag.
        const int side = clampTo(c, ownCross ? ownCross : cross - crossPad, !vertical);
        cursor += vertical ? pad.top : pad.left;
        const int crossStart = vertical ? inner.left + pad.left - scroll.cx : inner.top + pad.top - scroll.cy;
        c->SetPos(vertical ? RECT{crossStart, cursor, crossStart + side, cursor + main}
                           : RECT{cursor, crossStart, cursor + main, crossStart + side});
        cursor += main + (vertical ? pad.bottom : pad.right) + m_childPadding;
        total += main + (vertical ? pad.top + pad.bottom : pad.left + pad.right) + m_childPadding;
        widest = std::max(widest, side + crossPad);
    }
    // The loop counts a gap after each shown child, so the last one is taken off again.
    total -= shown ? m_childPadding : 0;
    return vertical ? SIZE{widest, total} : SIZE{total, widest};
}

void CContainerUI::LayOutLineWithScrolling(bool vertical) {
    // A bar that comes or goes changes the room, so the children are placed again, at most twice.
    for (int round = 0; round < 3; ++round) {
        const RECT inner = InnerRect();
        const SIZE content = LayOutLine(inner, vertical);
        // The inner area is read anew in each round because this call may have changed which bars
        // are visible. The fixed number of rounds ends the loop even if a bar keeps coming and
        // going.
        if (!ProcessScrollBar(inner, content.cx, content.cy))
            break;
    }
    for (CControlUI* c : m_items)
        if (c->IsFloat())
            PlaceFloat(c);
}

void CContainerUI::SetPos(RECT rect) {
    CControlUI::SetPos(rect);
    const RECT inner = InnerRect();
    for (CControlUI* c : m_items)
        if (c->IsFloat())
            PlaceFloat(c);
        else
            c->SetPos(inner);
    // Children here fill the inner area instead of forming a line, so the content is reported as
    // 0, which gives a range of 0 and hides the bars.
    ProcessScrollBar(inner, 0, 0);
}

CControlUI* CContainerUI::FindControl(const std::function<bool(CControlUI*)>& match) {
    // The container is tested before its children, and a child's whole subtree before the next
    // child, so the first match in tree order wins.
    if (match(this))
        return this;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (CControlUI* found = m_items[i]->FindControl(match))
            return found;
    return nullptr;
}

CControlUI* CContainerUI::FindControlAt(POINT point) {
    if (!m_visible || !PtInRect(&m_pos, point))
        return nullptr;
    // Bars come before the children because they are painted over them.
    for (CScrollBarUI* bar : {m_vScroll, m_hScroll})
        if (bar)
            if (CControlUI* hit = bar->FindControlAt(point))
                return hit;
    const RECT inner = InnerRect();
    // Later children are painted over earlier ones, so the search runs backwards.
    for (auto c = m_items.rbegin(); c != m_items.rend(); ++c) {
        // The part of a child that is scrolled out of the inner area is not painted and must not
        // be hit either.
        if (!(*c)->IsFloat() && !PtInRect(&inner, point))
            continue;
        if (CControlUI* hit = (*c)->FindControlAt(point))
            return hit;
    }
    // Switching the mouse off affects only the container itself; its children were already tried
    // above.
    return m_mouseEnabled ? this : nullptr;
}

bool CContainerUI::SetAttribute(LPCSTR name, LPCSTR value) {
    const CString n(name);
    if (n == "inset") {
        RECT inset{};
        if (!ParseRect(value, inset) || inset.left < 0 || inset.top < 0 || inset.right < 0 ||
            inset.bottom < 0)
            return false;
        SetInset(inset);
        return true;
    }
    if (n == "childpadding")
        return WithInt(value, 0, kMaxExtent, [&](int v) { SetChildPadding(v); });
    if (n == "vscrollbar")
        return WithBool(value, [&](bool on) { EnableScrollBar(on, m_hScroll != nullptr); });
    if (n == "hscrollbar")
        return WithBool(value, [&](bool on) { EnableScrollBar(m_vScroll != nullptr, on); });
    if (n == "vscrollbarstyle" || n == "hscrollbarstyle") {
        CScrollBarUI* bar = n == "vscrollbarstyle" ? m_vScroll : m_hScroll;
        // A style needs an existing bar, so in an attribute list the switch must come before the
        // style.
        return bar && bar->ApplyAttributeList(value);
    }
    return CControlUI::SetAttribute(name, value);
}

void CContainerUI::DoEvent(TEventUI& event) {
    // A bar that exists but is hidden still keeps the wheel here; without one the event goes on to
    // the parent, which may scroll instead.
    if (event.type == UiEvent::ScrollWheel && m_vScroll) {
        const int notches = GET_WHEEL_DELTA_WPARAM(event.wParam) / WHEEL_DELTA;
        const SIZE pos = GetScrollPos();
        // Turning the wheel away from the user gives a positive delta and moves up: a delta of 240
        // is 2 notches, so with a line size of 10 the position drops by 2 * 3 * 10 = 60.
        ScrollByUser(SIZE{pos.cx, pos.cy - notches * kWheelLines * m_vScroll->GetLineSize()});
        if (m_manager)
            m_manager->SendNotify(ScrollOwner(), kNotifyMouseWheel, event.wParam);
        return;
    }
    CControlUI::DoEvent(event);
}

void CContainerUI::PaintChildren(HDC dc, const RECT& area) {
    RECT inner = InnerRect();
    IntersectRect(&inner, &inner, &area);
    for (CControlUI* c : m_items) {
        if (!c->IsVisible())
            continue;
        // Floating children may use the inset; the others stay inside it.
        const RECT& clip = c->IsFloat() ? area : inner;
        RECT part;
        if (!IntersectRect(&part, &clip, &c->GetPos()))
            continue;
        // IntersectClipRect can only narrow the clip, so it is restored after each child;
        // otherwise the next one would be cut by its sibling's area.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        c->DoPaint(dc, clip);
        RestoreDC(dc, saved);
    }
    for (CScrollBarUI* bar : {m_vScroll, m_hScroll})
        if (bar && bar->IsVisible())
            bar->DoPaint(dc, area);
}

} // namespace DuiLib
