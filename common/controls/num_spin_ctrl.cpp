#include "common/controls/num_spin_ctrl.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/window/message_map.h"

namespace {

constexpr int kNumSpinRangeCap = 32767;

CString FormatNumber(const char* format, double value) {
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

IMPLEMENT_DYNAMIC(CNumSpinCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CNumSpinCtrl, CSpinButtonCtrl)
ON_WM_CREATE()
END_MESSAGE_MAP()

// The decimal point is the one the C run-time formats with, so trimming matches the formatted text.
CNumSpinCtrl::CNumSpinCtrl() : m_decimalPoint(std::localeconv()->decimal_point[0]) {}

int CNumSpinCtrl::OnCreate(LPCREATESTRUCT) {
    if (Default() == -1)
        return -1;
    SetRangeAndStep(m_minimum, m_maximum, m_step);
    return 0;
}

void CNumSpinCtrl::PreSubclassWindow() {
    CSpinButtonCtrl::PreSubclassWindow();
    if (m_hWnd != nullptr)
        SetRangeAndStep(m_minimum, m_maximum, m_step);
}

void CNumSpinCtrl::SetRangeAndStep(double minimum, double maximum, double step) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
    if (step == 0.0)
        return;
    // Compared as a double first: a huge range must not overflow the conversion to int.
    const double steps = std::fabs((maximum - minimum) / step);
    m_integerRange =
        std::isnan(steps) || steps >= kNumSpinRangeCap ? kNumSpinRangeCap : static_cast<int>(steps);
    if (m_hWnd == nullptr)
        return;
    SendMessage(UDM_SETRANGE32, 0, m_integerRange);
    SetPositionFromValue(GetValue());
}

void CNumSpinCtrl::GetRangeAndStep(double& minimum, double& maximum, double& step) const {
    minimum = m_minimum;
    maximum = m_maximum;
    step = m_step;
}

void CNumSpinCtrl::SetPositionFromValue(double value) {
    if (m_minimum == m_maximum || m_hWnd == nullptr)
        return;
    int position = 0;
    if (value > m_maximum)
        position = m_integerRange;
    else if (value >= m_minimum)
        position = static_cast<int>(m_integerRange * (value - m_minimum) / (m_maximum - m_minimum) + 0.5);
    SendMessage(UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(position), 0));
}

void CNumSpinCtrl::SetBuddyValue(double value) {
    if (CWnd* buddy = GetBuddy(); buddy != nullptr)
        buddy->SetWindowText(m_formatText.IsEmpty() ? FormatValue(value) : FormatNumber(m_formatText, value));
}

void CNumSpinCtrl::SetValue(double value) {
    SetBuddyValue(value);
    SetPositionFromValue(value);
}

double CNumSpinCtrl::GetValue() const {
    CWnd* buddy = m_hWnd != nullptr ? GetBuddy() : nullptr;
    if (buddy == nullptr)
        return 0.0;
    CString text;
    buddy->GetWindowText(text);
    return std::atof(text);
}

// Trailing zeros and then a trailing decimal point go, when the text has a decimal point.
CString CNumSpinCtrl::TrimZeros(CString text) const {
    if (text.Find(m_decimalPoint) < 0)
        return text;
    text.TrimRight('0');
    text.TrimRight(m_decimalPoint);
    return text;
}

CString CNumSpinCtrl::FormatValue(double value) const {
    if (m_decimalPlaces < 0)
        return FormatNumber("%g", value);
    const bool exponent = FormatNumber("%g", value).Find('e') >= 0;
    CString format;
    format.Format(exponent ? "%%.%de" : "%%.%df", std::min(m_decimalPlaces, 64));
    CString text = FormatNumber(format, value);
    if (!m_trim || text.Find(m_decimalPoint) < 0)
        return text;
    if (!exponent)
        return TrimZeros(text);
    const int e = text.Find('e');
    return TrimZeros(text.Left(e)) + text.Mid(e);
}

BOOL CNumSpinCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (message != WM_NOTIFY || header == nullptr || header->code != UDN_DELTAPOS)
        return CSpinButtonCtrl::OnChildNotify(message, wParam, lParam, pResult);
    const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
    double value = GetValue() + change->iDelta * m_step;
    const bool wrap = (GetStyle() & UDS_WRAP) != 0;
    auto tolerance = [&](double bound) { return std::max(std::fabs(std::max(bound, value)) * 1e-9, 1e-9); };
    if (change->iDelta < 0 && m_minimum - value > tolerance(m_minimum))
        value = wrap ? m_maximum : m_minimum;
    else if (change->iDelta >= 0 && value - m_maximum > tolerance(m_maximum))
        value = wrap ? m_minimum : m_maximum;
    SetBuddyValue(value);
    if (pResult != nullptr)
        *pResult = 0;
    return TRUE;
}
