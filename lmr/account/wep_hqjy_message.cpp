#include "lmr/account/wep_hqjy_message.h"

#include "lmr/account/dlg_bk_zixun_info.h"
#include "lmr/account/kwemtor_holdings.h"
#include "lmr/account/kwemtor_server_store.h"
#include "lmr/frame/api_xia_dan.h"

#include "common/config/comm_data_manager.h"
#include "common/config/file_name_check.h"
#include "common/config/server_record.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/file_functions.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

namespace {

// A settings request: its code at 8.
constexpr size_t kRequestBytes = 12;
constexpr size_t kRequestCodeAt = 8;
constexpr DWORD kAsked = 1;

// The trading states of the container's login commands.
int TradingStateOf(DWORD command) {
    switch (command) {
    case kwemtor_command::LoginTrading:
        return 1;
    case kwemtor_command::LoginPlain:
        return 0;
    default:
        return -1;
    }
}

// The account's saved copy of the communication settings; empty for an account text that cannot
// stand as one folder name, which would lead the copy elsewhere.
CString SavedSettingsFile(const std::string& account) {
    if (account.empty() || !IsSafeFileName(account.c_str()))
        return CString();
    return GetAppPath() + "CommConnInfo\\" + account.c_str() + "\\Communication.ini";
}

// The communication file of the program and its library.
CString CommunicationFile() {
    return CUOConfigBase().GetFileName();
}

} // namespace

WEPHqjymessage::WEPHqjymessage() {
    CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0);
    CApiXiaDan& binding = TheApiXiaDan();
    if (binding.Load(CApiXiaDan::kLibraryName))
        binding.m_hContainerWindow = binding.GetContainerWindow(0);
    binding.m_hReplyWindow = m_hWnd;
    // Without a container nothing would hear what the settings tell the trade window.
    if (binding.m_hContainerWindow != nullptr) {
        SetTradeWindow(m_hWnd);
        m_isTradeWindow = true;
    }
}

WEPHqjymessage::~WEPHqjymessage() {
    CApiXiaDan& binding = TheApiXiaDan();
    if (binding.m_hReplyWindow == m_hWnd)
        binding.m_hReplyWindow = nullptr;
    if (m_isTradeWindow)
        SetTradeWindow(nullptr);
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void WEPHqjymessage::SetTradeWindow(HWND window) const {
    const CString file = CommunicationFile();
    CUOConfigBase config;
    SiteRecord site;
    ClearSiteRecord(site);
    config.ReadSitePublicInfo(site, file);
    site.hTradeWindow = static_cast<DWORD>(reinterpret_cast<uintptr_t>(window));
    config.WriteSitePublicInfo(site, file);
}

LRESULT WEPHqjymessage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::HqjyDataMessage())
        return OnSettingsRequest(wParam, reinterpret_cast<const void*>(lParam));
    if (message == messages::KwemtorMessage())
        return OnContainerRecord(reinterpret_cast<const BYTE*>(lParam), wParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

void WEPHqjymessage::SendToContainer(const std::vector<BYTE>& record) const {
    const HWND container = TheApiXiaDan().m_hContainerWindow;
    if (container != nullptr)
        ::SendMessage(container, messages::KwemtorMessage(), record.size(),
                      reinterpret_cast<LPARAM>(record.data()));
}

void WEPHqjymessage::AskContainer(DWORD command) const {
    SendToContainer(MakeKwemtorTextRecord(command, kAsked, ""));
}

void WEPHqjymessage::SendStoredList(DWORD command) const {
    SendToContainer(MakeKwemtorServerList(command, ReadKwemtorServerStore(CommunicationFile())));
}

LRESULT WEPHqjymessage::OnSettingsRequest(WPARAM wParam, const void* request) {
    const BoundedBytes bytes(request, kRequestBytes);
    switch (bytes.Field<DWORD>(kRequestCodeAt)) {
    case hqjy_request::AskServerList:
        AskContainer(kwemtor_command::ServerList);
        break;
    case hqjy_request::SendServerList:
        SendStoredList(kwemtor_command::OwnList);
        break;
    case hqjy_request::Holdings:
    case hqjy_request::Command56:
        m_holdingsMode = wParam;
        AskContainer(bytes.Field<DWORD>(kRequestCodeAt));
        break;
    case hqjy_request::Command41:
        AskContainer(kwemtor_command::Command41);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT WEPHqjymessage::OnContainerRecord(const BYTE* record, size_t length) {
    const BoundedBytes bytes(record, length);
    if (!bytes.Holds(0, sizeof(KwemtorRecordHeader)))
        return 0;
    switch (const DWORD command = bytes.Field<DWORD>(0)) {
    case kwemtor_command::ContainerAsksList:
        AskContainer(kwemtor_command::ServerList);
        break;
    case kwemtor_command::ServerList:
        if (const auto list = ReadKwemtorServerList(record, length))
            WriteKwemtorServerStore(*list, CommunicationFile());
        break;
    case kwemtor_command::OwnList:
        SendStoredList(kwemtor_command::OwnList);
        break;
    case kwemtor_command::LoginTrading:
    case kwemtor_command::LoginPlain:
    case kwemtor_command::LoginWindow:
        OnTradingLogin(record, length);
        break;
    case kwemtor_command::Holdings:
    case kwemtor_command::RemoveHoldings:
        OnHoldings(record, length, command == kwemtor_command::Holdings);
        break;
    case kwemtor_command::InformationDialog: {
        CDlgBKZiXunInfo dialog(nullptr);
        dialog.DoModal();
        break;
    }
    case kwemtor_command::CloseAll:
        OnCloseAll();
        break;
    default:
        break;
    }
    return 0;
}

void WEPHqjymessage::OnTradingLogin(const BYTE* record, size_t length) {
    const std::optional<KwemtorLogin> login = ReadKwemtorLogin(record, length);
    if (!login)
        return;
    m_login = *login;
    if (login->command == kwemtor_command::LoginWindow)
        m_login.text = m_login.account = m_login.accountSecond = std::string();
    TheApiXiaDan().SetLoginState(TradingStateOf(login->command));
}

void WEPHqjymessage::OnHoldings(const BYTE* record, size_t length, bool add) {
    const std::optional<std::vector<std::string>> codes = ReadKwemtorHoldings(record, length);
    const std::vector<StockUserInfo*> stocks = codes ? FindHeldStocks(*codes) : std::vector<StockUserInfo*>();
    if (!stocks.empty())
        ApplyHoldingsToSelfBlock(stocks, add);
    // The instrument list has no mode that shows the holdings asked for: only a failure is told.
    if (m_holdingsMode != 0 && stocks.empty())
        ::MessageBox(nullptr, "获取持仓股票失败或没有持仓股票！", "错误", MB_OK | MB_ICONERROR);
}

void WEPHqjymessage::OnCloseAll() {
    CCommDataManager& channels = GetCommDataManager();
    channels.SetChannelTimer(FALSE, -1, FALSE);
    channels.ConnectOrDisconnect(-1);
    const CString saved = SavedSettingsFile(m_login.account);
    if (!saved.IsEmpty() && ::GetFileAttributes(saved) != INVALID_FILE_ATTRIBUTES &&
        !::CopyFile(saved, CommunicationFile(), FALSE))
        return;
    SendStoredList(kwemtor_command::SavedList);
}
