#include "lmr/info/web/install_web_views.h"

#include "lmr/info/web/login_pane_ctrl.h"
#include "lmr/info/web/uo_html_view.h"

#include "lmr/account/login_pane_view.h"

void InstallWebViews() {
    // The main menu's page template finds its view class by name.
    (void)RUNTIME_CLASS(CUOHtmlView);
    SetLoginPaneFactory(MakeLoginPane);
}
