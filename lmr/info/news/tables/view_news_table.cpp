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

void CViewNewsTable::OnSizeChanged(int cx, int cy) {
    if (!HasNewsWindow())
        return;
    ::MoveWindow(m_newsWnd.GetHWND(), 0, 0, cx, cy, TRUE);
    m_newsWnd.SetTitleWidth(TitleWidthForRoom(cx / 2 - kTimeColumnWidth, m_newsWnd.GetTitleWidth()));
    m_newsWnd.RefitTitles();
}

LRESULT CViewNewsTable::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleNewsHostMessage(*this, message, result))
        return result;
    if (message != WM_SIZE)
        return CViewCutPage::WindowProc(message, wParam, lParam);
    result = CViewCutPage::WindowProc(message, wParam, lParam);
    OnSizeChanged(LOWORD(lParam), HIWORD(lParam));
    return result;
}
