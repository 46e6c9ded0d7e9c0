/*
 * Joins an edit and a spin button into one number field. The value lives only as the edit's text:
 * GetValue parses and limits it, and SetValue writes it back. Page keys and button presses both
 * end in StepBy, which reads, adds and writes. The limits and the wrap flag are kept in the edit,
 * the step in the button.
 */
#include "formix/editor/zov_num_spin_edit.h"

#include "formix/editor/parameter_table.h"

#include "common/formula/formula_text.h"

#include "platform/gdi/sys_colors.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kStepsPerPage = 10;
// Half a unit of the fourth decimal, so that a stepped value shows its three decimals rounded.
constexpr double kRoundingNudge = 0.00005;

// The button's integer range one past the value's range; any double, even a non-finite one, ends
// inside the int range.
int SpinLimit(double value, int beyond) {
    // NaN and both infinities count as 0; clamping alone would let NaN through to the cast.
    const double finite = std::isfinite(value) ? value : 0.0;
    // One unit is left free at each end so that adding beyond cannot overflow: INT_MAX - 1 + 1 is
    // still an int.
    const double limited =
        std::clamp(finite, static_cast<double>(INT_MIN) + 1, static_cast<double>(INT_MAX) - 1);
    return static_cast<int>(limited) + beyond;
}

CString ShownNumber(double value) {
    CString text;
    text.Format("%.3f", value);
    return TrimTrailingZeros(text);
}

// Empty, or a sign, digit or point first and after it only digits and at most one point.
bool IsNumberStart(const CString& text) {
    if (text.IsEmpty())
        return true;
    const char first = text[0];
    if (!(first >= '0' && first <= '9') && first != '.' && first != '+' && first != '-')
        return false;
    // A leading point already counts as one, so .5 passes and .5.1 does not. A lone sign or point
    // passes too, since typing a number goes through such states.
    int points = first == '.';
    for (int i = 1; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '.')
            ++points;
        else if (!(c >= '0' && c <= '9'))
            return false;
    }
    return points <= 1;
}

} // namespace

IMPLEMENT_DYNAMIC(CZovNumRangeEdit, CEdit)
IMPLEMENT_DYNAMIC(CZovSpin, CSpinButtonCtrl)
IMPLEMENT_DYNAMIC(CZovNumSpinEdit, CWnd)

BEGIN_MESSAGE_MAP(CZovNumRangeEdit, CEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CZovNumRangeEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const bool taken =
        (nChar >= '0' && nChar <= '9') || nChar == VK_BACK || nChar == '+' || nChar == '-' || nChar == '.';
    if (!taken)
        return;
    // The character is let in first and judged by the resulting text. A second point typed after
    // 1.2 gives 1.2., which is refused, and the old text and selection come back.
    CString before;
    GetWindowText(before);
    int start = 0;
    int end = 0;
    GetSel(start, end);
    CEdit::OnChar(nChar, nRepCnt, nFlags);
    CString after;
    GetWindowText(after);
    if (!IsNumberStart(after)) {
        SetWindowText(before);
        SetSel(start, end);
    }
}

void CZovNumRangeEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    auto* owner = dynamic_cast<CZovNumSpinEdit*>(GetParent());
    // With another kind of parent the page keys keep their usual effect in the edit. Here a step
    // of 0.5 makes one page 5.
    if (owner && (nChar == VK_PRIOR || nChar == VK_NEXT)) {
        owner->StepBy(nChar == VK_PRIOR ? kStepsPerPage : -kStepsPerPage);
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

BEGIN_MESSAGE_MAP(CZovNumSpinEdit, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_NOTIFY(UDN_DELTAPOS, CZovNumSpinEdit::kSpinId, &CZovNumSpinEdit::OnSpinDelta)
ON_MESSAGE(WM_CTLCOLOREDIT, &CZovNumSpinEdit::OnEditColour)
END_MESSAGE_MAP()

BOOL CZovNumSpinEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, style | WS_CHILD | WS_CLIPSIBLINGS, rect, parent, id);
}

