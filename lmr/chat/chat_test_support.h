#pragma once
// Test support of the chat folder: the chat library installed in the test's program folder, the
// chat service's settings pointed at loopback peers, the signed-in account, and a window that keeps
// what the chat client sends it as trace lines.
#include "lmr/chat/chat_records.h"

#include "lmr/account/web_login_state.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/gbk.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/net/wininet.h"
#include "platform/testing/test_environment.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace chat_testing {

inline constexpr char kSigningKey[] = "lmr-chat-key-016";

inline void InstallChatLibrary() {
    std::filesystem::copy_file(SIO_MODULE_PATH, platform::testing::InProgramFolder("sio.so"),
                               std::filesystem::copy_options::overwrite_existing);
}

inline void ChatSetting(LPCSTR key, const std::string& value) {
    ::WritePrivateProfileString("dovrel", key, value.c_str(), GetUserPath(50, 0) + "urlconfig.ini");
}

inline void SignIn(LPCSTR unionId, LPCSTR nickname, LPCSTR avatar) {
    WebLoginState& account = GetWebLoginState();
    account.unionId = unionId;
    account.nickname = nickname;
    account.avatarAddress = avatar;
}

// Runs work on a thread of its own, as the chat worker and the library's reader do, serving this
// thread's messages until it is done.
template <class Work> void OnWorker(Work work) {
    auto done = std::async(std::launch::async, work);
    ASSERT_TRUE(platform::testing::ServeUntil(
        [&] { return done.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }));
    done.get();
}

// "event 258 <uId>|<nick>|<avatar>|<text>|<id>|<time>", "history <ids>", "users <ids>",
// "join <uId>|<nick>", "leave <uId>", "mention <uId>|<nick>|<text>|<id>", "state <n>", "delete <id>".
class ClientRecorder : public CWnd {
public:
    ClientRecorder() {
        CreateEx(0, AfxRegisterWndClass(0), "chat", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }
    ~ClientRecorder() override { DestroyWindow(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == chat::kEventMessage) {
            const std::unique_ptr<ChatEvent> event(reinterpret_cast<ChatEvent*>(lParam));
            trace.push_back(describe(*event));
            return 0;
        }
        if (message == chat::kLoginStateMessage) {
            trace.push_back("state " + std::to_string(wParam));
            return 0;
        }
        if (message == chat::kDeleteMessage) {
            trace.push_back("delete " + std::string(*reinterpret_cast<const CString*>(lParam)));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> Take() { return std::exchange(trace, {}); }

    std::vector<std::string> trace;

private:
    static std::string text(const CString& value) { return value.GetString(); }
    static std::string describe(const ChatEvent& event) {
        switch (event.kind) {
        case chat::kNewMessage: {
            const ChatMessage& m = *event.As<ChatMessage>();
            return "event 258 " + text(m.uId) + "|" + text(m.nick) + "|" + text(m.avatar) + "|" +
                   text(m.text) + "|" + text(m.id) + "|" + std::to_string(m.time);
        }
        case chat::kHistoryPage: {
            std::string ids;
            for (const ChatMessage* m : *event.As<ChatMessageList>())
                ids += (ids.empty() ? "" : ",") + text(m->id);
            return "history " + ids;
        }
        case chat::kUserList: {
            std::string ids;
            for (const ChatUser* u : *event.As<ChatUserList>())
                ids += (ids.empty() ? "" : ",") + text(u->uId);
            return "users " + ids;
        }
        case chat::kUserJoined:
            return "join " + text(event.As<ChatUser>()->uId) + "|" + text(event.As<ChatUser>()->nick);
        case chat::kUserLeft:
            return "leave " + text(*event.As<CString>());
        case chat::kMentioned: {
            const ChatMention& m = *event.As<ChatMention>();
            return "mention " + text(m.uId) + "|" + text(m.nick) + "|" + text(m.text) + "|" + text(m.id);
        }
        default:
            return "event " + std::to_string(event.kind);
        }
    }
};

} // namespace chat_testing
