#include "platform/window/window_embedding.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/last_error.h"
#include "platform/base/win_geometry.h"
#include "platform/window/backend.h"
#include "platform/window/foreign_windows.h"
#include "platform/window/message_api.h"
#include "platform/window/window_broker.h"
#include "platform/window/window_table.h"

namespace platform {
namespace {

uint32_t embeddingHandleValue(HWND hwnd) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hwnd));
}

HWND embeddingHandleOf(uint32_t value) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
}

// What the peer is told of a child and the parent it lies in, whichever side speaks.
std::string embeddingBody(HWND child, HWND parent) {
    return BrokerBody(BrokerEmbedding{embeddingHandleValue(child), embeddingHandleValue(parent)});
}

// Asks the peer to act on a child and its parent, and reads the record it answers with.
template <typename Answer>
bool askEmbedding(DWORD pid, uint32_t kind, HWND child, HWND parent, Answer* answer) {
    std::string body;
    return BrokerCall(pid, kind, embeddingBody(child, parent), &body, INFINITE) &&
           ReadBrokerRecord(body, answer);
}

// The parent's top-level window as the display has it: the child is shown inside that native
// window, so that it moves and stacks with it as a child window does.
struct DisplayHost {
    uint64_t handle = 0;
    POINT origin{}; // the top-level window's corner on the screen
    bool operator==(const DisplayHost& other) const {
        return handle == other.handle && origin.x == other.origin.x && origin.y == other.origin.y;
    }
};

DisplayHost displayHostOf(const BrokerParentPlacement& placement) {
    return DisplayHost{placement.host, POINT{placement.hostOrigin[0], placement.hostOrigin[1]}};
}

// ---- the embedding side ----

struct EmbeddedChild {
    DWORD pid = 0;
    HWND parent = nullptr;
    RECT placed{}; // the parent's client area that the child's screen position was worked out for
    RECT latest{}; // the parent's client area as last reported
    bool parentVisible = true;
    bool hiddenByParent = false;
    DisplayHost latestHost; // as last reported
    DisplayHost shownHost;  // as the display was told
};

struct EmbeddedChildren {
    std::mutex mutex;
    std::map<HWND, EmbeddedChild> byChild;
    std::map<HWND, WNDPROC> savedProcs; // kept until the window is gone, for late messages
};

EmbeddedChildren& embedded() {
    static EmbeddedChildren* e = new EmbeddedChildren;
    return *e;
}

// Work that must run on the child's own thread reaches it as messages posted to the child.
UINT followParentMessage() {
    static const UINT message = RegisterWindowMessage("LmrEmbeddedFollowParent");
    return message;
}

UINT destroyEmbeddedMessage() {
    static const UINT message = RegisterWindowMessage("LmrEmbeddedDestroy");
    return message;
}

bool isOwnWindow(HWND hwnd) {
    std::lock_guard lock(WindowLock());
    return FindWindowData(hwnd) != nullptr;
}

RECT embeddingRectOf(const int32_t r[4]) {
    return RECT{r[0], r[1], r[2], r[3]};
}

// Tells the display of the host the child is to be shown in, before the child is placed in it.
void showInDisplayHost(HWND child) {
    DisplayHost host;
    {
        auto& e = embedded();
        std::lock_guard lock(e.mutex);
        auto it = e.byChild.find(child);
        if (it == e.byChild.end() || it->second.shownHost == it->second.latestHost)
            return;
        host = it->second.shownHost = it->second.latestHost;
    }
    CurrentBackend().WindowHosted(child, host.handle, host.origin);
}

// The window table's lock is never taken while the embedded children's lock is held.
void followParent(HWND child) {
    showInDisplayHost(child);
    RECT placed, latest;
    bool visible, hide = false, show = false;
    const bool childVisible = IsWindowVisible(child) != 0;
    {
        auto& e = embedded();
        std::lock_guard lock(e.mutex);
        auto it = e.byChild.find(child);
        if (it == e.byChild.end())
            return;
        placed = it->second.placed;
        latest = it->second.latest;
        visible = it->second.parentVisible;
        it->second.placed = latest;
        if (!visible && !it->second.hiddenByParent && childVisible)
            hide = it->second.hiddenByParent = true;
        else if (visible && it->second.hiddenByParent) {
            show = true;
            it->second.hiddenByParent = false;
        }
    }
    RECT r{};
    GetWindowRect(child, &r);
    SetWindowPos(child, nullptr, r.left - placed.left, r.top - placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (hide)
        ShowWindow(child, SW_HIDE);
    if (show)
        ShowWindow(child, SW_SHOWNA);
}

void forgetEmbedded(HWND child, bool tellParent) {
    EmbeddedChild record;
    {
        auto& e = embedded();
        std::lock_guard lock(e.mutex);
        auto it = e.byChild.find(child);
        if (it == e.byChild.end())
            return;
        record = it->second;
        e.byChild.erase(it);
    }
    if (tellParent)
        BrokerNotify(record.pid, kBrokerUnembed, embeddingBody(child, record.parent));
}

LRESULT CALLBACK embeddedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC next = nullptr;
    {
        auto& e = embedded();
        std::lock_guard lock(e.mutex);
        auto it = e.savedProcs.find(hwnd);
        if (it != e.savedProcs.end())
            next = it->second;
    }
    if (message == destroyEmbeddedMessage() && message) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (message == followParentMessage() && message) {
        followParent(hwnd);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        forgetEmbedded(hwnd, true);
        auto& e = embedded();
        std::lock_guard lock(e.mutex);
        e.savedProcs.erase(hwnd);
    }
    return next ? CallWindowProc(next, hwnd, message, wParam, lParam)
                : DefWindowProc(hwnd, message, wParam, lParam);
}

