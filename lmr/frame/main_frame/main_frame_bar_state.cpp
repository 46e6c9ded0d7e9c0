// The docking-bar state the main frame leaves behind at shutdown: "Mirrow.UIstate" in the settings
// folder, an archive of each bar's id, style, visibility, floating state and place in the frame,
// followed by the command profile's name and its (empty) list of customised commands. The program
// writes it at every shutdown and never reads it back.
#include "lmr/frame/main_frame/main_frame.h"

#include "common/config/user_path.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/window/control_bar.h"

namespace {
constexpr char kBarStateFileName[] = "Mirrow.UIstate";
constexpr char kCommandProfileName[] = "Quillmere";
constexpr int kBarStateBufferSize = 4096;

void StoreBar(CArchive& archive, CWnd* frame, CControlBar* bar) {
    CRect place;
    bar->GetWindowRect(&place);
    frame->ScreenToClient(&place);
    archive << static_cast<UINT>(bar->GetDlgCtrlID()) << static_cast<UINT>(bar->GetBarStyle())
            << static_cast<BYTE>(bar->IsWindowVisible() ? 1 : 0)
            << static_cast<BYTE>(bar->IsFloating() ? 1 : 0) << static_cast<int>(place.left)
            << static_cast<int>(place.top) << static_cast<int>(place.right) << static_cast<int>(place.bottom);
}
} // namespace

void CMainFrame::SaveBarState() {
    const CString path = GetUserPath(kUserPathSettings, 0) + kBarStateFileName;
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return;
    try {
        CArchive archive(&file, CArchive::store, kBarStateBufferSize);
        std::vector<CControlBar*> bars;
        for (CControlBar* bar : GetControlBars())
            if (bar != nullptr && bar->m_hWnd != nullptr)
                bars.push_back(bar);
        // The bars of the bar map dock in the frame as well, though the frame's list leaves them out.
        m_controlBars.ForEach([&bars](CControlBar* bar) {
            if (bar->m_hWnd != nullptr)
                bars.push_back(bar);
        });
        archive.WriteCount(bars.size());
        for (CControlBar* bar : bars)
            StoreBar(archive, this, bar);
        archive << CString(kCommandProfileName);
        archive.WriteCount(0);
        archive.Close();
        file.Close();
    } catch (CException* e) {
        // The shutdown goes on without the state.
        e->Delete();
    }
}
