#include "lmr/frame/chat_program.h"

#include "lmr/settings/public_data.h"
#include "lmr/settings/user_rights.h"

#include "common/config/comm_data_manager.h"
#include "common/config/server_record.h"
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "common/stock/fixed_text.h"
#include "platform/base/modules.h"
#include "platform/base/processes.h"
#include "platform/base/resting_state.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr DWORD kServiceRecordMark = 15;
constexpr size_t kServiceMarkOffset = 132;
constexpr size_t kServiceWindowOffset = 136;
constexpr int kTextFieldMax = 256;

// The chat program this process started: the only one it ends.
HANDLE g_startedChat = nullptr;

void ForgetStartedChat() {
    if (g_startedChat != nullptr)
        CloseHandle(g_startedChat);
    g_startedChat = nullptr;
}

const platform::RestingState kStartedChatState(
    "started chat program",
    [] { return g_startedChat != nullptr ? std::string("a chat program is running") : std::string(); },
    [] {
        if (g_startedChat != nullptr)
            TerminateProcess(g_startedChat, 0);
        ForgetStartedChat();
    });

LRESULT SendCopyData(HWND target, DWORD code, const void* data, DWORD size) {
    COPYDATASTRUCT copy{};
    copy.dwData = code;
    copy.cbData = size;
    copy.lpData = const_cast<void*>(data);
    return ::SendMessage(target, WM_COPYDATA, reinterpret_cast<WPARAM>(target),
                         reinterpret_cast<LPARAM>(&copy));
}

void EndStartedChat() {
    if (g_startedChat == nullptr)
        return;
    TerminateProcess(g_startedChat, 0);
    ForgetStartedChat();
}

CString LoggedInAccount() {
    SiteRecord site;
    ClearSiteRecord(site);
    CUOConfigBase().ReadSitePublicInfo(site, GetCommIniPath());
    return FixedFieldText(site.szUser, sizeof site.szUser);
}

bool StartChatProgram(const CString& path) {
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    CString commandLine = "\"" + path + "\"";
    if (!CreateProcess(path, commandLine.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &started)) {
        commandLine.ReleaseBuffer();
        return false;
    }
    commandLine.ReleaseBuffer();
    CloseHandle(started.hThread);
    ForgetStartedChat();
    g_startedChat = started.hProcess;
    return true;
}

} // namespace

CString GetChatProgramPath() {
    return GetAppPath() + "QQ-Exe\\Talvique.exe";
}

HWND FindChatWindow(const UserRights* chatRecord) {
    if (chatRecord == nullptr)
        return nullptr;
    HWND found = ::FindWindow("CQQJstDlg", nullptr);
    return found != nullptr && ::IsWindow(found) ? found : nullptr;
}

LONG ChatNumberFromAccount(const CString& account) {
    const int separator = account.Find('_');
    if (separator <= 0)
        return 0;
    const CString rest = account.Mid(separator + 1);
    if (rest.IsEmpty() || rest[0] < '0' || rest[0] > '9')
        return 0;
    const LONG number = std::atol(rest);
    return number >= 1 ? number : 0;
}

int LaunchChatProgram(UserRights* chatRecord, CWnd* owner, int mode) {
    if (owner == nullptr)
        owner = AfxGetMainWnd();
    if (owner == nullptr)
        return 0;
    const CString path = GetChatProgramPath();
    if (!platform::ProgramFileExists(static_cast<LPCSTR>(path), ".exe", ""))
        return 0;
    if (HWND running = FindChatWindow(chatRecord)) {
        SendCopyData(running, kChatCloseCode + static_cast<DWORD>(mode & 1), nullptr, 0);
        if (mode & 1)
            return 1;
    }
    EndStartedChat();
    if (mode == 0)
        return 1;
    const CString account = LoggedInAccount();
    const LONG number = ChatNumberFromAccount(account);
    if (number == 0)
        ::AfxMessageBox("账号[" + account + "]不具备聊天功能");
    if (chatRecord != nullptr && number != 0)
        chatRecord->m_chatNumber = number;
    if (chatRecord == nullptr || chatRecord->m_chatNumber < 1)
        return 0;
    return StartChatProgram(path) ? 1 : 0;
}

LRESULT SendChatServiceRecord(const BYTE* record) {
    HWND chat = FindChatWindow(GetPublicData()->m_userRights.get());
    if (chat == nullptr || record == nullptr) {
        ::AfxMessageBox("服务中心没有启动，请先启动服务中心！");
        return 0;
    }
    BYTE sent[kChatServiceRecordSize] = {};
    std::memcpy(sent, record, kChatServiceFilledSize);
    const DWORD mark = kServiceRecordMark;
    std::memcpy(sent + kServiceMarkOffset, &mark, sizeof mark);
    CWnd* main = AfxGetMainWnd();
    const auto window =
        static_cast<DWORD>(reinterpret_cast<UINT_PTR>(main != nullptr ? main->m_hWnd : nullptr));
    std::memcpy(sent + kServiceWindowOffset, &window, sizeof window);
    const LRESULT result = SendCopyData(chat, kChatServiceCode, sent, sizeof sent);
    if (result == -1) {
        ::AfxMessageBox("通讯库不匹配错误！");
        return 0;
    }
    return result;
}

CString TextFromBuffer(const char* buffer) {
    if (buffer == nullptr)
        return CString();
    CString text(buffer, static_cast<int>(strnlen(buffer, kTextFieldMax)));
    text.Trim();
    return text;
}
