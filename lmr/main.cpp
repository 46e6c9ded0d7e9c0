// lmr: the terminal. main wires the folders that only the program as a whole sees together (the
// login splash and its connection worker, the crash report, the grids' view of the page frames, the
// column dictionary), then runs the application object.
#include "lmr/account/dlg_login.h"
#include "lmr/frame/marvane_app.h"
#include "lmr/frame/start_connection.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/uo_grid_ctrl.h"
#include "lmr/headless_run.h"
#include "lmr/tools/data/data_download_templ.h"
#include "lmr/ui/crash_dump_writer.h"
#include "lmr/views/page_frame_base.h"

namespace {

CWnd* PageFrameOf(const CWnd* window) {
    for (HWND at = window != nullptr ? window->m_hWnd : nullptr; at != nullptr; at = ::GetParent(at))
        if (auto* frame = dynamic_cast<CPageFrameBase*>(CWnd::FromHandlePermanent(at)))
            return frame;
    return nullptr;
}

void WireFolders() {
    RegisterLoginConnectionWorker();
    SetLoginRunner([] {
        CDlgLogin splash;
        const INT_PTR result = splash.DoModal();
#if !defined(__SANITIZE_ADDRESS__)
        // From a successful login on, a crash leaves its report in the program folder. Builds with
        // the sanitizers leave the fatal signals to them.
        if (result == IDOK)
            InstallCrashDumpFilter();
#endif
        return result;
    });
    CUOChildFrame::SetSharedServicesStarter(&StartConnection);
    GridFrameHooks& grids = GetGridFrameHooks();
    grids.activeChildFrame = [] { return static_cast<CWnd*>(GetActiveChildFrame()); };
    grids.childFrameOf = &PageFrameOf;
    InstallColumnDictionary();
}

} // namespace

int main(int argc, char** argv) {
    CMarvaneApp app;
    WireFolders();
    ScheduleHeadlessExit();
    return AfxWinMain(argc, argv);
}
