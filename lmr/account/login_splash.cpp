#include "lmr/account/login_splash.h"

namespace {

LoginWorkerFactory g_loginWorkerFactory = nullptr;

} // namespace

void SetLoginWorkerFactory(LoginWorkerFactory factory) {
    g_loginWorkerFactory = factory;
}

LoginWorkerFactory GetLoginWorkerFactory() {
    return g_loginWorkerFactory;
}
