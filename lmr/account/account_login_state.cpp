#include "lmr/account/account_login_state.h"

#include "platform/base/resting_state.h"

#include <string>

namespace {

AccountLoginState g_accountLogin;
const platform::RestingState kAccountLoginState(
    "account login",
    [] {
        const AccountLoginState& state = g_accountLogin;
        return state.departNo == 0 && state.userName.IsEmpty() && state.highestApplicableRank.IsEmpty()
                   ? std::string()
                   : "set";
    },
    [] { g_accountLogin = AccountLoginState{}; });

} // namespace

AccountLoginState& CurrentAccountLogin() {
    return g_accountLogin;
}