// ---- the hosting side ----

// Where the parent is as the embedding process is told of it.
struct ParentPlace {
    RECT client{}; // on the screen
    bool visible = false;
    DisplayHost host;
    bool operator==(const ParentPlace& other) const {
        return EqualRect(&client, &other.client) && visible == other.visible && host == other.host;
    }
};

struct HostedChild {
    uint64_t connection;
    HWND child;
    HWND parent;
    ParentPlace place;
};

struct HostedChildren {
    std::mutex mutex;
    std::vector<HostedChild> list;
    std::atomic<bool> any{false};
};

HostedChildren& hosted() {
    static HostedChildren* h = new HostedChildren;
    return *h;
}

// The parent's client area on the screen, whether it shows and the native window it lies in.
bool parentPlacement(HWND parent, ParentPlace* place) {
    RECT c{}, top{};
    POINT origin{0, 0};
    const HWND topLevel = GetAncestor(parent, GA_ROOT);
    if (!GetClientRect(parent, &c) || !ClientToScreen(parent, &origin) || !GetWindowRect(topLevel, &top))
        return false;
    place->client = RECT{origin.x, origin.y, origin.x + c.right, origin.y + c.bottom};
    place->visible = IsWindowVisible(parent) != 0;
    place->host = DisplayHost{CurrentBackend().NativeHandle(topLevel), POINT{top.left, top.top}};
    return true;
}

BrokerParentPlacement placementRecord(HWND child, HWND parent, const ParentPlace& place) {
    const RECT& client = place.client;
    return BrokerParentPlacement{embeddingHandleValue(child),
                                 embeddingHandleValue(parent),
                                 1,
                                 place.visible ? 1u : 0u,
                                 {client.left, client.top, client.right, client.bottom},
                                 place.host.handle,
                                 {place.host.origin.x, place.host.origin.y}};
}

} // namespace

