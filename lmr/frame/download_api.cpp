#include "lmr/frame/download_api.h"

#include "platform/window/win_app.h"

#include <cstring>
#include <memory>

namespace {

InfoSiteRecord g_infoSite{};

void CopyBoundedText(char* field, size_t size, const char* text) {
    std::strncpy(field, text, size - 1);
    field[size - 1] = '\0';
}

} // namespace

const InfoSiteRecord& GetInfoSiteRecord() {
    return g_infoSite;
}

CApiDownLoad* GetDownloadApi() {
    static std::unique_ptr<CApiDownLoad> binding;
    if (binding != nullptr)
        return binding.get();
    binding = std::make_unique<CApiDownLoad>();
    binding->Load();
    CopyBoundedText(g_infoSite.name, sizeof g_infoSite.name, "资讯站点");
    CopyBoundedText(g_infoSite.shortName, sizeof g_infoSite.shortName, "资讯");
    DownloadRequestRecord request;
    const CWinApp* app = AfxGetApp();
    request.text = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
    request.site = &g_infoSite;
    request.operation = kDownloadIntroduceOperation;
    binding->Operator(&request);
    return binding.get();
}
