#include "lmr/account/signed_in_again.h"

#include "platform/base/resting_state.h"

#include <string>

namespace {

std::function<void()> g_signedInAgain;

const platform::RestingState kSignedInAgainState(
    "signed-in-again handler", [] { return g_signedInAgain ? std::string("set") : std::string(); },
    [] { g_signedInAgain = nullptr; });

} // namespace

void SetSignedInAgainHandler(std::function<void()> handler) {
    g_signedInAgain = std::move(handler);
}

void NotifySignedInAgain() {
    if (g_signedInAgain)
        g_signedInAgain();
}
