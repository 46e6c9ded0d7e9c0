/*
 * Holds the process's single binding of the download library and the site record its requests
 * point to. The first GetDownloadApi creates and loads the binding, fills the record and sends one
 * introduction; the resting state drops both, so the next call starts over.
 */
#include "lmr/frame/update/download_api.h"

#include "platform/base/resting_state.h"
#include "platform/window/win_app.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

InfoSiteRecord g_infoSite{};
std::unique_ptr<CApiDownLoad> g_downloadBinding;

// The program binds the library once and keeps it.
const platform::RestingState kDownloadBindingState(
    "download library binding", [] { return g_downloadBinding ? std::string("bound") : std::string(); },
    [] {
        g_downloadBinding.reset();
        g_infoSite = {};
    });

void CopyBoundedText(char* field, size_t size, const char* text) {
    // strncpy leaves a text that fills the field unterminated, hence the zero written at the end:
    // shortName holds at most 63 bytes.
    std::strncpy(field, text, size - 1);
    field[size - 1] = '\0';
}

} // namespace

const InfoSiteRecord& GetInfoSiteRecord() {
    return g_infoSite;
}

CApiDownLoad* GetDownloadApi() {
    if (g_downloadBinding != nullptr)
        return g_downloadBinding.get();
    g_downloadBinding = std::make_unique<CApiDownLoad>();
    g_downloadBinding->Load();
    CopyBoundedText(g_infoSite.name, sizeof g_infoSite.name, "资讯站点");
    CopyBoundedText(g_infoSite.shortName, sizeof g_infoSite.shortName, "资讯");
    DownloadRequestRecord request;
    const CWinApp* app = AfxGetApp();
    request.text = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
    // The request ends with this call, but the record it points to is static.
    request.site = &g_infoSite;
    request.operation = kDownloadIntroduceOperation;
    g_downloadBinding->Operator(&request);
    return g_downloadBinding.get();
}
