// The answering side of the window broker: what another of our processes asks of this one's
// windows. Questions and posts are served in order on one thread; a sent message or a placement,
// which waits for the window's own thread, gets a thread of its own so nothing queues behind it.
#include <pthread.h>
#include <strings.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/base/locked_map.h"
#include "platform/base/threads.h"
#include "platform/window/broker_records.h"
#include "platform/window/foreign_windows.h"
#include "platform/window/message_api.h"
#include "platform/window/thread_queue.h"
#include "platform/window/window_broker.h"
#include "platform/window/window_embedding.h"
#include "platform/window/window_table.h"

namespace platform {
namespace {

struct OrderedWork {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> tasks;
    bool started = false;
};

// Replaced in a forked child, where the thread serving the old one does not exist.
OrderedWork* g_orderedWork = new OrderedWork;

[[noreturn]] void orderedWorkThread(OrderedWork* work) {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(work->mutex);
            work->ready.wait(lock, [&] { return !work->tasks.empty(); });
            task = std::move(work->tasks.front());
            work->tasks.pop_front();
        }
        task();
    }
}

void startOrderedWorkOverInChild() {
    g_orderedWork = new OrderedWork; // the old one stays: its lock may be held by a thread now gone
}

void runInOrder(std::function<void()> task) {
    static const int atFork = pthread_atfork(nullptr, nullptr, startOrderedWorkOverInChild);
    (void)atFork;
    OrderedWork* work = g_orderedWork;
    std::lock_guard lock(work->mutex);
    work->tasks.push_back(std::move(task));
    if (!work->started) {
        work->started = true;
        std::thread([work] {
            NameServiceThread("foreign");
            orderedWorkThread(work);
        }).detach();
    }
    work->ready.notify_one();
}

// The threads serving another process's sends, and that process, for SenderProcessId.
using ForeignSenders = platform::LockedMap<DWORD, DWORD>;

ForeignSenders& foreignSenders() {
    static ForeignSenders* s = new ForeignSenders;
    return *s;
}

void runOnOwnThread(DWORD peer, std::function<void()> task) {
    std::thread([peer, task = std::move(task)] {
        auto& senders = foreignSenders();
        DWORD self = CurrentThreadId();
        {
            std::lock_guard lock(senders.mutex);
            senders.entries[self] = peer;
        }
        task();
        std::lock_guard lock(senders.mutex);
        senders.entries.erase(self);
    }).detach();
}

HWND serverHandleOf(uint32_t value) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
}

uint32_t serverHandleValue(HWND hwnd) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hwnd));
}

bool isLocalWindow(HWND hwnd) {
    std::lock_guard lock(WindowLock());
    return FindWindowData(hwnd) != nullptr;
}

std::string answerInfo(const std::string& body) {
    BrokerHandleRequest request{};
    BrokerWindowInfo info{};
    HWND hwnd = ReadBrokerRecord(body, &request) ? serverHandleOf(request.hwnd) : nullptr;
    RECT window{}, client{};
    POINT origin{0, 0};
    if (hwnd && isLocalWindow(hwnd) && GetWindowRect(hwnd, &window) && GetClientRect(hwnd, &client) &&
        ClientToScreen(hwnd, &origin)) {
        DWORD pid = 0;
        info.exists = 1;
        info.threadId = GetWindowThreadProcessId(hwnd, &pid);
        info.processId = pid;
        info.parent = serverHandleValue(GetParent(hwnd));
        info.visible = IsWindowVisible(hwnd) ? 1 : 0;
        info.window[0] = window.left;
        info.window[1] = window.top;
        info.window[2] = window.right;
        info.window[3] = window.bottom;
        info.clientWidth = client.right;
        info.clientHeight = client.bottom;
        info.clientLeft = origin.x;
        info.clientTop = origin.y;
    }
    return BrokerBody(info);
}

