#include "lmr/frame/start_connection.h"

#include "lmr/frame/marvane_app.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"

#include "common/config/comm_data_manager.h"

void StartConnection(CUOChildFrame* frame) {
    if (frame == nullptr || frame->m_hWnd == nullptr)
        return;
    frame->RecalcLayout();
    // The program's connection channels report to the main window, which hands their notices to
    // the active page frame.
    if (CWnd* main = frame->GetTopLevelParent(); main != nullptr && main->m_hWnd != nullptr)
        GetCommDataManager().AddChannels(main->m_hWnd, 0, 1, 1, 1, 1, 1, 1, FALSE, nullptr, 0);
    if (GetAutoConnectFlag()) {
        frame->StartChannels();
        return;
    }
    if (HasConfiguredQuotesServer())
        frame->PostMessage(WM_COMMAND, kReconnectCommand, 0);
}
