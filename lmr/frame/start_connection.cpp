#include "lmr/frame/start_connection.h"

#include "lmr/frame/marvane_app.h"
#include "lmr/frame/uo_child_frame.h"

#include "common/config/comm_data_manager.h"
#include "common/config/server_record.h"
#include "common/config/uo_config_base.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/message_api.h"

namespace {

AccountPageRunner& InstalledAccountPage() {
    static AccountPageRunner runner;
    return runner;
}

bool HasConfiguredQuotesServer() {
    CUOConfigBase config;
    ServerRecord server;
    ClearServerRecord(server);
    return config.GetCurrentServerRecord(server, 1, nullptr, GetCommIniPath()) != 0 &&
           server.szAddress[0] != '\0' && server.wPort != 0;
}

} // namespace

void SetAccountPageRunner(AccountPageRunner runner) {
    InstalledAccountPage() = std::move(runner);
}

void StartConnection(CUOChildFrame* frame) {
    if (frame == nullptr || frame->m_hWnd == nullptr)
        return;
    frame->RecalcLayout();
    // The program's connection channels report to the main window, which hands their notices to
    // the active page frame; each channel then connects to its site's current server by itself.
    if (CWnd* main = frame->GetTopLevelParent(); main != nullptr && main->m_hWnd != nullptr)
        GetCommDataManager().AddChannels(main->m_hWnd, 0, 1, 1, 1, 1, 1, 1, FALSE, nullptr, 0);
    const bool autoConnect = GetAutoConnectFlag() != FALSE;
    if (!autoConnect && !HasConfiguredQuotesServer())
        return;
    // Only a user who turns the account page down ends the program; a page that steps aside because
    // the account service is not set up or cannot be reached lets the terminal go on.
    if (const AccountPageRunner& accountPage = InstalledAccountPage();
        accountPage && accountPage() == IDCANCEL) {
        PostQuitMessage(0);
        return;
    }
    if (autoConnect) {
        GetCommDataManager().SetChannelTimer(TRUE, -1, TRUE);
        return;
    }
    frame->PostMessage(WM_COMMAND, kConnectDialogCommand, 0);
}
