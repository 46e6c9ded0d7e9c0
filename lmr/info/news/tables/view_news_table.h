#pragma once
// The news table view: the page view of the news page's lower row that hosts the news table window
// and hands it the news column of a tab text or instrument and the market of the page.
#include "lmr/info/news/tables/new_table_wnd.h"

#include "lmr/chart/uo_base.h"
#include "lmr/views/view_cut_page.h"

class CViewNewsTable : public CViewCutPage, public CUOHelpID {
    DECLARE_DYNCREATE(CViewNewsTable)
public:
    // Pixels of the half the titles share with their times.
    static constexpr int kTimeColumnWidth = 147;

    CViewNewsTable();

    CNewTableWnd& GetNewsWindow() { return m_newsWnd; }
    bool HasNewsWindow() const { return m_newsWnd.GetHWND() != nullptr && ::IsWindow(m_newsWnd.GetHWND()); }
    void SetNewsCode(const CString& text, BOOL isInstrument);
    void ShowPushedNews();
    void RefitTitles();
    void UpdateLayout();

    void OnInitialUpdate() override;
    int OnLinkedCodeChanged(const CodeInfo* code, int word) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // A settings change repaints the window in the new scheme; a new rectangle lays it out again.
    void RedrawAll(UINT kind, void* extra) override;
    void SetPageRect(RECT rect, int flag) override;
    // The help text and word and the page record, after the class name in a page file.
    void SerializeViewExtra(CArchive& ar) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Pixels the titles may take of a view cx wide.
    static int TitleRoom(int cx);

private:
    CNewTableWnd m_newsWnd;
    WORD m_helpWord = 0;
    bool m_bSizing = false;
};
