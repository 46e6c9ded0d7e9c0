/*
 * Lays out the rail, thumb and end buttons from range and position, paints them, and turns mouse
 * events into scroll requests. Layout derives the rectangles that painting, hit tests and drags
 * read, so a change to the range, position, buttons or place of the bar must run it again. Mouse
 * input does not change m_scrollPos here: ScrollTo asks the owner, and the thumb moves once
 * SetScrollPos is called.
 */
#include "platform/skin/scroll_bar.h"

#include <algorithm>
#include <cstring>

#include "platform/skin/container.h"
#include "platform/skin/skin_drawing.h"
#include "platform/skin/skin_image.h"
#include "platform/skin/skin_values.h"

namespace DuiLib {
namespace {

constexpr int kDefaultThickness = 10;
constexpr int kMinThumb = 12;
constexpr DWORD kRailColor = 0xFFEDEDED;
constexpr DWORD kThumbColor = 0xFFB4B4B4;
constexpr DWORD kButtonColor = 0xFFD2D2D2;

} // namespace

CScrollBarUI::CScrollBarUI(bool horizontal) : m_horizontal(horizontal) {
    // Hidden until Show is called. Only the thickness is fixed below; the length comes with
    // SetPos.
    m_visible = false;
    if (horizontal)
        m_fixed.cy = kDefaultThickness;
    else
        m_fixed.cx = kDefaultThickness;
}

LPCSTR CScrollBarUI::GetClass() const {
    return "ScrollBarUI";
}

void* CScrollBarUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "ScrollBar") == 0 ? this : CControlUI::GetInterface(name);
}

void CScrollBarUI::SetScrollRange(int range) {
    // The upper limit leaves room in an int for the sum of range and rail that Layout forms.
    m_range = std::clamp(range, 0, 0x3FFFFFFF);
    // A shrinking range pulls the position along: at 400 of 500, a new range of 300 leaves it at
    // 300.
    m_scrollPos = std::clamp(m_scrollPos, 0, m_range);
    Layout();
}

void CScrollBarUI::SetScrollPos(int pos) {
    m_scrollPos = std::clamp(pos, 0, m_range);
    Layout();
    Invalidate();
}

void CScrollBarUI::SetLineSize(int size) {
    m_lineSize = std::clamp(size, 1, kMaxExtent);
}

void CScrollBarUI::SetPart(CString& part, LPCSTR image) {
    part = image;
    // The address tells which member was passed. A picture for either button also turns the
    // buttons on; one for the thumb leaves them as they are.
    if (&part != &m_thumbImage)
        m_showButtons = true;
    Layout();
    Invalidate();
}

void CScrollBarUI::SetShowButtons(bool show) {
    m_showButtons = show;
    Layout();
    Invalidate();
}

void CScrollBarUI::SetPos(RECT rect) {
    CControlUI::SetPos(rect);
    Layout();
}

void CScrollBarUI::Layout() {
    const RECT& r = m_pos;
    const int length = m_horizontal ? r.right - r.left : r.bottom - r.top;
    const int thickness = m_horizontal ? r.bottom - r.top : r.right - r.left;
    // Buttons are square until the bar gets short; then each takes at most a third, so some rail
    // is left between them. A length of 24 and a thickness of 10 give 8 each.
    const int button = m_showButtons ? std::min(thickness, length / 3) : 0;
    auto span = [&](int from, int to) {
        return m_horizontal ? RECT{r.left + from, r.top, r.left + to, r.bottom}
                            : RECT{r.left, r.top + from, r.right, r.top + to};
    };
    m_button1 = span(0, button);
    m_button2 = span(length - button, length);
    const int rail = std::max(0, length - 2 * button);
    // The rail stands for the view and range plus rail for the content. With a rail of 180 and a
    // range of 180 the thumb is 32400 / 360 = 90 long. It is kept at kMinThumb or more, but never
    // longer than the rail, and with no range it fills the rail.
    const int thumb =
        std::min(rail, std::max(kMinThumb, m_range + rail > 0 ? rail * rail / (m_range + rail) : 0));
    const int travel = rail - thumb;
    // Travel times position can exceed an int, hence the wider type. With a travel of 90, position
    // 60 of 180 puts the thumb 30 into the rail.
    const int offset =
        m_range > 0 ? static_cast<int>(static_cast<long long>(travel) * m_scrollPos / m_range) : 0;
    m_thumb = span(button + offset, button + offset + thumb);
}

