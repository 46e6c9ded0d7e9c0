#include "common/controls/zov_progress_ctrl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/controls/customs_mem_dc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_api.h"

IMPLEMENT_DYNAMIC(CZovProgressCtrl, CProgressCtrl)

CZovProgressCtrl::CZovProgressCtrl() : m_backgroundColour(GetSysColor(COLOR_BTNFACE)) {}

// A fraction that is not a number or lies outside 0 to 1 is held to that range, so neither the
// position nor the painted width is ever converted from NaN or out of range.
int CZovProgressCtrl::SetProgress(float fraction) {
    m_position = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    if (m_hWnd == nullptr)
        return 0;
    Invalidate(TRUE);
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(static_cast<int>(m_position))));
}

LRESULT CZovProgressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND)
        return TRUE;
    if (message != WM_PAINT)
        return CProgressCtrl::WindowProc(message, wParam, lParam);
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hWnd, &ps);
    PaintGradient(dc);
    EndPaint(m_hWnd, &ps);
    return 0;
}

void CZovProgressCtrl::PaintGradient(HDC target) {
    CRect client;
    GetClientRect(&client);
    CDC* targetDc = CDC::FromHandle(target);
    if (m_position <= 0.0f) {
        targetDc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        return;
    }
    const int filled = static_cast<int>(client.Width() * m_position);
    CCustomsMemDC dc(targetDc, client);
    const int dr = GetRValue(m_endColour) - GetRValue(m_startColour);
    const int dg = GetGValue(m_endColour) - GetGValue(m_startColour);
    const int db = GetBValue(m_endColour) - GetBValue(m_startColour);
    const int steps = std::max({std::abs(dr), std::abs(dg), std::abs(db)});
    if (steps > 0) {
        const double width = static_cast<double>(client.Width()) / steps;
        const double stepR = static_cast<double>(dr) / steps, stepG = static_cast<double>(dg) / steps,
                     stepB = static_cast<double>(db) / steps;
        for (int i = 0; i < steps; ++i) {
            const int left = static_cast<int>(i * width), right = static_cast<int>((i + 1) * width);
            const auto part = [i](int start, double step) {
                return static_cast<BYTE>(static_cast<int>(start + i * step) & 0xFF);
            };
            dc->FillSolidRect(CRect(left, 0, right, client.Height() + 1),
                              RGB(part(GetRValue(m_startColour), stepR),
                                  part(GetGValue(m_startColour), stepG),
                                  part(GetBValue(m_startColour), stepB)));
            if (filled < right) {
                dc->FillSolidRect(CRect(right, 0, client.Width(), client.Height() + 1), m_backgroundColour);
                break;
            }
        }
    }
    if (m_showPercentage) {
        CString text;
        text.Format("%d%%", static_cast<int>(m_position * 100));
        dc->SetTextColor(m_textColour);
        dc->SetBkMode(TRANSPARENT);
        ::DrawText(dc->GetSafeHdc(), text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