std::string answerFind(const std::string& body) {
    BrokerFindRequest request{};
    std::string found, name, title;
    if (!ReadBrokerFindRequest(body, &request, &name, &title))
        return found;
    // Read from the table, as our own search does: the windows' threads are not asked.
    std::lock_guard lock(WindowLock());
    for (HWND h : TopLevelWindows()) {
        Window* w = FindWindowData(h);
        if (!w || ForeignParentOf(h))
            continue;
        if (request.hasClass && (!w->cls || strcasecmp(w->cls->name.c_str(), name.c_str()) != 0))
            continue;
        if (request.hasTitle && w->text != title)
            continue;
        uint32_t value = serverHandleValue(h);
        found.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    return found;
}

// A parameter of another process's message as this process receives it. An address of the sender
// means nothing here, and no other process may point a handler that takes a pointer from a message
// at this process's memory: a number that fits 32 bits (a count, flags, coordinates, a window
// handle, which is 31-bit) passes, since taken for a pointer it points below 4 GiB, where the program
// keeps nothing of its own; a wider value could only be an address, and arrives as 0.
INT_PTR foreignParameter(uint64_t value) {
    const auto number = static_cast<int64_t>(value);
    return number == static_cast<int32_t>(number) ? static_cast<INT_PTR>(number) : 0;
}

void postForPeer(const std::string& body) {
    BrokerMessage m{};
    HWND hwnd = ReadBrokerMessage(body, &m, false) ? serverHandleOf(m.hwnd) : nullptr;
    if (hwnd && isLocalWindow(hwnd))
        PostMessage(hwnd, m.message, static_cast<WPARAM>(foreignParameter(m.wParam)),
                    static_cast<LPARAM>(foreignParameter(m.lParam)));
}

void sendForPeer(const BrokerRequest& request) {
    BrokerMessage m{};
    BrokerSendResult answer{};
    HWND hwnd = ReadBrokerMessage(request.body, &m, true) ? serverHandleOf(m.hwnd) : nullptr;
    if (hwnd && isLocalWindow(hwnd)) {
        // The copy lives in this frame's body until the receiver has answered.
        COPYDATASTRUCT data{static_cast<ULONG_PTR>(m.copyTag), m.copyLength,
                            m.copyLength ? const_cast<char*>(request.body.data() + sizeof m) : nullptr};
        LPARAM lParam =
            m.hasCopy ? reinterpret_cast<LPARAM>(&data) : static_cast<LPARAM>(foreignParameter(m.lParam));
        LRESULT result = 0;
        answer.handled = SendToWindow(hwnd, m.message, static_cast<WPARAM>(foreignParameter(m.wParam)),
                                      lParam, INFINITE, &result);
        answer.result = result;
    }
    BrokerAnswer(request.connection, request.serial, BrokerBody(answer));
}

void placeForPeer(const BrokerRequest& request) {
    BrokerPlacement p{};
    BrokerSendResult answer{};
    HWND hwnd = ReadBrokerRecord(request.body, &p) ? serverHandleOf(p.hwnd) : nullptr;
    if (hwnd && isLocalWindow(hwnd)) {
        answer.handled = 1;
        if (p.op == kBrokerSetWindowPos)
            answer.result = SetWindowPos(hwnd, serverHandleOf(p.insertAfter), p.x, p.y, p.cx, p.cy, p.flags);
        else if (p.op == kBrokerShowWindow)
            answer.result = ShowWindow(hwnd, p.cmdShow);
        else
            answer.handled = 0;
    }
    BrokerAnswer(request.connection, request.serial, BrokerBody(answer));
}

void serveInOrder(const BrokerRequest& request) {
    switch (request.kind) {
    case kBrokerInfo:
        BrokerAnswer(request.connection, request.serial, answerInfo(request.body));
        break;
    case kBrokerFind:
        BrokerAnswer(request.connection, request.serial, answerFind(request.body));
        break;
    case kBrokerPost:
        postForPeer(request.body);
        break;
    case kBrokerEmbed: {
        BrokerEmbedding embedding{};
        BrokerParentPlacement placement{};
        if (ReadBrokerRecord(request.body, &embedding))
            placement = HostForeignChild(request.connection, embedding);
        BrokerAnswer(request.connection, request.serial, BrokerBody(placement));
        break;
    }
    case kBrokerUnembed: {
        BrokerEmbedding embedding{};
        if (ReadBrokerRecord(request.body, &embedding))
            StopHostingForeignChild(request.connection, embedding);
        break;
    }
    default:
        break;
    }
}

} // namespace

void ServeBrokerRequest(BrokerRequest request) {
    switch (request.kind) {
    case kBrokerSend:
        runOnOwnThread(request.peer, [request = std::move(request)] {
            sendForPeer(request);
            BrokerRequestServed(request.connection);
        });
        return;
    case kBrokerPlace:
        runOnOwnThread(request.peer, [request = std::move(request)] {
            placeForPeer(request);
            BrokerRequestServed(request.connection);
        });
        return;
    case kBrokerAdopt:
        // Embedding calls back into the caller's process: never on the socket thread.
        runOnOwnThread(request.peer, [request = std::move(request)] {
            BrokerEmbedding embedding{};
            BrokerSendResult answer{};
            if (ReadBrokerRecord(request.body, &embedding))
                answer.handled = AdoptForPeer(request.peer, serverHandleOf(embedding.child),
                                              serverHandleOf(embedding.parent))
                                     ? 1
                                     : 0;
            BrokerAnswer(request.connection, request.serial, BrokerBody(answer));
            BrokerRequestServed(request.connection);
        });
        return;
    default:
        break;
    }
    runInOrder([request = std::move(request)] {
        serveInOrder(request);
        BrokerRequestServed(request.connection);
    });
}

void ServeBrokerNotice(DWORD peer, uint32_t kind, const std::string& body) {
    runInOrder([peer, kind, body] {
        if (kind == kBrokerParentPlaced) {
            BrokerParentPlacement placement{};
            if (ReadBrokerRecord(body, &placement))
                ApplyParentPlacement(peer, placement);
        } else if (kind == kBrokerParentGone) {
            BrokerEmbedding embedding{};
            if (ReadBrokerRecord(body, &embedding))
                DestroyEmbeddedChild(peer, serverHandleOf(embedding.child), serverHandleOf(embedding.parent));
        }
    });
}

void BrokerClientGone(uint64_t connection) {
    runInOrder([connection] { DropForeignChildrenOf(connection); });
}

void BrokerPeerGone(DWORD peer) {
    runInOrder([peer] { ParentProcessGone(peer); });
}

DWORD SenderProcessId() {
    ThreadQueue& queue = CurrentQueue();
    if (!queue.serving.empty() && queue.serving.back()->sender) {
        auto& senders = foreignSenders();
        std::lock_guard lock(senders.mutex);
        auto it = senders.entries.find(queue.serving.back()->sender->ThreadId());
        if (it != senders.entries.end())
            return it->second;
    }
    return static_cast<DWORD>(getpid());
}

} // namespace platform
