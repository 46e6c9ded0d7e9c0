#include "platform/window/window_table.h"

#include <pthread.h>
#include <strings.h>

#include <algorithm>
#include <unordered_map>

#include "platform/base/last_error.h"
#include "platform/window/backend.h"
#include "platform/window/handle_blocks.h"
#include "platform/window/runtime_folder.h"
#include "platform/window/system_classes.h"
#include "platform/window/window_broker.h"
#include "platform/window/window_embedding.h"
#include "platform/window/window_exposure.h"

namespace platform {
namespace {

// Handles come in blocks from a per-user counter so no two of our processes ever hand out the same
// number, and a process never reuses one, so a stale handle stays invalid.
constexpr uintptr_t kHandleBlock = kWindowHandleBlock;
constexpr uintptr_t kFirstBlock = kFirstWindowHandleBlock;
constexpr uintptr_t kBlockCount = 0x80000000u / kHandleBlock;

uintptr_t takeHandleBlock() {
    uintptr_t block = kFirstBlock;
    UpdateRuntimeFile("window-handles", [&](std::string& content) {
        uintptr_t stored = content.empty() ? kFirstBlock : std::strtoull(content.c_str(), nullptr, 10);
        block = (stored < kFirstBlock || stored >= kBlockCount) ? kFirstBlock : stored;
        content = std::to_string(block + 1) + "\n" + HandleBlockOwnersAfterTaking(content, block);
        return true;
    });
    return block * kHandleBlock;
}

struct Table {
    std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
    std::map<std::string, std::shared_ptr<WindowClass>, CaselessLess> classes;
    ATOM nextAtom = 0xC000;
    uintptr_t nextHandle = 0;
    uintptr_t blockEnd = 0;
    HWND desktop = nullptr;
    size_t systemClassesTaken = 0;
};

ATOM registerClassLocked(Table& t, const WNDCLASSEX& info);

Table& table() {
    static Table* t = new Table; // windows may be dropped by threads ending after static destruction
    // Declarations can still arrive while libraries load, so take in whatever is new since last time.
    const auto& system = SystemClasses();
    for (; t->systemClassesTaken < system.size(); ++t->systemClassesTaken)
        registerClassLocked(*t, system[t->systemClassesTaken]);
    return *t;
}

ATOM registerClassLocked(Table& t, const WNDCLASSEX& info) {
    if (t.classes.count(info.lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto cls = std::make_shared<WindowClass>();
    cls->name = info.lpszClassName;
    cls->info = info;
    cls->info.lpszClassName = nullptr; // the name lives in cls->name
    cls->info.lpszMenuName = nullptr;
    cls->atom = t.nextAtom++;
    t.classes[cls->name] = cls;
    return cls->atom;
}

LRESULT CALLBACK desktopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

bool CaselessLess::operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

std::recursive_mutex& WindowLock() {
    static std::recursive_mutex* m = new std::recursive_mutex;
    return *m;
}

// A forked child takes its own block rather than handing out its parent's next numbers.
static void forgetHandleBlock() {
    table().nextHandle = table().blockEnd = 0;
}

HWND AllocateWindowHandle() {
    static const int atFork = pthread_atfork(nullptr, nullptr, forgetHandleBlock);
    (void)atFork;
    auto& t = table();
    if (t.nextHandle == t.blockEnd) {
        t.nextHandle = takeHandleBlock();
        t.blockEnd = t.nextHandle + kHandleBlock;
    }
    EnsureWindowBroker(); // our windows can be reached from our other processes
    return reinterpret_cast<HWND>(t.nextHandle++);
}

Window* InsertWindow(std::unique_ptr<Window> w) {
    Window* raw = w.get();
    table().windows[reinterpret_cast<uintptr_t>(w->hwnd)] = std::move(w);
    return raw;
}

void EraseWindow(HWND hwnd) {
    ForgetHostedChildren(hwnd);
    table().windows.erase(reinterpret_cast<uintptr_t>(hwnd));
    // Its paint still waiting, if any, is dropped at the next look for windows to paint.
    WindowShowingChanged();
}

Window* FindWindowData(HWND hwnd) {
    auto& t = table();
    auto it = t.windows.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == t.windows.end() ? nullptr : it->second.get();
}

HWND DesktopHandle() {
    std::lock_guard lock(WindowLock());
    auto& t = table();
    if (!t.desktop) {
        auto w = std::make_unique<Window>();
        w->hwnd = AllocateWindowHandle();
        w->style = WS_VISIBLE | WS_CLIPCHILDREN;
        SIZE screen = CurrentBackend().ScreenSize();
        w->window = w->client = RECT{0, 0, screen.cx, screen.cy};
        w->proc = desktopProc;
        t.desktop = InsertWindow(std::move(w))->hwnd;
    }
    return t.desktop;
}

std::shared_ptr<WindowClass> FindClass(const std::string& name) {
    auto& t = table();
    auto it = t.classes.find(name);
    return it == t.classes.end() ? nullptr : it->second;
}

std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd) {
    std::lock_guard lock(WindowLock());
    Window* w = FindWindowData(hwnd);
    return w ? w->queue : nullptr;
}

LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc;
    {
        std::lock_guard lock(WindowLock());
        Window* w = FindWindowData(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        proc = w->proc;
    }
    return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

void DropThreadWindows(DWORD threadId) {
    std::lock_guard lock(WindowLock());
    auto& t = table();
    std::vector<HWND> gone;
    for (auto& [h, w] : t.windows)
        if (w->queue && w->threadId == threadId)
            gone.push_back(w->hwnd);
    for (HWND h : gone) {
        Window* w = FindWindowData(h);
        if (Window* p = FindWindowData(w->parent))
            std::erase(p->children, h);
    }
    for (HWND h : gone)
        EraseWindow(h);
}

UINT ClassStyleOf(HWND hwnd) {
    std::lock_guard lock(WindowLock());
    Window* w = FindWindowData(hwnd);
    return (w && w->cls) ? w->cls->info.style : 0;
}

std::vector<HWND> TopLevelWindows() {
    std::lock_guard lock(WindowLock());
    return FindWindowData(DesktopHandle())->children;
}

} // namespace platform

using namespace platform;

namespace {

ATOM registerClass(const WNDCLASSEX& info) {
    if (!info.lpszClassName || !*info.lpszClassName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard lock(WindowLock());
    return registerClassLocked(table(), info);
}

std::shared_ptr<WindowClass> classOf(HWND hwnd) {
    Window* w = FindWindowData(hwnd);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w ? w->cls : nullptr;
}

} // namespace

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc)
        return 0;
    WNDCLASSEX ex{sizeof(WNDCLASSEX), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                  wc->cbWndExtra,     wc->hInstance,    wc->hIcon,         wc->hCursor,
                  wc->hbrBackground,  wc->lpszMenuName, wc->lpszClassName, nullptr};
    return registerClass(ex);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
    return wc ? registerClass(*wc) : 0;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    if (!className)
        return FALSE;
    std::lock_guard lock(WindowLock());
    auto& t = table();
    auto it = t.classes.find(className);
    if (it == t.classes.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    for (auto& [h, w] : t.windows)
        if (w->cls == it->second) {
            SetLastError(ERROR_ACCESS_DENIED); // still in use
            return FALSE;
        }
    t.classes.erase(it);
    return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE, LPCSTR className, LPWNDCLASSEX wc) {
    if (!className || !wc)
        return FALSE;
    std::lock_guard lock(WindowLock());
    auto cls = FindClass(className);
    if (!cls) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *wc = cls->info;
    wc->lpszClassName = cls->name.c_str();
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, LPWNDCLASS wc) {
    WNDCLASSEX ex{};
    if (!wc || !GetClassInfoEx(instance, className, &ex))
        return FALSE;
    *wc = WNDCLASS{ex.style, ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra,   ex.hInstance,
                   ex.hIcon, ex.hCursor,     ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    std::lock_guard lock(WindowLock());
    auto cls = classOf(hwnd);
    if (!cls || !buffer || size <= 0)
        return 0;
    int n = std::min<int>(size - 1, static_cast<int>(cls->name.size()));
    std::copy_n(cls->name.data(), n, buffer);
    buffer[n] = '\0';
    return n;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
    std::lock_guard lock(WindowLock());
    auto cls = classOf(hwnd);
    if (!cls)
        return 0;
    switch (index) {
    case GCL_STYLE:
        return cls->info.style;
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(cls->info.hbrBackground);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(cls->info.hCursor);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
    std::lock_guard lock(WindowLock());
    auto cls = classOf(hwnd);
    ULONG_PTR old = GetClassLongPtr(hwnd, index);
    if (!cls)
        return 0;
    switch (index) {
    case GCL_STYLE:
        cls->info.style = static_cast<UINT>(value);
        break;
    case GCLP_HBRBACKGROUND:
        cls->info.hbrBackground = reinterpret_cast<HBRUSH>(value);
        break;
    case GCLP_HCURSOR:
        cls->info.hCursor = reinterpret_cast<HCURSOR>(value);
        break;
    default:
        return 0;
    }
    return old;
}
