#include "lmr/account/account_login_state.h"

#include "platform/base/resting_state.h"

#include <string>

namespace {

AccountLoginState g_accountLogin;
const platform::RestingState kAccountLoginState(
    "account login",
    [] {
        const AccountLoginState& state = g_accountLogin;
        const bool untouched = state.departNo == 0 && state.userNo.IsEmpty() && state.userName.IsEmpty() &&
                               state.rankNo.IsEmpty() && state.rankName.IsEmpty() &&
                               state.highestApplicableRank.IsEmpty() && state.assetsApplicationAllowed == 0 &&
                               state.memberApplicationAllowed == 0 &&
                               state.infoLoginState == kInfoLoginNotTried;
        return untouched ? std::string() : "set";
    },
    [] { g_accountLogin = AccountLoginState{}; });

} // namespace

AccountLoginState& CurrentAccountLogin() {
    return g_accountLogin;
}
