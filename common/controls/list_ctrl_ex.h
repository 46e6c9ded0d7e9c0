#pragma once
// The report list of the news-feed browser: the list control with its records kept by CListBase,
// the program's skinned vertical scroll bar over its own and rows twice as high as its font's
// characters.
#include "common/controls/list_base.h"
#include "common/controls/scroll_bar_ex.h"

class CListCtrlEx : public CListCtrl, public CListBase {
    DECLARE_DYNAMIC(CListCtrlEx)
public:
    CListCtrlEx();
    // A list still open frees its item records here, while its own handling still runs.
    ~CListCtrlEx() override;

    // Lays the skinned bar over the list's own once the list window exists; later calls do nothing.
    void AttachScrollBar();
    CScrollBarEx& GetScrollBar() { return m_scrollBar; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CScrollBarEx m_scrollBar;
};
