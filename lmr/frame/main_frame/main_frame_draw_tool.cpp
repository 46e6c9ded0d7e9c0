// The charts' drawing-tool palette as the main frame places it: where the user left it, when that
// place lies within the main window's size, else a little inside the main window's top-left corner.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

namespace {

constexpr const char* kDrawToolSection = "画图工具工具";
constexpr int kDefaultLeftInset = 200;
constexpr int kDefaultTopInset = 60;
constexpr UINT kDrawToolUseReport = 125;
constexpr const char* kDrawToolUseText = "2&0";

} // namespace

CWnd* CMainFrame::GetDrawToolWindow() const {
    return m_drawTool != nullptr && m_drawToolHandle != nullptr && ::IsWindow(m_drawToolHandle) ? m_drawTool
                                                                                                : nullptr;
}

void CMainFrame::ToggleDrawToolWindow(const DrawToolMaker& maker) {
    CWnd* tool = GetDrawToolWindow();
    if (tool == nullptr) {
        if (!maker)
            return;
        tool = maker(this);
        if (tool == nullptr || tool->m_hWnd == nullptr)
            return;
        m_drawTool = tool;
        m_drawToolHandle = tool->m_hWnd;
    }
    if (tool->IsWindowVisible()) {
        tool->ShowWindow(SW_HIDE);
        return;
    }
    ShowDrawToolWindow();
    if (GetActiveChildFrame() != nullptr)
        ReportFeatureUse(kDrawToolUseReport, kDrawToolUseText);
}

int CMainFrame::ShowDrawToolWindow() {
    CWnd* tool = GetDrawToolWindow();
    if (tool == nullptr)
        return 1;
    const CString file = GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
    int x = ReadIniIntDefault(kDrawToolSection, "Point.x", 0, file);
    int y = ReadIniIntDefault(kDrawToolSection, "Point.y", 0, file);
    CRect main;
    GetWindowRect(&main);
    // The stored place is a screen position, held against the main window's size as it always was.
    if (x < 1 || y < 1 || x > main.Width() || y > main.Height()) {
        x = main.left + kDefaultLeftInset;
        y = main.top + kDefaultTopInset;
    }
    tool->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    tool->ShowWindow(SW_SHOW);
    return 1;
}

void CMainFrame::SaveDrawToolPosition() {
    if (CWnd* tool = GetDrawToolWindow(); tool != nullptr && tool->IsWindowVisible())
        tool->SendMessage(WM_CLOSE);
}
