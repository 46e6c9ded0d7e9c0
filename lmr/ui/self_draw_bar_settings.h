#pragma once
// How the self-drawn tool bars look: drawn by code (gradients and captions) or from the skin's
// pictures, the code-drawn cell sizes and the colours. Read once per process from
// "AdvanceFile.cfg"; a change shows at the next start.
#include "platform/base/win_types.h"

struct SelfDrawBarSettings {
    int advanced = 0;
    int height = 0;
    int butMargin = 4;
    int bubToButDist = 4;
    COLORREF clText = 0xFFFFFF;
    COLORREF clSel = 0;
    COLORREF backBegin = 0x7D7576;
    COLORREF backEnd = 0x5F5859;
    COLORREF selBegin = 0x7FDEFC;
    COLORREF selEnd = 0x11B0E4;
    COLORREF bkBegin = 0x1E1EDB;
    COLORREF bkEnd = 0x111182;

    bool IsCodeDrawn() const { return advanced == 1; }
};

// Fills the record the first time it is called in the process; later calls return at once.
void ReadSelfDrawBarSettings(SelfDrawBarSettings* settings);
// The process-wide record every bar shares, read on first use.
SelfDrawBarSettings* GetSelfDrawBarSettings();
