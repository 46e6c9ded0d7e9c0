#pragma once
// Test support of the chat folder: the chat library installed in the test's program folder, the
// chat service's settings pointed at loopback peers, the signed-in account, and a window that keeps
// what the chat client sends it as trace lines.
#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/chat/chat_popup.h"
#include "lmr/chat/chat_records.h"
#include "lmr/chat/duilib_dialog.h"

#include "platform/skin/list.h"

#include "lmr/account/web_login_state.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/gbk.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/net/wininet.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"
#include "platform/window/wnd.h"
#include "tools/peers/chat_room_peer.h"
#include "tools/peers/test_ca.h"
#include "tools/peers/tls_server_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace chat_testing {

inline constexpr char kSigningKey[] = "lmr-chat-key-016";
// A bound for a peer or a player that never answers, not a measurement: long enough for a loaded
// two-core machine, where TLS round trips and media pipelines under the sanitizers have taken tens of
// seconds.
inline constexpr int kPeerWaitMs = 120000;

inline std::string Utf8(const char* gbk) {
    return platform::GbkToUtf8(gbk);
}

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

namespace chat_testing {

// The program folder of a fresh install: the chat library, the skins and the emoji files.
inline void InstallChatFiles() {
    InstallChatLibrary();
    namespace fs = std::filesystem;
    shipped_files_testing::CopyShippedFolder("skin");
    for (const char* name : {"emoji.txt", "PlaceEmoji.txt"})
        fs::copy_file(fs::path(LMR_RUNTIME_DIR) / "Setting" / name,
                      platform::testing::InProgramFolder(std::string("Setting/") + name),
                      fs::copy_options::overwrite_existing);
}

} // namespace chat_testing

namespace chat_testing {

// Counts the times a window has handled a message with a given wParam, counted once its own handling
// is done: a test that waits for the count knows the window acted on what a worker sent it from its
// own thread (a login state the window arms a timer on), not only that the worker got that far.
class HandledMessages {
public:
    HandledMessages(HWND window, UINT message) : window_(window), message_(message) {
        Current() = this;
        previous_ = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HandledMessages::Proc)));
    }
    ~HandledMessages() {
        if (::IsWindow(window_))
            ::SetWindowLongPtr(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        Current() = nullptr;
    }
    HandledMessages(const HandledMessages&) = delete;
    HandledMessages& operator=(const HandledMessages&) = delete;
    int Count(WPARAM wParam) const {
        return static_cast<int>(std::count(seen_.begin(), seen_.end(), wParam));
    }

private:
    static HandledMessages*& Current() {
        static HandledMessages* current = nullptr;
        return current;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        HandledMessages* self = Current();
        const LRESULT result = ::CallWindowProc(self->previous_, hwnd, message, wParam, lParam);
        if (message == self->message_)
            self->seen_.push_back(wParam);
        return result;
    }

    HWND window_;
    UINT message_;
    WNDPROC previous_ = nullptr;
    std::vector<WPARAM> seen_;
};

} // namespace chat_testing

namespace chat_testing {

// A chat window in a page, on a room peer of its own, for a signed-in user "小明" (u-1).
class ChatWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        GetUserPath(4, 0);
        InstallChatFiles();
        platform::SetTrustedCaFile(ca.CaFile());
        ChatSetting("signkey", kSigningKey);
        ChatSetting("appLogin", room.Url("/user/appLogin?"));
        ChatSetting("chat", room.Url("/chat"));
        ChatSetting("history", room.Url("/chat/history?"));
        ChatSetting("liaotian", room.RoomAddress());
        SignIn("u-1", "小明", "https://img.test/p/u1.png");
        page.CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600),
                      nullptr, 0);
    }
    void TearDown() override {
        dialog.reset();
        page.DestroyWindow();
        platform::SetTrustedCaFile("");
        GetWebLoginState() = WebLoginState{};
        platform::BringStatesToRest();
    }
    void Open() {
        dialog = std::make_unique<CDuiLib_Dialog>();
        ASSERT_NE(nullptr, dialog->CreateInPage(page.m_hWnd, RECT{0, 0, 800, 600}));
    }
    DuiLib::CListUI* List(LPCSTR name) {
        return static_cast<DuiLib::CListUI*>(dialog->GetManager().FindControl(name));
    }
    DuiLib::CControlUI* Control(LPCSTR name) { return dialog->GetManager().FindControl(name); }
    // The texts of a named control in each entry of a list.
    std::vector<std::string> Column(LPCSTR list, LPCSTR name) {
        std::vector<std::string> texts;
        DuiLib::CListUI* entries = List(list);
        for (int i = 0; i < entries->GetCount(); ++i) {
            DuiLib::CControlUI* control = entries->GetItemAt(i)->FindSubControl(name);
            texts.push_back(control != nullptr ? control->GetText().GetString() : "-");
        }
        return texts;
    }
    bool Until(const std::function<bool()>& done) { return platform::testing::ServeUntil(done, kPeerWaitMs); }
    POINT CentreOf(LPCSTR name) {
        dialog->GetManager().UpdateLayout();
        const RECT pos = Control(name)->GetPos();
        return POINT{(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
    }
    // The page of the first history as the window shows it: the room opened and the list filled.
    void OpenFilled(int history) {
        room.Enter({"u-9", Utf8("分析师"), "https://img.test/p/u9.png"});
        room.Enter({"u-1", Utf8("小明"), "https://img.test/p/u1.png"});
        for (int i = 1; i <= history; ++i) {
            room.Say(i % 4 == 0 ? "u-1" : "u-9", "line " + std::to_string(i));
            clock.Advance(1000);
        }
        room.Leave("u-1");
        Open();
        ASSERT_TRUE(Until([&] {
            return List("ChatList")->GetCount() == std::min(history, 15) && room.JoinedConnections() == 1 &&
                   List("ContactList")->GetCount() == 2;
        }));
    }

    platform::testing::FakeClock clock;
    peers::TestCa ca{platform::testing::TestProgramFolder()};
    peers::ChatRoomPeer room{peers::TlsServerContext::Of(ca)};
    CWnd page;
    std::unique_ptr<CDuiLib_Dialog> dialog;
};

} // namespace chat_testing

namespace chat_testing {

// The centre of a pop-up's control, in the pop-up's client coordinates.
inline POINT CentreIn(DuiLib::CPaintManagerUI& manager, DuiLib::CControlUI* control) {
    manager.UpdateLayout();
    const RECT pos = control->GetPos();
    return POINT{(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
}

// "left,top,right,bottom" of a window on the screen.
inline std::string WindowRect(HWND hwnd) {
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) +
           "," + std::to_string(rect.bottom);
}

inline std::string RectText(int left, int top, int right, int bottom) {
    return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
           std::to_string(bottom);
}

} // namespace chat_testing
