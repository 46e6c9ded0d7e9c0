/*
 * Turns key messages into commands through two maps guarded by one mutex: tables registered under
 * a resource key, and live tables by handle. Loading copies a registered table under a new handle,
 * so destroying that handle leaves the registration intact. Translating finds the first entry that
 * fits the message and sends its command only after the lock is released.
 */
#include "platform/window/accelerators.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/window/message_api.h"
#include "platform/window/resource_name.h"

using platform::ResourceKey;

namespace {

struct AcceleratorStore {
    std::mutex mutex;
    std::map<uintptr_t, std::vector<ACCEL>> tables; // by handle
    uintptr_t next = 1;
    std::map<std::string, std::vector<ACCEL>> registered; // by "#id" or upper-case name
};

// Built on first use, so registrars that run as static objects in other source files find it ready
// whatever the initialisation order.
AcceleratorStore& Store() {
    static AcceleratorStore store;
    return store;
}

// A second table under the same key replaces the first.
void Register(const std::string& key, std::initializer_list<ACCEL> entries) {
    std::lock_guard lock(Store().mutex);
    Store().registered[key] = entries;
}

// The caller must already hold the store's mutex, which is not recursive. Handles count up from 1,
// so null never names a table.
HACCEL NewTable(std::vector<ACCEL> entries) {
    AcceleratorStore& store = Store();
    uintptr_t handle = store.next++;
    store.tables[handle] = std::move(entries);
    return reinterpret_cast<HACCEL>(handle);
}

// GetKeyState sets the high bit while the key is held; the low bit is only its toggle state.
bool Down(int vk) {
    return GetKeyState(vk) & 0x8000;
}

bool Matches(const ACCEL& a, const MSG& msg) {
    const UINT key = static_cast<UINT>(msg.wParam);
    const bool alt = Down(VK_MENU);
    if (a.fVirt & FVIRTKEY) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
            return false;
        // Modifiers must agree both ways: an entry for Ctrl+O does not fire on Ctrl+Shift+O.
        return a.key == key && bool(a.fVirt & FSHIFT) == Down(VK_SHIFT) &&
               bool(a.fVirt & FCONTROL) == Down(VK_CONTROL) && bool(a.fVirt & FALT) == alt;
    }
    // A character entry: the typed character, with Alt exactly when the entry asks for it.
    if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    // Shift and Ctrl are not compared here, since the typed character already reflects them.
    return a.key == (key & 0xFF) && bool(a.fVirt & FALT) == (msg.message == WM_SYSCHAR);
}

} // namespace

HACCEL CreateAcceleratorTable(LPACCEL entries, int count) {
    if (!entries || count <= 0)
        return nullptr;
    std::lock_guard lock(Store().mutex);
    return NewTable(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    std::lock_guard lock(Store().mutex);
    return Store().tables.erase(reinterpret_cast<uintptr_t>(table)) ? TRUE : FALSE;
}

int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count) {
    std::lock_guard lock(Store().mutex);
    auto it = Store().tables.find(reinterpret_cast<uintptr_t>(table));
    if (it == Store().tables.end())
        return 0;
    const auto& all = it->second;
    if (!entries)
        return static_cast<int>(all.size());
    // A count of 2 on a table of 5 copies 2 entries; a negative count copies none and returns 0.
    int n = std::min(count, static_cast<int>(all.size()));
    std::copy_n(all.begin(), std::max(n, 0), entries);
    return std::max(n, 0);
}

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
    if (!name)
        return nullptr;
    std::lock_guard lock(Store().mutex);
    auto it = Store().registered.find(ResourceKey(name));
    return it == Store().registered.end() ? nullptr : NewTable(it->second);
}

int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg) {
    if (!hwnd || !msg)
        return 0;
    WORD command = 0;
    {
        std::lock_guard lock(Store().mutex);
        auto it = Store().tables.find(reinterpret_cast<uintptr_t>(table));
        if (it == Store().tables.end())
            return 0;
        auto hit = std::find_if(it->second.begin(), it->second.end(),
                                [&](const ACCEL& a) { return Matches(a, *msg); });
        if (hit == it->second.end())
            return 0;
        command = hit->cmd;
    }
    // SendMessage runs the window's handler before returning, and that handler may load or destroy
    // a table, which would lock the same mutex again.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}

namespace platform {

AcceleratorTableRegistrar::AcceleratorTableRegistrar(UINT id, std::initializer_list<ACCEL> entries) {
    Register(ResourceKey(MAKEINTRESOURCE(id)), entries);
}

AcceleratorTableRegistrar::AcceleratorTableRegistrar(const char* name, std::initializer_list<ACCEL> entries) {
    Register(ResourceKey(name), entries);
}

} // namespace platform
