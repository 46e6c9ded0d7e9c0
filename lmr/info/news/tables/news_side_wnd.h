#pragma once
// What the news pages' side windows share: a skinned window whose lists come page by page from one
// web content client on a worker, hosted by a page view whose splitter it folds into, with the fold
// state kept in a section of its own, and the colour scheme's background and fold buttons. Each window
// builds its own queries, fills its own lists and colours its own parts.
#include "lmr/info/news/tables/news_page_worker.h"

#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/window_wnd.h"

class CWnd;
namespace DuiLib {
class CListUI;
class CControlUI;
} // namespace DuiLib

class CNewsSideWnd : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    ~CNewsSideWnd() override;

    // Shows the fold button for the current state and folds or unfolds the host's splitter.
    virtual void UpdateLayout();
    // Takes the program's colour scheme when it changed since the window last took one: the
    // background, the fold buttons and the window's own pictures and lists.
    void ApplyTheme();

    void SetHostView(CWnd* view) { m_hostView = view; }
    void SetTitleWidth(int width) { m_titleWidth = width; }
    int GetTitleWidth() const { return m_titleWidth; }
    bool IsExpanded() const { return m_expanded != 0; }
    DuiLib::CListUI* GetNewsList() const { return m_newsList; }
    DuiLib::CPaintManagerUI& GetManager() { return m_pm; }
    NewsWebClient& GetWebClient() { return m_client; }

protected:
    // `shownSection` names the section of the fold state.
    explicit CNewsSideWnd(LPCSTR shownSection);

    // Destroys the window, then stops the worker, so a result the worker is sending meets no window.
    // A derived window calls it first in its destructor, while its own handlers still answer.
    void Close();

    UINT GetClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The window's own messages, before the skin's: true when taken, with its result.
    virtual bool HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual bool OnCreate() = 0;
    // Runs on the worker's thread: the query of a request, or false to drop it.
    virtual bool BuildQuery(const NewsTableRequest& request, CString& query) const = 0;
    virtual void OnResult(const NewsTableRequest* request, const WebListResult* result) = 0;
    // The window's own pictures and lists in the white or the black scheme.
    virtual void ApplyOwnTheme(bool white) = 0;

    // The fold state, from the user's last choice; a toggle is written back.
    void ReadFoldState();
    void ToggleExpanded();
    void FindFoldButtons();
    bool IsFoldButton(const DuiLib::CControlUI* control) const;

    DuiLib::CPaintManagerUI m_pm;
    NewsWebClient m_client;
    NewsPageWorker m_worker;
    DuiLib::CListUI* m_newsList = nullptr;
    CString m_theme;
    int m_expanded = 0;
    CWnd* m_hostView = nullptr;
    int m_titleWidth = -1;

private:
    LPCSTR m_shownSection;
    DuiLib::CControlUI* m_showButton = nullptr;
    DuiLib::CControlUI* m_showButtonEx = nullptr;
};
