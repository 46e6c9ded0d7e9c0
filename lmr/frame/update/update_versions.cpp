#include "lmr/frame/update/update_versions.h"

#include "lmr/settings/internet_handle.h"
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/module_version.h"
#include "platform/base/string_table.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT kReleaseLabelString = 136;
const platform::StringTableRegistrar kReleaseLabel{{kReleaseLabelString, "8.00.03.20"}};

// A version has at most this many numbers of at most this many digits; more is no version.
constexpr size_t kMaxVersionParts = 8;
constexpr size_t kMaxPartDigits = 9;
constexpr size_t kMaxVersionText = 32;

bool SplitVersion(const CString& text, std::vector<long>& parts) {
    const std::string value = static_cast<LPCSTR>(text);
    if (value.empty() || value.size() > kMaxVersionText)
        return false;
    size_t at = 0;
    while (true) {
        size_t end = at;
        while (end < value.size() && value[end] >= '0' && value[end] <= '9')
            ++end;
        if (end == at || end - at > kMaxPartDigits || parts.size() == kMaxVersionParts)
            return false;
        parts.push_back(std::stol(value.substr(at, end - at)));
        if (end == value.size())
            return true;
        if (value[end] != '.')
            return false;
        at = end + 1;
    }
}

// The first line of the reply, without spaces and line ends; empty unless the answer is 200.
CString FetchFirstLine(const CString& url) {
    if (url.Left(8).CompareNoCase("https://") != 0)
        return CString();
    InternetHandle session{InternetOpen("lmr", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
    if (session.handle == nullptr)
        return CString();
    InternetHandle request{InternetOpenUrl(
        session.handle, url, nullptr, 0,
        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_TRANSFER_ASCII, 0)};
    if (request.handle == nullptr)
        return CString();
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!HttpQueryInfo(request.handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                       nullptr) ||
        status != 200)
        return CString();
    // A version line is short: what lies past the first few hundred bytes is not read.
    char buffer[512] = {};
    DWORD read = 0;
    if (!InternetReadFile(request.handle, buffer, sizeof buffer - 1, &read))
        return CString();
    std::string line;
    for (DWORD i = 0; i < read && buffer[i] != '\n'; ++i)
        if (buffer[i] != ' ' && buffer[i] != '\r')
            line += buffer[i];
    return line.size() > kMaxVersionText ? CString() : CString(line.c_str());
}

} // namespace

int CompareVersionTexts(const CString& left, const CString& right) {
    std::vector<long> a, b;
    if (!SplitVersion(left, a) || !SplitVersion(right, b))
        return kUnreadableVersion;
    const size_t count = a.size() > b.size() ? a.size() : b.size();
    a.resize(count, 0);
    b.resize(count, 0);
    for (size_t i = 0; i < count; ++i)
        if (a[i] != b[i])
            return a[i] > b[i] ? 1 : -1;
    return 0;
}

bool IsVersionText(const CString& text) {
    std::vector<long> parts;
    return SplitVersion(text, parts);
}

CString GetProgramVersionText() {
    return GetProductVersionText();
}

CString GetReleaseLabel() {
    CString label;
    label.LoadString(kReleaseLabelString);
    return label;
}

CString CompanyDataHost(const char* key) {
    const CString host = ReadIniText("IP", key, "", GetUserPath(kUserPathSettings, 0) + "F10.cfg");
    const CString configured = GetPublicData()->GetUrl("f10", key);
    return configured.IsEmpty() ? host : configured;
}

CString CompanyDataUrl(const CString& host, const CString& path) {
    // A server written with its scheme is asked over https all the same.
    CString server = host;
    for (const char* scheme : {"https://", "http://"})
        if (server.Left(static_cast<int>(std::strlen(scheme))).CompareNoCase(scheme) == 0)
            server = server.Mid(static_cast<int>(std::strlen(scheme)));
    if (server.IsEmpty() || server.FindOneOf("/\?#@ ") >= 0)
        return CString();
    return "https://" + server + "/" + path;
}

CString ReachableCompanyDataUrl(const CString& path) {
    const CString primary = CompanyDataUrl(CompanyDataHost("ip"), path);
    if (!primary.IsEmpty() && GetPublicData()->IsUrlReachable(primary))
        return primary;
    return CompanyDataUrl(CompanyDataHost("ipex"), path);
}

CString GetRemoteVersionText() {
    // Without a primary server in "F10.cfg" the program has no version to ask about.
    if (ReadIniText("IP", "ip", "", GetUserPath(kUserPathSettings, 0) + "F10.cfg").IsEmpty())
        return CString();
    CString name = "Version.txt";
    GetPublicData()->ReadSetting("版本", "Version", &name,
                                 GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini", CString());
    // The name is a file on the server, never a path of its own.
    if (name.FindOneOf("/\\?#") >= 0 || name.Find("..") >= 0)
        return CString();
    return FetchFirstLine(ReachableCompanyDataUrl(name));
}
