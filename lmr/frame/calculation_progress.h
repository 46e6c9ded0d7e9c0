#pragma once
// The page frame's waiting windows: the one of a started batch calculation, the one of the block
// statistics and the one of the data jobs (which the help download shares), each one for the
// process, as the library, the analysis grids and the data tools talk to whichever page frame is
// active.
#include "common/controls/progress_dlg.h"

// Holds at most one waiting window; the window clears the slot when it goes.
class ProgressWindowSlot {
public:
    ProgressWindowSlot() = default;
    ProgressWindowSlot(const ProgressWindowSlot&) = delete;
    ProgressWindowSlot& operator=(const ProgressWindowSlot&) = delete;

    // The window, else null.
    CProgressDlg* Get() const { return m_dialog; }
    // Shows the window (reusing a live one, else making one centred on the main window) with the
    // text as its status, the stop behaviour of mode and its Stop reaching job.
    void Open(const CString& text, int mode, ProgressJob job = {});
    // When the window exists: the text as its status and the bar at fraction.
    void Show(const CString& text, float fraction);
    // When the window exists: the text as its status, the bar left as it is.
    void ShowStatus(const CString& text);
    void Close();

private:
    bool isLive() const;

    CProgressDlg* m_dialog = nullptr;
};

// The batch calculation's window (the block report's refresh shares it).
ProgressWindowSlot& CalculationProgressSlot();
CProgressDlg* CalculationProgress();
// "进行中..." with the stop behaviour of mode; Stop asks the calculator to stop.
void OpenCalculationProgress(int mode);
// "进行中: done / total" and the bar at done / total; a total of 0 leaves the window as it is.
void ShowCalculationProgress(int done, int total);
void CloseCalculationProgress();
// The block report's refresh: a window with that caption that the user cannot stop.
void OpenBlockRefreshProgress(const CString& caption);
// Stops the calculation as the user's Stop would, without asking. Whether there was a window.
bool CancelCalculationProgress();

// The block statistics' window, stopped without a question.
ProgressWindowSlot& StatisticsProgressSlot();

// The data jobs' window; the help download puts its own in its place.
ProgressWindowSlot& DataJobProgressSlot();