// The reverse of the offset in Layout, measured from where the drag began and not from the last
// move, so rounding does not add up. With a travel of 90 and a range of 180, a drag of 45 pixels
// adds 90. The result is not limited to the range here.
int CScrollBarUI::PosOfThumbAt(int along) const {
    const int rail = m_horizontal ? (m_button2.left - m_button1.right) : (m_button2.top - m_button1.bottom);
    const int thumb = m_horizontal ? m_thumb.right - m_thumb.left : m_thumb.bottom - m_thumb.top;
    const int travel = rail - thumb;
    // The thumb fills the rail, so there is no travel to divide by.
    if (travel <= 0)
        return 0;
    return m_dragStartPos + static_cast<int>(static_cast<long long>(along - m_dragFrom) * m_range / travel);
}

void CScrollBarUI::ScrollTo(int pos) {
    if (!m_owner)
        return;
    // The owner takes both axes at once; the one this bar does not control is passed back
    // unchanged.
    const SIZE current = m_owner->GetScrollPos();
    m_owner->ScrollByUser(m_horizontal ? SIZE{pos, current.cy} : SIZE{current.cx, pos});
}

bool CScrollBarUI::SetAttribute(LPCSTR name, LPCSTR value) {
    const CString n(name);
    if (n == "button1normalimage")
        return WithImage(value, [&](LPCSTR v) { SetButton1NormalImage(v); });
    if (n == "button2normalimage")
        return WithImage(value, [&](LPCSTR v) { SetButton2NormalImage(v); });
    if (n == "thumbnormalimage")
        return WithImage(value, [&](LPCSTR v) { SetThumbNormalImage(v); });
    if (n == "showbuttons")
        return WithBool(value, [&](bool v) { SetShowButtons(v); });
    if (n == "linesize")
        return WithInt(value, 1, kMaxExtent, [&](int v) { SetLineSize(v); });
    // A bar is shown by its owner when there is something to scroll, not by its layout.
    if (n == "visible")
        return false;
    return CControlUI::SetAttribute(name, value);
}

void CScrollBarUI::DoEvent(TEventUI& event) {
    const int at = m_horizontal ? event.ptMouse.x : event.ptMouse.y;
    switch (event.type) {
    case UiEvent::ButtonDown:
    // The second press of a quick pair arrives as a double click and must scroll like the first.
    case UiEvent::DoubleClick:
        if (!m_enabled)
            return;
        if (PtInRect(&m_thumb, event.ptMouse)) {
            m_dragging = true;
            m_dragFrom = at;
            m_dragStartPos = m_scrollPos;
        } else if (PtInRect(&m_button1, event.ptMouse)) {
            ScrollTo(m_scrollPos - m_lineSize);
        } else if (PtInRect(&m_button2, event.ptMouse)) {
            ScrollTo(m_scrollPos + m_lineSize);
        } else {
            // A page is the owner's whole width or height, towards the side of the thumb that was
            // clicked.
            const int page = !m_owner ? 0 : m_horizontal ? m_owner->GetWidth() : m_owner->GetHeight();
            const int thumbStart = m_horizontal ? m_thumb.left : m_thumb.top;
            ScrollTo(at < thumbStart ? m_scrollPos - page : m_scrollPos + page);
        }
        return;
    case UiEvent::MouseMove:
        // The drag goes on when the mouse leaves the thumb; only its place along the bar counts,
        // until the button is released.
        if (m_dragging)
            ScrollTo(PosOfThumbAt(at));
        return;
    case UiEvent::ButtonUp:
        m_dragging = false;
        return;
    default:
        break;
    }
    // The wheel over a bar scrolls its owner.
    if (event.type == UiEvent::ScrollWheel && m_owner)
        m_owner->DoEvent(event);
    else
        CControlUI::DoEvent(event);
}

void CScrollBarUI::DoPaint(HDC dc, const RECT& paint) {
    RECT overlap;
    if (!IntersectRect(&overlap, &paint, &m_pos))
        return;
    if (!DrawImage(dc, m_bkImage))
        FillArgb(dc, m_pos, HasColor(m_bkColor) ? m_bkColor : kRailColor);
    auto part = [&](const CString& image, const RECT& rect, DWORD fallback) {
        if (rect.right > rect.left && rect.bottom > rect.top && !DrawImageIn(dc, image, rect))
            FillArgb(dc, rect, fallback);
    };
    if (m_showButtons) {
        part(m_button1Image, m_button1, kButtonColor);
        part(m_button2Image, m_button2, kButtonColor);
    }
    // With nothing to scroll, the thumb would cover the whole rail, so it is left out.
    if (m_range > 0)
        part(m_thumbImage, m_thumb, kThumbColor);
}

} // namespace DuiLib
