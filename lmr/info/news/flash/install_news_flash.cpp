#include "lmr/info/news/flash/install_news_flash.h"

#include "lmr/frame/colour_style_follower.h"
#include "lmr/frame/page_connection.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/info/news/flash/quick_info_lib_app.h"
#include "lmr/info/news/flash/view_quick_info_rt.h"
#include "lmr/tables/command_ids.h"

void InstallNewsFlash(ServiceSet& services) {
    services.Fill(InfoServicesStarter, [](CUOChildFrame* frame) {
        StartQuickInfoService();
        StartQuickInfoRt(frame);
    });
}

void InstallNewsFlashStyle(ServiceSet& services) {
    services.Fill(ColourStyleFollower, [](UINT) {
        if (CViewQuickInfoRt* manager = GetQuickInfoRt())
            manager->RestylePopups();
    });
}

void EndNewsFlash() {
    if (CViewQuickInfoRt* manager = GetQuickInfoRt())
        manager->DestroyWindow();
    EndQuickInfoService();
}
