#include "lmr/account/web_login_state.h"

WebLoginState& GetWebLoginState() {
    static WebLoginState state;
    return state;
}