int CZovNumSpinEdit::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The children start empty and get their places in OnSize.
    const CRect none(0, 0, 0, 0);
    if (!m_edit.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "",
                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_RIGHT | ES_AUTOHSCROLL, none, this,
                         kValueEditId))
        return -1;
    if (!m_spin.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | UDS_ALIGNRIGHT | UDS_ARROWKEYS, none, this,
                       kSpinId))
        return -1;
    // The buddy link with UDS_ARROWKEYS lets the arrow keys in the edit work the button.
    // UDS_SETBUDDYINT is not set, so the button does not write the text itself.
    m_spin.SetBuddy(&m_edit);
    return 0;
}

void CZovNumSpinEdit::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // A size message may come before the children exist. When the field is narrower than the
    // button, the edit gets width 0 and the button what is left.
    if (m_edit.GetSafeHwnd())
        m_edit.MoveWindow(0, 0, std::max(0, cx - kSpinWidth), cy);
    if (m_spin.GetSafeHwnd())
        m_spin.MoveWindow(std::max(0, cx - kSpinWidth), 0, std::min(cx, kSpinWidth), cy);
}

void CZovNumSpinEdit::OnSetFocus(CWnd*) {
    if (m_edit.GetSafeHwnd())
        m_edit.SetFocus();
}

LRESULT CZovNumSpinEdit::OnEditColour(WPARAM wParam, LPARAM) {
    ::SetTextColor(reinterpret_cast<HDC>(wParam), kValueColour);
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
}

// The limits are stored before the text, because setting the text raises EN_CHANGE and a handler
// may call GetValue, which needs the new limits. The value itself is shown as given, even outside
// the range.
void CZovNumSpinEdit::SetRange(double minimum, double maximum, double value, BOOL wrap) {
    m_edit.m_minimum = minimum;
    m_edit.m_maximum = maximum;
    m_edit.m_wrap = wrap ? 1 : 0;
    m_edit.SetWindowText(ShownNumber(value));
    m_spin.SetRange32(SpinLimit(minimum, -1), SpinLimit(maximum, 1));
}

double CZovNumSpinEdit::GetValue() {
    CString text;
    m_edit.GetWindowText(text);
    const double value = ParameterNumber(text);
    // The limits are put in order first, since std::clamp is undefined when the lower one exceeds
    // the upper.
    return std::clamp(value, std::min(m_edit.m_minimum, m_edit.m_maximum),
                      std::max(m_edit.m_minimum, m_edit.m_maximum));
}

// Wrapping goes to the opposite limit and drops the excess: in 0 to 100, both 101 and 105 become
// 0. Without wrapping they become 100.
void CZovNumSpinEdit::SetValue(double value) {
    if (value > m_edit.m_maximum)
        value = m_edit.m_wrap ? m_edit.m_minimum : m_edit.m_maximum;
    else if (value < m_edit.m_minimum)
        value = m_edit.m_wrap ? m_edit.m_maximum : m_edit.m_minimum;
    // The nudge turns 1.23446 into 1.23451, shown as 1.235, while 100 becomes 100.00005 and still
    // shows as 100.
    m_edit.SetWindowText(ShownNumber(value + kRoundingNudge));
}

void CZovNumSpinEdit::StepBy(double steps) {
    // The step starts from the limited value: in 0 to 100, a typed 150 counts as 100 before the
    // step is added.
    SetValue(GetValue() + steps * m_spin.m_step);
}

void CZovNumSpinEdit::OnSpinDelta(NMHDR* pNMHDR, LRESULT* pResult) {
    // iDelta can be more than one while the button is held down, and then moves that many steps at
    // once.
    StepBy(reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    // The value is ours; the button's own position plays no part.
    *pResult = 1;
}
