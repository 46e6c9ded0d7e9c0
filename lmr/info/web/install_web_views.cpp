#include "lmr/info/web/install_web_views.h"

#include "lmr/info/web/login_pane_ctrl.h"
#include "lmr/info/web/uo_html_view.h"
#include "lmr/info/web/web_popups.h"

#include "lmr/account/login_pane_view.h"
#include "lmr/frame/main_frame.h"
#include "lmr/frame/page_connection.h"
#include "lmr/frame/uo_child_frame.h"

void InstallWebViews() {
    // The main menu's page template finds its view class by name.
    (void)RUNTIME_CLASS(CUOHtmlView);
    SetLoginPaneFactory(MakeLoginPane);
    CMainFrame::SetAdvertOpener(OpenWebAdvert);
    SetNoticeOpener([](CUOChildFrame* frame) { OpenWebNotice(frame); });
}
