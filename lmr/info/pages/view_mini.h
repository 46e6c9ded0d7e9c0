#pragma once
// The mini information page: the news flash, the quotes of the user's own block and the finance
// calendar behind a strip of three tabs, one shown at a time under the strip.
#include "lmr/info/pages/info_panels_view.h"

class CGridTableTreeDisplayEx;
class CViewQuickInfoIndex;
class CViewRL;

class CViewMini : public CInfoPanelsView {
    DECLARE_DYNCREATE(CViewMini)
public:
    enum Panel : int {
        kNewsFlash = 0x1000,
        kQuotes = 0x2000,
        kCalendar = 0x4000,
    };
    // The frame hears of a tab change as "ZOV_GET_ZOVMAIN" with this offset.
    static constexpr UINT kTabNoticeOffset = 123;
    static constexpr const char* kOwnBlock = "自选";

    CViewMini();
    ~CViewMini() override;

    // 0 news flash, 1 quotes, 2 calendar; another index keeps the panel. The active page frame hears
    // "<index>&0".
    void SelectTab(short index);
    // After the page's own redraw, kind 1 reloads the own-block list and 2 also asks its quotes
    // again; the page is repainted.
    enum RedrawKind : UINT { kReloadList = 1, kReloadListAndQuotes = 2 };
    void RedrawAll(UINT kind, void* extra) override;
    CWnd* PanelWindow(int panel) const override;

    int OnAcceptData(WPARAM wParam, void* record) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::span<const int> Panels() const override;
    void OnTabClicked(short index) override { SelectTab(index); }
    int OnCreatePanels() override;
    void ShowCurrentPanel();

    CViewQuickInfoIndex* m_newsFlash = nullptr;
    CViewRL* m_calendar = nullptr;
    CGridTableTreeDisplayEx* m_quotes = nullptr;
};
