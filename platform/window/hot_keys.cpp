/*
 * Keeps one list of hot keys for the whole process behind one mutex. Registration and removal find
 * an entry by window and id, while a key press finds it by virtual key and modifiers and is
 * answered with WM_HOTKEY. The message is posted, so the receiver handles it from its queue and
 * not inside the key press.
 */
#include "platform/window/hot_keys.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/base/threads.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {

struct HotKey {
    HWND hWnd;
    int id;
    UINT modifiers;
    UINT vk;
};

// The modifiers that take part in matching a key.
constexpr UINT kHotKeyModifierMask = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;

std::mutex& hotKeyMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<HotKey>& hotKeys() {
    static std::vector<HotKey> keys;
    return keys;
}

} // namespace

BOOL RegisterHotKey(HWND hWnd, int id, UINT fsModifiers, UINT vk) {
    if (hWnd && !::IsWindow(hWnd))
        return FALSE;
    std::lock_guard lock(hotKeyMutex());
    auto& keys = hotKeys();
    // Keys of windows that are gone are free again.
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [](const HotKey& k) { return k.hWnd && !::IsWindow(k.hWnd); }),
               keys.end());
    // MOD_NOREPEAT is dropped here: MOD_CONTROL | MOD_NOREPEAT (0x4002) is stored as 0x0002 and
    // clashes with plain MOD_CONTROL.
    UINT modifiers = fsModifiers & kHotKeyModifierMask;
    for (const HotKey& k : keys) {
        // A window may ask again for a key it holds under the same id; a second id is refused,
        // even from the same window.
        if (k.vk == vk && k.modifiers == modifiers && !(k.hWnd == hWnd && k.id == id))
            return FALSE;
    }
    // A window and id have one entry, so registering id 7 with a new key gives up its old one.
    auto same =
        std::find_if(keys.begin(), keys.end(), [&](const HotKey& k) { return k.hWnd == hWnd && k.id == id; });
    if (same != keys.end())
        *same = {hWnd, id, modifiers, vk};
    else
        keys.push_back({hWnd, id, modifiers, vk});
    return TRUE;
}

BOOL UnregisterHotKey(HWND hWnd, int id) {
    std::lock_guard lock(hotKeyMutex());
    auto& keys = hotKeys();
    auto it =
        std::find_if(keys.begin(), keys.end(), [&](const HotKey& k) { return k.hWnd == hWnd && k.id == id; });
    if (it == keys.end())
        return FALSE;
    keys.erase(it);
    return TRUE;
}

namespace platform {

bool TakeHotKey(UINT vk, UINT modifiers) {
    // A copy, because another thread may change the vector once the lock is released.
    HotKey found{};
    {
        std::lock_guard lock(hotKeyMutex());
        auto& keys = hotKeys();
        auto it = std::find_if(keys.begin(), keys.end(), [&](const HotKey& k) {
            return k.vk == vk && k.modifiers == (modifiers & kHotKeyModifierMask);
        });
        if (it == keys.end())
            return false;
        found = *it;
    }
    if (found.hWnd && !::IsWindow(found.hWnd))
        return false;
    // A key registered without a window goes to the thread that runs this function.
    if (found.hWnd)
        ::PostMessage(found.hWnd, WM_HOTKEY, static_cast<WPARAM>(found.id), MAKELPARAM(found.modifiers, vk));
    else
        ::PostThreadMessage(::GetCurrentThreadId(), WM_HOTKEY, static_cast<WPARAM>(found.id),
                            MAKELPARAM(found.modifiers, vk));
    return true;
}

} // namespace platform
