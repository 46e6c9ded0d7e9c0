#pragma once
// The chat window's two workers. The chat worker runs the client's network work in the order the
// window queued it (log in, join, history pages, messages); the avatar worker fetches users'
// pictures into the cache folder "portrait" of the skin folder and posts each new picture back.
// Each queue has the window's thread as its only producer and its worker as its only consumer;
// each worker wakes at least every 100 ms to look at its queue and at its stop request.
#include "lmr/chat/chat_records.h"
#include "lmr/chat/serve_sent_messages.h"

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CChatRoomClient;

namespace chat {

enum CommandKind : WORD { kLogin = 4096, kSend = 4097, kHistory = 4098, kJoin = 4099 };

} // namespace chat

struct ChatCommand {
    WORD kind = 0;
    CString text;       // a message as typed (GBK), with its trailing blank
    LONG value = 0;     // a history page's time
    CString mentionIds; // resolved on the window's thread when the message was queued
};

struct AvatarRequest {
    CString uId;
    CString address; // the picture's web address; once on disk, the local path
};

// The cache file of a picture address: the skin folder's "portrait\" and the address's last part.
// Empty unless that part is a plain file name (no separator, "..", or control character), so no
// address can name a file outside the cache.
CString AvatarCacheFile(const CString& address);
// The cached picture's path in place of the address; false when it is not cached.
bool FindCachedAvatar(AvatarRequest& request);
// Fetches an http or https address into the cache; the path in place of the address on success.
bool DownloadAvatar(AvatarRequest& request);

// One worker thread and its queue of owned entries.
template <class Entry> class ChatWorkerQueue {
public:
    using Handler = std::function<void(Entry&)>;

    void Start(Handler handler) {
        m_handler = std::move(handler);
        m_stop = false;
        m_ended = false;
        m_thread = std::thread([this] { Run(); });
    }
    void Push(std::unique_ptr<Entry> entry) {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    // Ends the worker after its current pass; the window's thread serves what the worker sends it
    // meanwhile.
    void Stop();
    bool IsEmpty() {
        std::lock_guard lock(m_mutex);
        return m_entries.empty();
    }

private:
    void Run();

    Handler m_handler;
    std::mutex m_mutex;
    std::deque<std::unique_ptr<Entry>> m_entries;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_ended{true};
    std::thread m_thread;
};

// What the chat worker does with a command.
void RunChatCommand(CChatRoomClient& client, HWND window, const ChatCommand& command);
// What the avatar worker does with a request: a picture not yet cached is fetched and posted.
void RunAvatarRequest(HWND window, AvatarRequest& request);

template <class Entry> void ChatWorkerQueue<Entry>::Run() {
    while (!m_stop) {
        for (;;) {
            std::unique_ptr<Entry> entry;
            {
                std::lock_guard lock(m_mutex);
                if (m_entries.empty())
                    break;
                entry = std::move(m_entries.front());
                m_entries.pop_front();
            }
            m_handler(*entry);
        }
        for (int waited = 0; waited < 100 && !m_stop; ++waited) {
            {
                std::lock_guard lock(m_mutex);
                if (!m_entries.empty())
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    m_ended = true;
}

template <class Entry> void ChatWorkerQueue<Entry>::Stop() {
    m_stop = true;
    if (!m_thread.joinable())
        return;
    while (!m_ended)
        ServeSentMessages();
    m_thread.join();
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}
