#pragma once
// The multi-information page: the news flash, the finance calendar, the floating watch list and the
// live-video panel behind a strip of four tabs. One panel shows at a time under the strip. The view
// sized last is the process's multi-information view, through which the main window reaches the live
// video.
#include "lmr/info/pages/info_panels_view.h"

class CViewInfo;
class CViewQuickInfoIndex;
class LiveVideoPanel;

class CViewMutiInfo : public CInfoPanelsView {
    DECLARE_DYNCREATE(CViewMutiInfo)
public:
    enum Panel : int {
        kNewsFlash = 0x1000,
        kCalendar = 0x2000,
        kWatchList = 0x4000,
        kLiveVideo = 0x8000,
    };
    // The frame hears of a tab change as "ZOV_GET_ZOVMAIN" with this offset.
    static constexpr UINT kTabNoticeOffset = 124;

    CViewMutiInfo();
    BOOL KeepsPageOnEscape() override { return TRUE; }
    ~CViewMutiInfo() override;

    // 0 news flash, 1 calendar, 2 watch list, 3 live video; another index keeps the panel. With
    // notify the active page frame hears "<index>&0".
    void SelectTab(short index, int notify);
    void SelectTabByIndex(int index);
    void RefreshWatchList();
    CWnd* PanelWindow(int panel) const override;
    CViewInfo* GetCalendarView() const { return m_calendar; }
    LiveVideoPanel* GetLiveVideo() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A press anywhere on the page answers help mode with the page's help; Shift+F1 asks for it.
    BOOL PreTranslateMessage(MSG* msg) override;

    // The multi-information view sized last, or null.
    static CViewMutiInfo* GetLastSized();

private:
    std::span<const int> Panels() const override;
    void OnTabClicked(short index) override { SelectTab(index, 1); }
    void OnPanelsSized() override;
    int OnCreatePanels() override;
    void ShowCurrentPanel();

    CViewQuickInfoIndex* m_newsFlash = nullptr;
    CViewInfo* m_calendar = nullptr;
    CWnd* m_watchList = nullptr;
    CWnd* m_video = nullptr;
};
