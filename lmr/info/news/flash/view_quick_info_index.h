#pragma once
// The news-flash page ("Quilla快讯"): a page whose whole client area is the news-flash list, for
// the information pages' "快讯" tabs and for page files that name it.
#include "lmr/chart/framework/uo_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

class CViewQuickinfo;

class CViewQuickInfoIndex : public CViewCutPage, public CUOHelpID {
    DECLARE_DYNCREATE(CViewQuickInfoIndex)
public:
    static constexpr WPARAM kAnsweredOperation = 6;

    CViewQuickInfoIndex();
    BOOL KeepsPageOnEscape() override { return TRUE; }

    CViewQuickinfo* ListView() const { return m_list; }
    // The caption, a kept number and the page record, after the class name in a page file.
    void SerializeViewExtra(CArchive& ar) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A settings change: the page container's redraw, then the list paints again.
    void RedrawAll(UINT kind, void* extra) override;

private:
    void FitList();

    CString m_caption = "Quilla快讯";
    LONG m_savedNumber = 0;
    CViewQuickinfo* m_list = nullptr;
};
