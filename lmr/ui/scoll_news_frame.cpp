// The news bar as the page frames make and end it.
#include "lmr/ui/scoll_news_ctrl.h"

#include "lmr/frame/frame_bar_windows.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/received_data.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/ui/uo_status_wnd.h"

#include "platform/window/win_app.h"

namespace {

constexpr char kShowSection[] = "system";
constexpr char kShowKey[] = "滚动条是否显示";

} // namespace

void CScollNewsCtrl::RegisterWithFrame() {
    RegisterDataWindow(this);
    SetScrollNewsBar(this);
}

CScollNewsCtrl* CreateFrameNewsBar(CWnd* pageFrame) {
    CWnd* target = GetMainFrameObject();
    if (target == nullptr && pageFrame != nullptr)
        target = pageFrame->GetTopLevelParent();
    // The bar floats over the main window, its floating place kept in memory only: the main window
    // offers it no dock.
    CScollNewsCtrl* bar =
        CScollNewsCtrl::CreateNewsBar(nullptr, target, CString(), [](CDC* dc, CRect rect, int) {
            if (g_statusWnd != nullptr)
                g_statusWnd->DrawTickers(dc, rect);
        });
    if (bar == nullptr)
        return nullptr;
    bar->RegisterWithFrame();
    if (CWinApp* app = AfxGetApp()) {
        const int show = static_cast<int>(app->GetProfileInt(kShowSection, kShowKey, -1));
        if (show != -1)
            bar->ShowWindow(show);
    }
    return bar;
}

void InstallFrameNewsBar(ServiceSet& services) {
    services.Fill(CUOChildFrame::NewsBarMaker, [](CUOChildFrame* frame) { CreateFrameNewsBar(frame); });
    services.Fill(CUOChildFrame::NewsBarsEnder, [] { CScollNewsCtrl::DestroyNewsBars(nullptr); });
}
