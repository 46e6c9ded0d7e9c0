#include "lmr/tools/data/data_download_templ.h"

#include "lmr/account/login_splash.h"

namespace {

// The splash's worker: the quotes channel, serial 0, no heartbeat, a hidden window of its own.
CWnd* NewLoginConnectionWorker(CLoginSplash* pSplash) {
    auto* worker = new CDataDownloadTempl(pSplash->SplashWindow(), 0, 1, 0);
    if (!worker->CreateHidden()) {
        delete worker;
        return nullptr;
    }
    return worker;
}

} // namespace

void InstallLoginConnectionWorker(ServiceSet& services) {
    services.Fill(LoginWorkerFactory, &NewLoginConnectionWorker);
}
