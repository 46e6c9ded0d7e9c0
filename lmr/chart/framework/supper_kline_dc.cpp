/*
 * Selects the picture into a memory context on construction and copies it to the window on
 * destruction, so the object's lifetime decides when the window is refreshed.
 */
#include "lmr/chart/framework/supper_kline_dc.h"

#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

CSupperKlineDC::CSupperKlineDC(CWnd* window, CBitmap* picture, const RECT* rect)
    : m_window(window != nullptr ? window->m_hWnd : nullptr) {
    m_clientDC = ::GetDC(m_window);
    if (rect != nullptr)
        m_area = *rect;
    else if (m_window == nullptr || !::GetClientRect(m_window, &m_area))
        m_area = RECT{};
    Attach(::CreateCompatibleDC(m_clientDC));
    if (m_hDC != nullptr && picture != nullptr && picture->m_hObject != nullptr)
        m_oldObject = ::SelectObject(m_hDC, picture->m_hObject);
}

CSupperKlineDC::~CSupperKlineDC() {
    // m_oldObject is set only once the picture was selected; without it there is nothing to copy.
    if (m_clientDC != nullptr && m_oldObject != nullptr)
        ::BitBlt(m_clientDC, m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top,
                 m_hDC, m_area.left, m_area.top, SRCCOPY);
    // The picture leaves the context before that is deleted, since it belongs to the caller.
    if (m_oldObject != nullptr)
        ::SelectObject(m_hDC, m_oldObject);
    if (HDC memory = Detach())
        ::DeleteDC(memory);
    if (m_clientDC != nullptr)
        ::ReleaseDC(m_window, m_clientDC);
}
