#include "lmr/info/news/tables/view_news_table.h"

#include "lmr/info/news/tables/news_host_views.h"

IMPLEMENT_DYNCREATE(CViewNewsTable, CViewCutPage)

CViewNewsTable::CViewNewsTable() {
    SetHelpText("新闻列表视图类");
}

void CViewNewsTable::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    if (HasNewsWindow() || !CreateHostedNewsWindow(m_newsWnd, this))
        return;
    m_newsWnd.SetHostView(this);
    ListenToNewsFlash(this);
}

void CViewNewsTable::SetNewsCode(const CString& text, BOOL isInstrument) {
    if (HasNewsWindow())
        m_newsWnd.SetCode(text, isInstrument != FALSE);
}

void CViewNewsTable::ShowPushedNews() {
    if (HasNewsWindow())
        m_newsWnd.ShowPushedNews();
}

void CViewNewsTable::RefitTitles() {
    if (HasNewsWindow())
        m_newsWnd.RefitTitles();
}

void CViewNewsTable::UpdateLayout() {
    if (HasNewsWindow())
        m_newsWnd.UpdateLayout();
}

int CViewNewsTable::OnLinkedCodeChanged(const CodeInfo* code, int) {
    return code != nullptr ? 1 : 0;
}

BOOL CViewNewsTable::PreTranslateMessage(MSG* msg) {
    if (IsSwallowedNewsKey(msg))
        return TRUE;
    return CViewCutPage::PreTranslateMessage(msg);
}

int CViewNewsTable::TitleRoom(int cx) {
    return cx / 2 - kTimeColumnWidth;
}

void CViewNewsTable::RedrawAll(UINT, void*) {
    Invalidate(FALSE);
}

void CViewNewsTable::SetPageRect(RECT, int) {
    if (!m_bSizing && HasNewsWindow())
        m_newsWnd.UpdateLayout();
}

void CViewNewsTable::SerializeViewExtra(CArchive& ar) {
    SerializeNewsHostExtra(*this, ar, m_helpWord);
}

LRESULT CViewNewsTable::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return NewsHostWindowProc(*this, m_bSizing, message, wParam, lParam);
}
