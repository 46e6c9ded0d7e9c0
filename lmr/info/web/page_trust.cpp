#include "lmr/info/web/page_trust.h"

#include "lmr/account/web_service_settings.h"
#include "lmr/info/web/page_command_text.h"
#include "lmr/info/web/page_commands.h"

#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/net/url_parts.h"

#include <filesystem>
#include <string>

namespace {
constexpr const char* kTrustedFolders[] = {"Face", "SelfMenu", "res"};

std::string NormalPath(const std::string& path) {
    return std::filesystem::path(platform::NativePath(path)).lexically_normal().string();
}

bool IsTrustedLocalPage(const std::string& origin) {
    const std::string path = LocalPathOfAddress(origin);
    if (path.empty())
        return false;
    const std::string page = NormalPath(path);
    for (const char* folder : kTrustedFolders) {
        const std::string root = NormalPath(static_cast<LPCSTR>(GetAppPath() + folder)) + "/";
        if (page.size() > root.size() && page.compare(0, root.size(), root) == 0)
            return true;
    }
    return false;
}

bool IsListedSecureHost(const std::string& origin) {
    platform::UrlParts parts;
    if (!platform::ParseUrl(origin, &parts) || parts.scheme != "https" || !parts.user.empty())
        return false;
    const std::string& host = parts.host;
    const std::string authority = host + ":" + std::to_string(parts.port);
    std::string listed = static_cast<LPCSTR>(WebServiceAddress("pagecommands", "hosts"));
    size_t start = 0;
    while (start <= listed.size()) {
        const size_t end = listed.find(',', start);
        std::string entry = listed.substr(start, end == std::string::npos ? std::string::npos : end - start);
        entry.erase(0, entry.find_first_not_of(' '));
        entry.erase(entry.find_last_not_of(' ') + 1);
        if (!entry.empty() && (EqualsNoCase(entry, authority) || EqualsNoCase(entry, host)))
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}
} // namespace

bool IsTrustedCommandSource(const platform::WebNavigation& navigation) {
    if (!navigation.mainFrame)
        return false;
    if (navigation.byProgram)
        return true;
    return IsTrustedLocalPage(navigation.origin) || IsListedSecureHost(navigation.origin);
}

CString AddressForLog(LPCSTR address) {
    std::string text = address != nullptr ? address : "";
    text = text.substr(0, text.find_first_of("?#"));
    const size_t scheme = text.find("://");
    if (scheme != std::string::npos) {
        const size_t authorityEnd = text.find('/', scheme + 3);
        const size_t at =
            text.rfind('@', authorityEnd == std::string::npos ? std::string::npos : authorityEnd);
        if (at != std::string::npos && at > scheme)
            text.erase(scheme + 3, at + 1 - (scheme + 3));
    }
    return CString(text.c_str());
}

bool AdmitPageCommands(const platform::WebNavigation* navigation, LPCSTR address, BOOL* cancel) {
    if (navigation != nullptr && IsTrustedCommandSource(*navigation))
        return true;
    if (!IsPageCommandAddress(address))
        return false;
    if (cancel != nullptr)
        *cancel = TRUE;
    const CString origin = navigation != nullptr ? AddressForLog(navigation->origin.c_str()) : CString("?");
    WriteRunLog("页面命令已拒绝: " + AddressForLog(address) + " <- " + origin);
    return false;
}
