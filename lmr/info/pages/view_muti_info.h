#pragma once
// The multi-information page: the news flash, the finance calendar and the floating watch list behind
// a strip of three tabs, with a live-video panel that only the program selects. One panel shows at a
// time under the strip. The view sized last is the process's multi-information view, through which
// the main window reaches the live video.
#include "lmr/info/pages/info_panel_tab.h"
#include "lmr/views/view_cut_page.h"

#include <memory>

class CViewInfo;
class CViewQuickInfoIndex;
class LiveVideoPanel;

class CViewMutiInfo : public CViewCutPage {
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
    static constexpr int kStripHeight = 20;
    static constexpr WPARAM kAnsweredOperation = 6;

    CViewMutiInfo();
    ~CViewMutiInfo() override;

    // 0 news flash, 1 calendar, 2 watch list, 3 live video; another index keeps the panel. With
    // notify the active page frame hears "<index>&0".
    void SelectTab(short index, int notify);
    void SelectTabByIndex(int index);
    void RefreshWatchList();
    int GetCurrentPanel() const { return m_panel; }
    CInfoPanelTab* GetTabStrip() const { return m_tabs.get(); }
    CWnd* PanelWindow(int panel) const;
    CViewInfo* GetCalendarView() const { return m_calendar; }
    LiveVideoPanel* GetLiveVideo() const;

    void SerializePageState(CArchive& ar) override;
    int OnChangeActiveTab(WPARAM wParam, TabNotifyInfo* info) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The multi-information view sized last, or null.
    static CViewMutiInfo* GetLastSized();

private:
    int OnCreateMessage(WPARAM wParam, LPARAM lParam);
    void CreatePanels();
    void ShowCurrentPanel();
    void PlacePanels();
    void ForgetPanels();

    CString m_helpCaption = "多视图资讯";
    WORD m_helpWord = 0;
    int m_panel = kNewsFlash;
    CViewQuickInfoIndex* m_newsFlash = nullptr;
    CViewInfo* m_calendar = nullptr;
    CWnd* m_watchList = nullptr;
    CWnd* m_video = nullptr;
    std::unique_ptr<CInfoPanelTab> m_tabs;
};
