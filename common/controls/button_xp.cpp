/*
 * Paints a flat button from the item state of the draw request and the button's own m_hovered
 * flag. The first mouse move sets the flag, repaints and asks for one WM_MOUSELEAVE; the leave
 * message clears it, so the next entry starts afresh. Presses on ordinary buttons go to the base
 * class, while those on menu commands go to the one runner that all buttons share through Menus().
 */
#include "common/controls/button_xp.h"
#include "common/controls/flat_look.h"

#include "platform/base/resting_state.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/owner_draw.h"

IMPLEMENT_DYNAMIC(CButtonXP, CButton)

BEGIN_MESSAGE_MAP(CButtonXP, CButton)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kPressedText = RGB(240, 240, 240);
constexpr COLORREF kHoverShadow = RGB(180, 180, 180);

// The runner is static and outlives the buttons, so it is registered here: the first function
// reports whether one is installed and the second removes it.
const platform::RestingState kMenusState(
    "flat button menus", [] { return CButtonXP::Menus() ? std::string("installed") : std::string(); },
    [] { CButtonXP::Menus() = nullptr; });

} // namespace

CButtonXP::CButtonXP(int commandId) : m_commandId(commandId) {}

bool CButtonXP::IsMenuCommand(int commandId) {
    return commandId == kTrendIndicatorsMenu || commandId == kSwingIndicatorsMenu ||
           commandId == kVolumeIndicatorsMenu || commandId == kMarketKindsMenu;
}

// Returns a reference so that the program installs a runner by assignment. It is empty until then.
CButtonXP::MenuRunner& CButtonXP::Menus() {
    static MenuRunner runner;
    return runner;
}

void CButtonXP::PreSubclassWindow() {
    // Added when the window is attached, so a button created without this style is still asked to
    // draw itself.
    ModifyStyle(0, BS_OWNERDRAW);
    m_hoverOwner = m_hWnd;
    CButton::PreSubclassWindow();
}

void CButtonXP::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (dis == nullptr)
        return;
    CBufferDC dc(dis->hDC, CRect());
    CFontSelector font(dc.GetSafeHdc(), DEFAULT_GUI_FONT);
    const bool disabled = (dis->itemState & ODS_DISABLED) != 0;
    const bool pressed = (dis->itemState & ODS_SELECTED) != 0;
    const COLORREF face = AdjustColorHls(::GetSysColor(COLOR_BTNFACE), 20, 0);
    const COLORREF high = ::GetSysColor(COLOR_HIGHLIGHT);
    // A disabled button under the mouse keeps m_hovered set, so the flag alone must not light it
    // up.
    const bool lit = !disabled && (m_hovered || pressed);
    // When unlit, the pen has the face colour and the outline disappears into the button.
    CPenSelector pen(dc.GetSafeHdc(), lit ? high : face);
    CBrushSelector brush(dc.GetSafeHdc(),
                         !lit ? face : AdjustColorHls(high, pressed ? 50 : 80, pressed ? -50 : -66));
    // The order decides: disabled wins over pressed, and pressed over hovered, since a pressed
    // button usually has the mouse over it too.
    const COLORREF text = disabled    ? ::GetSysColor(COLOR_GRAYTEXT)
                          : pressed   ? kPressedText
                          : m_hovered ? RGB(0, 0, 0)
                                      : ::GetSysColor(COLOR_BTNTEXT);
    CRect item(dis->rcItem);
    ::Rectangle(dc.GetSafeHdc(), item.left, item.top, item.right, item.bottom);
    ::SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
    CString caption;
    GetWindowText(caption);
    if (m_hovered) {
        const COLORREF previous = ::SetTextColor(dc.GetSafeHdc(), kHoverShadow);
        // The shadow goes one pixel down and right and is drawn first; the caption then goes one
        // pixel up and left over it, which leaves them two pixels apart each way.
        CRect shadow = item;
        shadow.OffsetRect(1, 1);
        ::DrawText(dc.GetSafeHdc(), caption, caption.GetLength(), &shadow,
                   DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        item.OffsetRect(-1, -1);
        ::SetTextColor(dc.GetSafeHdc(), previous);
    }
    ::SetTextColor(dc.GetSafeHdc(), text);
    ::DrawText(dc.GetSafeHdc(), caption, caption.GetLength(), &item, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CButtonXP::OnMouseMove(UINT nFlags, CPoint point) {
    CButton::OnMouseMove(nFlags, point);
    // Further moves need neither a repaint nor a new request, because the pending leave request
    // stays in force until it fires.
    if (m_hovered)
        return;
    m_hovered = true;
    // No erase is needed, as DrawItem fills the whole item rectangle; erasing would only add
    // flicker.
    InvalidateRect(nullptr, FALSE);
    TRACKMOUSEEVENT leave{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hoverOwner != nullptr ? m_hoverOwner : m_hWnd,
                          0};
    ::TrackMouseEvent(&leave);
}

void CButtonXP::OnMouseLeave() {
    m_hovered = false;
    InvalidateRect(nullptr, FALSE);
}

void CButtonXP::OnLButtonDown(UINT nFlags, CPoint point) {
    // A menu button skips the base class, so it takes no capture, shows no pushed look and sends
    // no click. Without an installed runner the press does nothing.
    if (!IsMenuCommand(m_commandId)) {
        CButton::OnLButtonDown(nFlags, point);
        return;
    }
    // The menu buttons are not pressed: the menu stands for the click.
    if (const MenuRunner& menus = Menus())
        menus(*this, m_commandId);
}

void CButtonXP::OnLButtonUp(UINT nFlags, CPoint point) {
    CButton::OnLButtonUp(nFlags, point);
}
