/*
 * Carries the shared life of a side window: creation, results from the worker, colour scheme, fold
 * state and closing. Messages with a common meaning are handled first, then the derived window's
 * own, then the skin's. The fold flag and the last taken scheme decide the fold button pictures.
 */
#include "lmr/info/news/tables/news_side_wnd.h"

#include "lmr/info/news/tables/news_table_look.h"
#include "lmr/info/news/tables/news_table_settings.h"
#include "lmr/tables/news_page_addresses.h"

#include "platform/window/window_api.h"

#include <memory>

// The lambda keeps `this` and calls the virtual BuildQuery, so the worker must be stopped before
// the derived part is destroyed.
CNewsSideWnd::CNewsSideWnd(LPCSTR shownSection)
    : m_worker(FetchPages(m_client, [this](const NewsTableRequest& request,
                                           CString& query) { return BuildQuery(request, query); })),
      m_shownSection(shownSection) {
    LoadNewsTableAddresses();
}

CNewsSideWnd::~CNewsSideWnd() {
    Close();
}

// May run twice, from a derived destructor and again from the base one: the second call finds no
// window and no thread to join.
void CNewsSideWnd::Close() {
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_worker.Stop();
}

LRESULT CNewsSideWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (message) {
    case WM_CREATE:
        // Answering -1 to WM_CREATE makes Windows destroy the window and the creation fail.
        return OnCreate() ? 0 : -1;
    case web_lists::kResultMessage: {
        // The result is owned here and freed when this case returns, so OnResult must not keep the
        // pointer; the request is only borrowed.
        std::unique_ptr<WebListResult> list(reinterpret_cast<WebListResult*>(lParam));
        OnResult(reinterpret_cast<const NewsTableRequest*>(wParam), list.get());
        return 0;
    }
    case WM_DESTROY:
        // The client forgets the handle before the skin handles the message.
        m_client.m_hWnd = nullptr;
        break;
    default:
        if (HandleOwnMessage(message, wParam, lParam, result))
            return result;
        break;
    }
    return HandleThroughSkin(m_pm, message, wParam, lParam);
}

bool CNewsSideWnd::HandleOwnMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

void CNewsSideWnd::UpdateLayout() {
    // Before the first ApplyTheme `m_theme` is empty, so the current scheme is asked for.
    SetFoldButtonPictures(m_pm, m_expanded != 0,
                          IsWhiteScheme(m_theme.IsEmpty() ? CurrentColourScheme() : m_theme));
    FoldInHostSplitter(m_hostView, m_expanded != 0);
}

void CNewsSideWnd::ApplyTheme() {
    bool white = false;
    // The host calls this on each paint; an unchanged scheme ends it here without another update.
    if (!TakeNewScheme(m_theme, white))
        return;
    SetSchemePicture(m_pm, "bg", white, "白色.bmp", "黑色.bmp");
    SetFoldButtonPictures(m_pm, m_expanded != 0, white);
    ApplyOwnTheme(white);
    m_pm.NeedUpdate();
}

void CNewsSideWnd::ReadFoldState() {
    m_expanded = ReadNewsTableShown(m_shownSection);
}

void CNewsSideWnd::ToggleExpanded() {
    m_expanded = m_expanded != 0 ? 0 : 1;
    WriteNewsTableShown(m_shownSection, m_expanded);
    UpdateLayout();
}

void CNewsSideWnd::FindFoldButtons() {
    m_showButton = m_pm.FindControl("Showbtn");
    m_showButtonEx = m_pm.FindControl("ShowbtnEx");
}

bool CNewsSideWnd::IsFoldButton(const DuiLib::CControlUI* control) const {
    // The null test matters: a button FindControl did not find is null too and would otherwise
    // match.
    return control != nullptr && (control == m_showButton || control == m_showButtonEx);
}
