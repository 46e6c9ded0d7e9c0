#include "lmr/analysis/sent_message_wait.h"

#include "platform/window/message_api.h"

namespace {
// How long one wait lasts before the condition is looked at again.
constexpr DWORD kSentMessageWaitSliceMs = 20;
} // namespace

void ServeSentMessagesUntil(const std::function<bool()>& done) {
    while (!done()) {
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kSentMessageWaitSliceMs, QS_SENDMESSAGE);
    }
}
