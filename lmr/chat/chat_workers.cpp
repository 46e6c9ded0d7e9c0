/*
 * Carries out what the two chat workers take from their queues: a command becomes a call on the
 * chat client, and a picture request becomes a file in the cache and a message to the window. The
 * avatar functions pass their result on by rewriting the request's address from web address to
 * local path.
 */
#include "lmr/chat/chat_workers.h"

#include "lmr/chat/chat_room_client.h"
#include "lmr/chat/chat_text.h"
#include "lmr/frame/update/url_file_download.h"

#include "common/config/file_name_check.h"
#include "common/config/web_address.h"
#include "platform/base/native_path.h"
#include "platform/skin/paint_manager.h"
#include "platform/window/message_api.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr int kHistoryPage = 15;
constexpr size_t kLargestAvatar = 2 * 1024 * 1024;

} // namespace

CString AvatarCacheFile(const CString& address) {
    const int slash = address.ReverseFind('/');
    if (slash < 0)
        return CString();
    const CString name = address.Mid(slash + 1);
    if (!IsSafeFileName(name))
        return CString();
    return DuiLib::CPaintManagerUI::GetResourcePath() + "portrait\\" + name;
}

bool FindCachedAvatar(AvatarRequest& request) {
    const CString file = AvatarCacheFile(request.address);
    if (file.IsEmpty() || !std::ifstream(platform::NativePath(static_cast<LPCSTR>(file))).is_open())
        return false;
    // Replaced only on a hit, so after a miss DownloadAvatar still finds the web address here.
    request.address = file;
    return true;
}

bool DownloadAvatar(AvatarRequest& request) {
    const CString file = AvatarCacheFile(request.address);
    if (file.IsEmpty() || !IsOpenableWebAddress(request.address) ||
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
    // SendMessage returns only when the window has handled the message, so the wait picture is
    // dealt with before the request goes out.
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
    // The window gets its own heap copy and frees it on receipt; if posting fails, nobody else
    // will, so it is deleted here.
    auto* reply = new AvatarRequest(request);
    if (!::PostMessage(window, chat::kAvatarMessage, 0, reinterpret_cast<LPARAM>(reply)))
        delete reply;
}
