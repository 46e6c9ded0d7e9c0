/*
 * Hands calls from the news page to the hosted news window, which OnInitialUpdate creates; until
 * it exists they do nothing.
 */
#include "lmr/info/news/tables/view_news_table.h"

IMPLEMENT_DYNCREATE(CViewNewsTable, CViewCutPage)

CViewNewsTable::CViewNewsTable() {
    SetHelpText("新闻列表视图类");
}

void CViewNewsTable::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    CreateNewsWindow();
}

void CViewNewsTable::SetNewsCode(const CString& text, BOOL isInstrument) {
    if (HasNewsWindow())
        m_newsWnd.SetCode(text, isInstrument != FALSE);
}

void CViewNewsTable::RefitTitles() {
    if (HasNewsWindow())
        m_newsWnd.RefitTitles();
}

void CViewNewsTable::UpdateLayout() {
    if (HasNewsWindow())
        m_newsWnd.UpdateLayout();
}

// Accepts any code without touching the news, whose column comes through SetNewsCode instead.
int CViewNewsTable::OnLinkedCodeChanged(const CodeInfo* code, int) {
    return code != nullptr ? 1 : 0;
}

// May be negative: a width of 290 gives 145 - 147 = -2.
int CViewNewsTable::TitleRoom(int cx) {
    return cx / 2 - kTimeColumnWidth;
}
