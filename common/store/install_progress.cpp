#include "common/store/install_progress.h"

#include "common/config/code_text_item.h"
#include "common/config/download_data_msg_param.h"
#include "common/messages/registered_messages.h"
#include "platform/window/message_api.h"

namespace {

constexpr WPARAM kInstallProgressNotice = 2;
constexpr WPARAM kInstallLogNotice = 8;

std::atomic<HWND>& InstallWindowSlot() {
    static std::atomic<HWND> window{nullptr};
    return window;
}

} // namespace

HWND GetInstallWindow() {
    return InstallWindowSlot().load();
}

void SetInstallWindow(HWND window) {
    InstallWindowSlot().store(window);
}

LRESULT SendInstallProgress(HWND window, LONG state, LONG value, LONG current, const CString& text) {
    return SendProgressRecord(window, messages::DownloadDataMessage(), state, value, current, text);
}

LRESULT SendProgressRecord(HWND window, UINT message, LONG state, LONG value, LONG current,
                           const CString& text) {
    if (!window)
        return 0;
    DownloadDataMsgParam param;
    param.state = state;
    param.value = value;
    param.current = current;
    param.text = text;
    param.kind = 2;
    return SendMessage(window, message, kInstallProgressNotice, reinterpret_cast<LPARAM>(&param));
}

InstallContinueFlag* StartInstallProgress(HWND window, const CString& text) {
    return reinterpret_cast<InstallContinueFlag*>(SendInstallProgress(window, kInstallStart, -1, 0, text));
}

bool InstallMayGoOn(const InstallContinueFlag* flag) {
    return !flag || flag->load() != 0;
}

void SendInstallLog(HWND window, const CString& text) {
    if (!window)
        return;
    CodeTextItem item;
    item.strText = text;
    SendMessage(window, messages::DownloadDataMessage(), kInstallLogNotice, reinterpret_cast<LPARAM>(&item));
}
