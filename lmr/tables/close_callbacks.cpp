#include "lmr/tables/close_callbacks.h"

#include "platform/base/resting_state.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<CCloseBase*>& Callbacks() {
    static std::vector<CCloseBase*> callbacks;
    return callbacks;
}

const platform::RestingState kCloseCallbacksState(
    "close callbacks",
    [] {
        return Callbacks().empty() ? std::string()
                                   : std::to_string(Callbacks().size()) + " close callbacks registered";
    },
    [] { Callbacks().clear(); });

} // namespace

void AddCloseCallback(CCloseBase* callback) {
    std::vector<CCloseBase*>& callbacks = Callbacks();
    if (callback != nullptr && std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end())
        callbacks.push_back(callback);
}

void RemoveCloseCallback(CCloseBase* callback) {
    std::erase(Callbacks(), callback);
}

void RunCloseCallbacks() {
    const std::vector<CCloseBase*> callbacks = Callbacks();
    for (CCloseBase* callback : callbacks)
        if (std::find(Callbacks().begin(), Callbacks().end(), callback) != Callbacks().end())
            callback->OnProgramClose();
}
