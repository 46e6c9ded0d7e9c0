#include "lmr/chat/chat_workers.h"

#include "lmr/chat/chat_room_client.h"
#include "lmr/chat/chat_text.h"
#include "lmr/frame/url_file_download.h"

#include "platform/base/native_path.h"
#include "platform/skin/paint_manager.h"
#include "platform/window/message_api.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr int kHistoryPage = 15;
constexpr size_t kLargestAvatar = 2 * 1024 * 1024;

bool isPlainFileName(const CString& name) {
    if (name.IsEmpty() || name == "." || name.Find("..") >= 0 || name.FindOneOf("\\/:") >= 0)
        return false;
    for (int i = 0; i < name.GetLength(); ++i)
        if (static_cast<unsigned char>(name[i]) < 0x20 || name[i] == 0x7F)
            return false;
    return true;
}

bool isWebAddress(const CString& address) {
    const CString lower = CString(address).MakeLower();
    return lower.Find("http://") == 0 || lower.Find("https://") == 0;
}

} // namespace

CString AvatarCacheFile(const CString& address) {
    const int slash = address.ReverseFind('/');
    if (slash < 0)
        return CString();
    const CString name = address.Mid(slash + 1);
    if (!isPlainFileName(name))
        return CString();
    return DuiLib::CPaintManagerUI::GetResourcePath() + "portrait\\" + name;
}

bool FindCachedAvatar(AvatarRequest& request) {
    const CString file = AvatarCacheFile(request.address);
    if (file.IsEmpty() || !std::ifstream(platform::NativePath(static_cast<LPCSTR>(file))).is_open())
        return false;
    request.address = file;
    return true;
}

bool DownloadAvatar(AvatarRequest& request) {
    const CString file = AvatarCacheFile(request.address);
    if (file.IsEmpty() || !isWebAddress(request.address) ||
        !DownloadUrlToFile(request.address, file, kLargestAvatar))
        return false;
    request.address = file;
    return true;
}

void RunChatCommand(CChatRoomClient& client, HWND window, const ChatCommand& command) {
    switch (command.kind) {
    case chat::kLogin:
        client.Login();
        break;
    case chat::kJoin:
        client.JoinRoom();
        break;
    case chat::kHistory:
        ::SendMessage(window, chat::kHistoryWaitMessage, 0, 0);
        client.RequestHistory(command.value, kHistoryPage);
        break;
    case chat::kSend:
        client.SendChatMessage(ConvertEmojiCodes(command.text), command.mentionIds);
        break;
    default:
        break;
    }
}

void RunAvatarRequest(HWND window, AvatarRequest& request) {
    if (FindCachedAvatar(request) || !DownloadAvatar(request))
        return;
    auto* reply = new AvatarRequest(request);
    if (!::PostMessage(window, chat::kAvatarMessage, 0, reinterpret_cast<LPARAM>(reply)))
        delete reply;
}
