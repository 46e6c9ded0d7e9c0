// The one road out: every request of the program leaves through the page frame's send routine on
// the user-interface thread. It goes to a connected channel, and when none takes it, or the caller
// asks for it, the local data store answers the same request from the local files.
#include "lmr/frame/keyboard_wizard.h"
#include "lmr/frame/local_data_connection.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/received_data.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/comm_thread_data.h"
#include "common/config/page_load_flag.h"
#include "common/store/outstanding_requests.h"
#include "platform/base/pointer_token.h"
#include "platform/base/resting_state.h"
#include "platform/window/window_api.h"

#include <string>

namespace {
// The read-local value of the last send, kept for when the setting does not exist.
int g_readLocal = -1;

const platform::RestingState kReadLocalState(
    "read-local flag",
    [] { return g_readLocal != -1 ? "kept as " + std::to_string(g_readLocal) : std::string(); },
    [] { g_readLocal = -1; });

// The setting's value when it exists, else the value kept from before.
int ReadLocalFlag() {
    if (const ZovSettingProperty* option = GetPublicData()->FindSettingProperty(kReadLocalDataSetting))
        g_readLocal = option->m_value.Left(1) == "1" ? 1 : 0;
    return g_readLocal;
}

// The window-data exchange record of the simulated-trading program.
struct WindowDataRecord {
    DWORD command;
    DWORD first;
    DWORD second;
};
constexpr DWORD kWindowDataFamilyMask = 0xF0000;
constexpr DWORD kWindowDataFamily = 0x10000;
constexpr DWORD kWindowDataKeyboard = 0x10001;
constexpr DWORD kWindowDataRequest = 0x10002;
} // namespace

bool CUOChildFrame::OnUserInterfaceThread() const {
    return m_hWnd != nullptr && ::GetWindowThreadProcessId(m_hWnd, nullptr) == ::GetCurrentThreadId();
}

int CUOChildFrame::SendServerRequest(const BYTE* request, int length, DWORD options, int channel) {
    if (!OnUserInterfaceThread() || GetPageLoadComplete() == 0)
        return 0;
    int sent = 0;
    bool sessionUsed = false;
    if ((options & kSendLocalOnly) != 0) {
        sent = kSendLocalOnly;
    } else {
        CommThreadData* entry = nullptr;
        CCommConnection* connection = GetCommDataManager().FindConnectedChannel(channel, &entry);
        if ((options & kSendExactChannel) != 0 && (entry == nullptr || entry->m_nChannel != channel))
            connection = nullptr;
        if (connection != nullptr && connection->IsConnected()) {
            sessionUsed = true;
            UpdateTrayState(0.0f);
            // Noted before it leaves: the answer may arrive while the send still waits.
            NoteSentRequests(request, length);
            sent = connection->SendData(request, length);
        }
    }
    if (sessionUsed && (options & kSendAlsoLocal) == 0 && sent != 0)
        return sent;
    int readLocal = ReadLocalFlag();
    if (!sessionUsed)
        readLocal = g_readLocal = 1;
    return AskLocalStore(request, length, readLocal, m_hWnd);
}

void CUOChildFrame::SendRequest(const BYTE* request, int length, DWORD options, int channel) {
    if (GetPageLoadComplete() == 0)
        return;
    if (channel == 0)
        channel = GetRequestChannel(request, length);
    if (channel != -1)
        SendRequestToChannel(request, length, options, channel);
}

void CUOChildFrame::SendRequestToChannel(const BYTE* request, int length, DWORD options, int channel) {
    SendServerRequest(request, length, options, channel);
}

BOOL CUOChildFrame::IsLocalData(const CommNotifyRecord* record) {
    if (record != nullptr)
        return IsLocalDataHandle(record->dwHandle);
    CCommConnection* main = GetCommDataManager().GetConnection(1);
    return main != nullptr && !main->IsConnected();
}

void CUOChildFrame::SendInfoRequest(const BYTE* request, int length) {
    SendRequest(request, length, kSendInfoOption, 0);
}

LRESULT CUOChildFrame::OnZiXunDataRequest(WPARAM wParam, LPARAM lParam) {
    SendInfoRequest(reinterpret_cast<const BYTE*>(lParam), static_cast<int>(wParam));
    return 0;
}

LRESULT CUOChildFrame::OnWindowDataRorovozi(WPARAM, LPARAM lParam) {
    const auto* record = reinterpret_cast<const WindowDataRecord*>(lParam);
    if (record == nullptr)
        return 0;
    if ((record->command & kWindowDataFamilyMask) != kWindowDataFamily)
        return 1;
    // A window handle travels in its 32-bit field as it is; a key message or a request travels as a
    // pointer token: an unknown token opens and sends nothing.
    if (record->command == kWindowDataKeyboard)
        return StartKeyboardWizardOnChar(reinterpret_cast<HWND>(static_cast<UINT_PTR>(record->first)),
                                         static_cast<MSG*>(platform::PointerFromToken(record->second)));
    if (record->command == kWindowDataRequest) {
        const auto* request = static_cast<const BYTE*>(platform::PointerFromToken(record->first));
        if (request != nullptr)
            SendRequest(request, static_cast<int>(record->second), kSendTradingOption, 0);
    }
    return 0;
}
