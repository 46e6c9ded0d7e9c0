#pragma once
// A device context with the screen's properties (colour depth, compatible bitmaps) for measuring
// text, reading the depth and converting bitmaps, released at the end of the scope. The platform
// has no screen context of its own; a memory context holding a colour bitmap behaves as one.
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"

class ScreenDC {
public:
    ScreenDC() : m_hDC(CreateCompatibleDC(nullptr)), m_hColour(CreateBitmap(1, 1, 1, 32, nullptr)) {
        m_hOld = SelectObject(m_hDC, m_hColour);
    }
    ~ScreenDC() {
        SelectObject(m_hDC, m_hOld);
        DeleteDC(m_hDC);
        DeleteObject(m_hColour);
    }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HDC m_hDC;
    HBITMAP m_hColour;
    HGDIOBJ m_hOld = nullptr;
};
