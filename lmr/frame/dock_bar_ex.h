#pragma once
// The frame's dock bars for the customisable tool bars: bars keep rows as on the platform's dock
// bar, but flat customisable tool bars sit edge to edge where other bars overlap by two pixels, and
// a row that runs past the frame's width wraps its first bar that starts beyond it.
#include "platform/window/dock_bar.h"

class CFrameWnd;

class CDockBarEx : public CDockBar {
    DECLARE_DYNAMIC(CDockBarEx)
public:
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
};

// Dock bars of this kind on the frame's sides that dwDockStyle names, in place of the platform's.
void EnableFrameDocking(CFrameWnd* pFrame, DWORD dwDockStyle);
