#pragma once
// A download in the background for a window of the user-interface thread: the address is fetched on
// a worker, which only posts kDoneMessage to the owner window; the owner then calls Deliver, which
// sends the target window `message` with the caller's id and a FormulaPackage over the bytes (valid
// during the send). The task joins its worker when it goes, so a window that owns it may go at any
// time.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"
#include "platform/window/win_messages.h"

#include <mutex>
#include <string>
#include <thread>

class UrlDownloadTask {
public:
    static constexpr UINT kDoneMessage = WM_USER + 0x2F3;
    // What one download may bring at most.
    static constexpr size_t kMaxBytes = 16u << 20;

    UrlDownloadTask() = default;
    UrlDownloadTask(const UrlDownloadTask&) = delete;
    UrlDownloadTask& operator=(const UrlDownloadTask&) = delete;
    ~UrlDownloadTask();

    // Starts the download of an http or https address; false for another address or while one runs.
    bool Start(const CString& address, UINT id, HWND owner, HWND target, UINT message);
    // On the owner's thread after kDoneMessage: a whole, non-empty answer reaches the target; the
    // task is free for the next download either way.
    void Deliver();
    bool IsRunning() const { return m_worker.joinable(); }

private:
    std::thread m_worker;
    std::mutex m_lock;
    std::string m_body;
    bool m_fetched = false;
    UINT m_id = 0;
    HWND m_owner = nullptr;
    HWND m_target = nullptr;
    UINT m_message = 0;
};
