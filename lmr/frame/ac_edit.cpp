/*
 * Handles the mouse, focus, keys and painting of a small edit whose real entry happens in a
 * separate code entry window. The hot flag picks one of two border brushes and changes through
 * SetHot, which repaints the border at once. Focus clears the hint and opens the entry; losing it
 * puts the hint back. Init needs an existing window, and SetMode runs it first if it has not run
 * yet.
 */
#include "lmr/frame/ac_edit.h"

#include "lmr/frame/keyboard_wizard.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/formula/express_request.h"
#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_messages.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CACEdit, CZovEdit)

namespace {

constexpr int kShowAllMode = 16;
constexpr DWORD kMouseLeaveHover = 10;
// The code entry's search by the active page: the quote page's kind looks among the indicators
// too, any other page among the entries and the instruments.
constexpr int kQuotePageKind = 4;
constexpr int kOptionQuotePage = 0x10;
constexpr int kOptionOtherPage = 0x50;

bool IsNavigationKey(UINT key) {
    return key == VK_DOWN || key == VK_UP || key == VK_PRIOR || key == VK_NEXT || key == VK_HOME ||
           key == VK_END;
}

} // namespace

BEGIN_MESSAGE_MAP(CACEdit, CZovEdit)
ON_WM_KEYDOWN()
ON_WM_MOUSEMOVE()
ON_WM_NCPAINT()
ON_MESSAGE(WM_MOUSELEAVE, &CACEdit::OnMouseLeave)
ON_CONTROL_REFLECT(EN_SETFOCUS, &CACEdit::OnSetFocusReflect)
ON_CONTROL_REFLECT(EN_KILLFOCUS, &CACEdit::OnKillFocusReflect)
END_MESSAGE_MAP()

CACEdit::CACEdit() {
    m_normalBorder.CreateSolidBrush(0xA0A0A0);
    // A COLORREF holds blue in its high byte, so 0xFF9B4F is blue FF, green 9B, red 4F.
    m_hotBorder.CreateSolidBrush(kHotBorder);
}

void CACEdit::Init() {
    char className[32] = {};
    ::GetClassName(m_hWnd, className, sizeof className);
    m_isEditClass = std::strcmp(className, "Edit") == 0 ? 1 : 0;
    m_listMode = kShowAllMode | 1;
    // The white brush makes the idle border blend into the box; OnChildNotify hands out the same
    // brush for the background.
    m_normalBorder.DeleteObject();
    m_normalBorder.CreateSolidBrush(kBackground);
    ShowHint();
    Invalidate();
}

void CACEdit::SetMode(int mode) {
    // Init sets the mode to 17 itself, so it must run before the mode is stored: SetMode(1) on a
    // fresh box ends at 1.
    if (m_isEditClass < 0)
        Init();
    m_listMode = mode == kShowAllMode ? kShowAllMode | 1 : mode;
}

void CACEdit::ShowHint() {
    // With both bits set the longer hint wins; with neither, the text stays as it is.
    if (m_hintKind & kHintNameCodeIndicator)
        SetWindowText("名称/代码/指标");
    else if (m_hintKind & kHintNameCode)
        SetWindowText("名称/代码");
}

void CACEdit::SetHot(BOOL hot) {
    m_hot = hot;
    DrawBorder();
}

void CACEdit::DrawBorder() {
    if (m_hWnd == nullptr)
        return;
    CWindowDC dc(this);
    CRect rect;
    GetWindowRect(&rect);
    // A window DC has its origin at the window's own corner, so the screen rectangle moves there:
    // (110, 505, 210, 525) becomes (0, 0, 100, 20).
    rect.OffsetRect(-rect.left, -rect.top);
    dc.FrameRect(&rect, m_hot ? &m_hotBorder : &m_normalBorder);
}

void CACEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_ESCAPE)
        return;
    if (nChar == VK_RETURN) {
        // The list's choice, which is empty: the box clears.
        SetWindowText("");
        SetSel(-1, 0);
        return;
    }
    // Mode 17 has the bit 16 and mode 1 has not, so in mode 1 these keys reach the base edit even
    // when the box is empty.
    if (IsNavigationKey(nChar) && GetWindowTextLength() == 0 && (m_listMode & kModeShowAll))
        return;
    CZovEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CACEdit::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_hot) {
        // Windows ends the tracking once it has sent WM_MOUSELEAVE, so each new entry asks again.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, kMouseLeaveHover};
        ::TrackMouseEvent(&track);
        SetHot(TRUE);
    }
    CZovEdit::OnMouseMove(nFlags, point);
}

LRESULT CACEdit::OnMouseLeave(WPARAM, LPARAM) {
    SetHot(FALSE);
    return 0;
}

void CACEdit::OnNcPaint() {
    // The standard frame comes first; drawn later, it would cover the border.
    Default();
    DrawBorder();
}

void CACEdit::OnSetFocusReflect() {
    SetHot(TRUE);
    // The box is cleared before the entry opens: the entry may take the focus at once, and the
    // hint that OnKillFocusReflect then restores must not be wiped.
    SetWindowText("");
    CPageFrameBase* pageFrame = GetActiveChildFrame();
    int option = 0;
    if (pageFrame != nullptr) {
        CViewCutPage* page = pageFrame->GetCurrentPage();
        option =
            page != nullptr && page->GetPageKind() == kQuotePageKind ? kOptionQuotePage : kOptionOtherPage;
    }
    OpenKeyboardWizardFor(this, pageFrame != nullptr ? static_cast<CWnd*>(pageFrame) : this,
                          ExpressWindowPos::KeepLeft | ExpressWindowPos::KeepBottom, 0, option);
}

void CACEdit::OnKillFocusReflect() {
    SetHot(FALSE);
    ShowHint();
}

BOOL CACEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_CTLCOLOREDIT) {
        const auto dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, kTextColour);
        ::SetBkColor(dc, kBackground);
        // The parent uses this brush after the call returns, so it has to be a member and not a
        // local.
        if (pResult != nullptr)
            *pResult = reinterpret_cast<LRESULT>(m_normalBorder.GetSafeHandle());
        return TRUE;
    }
    return CZovEdit::OnChildNotify(message, wParam, lParam, pResult);
}
