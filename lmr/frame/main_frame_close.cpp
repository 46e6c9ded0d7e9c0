// The main window's close: it keeps where the window was for the next start.
#include "lmr/frame/main_frame.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

namespace {

CString UserSettingsPath() {
    return GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
}

} // namespace

void CMainFrame::SaveWindowPlacement() {
    const CString file = UserSettingsPath();
    if (IsZoomed()) {
        WriteIniInt(kPlacementSection, "pos", 0, file);
        return;
    }
    CRect rect;
    GetWindowRect(&rect);
    WriteIniInt(kPlacementSection, "pos", 1, file);
    WriteIniInt(kPlacementSection, "top", rect.top, file);
    WriteIniInt(kPlacementSection, "bottom", rect.bottom, file);
    WriteIniInt(kPlacementSection, "left", rect.left, file);
    WriteIniInt(kPlacementSection, "right", rect.right, file);
}

void CMainFrame::OnClose() {
    SaveWindowPlacement();
    CMDIFrameWnd::OnClose();
}
