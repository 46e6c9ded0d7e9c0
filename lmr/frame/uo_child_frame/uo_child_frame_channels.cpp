// The page frame's start and stop of the server connections. The first start of the process passes
// the login page and opens the information services; every start then asks the configured site's
// channel to reconnect and leaves the reconnect timers running, so a server that does not answer is
// retried by the timers and nothing here waits on the network.
#include "lmr/frame/help_overlays.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/marvane_app.h"
#include "lmr/frame/page_connection.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/channel_routing.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/server_record.h"
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"
#include "common/config/window_style_config.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"

namespace {

constexpr int kMainChannel = 1;
// The page's own command that runs once after the first login.
constexpr UINT kAfterFirstLoginPageCommand = 10086;
// The updater's words after which the update notes are shown.
const char* const kUpdatedWords[] = {"Update_Ok", "Update"};

bool g_channelsStarted = false;
WORD g_lastActiveMarket = 0;

// The market word of the active page's current instrument; 0 without one.
WORD ActiveCodeMarket() {
    const StockUserInfo* stock = GetActivePageStock();
    return stock != nullptr ? stock->code.market : 0;
}

// The channels' reconnect timers, all at once.
void SetReconnectTimers(BOOL on) {
    GetCommDataManager().SetChannelTimer(on, -1, TRUE);
}

// The per-channel connection states start over.
void ResetChannelStates() {
    SetChannelConnected(-1, 0);
}

bool StartedByUpdater(const CString& commandLine) {
    for (const char* word : kUpdatedWords)
        if (commandLine.CompareNoCase(word) == 0)
            return true;
    return false;
}

// After an update the notes come once; the command line is emptied so they do not come again.
void ShowUpdateNotesOnce() {
    auto* app = dynamic_cast<CMarvaneApp*>(AfxGetApp());
    if (app == nullptr || !StartedByUpdater(app->GetCommandLineText()))
        return;
    app->ClearCommandLineText();
    if (UpdateHintsShower)
        UpdateHintsShower();
}

// The steps that only the first start of the process runs; false when the user turned the login
// page down and the program ends.
bool RunFirstStart(CUOChildFrame* frame) {
    if (InfoServicesStarter)
        InfoServicesStarter(frame);
    if (AccountPageRunner && AccountPageRunner() == IDCANCEL) {
        PostQuitMessage(0);
        return false;
    }
    if (NoticeOpener)
        NoticeOpener(frame);
    ShowUpdateNotesOnce();
    if (CWinApp* app = AfxGetApp())
        ::PostThreadMessage(app->m_nThreadID, kHelpOverlayMessage, 1, 0);
    if (CViewCutPage* page = frame->GetCurrentPage(); page != nullptr && ::IsWindow(page->m_hWnd))
        page->SendMessage(WM_COMMAND, kAfterFirstLoginPageCommand, 0);
    return true;
}

// The frame that reconnects: the page frame of a window style chosen since the last start, else
// the given one.
CUOChildFrame* ReconnectTarget(CUOChildFrame* frame) {
    if (GetPublicData()->LoadWindowStyle())
        if (CUOChildFrame* styleFrame = CUOChildFrame::OpenWindowStyleFrame())
            return styleFrame;
    return frame;
}

// The configured site asks its channel to reconnect; false when the site record cannot be read.
bool ReconnectSiteChannel(CUOChildFrame* target) {
    SiteRecord site;
    ClearSiteRecord(site);
    CUOConfigBase config;
    if (!config.ReadSitePublicInfo(site, GetCommIniPath()))
        return false;
    GetCommDataManager().SetSiteFlag(1);
    target->OnCommConnectFail(GetSiteDefaultChannel(site), 1, TRUE);
    return true;
}

const ServerRecord* RecordOf(CCommConnection* connection) {
    if (connection == nullptr)
        connection = GetCommDataManager().GetConnection(kMainChannel);
    return connection != nullptr ? &connection->Record() : nullptr;
}

} // namespace

BOOL AreChannelsStarted() {
    return g_channelsStarted ? TRUE : FALSE;
}

void ForgetChannelsStarted() {
    g_channelsStarted = false;
    g_lastActiveMarket = 0;
}

bool HasConfiguredQuotesServer() {
    CUOConfigBase config;
    ServerRecord server;
    ClearServerRecord(server);
    return config.GetCurrentServerRecord(server, kMainChannel, nullptr, GetCommIniPath()) != 0 &&
           server.szAddress[0] != '\0' && server.wPort != 0;
}

void GetChannelServerName(CString& out, CCommConnection* connection) {
    const ServerRecord* record = RecordOf(connection);
    out = record != nullptr ? ServerNameText(record->szName) : CString();
}

void GetChannelServerAddress(CString& out, CCommConnection* connection) {
    const ServerRecord* record = RecordOf(connection);
    out = record != nullptr ? ServerNameText(record->szAddress) : CString();
}

CUOChildFrame* CUOChildFrame::OpenWindowStyleFrame() {
    WindowStyleInfo style;
    if (!GetWindowStyleConfig().LoadCurrentStyle(style))
        return nullptr;
    if (CUOChildFrame* open = FindFrameByPageName(style.strDefaultPage))
        return open;
    auto* app = dynamic_cast<CUOControlApp*>(AfxGetApp());
    CUODocManager* documents = app != nullptr ? app->GetUODocManager() : nullptr;
    CUOChildFrame* opened = nullptr;
    if (documents == nullptr || !documents->OpenPageByName(style.strDefaultPage, &opened))
        return nullptr;
    return opened;
}

void CUOChildFrame::StartChannels() {
    if (const WORD market = ActiveCodeMarket(); market != 0 && market != g_lastActiveMarket) {
        if (auto* active = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()))
            active->OnActiveMarketChanged();
        g_lastActiveMarket = market;
    }
    // A quotes channel without a server is no configured connection: the program runs from its
    // local store and no login page is asked for.
    CCommConnection* main = GetCommDataManager().GetConnection(kMainChannel);
    if (main == nullptr || !HasConfiguredQuotesServer())
        return;
    SetReconnectTimers(FALSE);
    if (!g_channelsStarted && !RunFirstStart(this))
        return;
    g_channelsStarted = true;
    ResetChannelStates();
    // The first failure of this connect shows the user where every channel stands.
    GetCommDataManager().m_bLoginPending = 1;
    if (!ReconnectSiteChannel(ReconnectTarget(this))) {
        DisconnectMainChannel(main);
        ConnectMainChannel(FALSE, main);
    }
    SetReconnectTimers(TRUE);
}

void CUOChildFrame::StopChannels() {
    SetReconnectTimers(FALSE);
    GetCommDataManager().ConnectOrDisconnect(-1);
}

void CUOChildFrame::ConnectMainChannel(BOOL refresh, CCommConnection* connection) {
    if (connection == nullptr || connection->IsConnected())
        return;
    if (refresh) {
        SetReconnectTimers(FALSE);
        ResetChannelStates();
        if (!connection->SetCommOptions(1, nullptr, nullptr)) {
            connection->SetHandle(0);
            return;
        }
        if (ReconnectSiteChannel(ReconnectTarget(this))) {
            SetReconnectTimers(TRUE);
            return;
        }
    }
    if (!connection->Connect()) {
        connection->SetHandle(0);
        UpdateTrayState(-1.0f);
    }
}

void CUOChildFrame::DisconnectMainChannel(CCommConnection* connection) {
    if (connection != nullptr && connection->IsConnected())
        connection->Disconnect();
}
