#pragma once
// The screen colour picker: a window over the whole screen that paints nothing, so the screen stays
// visible under a cross cursor. A click hands the colour of the screen pixel under it to the colour
// settings, which end the picker; any key ends it unchanged.
#include "platform/base/win_types.h"
#include "platform/window/wnd.h"

#include <functional>

class CUOTopWnd : public CWnd {
public:
    using PickHandler = std::function<void(COLORREF colour)>;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

// Takes the screen as it is now and covers it with the picker, owned by the owner window; a click
// reports the pixel's colour to the handler.
void StartScreenColourPick(CWnd* owner, CUOTopWnd::PickHandler picked);
// Ends the picker (the colour settings do so once they took a colour).
void EndScreenColourPick();
// Set from the start of a pick until a key or the colour settings end it.
bool IsScreenColourPickActive();
