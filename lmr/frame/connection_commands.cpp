// The system menu's connection commands: connect (after clearing the temporary data folders),
// disconnect and refresh the data, the page's export of what it shows to a file, and the download
// library's own download job. A server on this machine needs no network; any other needs a default
// route, without which refreshing leaves the connections as they are.
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/update/download_api.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/comm_data_manager.h"
#include "common/store/temporary_data_folders.h"
#include "platform/base/win_time.h"
#include "platform/window/win_thread.h"

namespace {

// How long a refresh leaves the connections down before it starts them again.
constexpr DWORD kRefreshPauseMs = 1000;

CUOChildFrame* FrameOf(const CommandContext& context) {
    return dynamic_cast<CUOChildFrame*>(context.frame);
}

CommandResult Connect(const CommandContext& context) {
    CUOChildFrame* frame = FrameOf(context);
    if (frame == nullptr)
        return CommandResult::NotMine;
    ClearTemporaryDataFolders();
    if (CanReachMainServer())
        frame->StartChannels();
    return CommandResult::Taken;
}

CommandResult Disconnect(const CommandContext& context) {
    CUOChildFrame* frame = FrameOf(context);
    if (frame == nullptr)
        return CommandResult::NotMine;
    frame->StopChannels();
    return CommandResult::Taken;
}

CommandResult RefreshData(const CommandContext& context) {
    CUOChildFrame* frame = FrameOf(context);
    if (frame == nullptr)
        return CommandResult::NotMine;
    if (!CanReachMainServer())
        return CommandResult::Taken;
    frame->StopChannels();
    Sleep(kRefreshPauseMs);
    ClearTemporaryDataFolders();
    if (CanReachMainServer())
        frame->StartChannels();
    return CommandResult::Taken;
}

// The download library runs its own download job window for the main window.
CommandResult StartDownloadJob(const CommandContext&) {
    CApiDownLoad* library = GetDownloadApi();
    if (library == nullptr)
        return CommandResult::Taken;
    DownloadJobRecord job;
    job.request.site = const_cast<InfoSiteRecord*>(&GetInfoSiteRecord());
    job.request.operation = kDownloadJobOperation;
    CWnd* main = AfxGetMainWnd();
    job.owner = main != nullptr ? main->m_hWnd : nullptr;
    library->Operator(&job);
    return CommandResult::Taken;
}

CommandResult ExportFile(const CommandContext& context) {
    if (context.page != nullptr)
        context.page->ExportData();
    return CommandResult::Taken;
}

constexpr FrameCommand kConnectionCommands[] = {
    {kConnectCommand, kConnectCommand, &Connect},
    {kDisconnectCommand, kDisconnectCommand, &Disconnect},
    {kRefreshDataCommand, kRefreshDataCommand, &RefreshData},
    {kExportFileCommand, kExportFileCommand, &ExportFile},
    {kDownloadJobCommand, kDownloadJobCommand, &StartDownloadJob},
};

} // namespace

std::span<const FrameCommand> ConnectionCommands() {
    return kConnectionCommands;
}
