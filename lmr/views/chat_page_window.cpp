/*
 * Keeps one process-wide maker, which MakeChatPageWindow calls for each new window.
 */
#include "lmr/views/chat_page_window.h"

#include "platform/base/resting_state.h"

#include <string>

namespace {

ChatPageWindowMaker g_maker;

// An empty text means nothing is installed; the second function returns to that state.
const platform::RestingState kMakerState(
    "chat page window maker", [] { return g_maker ? std::string("installed") : std::string(); },
    [] { g_maker = nullptr; });

} // namespace

void SetChatPageWindowMaker(ChatPageWindowMaker maker) {
    g_maker = std::move(maker);
}

std::unique_ptr<IChatPageWindow> MakeChatPageWindow() {
    return g_maker ? g_maker() : nullptr;
}
