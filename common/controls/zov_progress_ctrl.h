#pragma once
// A progress bar painted as a colour gradient up to the part done, with the percentage on top.
#include "platform/controls/progress.h"

class CZovProgressCtrl : public CProgressCtrl {
    DECLARE_DYNAMIC(CZovProgressCtrl)
public:
    CZovProgressCtrl();
    // fraction: the part done, 0 to 1. Returns the previous position of the control.
    int SetProgress(float fraction);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintGradient(HDC target);

    float m_position = 0.0f;
    COLORREF m_startColour = RGB(255, 0, 0);
    COLORREF m_endColour = RGB(0, 0, 255);
    COLORREF m_backgroundColour;
    COLORREF m_textColour = RGB(255, 255, 255);
    int m_showPercentage = 1;
};
