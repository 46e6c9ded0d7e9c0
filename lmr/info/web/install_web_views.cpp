#include "lmr/info/web/install_web_views.h"

#include "lmr/info/web/dlg_new_table.h"
#include "lmr/info/web/html_info_dlg.h"
#include "lmr/info/web/html_tool_bar.h"
#include "lmr/info/web/info_text_ctrl.h"
#include "lmr/info/web/info_tree_disp.h"
#include "lmr/info/web/info_tree_html_pages.h"
#include "lmr/info/web/login_pane_ctrl.h"
#include "lmr/info/web/uo_html_man_view.h"
#include "lmr/info/web/uo_html_view.h"
#include "lmr/info/web/view_extern_exe_page.h"
#include "lmr/info/web/web_popups.h"

#include "lmr/account/login_pane_view.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/page_connection.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/table_base_wnd.h"

namespace {

// The report host's HTML report, beside the quote grid or in place of it on an HTML tab: a page view
// embedded in the host, showing the page it is given.
CWnd* MakeReportHtmlView(CWnd* host, UINT id, const CString& page) {
    auto* view = new CUOHtmlView;
    view->m_pOwner = host;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), host, id)) {
        delete view;
        return nullptr;
    }
    view->m_homeAddress = page;
    view->OnInitialUpdate();
    return view;
}

} // namespace

void InstallWebViews(ServiceSet& services) {
    // The main menu's page template finds its view class by name.
    (void)RUNTIME_CLASS(CUOHtmlView);
    services.Fill(LoginPaneFactory, MakeLoginPane);
    services.Fill(GetTableHostHooks().createHtmlView, &MakeReportHtmlView);
    services.Fill(CMainFrame::AdvertOpener, OpenWebAdvert);
    services.Fill(CMainFrame::TopBarMaker, MakeHtmlToolBar);
    static CInfoTreeHtmlPages infoTreePages;
    services.Fill(CDlgToolBarInfoTree::HyperTextPages, infoTreePages);
    CDlgNewTable::FillProgramHooks(services);
    services.Fill(NoticeOpener, [](CUOChildFrame* frame) { OpenWebNotice(frame); });
    // The web pop-up's notices from the server show in the message pop-up.
    services.Fill(CUOChildFrame::WebNoticeSink, &ShowMessagePopup);
    // The information pages make their text view by its class.
    (void)RUNTIME_CLASS(CInfoTextCtrl);
    // The information tree page's template and the pages and pop-ups that embed the tabbed web
    // page make them by their classes.
    (void)RUNTIME_CLASS(CInfoTreeDisp);
    (void)RUNTIME_CLASS(CUOHtmlManView);
    (void)RUNTIME_CLASS(CViewExternExePage);
}
