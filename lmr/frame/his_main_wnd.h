#pragma once
// The history-day window: one per process, a top-level window owned by the main window that hosts
// the page frame of one past day. It hides instead of closing and keeps its place between runs.
#include "lmr/services/service_slot.h"
#include "platform/window/mdi_frame_wnd.h"

class CHisFrameWnd;

class CHisMainWnd : public CMDIFrameWnd {
public:
    // The window's own menu and commands, which it carries out itself.
    static constexpr UINT kMenuId = 10084;
    static constexpr UINT kPreviousDayCommand = 10085;
    static constexpr UINT kNextDayCommand = 10086;
    static constexpr UINT kPickDayCommand = 33409;

    CHisMainWnd() = default;
    CHisFrameWnd* GetDayFrame() const { return m_frame; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // Makes the window owned by owner with its menu and its hosted frame; false when either fails.
    bool CreateDayWindow(CWnd* owner);

private:
    void StorePlacement();

    CHisFrameWnd* m_frame = nullptr;
};

// The hosted frame of the history window, or null; with create the window is made first when there
// is none.
CHisFrameWnd* OpenHistoryWindow(int create);

enum class HistoryDayStep { Previous, Next, Pick };
// Moves the shown day one weekday back or on, or to a picked date; a day after today is refused with
// a message and the shown day kept.
void StepHistoryDay(HistoryDayStep step);

// The weekday before or after YYYYMMDD day (Saturdays and Sundays passed over).
int NeighbourWeekday(int day, int direction);
// "YYYY/MM/DD 周N" of a YYYYMMDD day.
CString HistoryDayTitle(int day);

// The date picker of "自定义": preset to *day, true with the picked day on OK. Filled by the
// program; without it the command picks nothing.
inline ServiceSlot<bool(CWnd* owner, DWORD* day)> HistoryDayPicker{"HistoryDayPicker"};
