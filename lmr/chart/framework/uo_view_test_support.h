#pragma once
// A view for the chart object tests: it records what it is asked to redraw (null for the whole view)
// and answers for a headless window when it has one.
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/framework/uo_view.h"

#include <vector>

class RecordingUOView : public CUOView {
public:
    void RedrawObject(CUOBase* object) override { redrawn.push_back(object); }
    HWND GetSafeHwnd() override { return window; }
    BOOL SideViewsShown() override { return sideViewsShown; }
    CUOView* GetLinkedView() override { return linkedView; }
    CUODrawObj* GetMainPane() override { return mainPane; }
    BOOL IsMultiStockView() override { return multiStock; }
    void RefreshRequests() override { ++refreshes; }
    void OnNewTradingDay() override { ++newTradingDays; }
    BOOL TestMultiOption(DWORD mask) override { return (multiOptions & mask) != 0; }
    void GetDrawRect(RECT* out) override { *out = drawRect; }

    HWND window = nullptr;
    BOOL sideViewsShown = TRUE;
    std::vector<CUOBase*> redrawn;
    CUOView* linkedView = nullptr;
    CUODrawObj* mainPane = nullptr;
    BOOL multiStock = FALSE;
    int refreshes = 0;
    int newTradingDays = 0;
    DWORD multiOptions = 0;
    RECT drawRect{};
};

// A pane that counts its deletions.
class CountedUOPane : public CUODrawObj {
public:
    explicit CountedUOPane(int* deletions) : m_deletions(deletions) {}
    ~CountedUOPane() override { ++*m_deletions; }

private:
    int* m_deletions;
};
