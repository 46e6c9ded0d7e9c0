/*
 * Keeps one window handle for each value a request's serial byte can take. NotePageRequestWindow
 * fills an entry, and DeliverPageReply empties it when an answer with that byte arrives, whether
 * or not the window still exists.
 */
#include "lmr/frame/page_replies.h"

#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <array>
#include <string>

namespace {
constexpr WORD kFirstOtherAnswerType = 0x0100;
constexpr int kSerialOffset = 2;

// Indexed by a single byte, so 256 entries cover every serial without a range check.
std::array<HWND, 256> g_waiting{};

const platform::RestingState kWaitingState(
    "page reply windows",
    [] {
        int count = 0;
        for (HWND window : g_waiting)
            count += window != nullptr ? 1 : 0;
        return count != 0 ? std::to_string(count) + " waiting" : std::string();
    },
    [] { g_waiting.fill(nullptr); });
} // namespace

bool IsPageReplyType(WORD type) {
    return type < kFirstOtherAnswerType;
}

void NotePageRequestWindow(const BYTE* request, int length, HWND window) {
    if (request != nullptr && length > kSerialOffset)
        g_waiting[request[kSerialOffset]] = window;
}

BOOL DeliverPageReply(const CommNotifyRecord& record) {
    int length = 0;
    const BYTE* answer = WholePacketOf(&record, &length);
    if (answer == nullptr || length <= kSerialOffset)
        return FALSE;
    HWND& waiting = g_waiting[answer[kSerialOffset]];
    const HWND window = waiting;
    // Emptied before the send, so a request the window makes from its handler under the same
    // serial keeps its new note.
    waiting = nullptr;
    if (window == nullptr || !::IsWindow(window))
        return FALSE;
    // The copy lives only until SendMessage returns, so the receiver must not keep its address.
    CommNotifyRecord reply = record;
    reply.dwType = kPageReplyNotify;
    ::SendMessage(window, messages::DownloadDataOtherMessage(), 0, reinterpret_cast<LPARAM>(&reply));
    return TRUE;
}
