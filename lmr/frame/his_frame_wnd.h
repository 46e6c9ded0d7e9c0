#pragma once
// The page frame of the history-day window: the intraday trend of one past day of an instrument on
// the left, the right-hand panel with that day's tick table on the right.
#include "lmr/chart/kline/kline_cursor_records.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

class CSplitterWnd;

class CHisFrameWnd : public CUOChildFrame {
    DECLARE_DYNCREATE(CHisFrameWnd)
public:
    CHisFrameWnd() = default;
    ~CHisFrameWnd() override;

    // Shows the day of the request (the command is not looked at); 0 always.
    int ShowHistoryDay(int command, const MinuteChartRequest* request);
    // The last request shown, or null before the first.
    MinuteChartRequest* GetRequest() { return m_hasRequest ? &m_request : nullptr; }

    CViewCutPage* GetLeftPage() const { return m_leftPage; }
    CViewCutPage* GetRightPage() const { return m_rightPage; }
    CSplitterWnd* GetDaySplitter() const { return m_splitter; }

    void RequestPageData() override;
    LRESULT OnCommDataMessage(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Escape and the page keys typed into either page step or hide the window as at the frame.
    BOOL PreTranslateMessage(MSG* message) override;

    // Fills the whole client area with the splitter: one row, the left column takes the width.
    void LayoutDaySplitter();

private:
    bool CreateDaySplitter();
    void ShowDayOnLeftPage(const StockLinkParam& record);
    void ShowDayOnRightPage(const StockLinkParam& record);
    // The right page's tab bar keeps the one tab of the day's ticks, at the place that was selected.
    void KeepDayTicksTab();
    // The key the frame takes for itself or hands to the right page; false for the frame's own
    // key handling.
    bool HandleDayKey(WPARAM key, LPARAM flags);

    CSplitterWnd* m_splitter = nullptr;
    CViewCutPage* m_leftPage = nullptr;
    CViewCutPage* m_rightPage = nullptr;
    int m_barIndex = 0;
    bool m_hasRequest = false;
    MinuteChartRequest m_request;
};
