#pragma once
// The history-quote window is one per process; the page frame that opens it registers it here, and
// the chart panes hide it and the frame's teardown destroys it through these operations.
class CWnd;

// The history-quote window, or null while there is none.
CWnd* GetHisMainWnd();
void SetHisMainWnd(CWnd* window);
// Destroys the history-quote window when there is one and forgets it.
void DestroyHisMainWnd();
// Hides the history-quote window when there is one and it is visible.
void HideHisMainWnd();
