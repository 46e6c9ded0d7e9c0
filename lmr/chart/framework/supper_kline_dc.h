#pragma once
// A memory context over an area of a window that holds the view's off-screen picture: destroying it
// copies the area back onto the window, which erases cursor lines and repaints drawing lines.
#include "platform/gdi/cdc.h"

class CWnd;

class CSupperKlineDC : public CDC {
public:
    // The area is the rectangle when given, else the window's client rectangle.
    CSupperKlineDC(CWnd* window, CBitmap* picture, const RECT* rect);
    ~CSupperKlineDC() override;
    CSupperKlineDC(const CSupperKlineDC&) = delete;
    CSupperKlineDC& operator=(const CSupperKlineDC&) = delete;

    const RECT& GetArea() const { return m_area; }

private:
    HWND m_window = nullptr;
    HDC m_clientDC = nullptr;
    HGDIOBJ m_oldObject = nullptr;
    RECT m_area{};
};
