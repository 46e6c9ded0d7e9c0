#pragma once
// Values of the window system and of the program's own state that windows read for drawing: taken
// once, when first asked for, and not refreshed when the user changes the system's colours or
// metrics.
#include "platform/base/win_types.h"

struct StartSystemValues {
    int horzScrollHeight;    // the grids' lines run on below their client area by it
    COLORREF buttonFace;     // a status-bar pane without a background picture
    COLORREF infoBackground; // the data tip's default background
    COLORREF infoText;       // the data tip's default text colour
};
const StartSystemValues& GetStartSystemValues();

// The copy of the signed-in account's first information right (0 before sign-in). The publishing
// dialogs offer the second star level only when it is not 0, and take it again when they open.
int InfoRightCopy();
void TakeInfoRightCopy(int accountFirstRight);
