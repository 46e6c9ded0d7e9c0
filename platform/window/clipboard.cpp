#include "platform/window/clipboard_api.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/base/last_error.h"
#include "platform/base/resting_state.h"
#include "platform/window/backend.h"
#include "platform/window/message_api.h"
#include "platform/window/thread_queue.h"

using namespace platform;

namespace {

struct ClipboardState {
    std::mutex mutex;
    DWORD openThread = 0; // 0 while closed
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    bool changed = false; // emptied or written since it was opened
    std::map<UINT, HGLOBAL> data;
    // What another program's clipboard gave us since the clipboard was opened.
    std::map<UINT, HGLOBAL> foreign;
    std::map<UINT, std::string> formatNames;
};

ClipboardState& state() {
    static ClipboardState* s = new ClipboardState;
    return *s;
}

void freeAll(std::map<UINT, HGLOBAL>& blocks) {
    for (auto& [format, block] : blocks)
        GlobalFree(block);
    blocks.clear();
}

// Must be called with the lock held.
bool openedByCaller(ClipboardState& s) {
    if (s.openThread == CurrentThreadId())
        return true;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
}

void freeAtExit() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    freeAll(s.data);
    freeAll(s.foreign);
}

// The clipboard holds its blocks until the process ends and gives them back before the global
// memory table goes: called once a block exists, the table was made first and is destroyed after.
void freeBlocksAtExit() {
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(freeAtExit); });
}

// A clipboard left open keeps every other window from it. What it holds is the user's, not a
// leftover, yet it goes too, so that each test starts from an empty clipboard.
std::string ClipboardAwayFromRest() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.openThread ? "left open by thread " + std::to_string(s.openThread) : std::string();
}

void BringClipboardToRest() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.openThread = 0;
    s.openWindow = s.owner = nullptr;
    s.changed = false;
    freeAll(s.data);
    freeAll(s.foreign);
}

const RestingState kClipboardState("clipboard", ClipboardAwayFromRest, BringClipboardToRest);

std::string bytesOf(HGLOBAL block) {
    const SIZE_T size = GlobalSize(block);
    const auto* p = static_cast<const char*>(GlobalLock(block));
    std::string bytes = p ? std::string(p, size) : std::string();
    GlobalUnlock(block);
    return bytes;
}

HGLOBAL blockOf(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block)
        return nullptr;
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

} // namespace

BOOL OpenClipboard(HWND owner) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.openThread && s.openThread != CurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.openThread = CurrentThreadId();
    s.openWindow = owner;
    s.changed = false;
    freeAll(s.foreign);
    return TRUE;
}

BOOL CloseClipboard() {
    auto& s = state();
    ClipboardContents published;
    bool publish;
    {
        std::lock_guard lock(s.mutex);
        if (!openedByCaller(s))
            return FALSE;
        publish = s.changed;
        if (publish)
            for (auto& [format, block] : s.data)
                published[format] = bytesOf(block);
        s.openThread = 0;
        s.openWindow = nullptr;
    }
    if (publish)
        CurrentBackend().PublishClipboard(published);
    return TRUE;
}

BOOL EmptyClipboard() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!openedByCaller(s))
        return FALSE;
    freeAll(s.data);
    s.owner = s.openWindow;
    s.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!openedByCaller(s))
        return nullptr;
    if (!memory || !format) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!GlobalLock(memory))
        return nullptr; // the last error says why
    GlobalUnlock(memory);
    HGLOBAL& slot = s.data[format];
    if (slot && slot != memory)
        GlobalFree(slot);
    slot = memory;
    s.changed = true;
    freeBlocksAtExit();
    return memory;
}

BOOL SetClipboardBytes(UINT format, const void* bytes, size_t length, size_t zeros) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, length + zeros);
    auto* target = memory != nullptr ? static_cast<char*>(GlobalLock(memory)) : nullptr;
    if (target == nullptr) {
        if (memory != nullptr)
            GlobalFree(memory);
        return FALSE;
    }
    if (length > 0)
        std::memcpy(target, bytes, length);
    std::memset(target + length, 0, zeros);
    GlobalUnlock(memory);
    if (SetClipboardData(format, memory) != nullptr)
        return TRUE;
    GlobalFree(memory);
    return FALSE;
}

HANDLE GetClipboardData(UINT format) {
    auto& s = state();
    bool askDisplay;
    {
        std::lock_guard lock(s.mutex);
        if (!openedByCaller(s))
            return nullptr;
        if (auto it = s.foreign.find(format); it != s.foreign.end())
            return it->second;
        askDisplay = !s.changed && CurrentBackend().ClipboardForeign();
        if (!askDisplay) {
            auto it = s.data.find(format);
            return it == s.data.end() ? nullptr : it->second;
        }
    }
    // The display is asked without the lock: it may run its loop while the other program answers.
    std::optional<std::string> bytes = CurrentBackend().ReadForeignClipboard(format);
    if (!bytes)
        return nullptr;
    HGLOBAL block = blockOf(*bytes);
    std::lock_guard lock(s.mutex);
    if (block) {
        s.foreign[format] = block;
        freeBlocksAtExit();
    }
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (!CurrentBackend().ClipboardForeign())
            return s.data.count(format) != 0;
    }
    return CurrentBackend().ReadForeignClipboard(format).has_value();
}

UINT RegisterClipboardFormat(LPCSTR name) {
    // Formats and registered messages share one table of names, as they always have.
    const UINT format = RegisterWindowMessage(name);
    if (format) {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.formatNames[format] = name;
    }
    return format;
}

int GetClipboardFormatName(UINT format, LPSTR name, int maxCount) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.formatNames.find(format);
    if (it == s.formatNames.end() || !name || maxCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const size_t length = std::min(it->second.size(), static_cast<size_t>(maxCount - 1));
    std::memcpy(name, it->second.data(), length);
    name[length] = '\0';
    return static_cast<int>(length);
}
