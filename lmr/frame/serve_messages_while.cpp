#include "lmr/frame/serve_messages_while.h"

#include "platform/window/message_api.h"

#include <chrono>
#include <thread>

void ServeMessagesWhile(const std::atomic<bool>& busy) {
    while (busy.load()) {
        MSG message{};
        if (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}
