#include "lmr/frame/web_popup_hooks.h"

#include "platform/base/resting_state.h"

#include <string>
#include <utility>

namespace {
WebPopupHooks& Hooks() {
    static WebPopupHooks hooks;
    return hooks;
}

const platform::RestingState kWebPopupHooksState(
    "web pop-up hooks",
    [] { return Hooks().makeHidden || Hooks().showIfMade ? std::string("installed") : std::string(); },
    [] { Hooks() = {}; });
} // namespace

void SetWebPopupHooks(WebPopupHooks hooks) {
    Hooks() = std::move(hooks);
}

const WebPopupHooks& GetWebPopupHooks() {
    return Hooks();
}
