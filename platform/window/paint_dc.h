#pragma once
// The class library's window device contexts: CPaintDC brackets BeginPaint and EndPaint, CClientDC
// and CWindowDC hold GetDC and GetWindowDC for their lifetime.
#include "platform/gdi/cdc.h"
#include "platform/window/paint_api.h"
#include "platform/window/wnd.h"

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
    ~CPaintDC() override {
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
    HWND m_hWnd;
    PAINTSTRUCT m_ps{};
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
    ~CClientDC() override { ::ReleaseDC(m_hWnd, Detach()); }
    HWND m_hWnd;
};

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }
    ~CWindowDC() override { ::ReleaseDC(m_hWnd, Detach()); }
    HWND m_hWnd;
};
