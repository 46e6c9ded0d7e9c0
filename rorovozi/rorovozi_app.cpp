#include "rorovozi/rorovozi_app.h"

#include <cstring>
#include <filesystem>

#include "platform/base/native_path.h"
#include "platform/window/message_box.h"
#include "rorovozi/download_file_ctrl.h"
#include "rorovozi/rorovozi_dlg.h"
#include "rorovozi/skin/render_manager.h"
#include "rorovozi/trading_context.h"

namespace {

constexpr char kRegistryKey[] = "应用程序向导生成的本地应用程序";
constexpr char kResourcesMissing[] = "资源加载失败";
constexpr int kWorkDirectorySize = 260;

} // namespace

CRorovoziApp::CRorovoziApp() : CWinApp("Rorovozi") {}

CRorovoziApp::~CRorovoziApp() = default;

BOOL CRorovoziApp::InitInstance() {
    CWinApp::InitInstance();
    if (!m_pszRegistryKey)
        m_pszRegistryKey = strdup(kRegistryKey);
    char workDirectory[kWorkDirectorySize] = {};
    CRenderManager::GetInstance()->GetWorkDirectory(workDirectory, kWorkDirectorySize);
    TradingContext& context = GetTradingContext();
    context.DerivePaths(workDirectory);
    if (!std::filesystem::exists(platform::NativePath(context.ResourceProbePath))) {
        AfxMessageBox(kResourcesMissing, MB_OK);
        return FALSE;
    }
    CRorovoziDlg dialog(m_lpCmdLine ? m_lpCmdLine : "");
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    // The requests still running (the logout sent on closing) end while the program is whole.
    context.Downloader->StopWorkers();
    return FALSE;
}
