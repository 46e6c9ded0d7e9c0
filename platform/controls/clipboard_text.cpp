/*
 * Copies text to and from the clipboard through movable global memory, closing the clipboard on
 * each path that opened it.
 */
#include "platform/controls/clipboard_text.h"

#include <cstring>

#include "platform/base/global_memory.h"
#include "platform/window/clipboard_api.h"

namespace platform {

bool PutClipboardText(HWND owner, const std::string& text) {
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        // After a successful SetClipboardData the system owns the block, so it is freed here only
        // on failure.
        if (!SetClipboardData(CF_TEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
    return true;
}

std::string ClipboardText(HWND owner) {
    std::string text;
    if (!OpenClipboard(owner))
        return text;
    if (HANDLE memory = GetClipboardData(CF_TEXT)) {
        // GlobalSize bounds the scan when no terminator is stored.
        if (auto* bytes = static_cast<const char*>(GlobalLock(memory)))
            text.assign(bytes, strnlen(bytes, GlobalSize(memory)));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
}

} // namespace platform
