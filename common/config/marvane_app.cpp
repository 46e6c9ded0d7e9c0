#include "common/config/marvane_app.h"

#include <atomic>

namespace {

std::atomic<IMarvaneApp*> theApp{nullptr};

} // namespace

IMarvaneApp* GetMarvaneApp() {
    return theApp.load();
}

void SetMarvaneApp(IMarvaneApp* pApp) {
    theApp.store(pApp);
}