BOOL AdoptForeignWindow(DWORD pid, HWND child, HWND parent) {
    if (!isOwnWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Answered once the child is embedded, so the caller can place it in the parent at once.
    BrokerSendResult result{};
    if (!askEmbedding(pid, kBrokerAdopt, child, parent, &result) || !result.handled) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

bool AdoptForPeer(DWORD pid, HWND child, HWND parent) {
    // A process may only take our windows into windows of its own.
    return isOwnWindow(child) && ForeignWindowProcess(parent) == pid && SetParent(child, parent) != nullptr;
}

HWND EmbedInForeignWindow(HWND child, DWORD pid, HWND parent) {
    if (!isOwnWindow(child)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    LeaveForeignParent(child);
    HWND oldParent = GetAncestor(child, GA_PARENT);
    RECT r{};
    GetWindowRect(child, &r);
    POINT offset{r.left, r.top};
    ScreenToClient(oldParent, &offset);
    BrokerParentPlacement placement{};
    if (!askEmbedding(pid, kBrokerEmbed, child, parent, &placement) || !placement.ok) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (oldParent != GetDesktopWindow())
        SetParent(child, nullptr);
    followParentMessage(); // registered before the child can be asked to follow
    destroyEmbeddedMessage();
    // The child's procedure is wrapped once, so work posted by the broker runs on the child's thread.
    const auto currentProc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(child, GWLP_WNDPROC));
    const bool subclassed = currentProc == embeddedProc;
    {
        auto& e = embedded();
        std::lock_guard lock(e.mutex);
        EmbeddedChild& record = e.byChild[child];
        record = EmbeddedChild{};
        record.pid = pid;
        record.parent = parent;
        record.placed = record.latest = embeddingRectOf(placement.client);
        record.parentVisible = placement.visible != 0;
        record.latestHost = displayHostOf(placement);
        if (!subclassed)
            e.savedProcs[child] = currentProc;
    }
    if (!subclassed)
        SetWindowLongPtr(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(embeddedProc));
    showInDisplayHost(child);
    SetWindowPos(child, nullptr, offset.x, offset.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    followParent(child);
    return oldParent;
}

void LeaveForeignParent(HWND child) {
    RECT client;
    {
        auto& e = embedded();
        std::lock_guard lock(e.mutex);
        auto it = e.byChild.find(child);
        if (it == e.byChild.end())
            return;
        client = it->second.placed;
    }
    forgetEmbedded(child, true);
    CurrentBackend().WindowHosted(child, 0, POINT{});
    // The next parent takes the child at the same coordinates, as SetParent keeps them.
    RECT r{};
    GetWindowRect(child, &r);
    SetWindowPos(child, nullptr, r.left - client.left, r.top - client.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND ForeignParentOf(HWND child) {
    auto& e = embedded();
    std::lock_guard lock(e.mutex);
    auto it = e.byChild.find(child);
    return it == e.byChild.end() ? nullptr : it->second.parent;
}

void PlaceInForeignParent(HWND child, int* x, int* y) {
    auto& e = embedded();
    std::lock_guard lock(e.mutex);
    auto it = e.byChild.find(child);
    if (it == e.byChild.end())
        return;
    *x += it->second.placed.left;
    *y += it->second.placed.top;
}

void ApplyParentPlacement(DWORD pid, const BrokerParentPlacement& placement) {
    HWND child = embeddingHandleOf(placement.child);
    {
        auto& e = embedded();
        std::lock_guard lock(e.mutex);
        auto it = e.byChild.find(child);
        if (it == e.byChild.end() || it->second.pid != pid ||
            it->second.parent != embeddingHandleOf(placement.parent))
            return;
        it->second.latest = embeddingRectOf(placement.client);
        it->second.parentVisible = placement.visible != 0;
        it->second.latestHost = displayHostOf(placement);
    }
    PostMessage(child, followParentMessage(), 0, 0);
}

void DestroyEmbeddedChild(DWORD pid, HWND child, HWND parent) {
    {
        auto& e = embedded();
        std::lock_guard lock(e.mutex);
        auto it = e.byChild.find(child);
        if (it == e.byChild.end() || it->second.pid != pid || it->second.parent != parent)
            return;
    }
    PostMessage(child, destroyEmbeddedMessage(), 0, 0);
}

void ParentProcessGone(DWORD pid) {
    std::vector<HWND> orphans;
    {
        auto& e = embedded();
        std::lock_guard lock(e.mutex);
        for (auto& [child, record] : e.byChild)
            if (record.pid == pid)
                orphans.push_back(child);
    }
    for (HWND child : orphans)
        PostMessage(child, destroyEmbeddedMessage(), 0, 0);
}

BrokerParentPlacement HostForeignChild(uint64_t connection, const BrokerEmbedding& embedding) {
    HWND parent = embeddingHandleOf(embedding.parent);
    ParentPlace place;
    if (!isOwnWindow(parent) || !parentPlacement(parent, &place))
        return BrokerParentPlacement{};
    auto& h = hosted();
    std::lock_guard lock(h.mutex);
    HWND child = embeddingHandleOf(embedding.child);
    std::erase_if(h.list,
                  [&](const HostedChild& c) { return c.connection == connection && c.child == child; });
    h.list.push_back(HostedChild{connection, child, parent, place});
    h.any = true;
    return placementRecord(child, parent, place);
}

void StopHostingForeignChild(uint64_t connection, const BrokerEmbedding& embedding) {
    auto& h = hosted();
    std::lock_guard lock(h.mutex);
    std::erase_if(h.list, [&](const HostedChild& c) {
        return c.connection == connection && c.child == embeddingHandleOf(embedding.child);
    });
    h.any = !h.list.empty();
}

void DropForeignChildrenOf(uint64_t connection) {
    auto& h = hosted();
    std::lock_guard lock(h.mutex);
    std::erase_if(h.list, [&](const HostedChild& c) { return c.connection == connection; });
    h.any = !h.list.empty();
}

void ForeignChildrenFollow() {
    auto& h = hosted();
    if (!h.any)
        return;
    std::vector<HostedChild> list;
    {
        std::lock_guard lock(h.mutex);
        list = h.list;
    }
    for (HostedChild& c : list) {
        ParentPlace place;
        if (!parentPlacement(c.parent, &place) || place == c.place)
            continue;
        std::lock_guard lock(h.mutex);
        for (HostedChild& stored : h.list)
            if (stored.connection == c.connection && stored.child == c.child) {
                stored.place = place;
                BrokerNotice(c.connection, kBrokerParentPlaced,
                             BrokerBody(placementRecord(c.child, c.parent, place)));
            }
    }
}

void ForgetHostedChildren(HWND hwnd) {
    auto& h = hosted();
    if (!h.any)
        return;
    std::lock_guard lock(h.mutex);
    std::erase_if(h.list, [&](const HostedChild& c) {
        if (c.parent != hwnd)
            return false;
        BrokerNotice(c.connection, kBrokerParentGone, embeddingBody(c.child, c.parent));
        return true;
    });
    h.any = !h.list.empty();
}

} // namespace platform
