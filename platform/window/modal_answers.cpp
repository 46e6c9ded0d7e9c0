/*
 * Passes each modal request to the one installed hook, if there is one.
 */
#include "platform/window/modal_answers.h"

#include "platform/base/hook_slot.h"

namespace platform {
namespace {

HookSlot<ModalAnswerHook>& slot() {
    static auto* s = new HookSlot<ModalAnswerHook>;
    return *s;
}

} // namespace

std::optional<ModalAnswer> AskModalAnswer(const ModalRequest& request) {
    // The local copy stays callable even if the hook installs another while it runs.
    const ModalAnswerHook hook = slot().Get();
    if (!hook)
        return std::nullopt;
    return hook(request);
}

ModalAnswerHook SetModalAnswerHook(ModalAnswerHook hook) {
    return slot().Set(std::move(hook));
}

} // namespace platform
