#pragma once
// The waiting window of a started batch calculation: one for the process, as the library and the
// analysis grids talk to whichever page frame is active. Its Stop asks the calculator to stop.
#include "platform/base/win_types.h"

class CProgressDlg;

// The window, else null.
CProgressDlg* CalculationProgress();
// Shows the window (reusing a live one) with "进行中..." and the stop behaviour of mode, centred on
// the main window.
void OpenCalculationProgress(int mode);
// "进行中: done / total" and the bar at done / total; a total of 0 leaves the window as it is.
void ShowCalculationProgress(int done, int total);
void CloseCalculationProgress();
// Stops the calculation as the user's Stop would, without asking. Whether there was a window.
bool CancelCalculationProgress();
