#include "common/controls/text_progress_ctrl.h"

#include "common/controls/customs_mem_dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CTextProgressCtrl, CProgressCtrl)
ON_WM_PAINT()
ON_WM_SIZE()
ON_MESSAGE(WM_ERASEBKGND, &CTextProgressCtrl::OnEraseBackground)
ON_MESSAGE(WM_SETTEXT, &CTextProgressCtrl::OnSetText)
ON_MESSAGE(WM_GETTEXT, &CTextProgressCtrl::OnGetText)
END_MESSAGE_MAP()

CTextProgressCtrl::CTextProgressCtrl()
    : m_barColour(::GetSysColor(COLOR_HIGHLIGHT)), m_backColour(::GetSysColor(COLOR_WINDOW)),
      m_textOverBack(::GetSysColor(COLOR_HIGHLIGHT)), m_textOverBar(::GetSysColor(COLOR_WINDOW)) {}

void CTextProgressCtrl::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
}

int CTextProgressCtrl::SetPos(int position) {
    if (GetSafeHwnd() == nullptr)
        return -1;
    const int previous = m_position;
    m_position = position;
    CRect client;
    GetClientRect(&client);
    const int span = m_upper - m_lower;
    const int width =
        span != 0 ? static_cast<int>(static_cast<long long>(client.Width()) * (position - m_lower) / span)
                  : 0;
    if (width != m_barWidth) {
        m_barWidth = width;
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    }
    return previous;
}

void CTextProgressCtrl::SetShowText(BOOL show) {
    const bool changed = (show != FALSE) != (m_showText != FALSE);
    m_showText = show;
    if (changed && GetSafeHwnd() != nullptr)
        Invalidate();
}

LRESULT CTextProgressCtrl::OnEraseBackground(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return 1;
}

LRESULT CTextProgressCtrl::OnSetText(WPARAM /*wParam*/, LPARAM lParam) {
    const LRESULT result = Default();
    const auto* text = reinterpret_cast<LPCSTR>(lParam);
    const CString wanted = text != nullptr ? CString(text) : CString();
    if (wanted != m_text || (text == nullptr && !m_text.IsEmpty())) {
        m_text = wanted;
        Invalidate();
    }
    return result;
}

LRESULT CTextProgressCtrl::OnGetText(WPARAM wParam, LPARAM lParam) {
    auto* buffer = reinterpret_cast<LPSTR>(lParam);
    const int size = static_cast<int>(wParam);
    if (buffer == nullptr || size <= 0)
        return 0;
    const int copied = std::min(m_text.GetLength(), size - 1);
    std::memcpy(buffer, static_cast<LPCSTR>(m_text), static_cast<size_t>(copied));
    buffer[copied] = '\0';
    return copied;
}

void CTextProgressCtrl::OnSize(UINT type, int cx, int cy) {
    CProgressCtrl::OnSize(type, cx, cy);
    m_barWidth = -1;
}

void CTextProgressCtrl::OnPaint() {
    CPaintDC paint(this);
    if (m_lower >= m_upper)
        return;
    const double fraction = static_cast<double>(m_position - m_lower) / (m_upper - m_lower);
    CCustomsMemDC dc(&paint);
    CRect client;
    GetClientRect(&client);
    CRect bar = client;
    bar.right = client.left + static_cast<int>(client.Width() * fraction);
    CRect rest = client;
    rest.left = bar.right;
    dc.FillSolidRect(&bar, m_barColour);
    dc.FillSolidRect(&rest, m_backColour);
    if (!m_showText)
        return;
    CString text = m_text;
    if (text.IsEmpty())
        text.Format("%d%%", static_cast<int>(fraction * 100));
    dc.SetBkMode(TRANSPARENT);
    const auto drawClipped = [&](const CRect& clip, COLORREF colour) {
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(&clip);
        dc.SetTextColor(colour);
        CRect all = client;
        ::DrawText(dc, text, -1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.RestoreDC(saved);
    };
    drawClipped(bar, m_textOverBar);
    drawClipped(rest, m_textOverBack);
}
