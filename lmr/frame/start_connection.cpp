#include "lmr/frame/start_connection.h"

#include "lmr/frame/marvane_app.h"
#include "lmr/frame/uo_child_frame.h"

#include "common/config/comm_data_manager.h"
#include "common/config/server_record.h"
#include "common/config/uo_config_base.h"

void StartConnection(CUOChildFrame* frame) {
    if (frame == nullptr || frame->m_hWnd == nullptr)
        return;
    frame->RecalcLayout();
    if (GetAutoConnectFlag()) {
        GetCommDataManager().SetChannelTimer(TRUE, -1, TRUE);
        return;
    }
    CUOConfigBase config;
    ServerRecord server;
    ClearServerRecord(server);
    if (config.GetCurrentServerRecord(server, 1, nullptr, GetCommIniPath()) != 0 &&
        server.szAddress[0] != '\0' && server.wPort != 0)
        frame->PostMessage(WM_COMMAND, kConnectDialogCommand, 0);
}
