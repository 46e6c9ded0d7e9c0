#include "lmr/account/account_login_state.h"

#include "platform/base/resting_state.h"

#include <string>

namespace {

AccountLoginState g_accountLogin;
const platform::RestingState kAccountLoginState(
    "account login",
    [] { return g_accountLogin.departNo == 0 && g_accountLogin.userName.IsEmpty() ? std::string() : "set"; },
    [] { g_accountLogin = AccountLoginState{}; });

} // namespace

AccountLoginState& CurrentAccountLogin() {
    return g_accountLogin;
}
