#include "platform/window/modal_answers.h"

#include <mutex>

namespace platform {
namespace {

struct HookSlot {
    std::mutex mutex;
    ModalAnswerHook hook;
};

HookSlot& slot() {
    static HookSlot* s = new HookSlot;
    return *s;
}

} // namespace

std::optional<ModalAnswer> AskModalAnswer(const ModalRequest& request) {
    ModalAnswerHook hook;
    {
        std::lock_guard lock(slot().mutex);
        hook = slot().hook;
    }
    if (!hook)
        return std::nullopt;
    return hook(request);
}

ModalAnswerHook SetModalAnswerHook(ModalAnswerHook hook) {
    std::lock_guard lock(slot().mutex);
    std::swap(slot().hook, hook);
    return hook;
}

} // namespace platform
