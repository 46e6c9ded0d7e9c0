#include "lmr/frame/start_downloads.h"

#include "lmr/frame/deployment_hosts.h"
#include "lmr/frame/update/update_versions.h"
#include "lmr/frame/update/url_file_download.h"
#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"
#include "common/config/zov_zip_api.h"
#include "platform/base/native_path.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxPackageBytes = 16u << 20;
constexpr int kMaxRecordValue = 2499;

int UnpackPackage(LPCSTR archive, LPCSTR folder) {
    return ExtractZipArchiveBounded(archive, folder, kMaxPackageBytes);
}

CString PackageFolder() {
    return GetUserPath(kUserPathUserSettings, 0);
}

std::string NativeOf(const CString& path) {
    return platform::NativePath(static_cast<LPCSTR>(path));
}

// A package fetched and unpacked into its own temporary folder, removed again when it goes.
class FetchedPackage {
public:
    FetchedPackage(const CString& name, const std::vector<CString>& urls)
        : archive_(PackageFolder() + name + ".part"), folder_(PackageFolder() + name + ".unpacked\\") {
        Remove();
        for (const CString& url : urls)
            if (!url.IsEmpty() && DownloadUrlToFile(url, archive_, kMaxPackageBytes)) {
                downloaded_ = true;
                break;
            }
        if (!downloaded_)
            return;
        CZovZipApi zip(UnpackPackage);
        unpacked_ = zip.Bind() && CreateDirectories(folder_, TRUE) && zip.UnZip(archive_, folder_);
    }
    ~FetchedPackage() { Remove(); }
    FetchedPackage(const FetchedPackage&) = delete;
    FetchedPackage& operator=(const FetchedPackage&) = delete;

    bool Downloaded() const { return downloaded_; }
    bool Unpacked() const { return unpacked_; }
    // The unpacked file of that name, moved over the user settings folder's; false when the package
    // has none.
    bool Take(const char* name) const {
        std::error_code error;
        const std::string from = NativeOf(folder_) + name;
        if (!fs::is_regular_file(from, error))
            return false;
        fs::rename(from, NativeOf(PackageFolder()) + name, error);
        return !error;
    }

private:
    void Remove() const {
        std::error_code error;
        fs::remove(NativeOf(archive_), error);
        fs::remove_all(NativeOf(folder_), error);
    }

    CString archive_;
    CString folder_;
    bool downloaded_ = false;
    bool unpacked_ = false;
};

std::vector<CString> DownloadServerUrls(const char* name) {
    const DeploymentHosts hosts = ReadDeploymentHosts();
    return {CompanyDataUrl(hosts.download, name), CompanyDataUrl(hosts.downloadFallback, name)};
}

// The records of the new address settings' [Communication] replace the same records of
// "Communication.ini"; a record the package leaves empty keeps its text.
void CopyCommunicationRecords() {
    CPublicData* data = GetPublicData();
    const CString urls = PackageFolder() + "urlconfig.ini";
    const CString communication = GetUserPath(kUserPathSettings, 0) + "Communication.ini";
    CStringArray keys;
    data->ReadSettingSection("Communication", &keys, urls, CString());
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        if (keys[i].IsEmpty())
            continue;
        CString value;
        data->ReadSetting("Communication", keys[i], &value, urls, CString());
        value = value.Left(kMaxRecordValue);
        if (!value.IsEmpty())
            data->WriteSetting(keys[i], keys[i], value, communication, CString());
    }
}

} // namespace

bool DownloadUrlConfig() {
    const FetchedPackage package("urlconfig.zip", DownloadServerUrls("urlconfig.zip"));
    if (!package.Unpacked() || !package.Take("urlconfig.ini"))
        return false;
    CopyCommunicationRecords();
    return true;
}

bool DownloadAdInfo() {
    {
        const FetchedPackage package("Adinfo.zip", DownloadServerUrls("Adinfo.zip"));
        if (!package.Unpacked() || !package.Take("Adinfo.ini"))
            return false;
    }
    DownloadFuturesSettings();
    return true;
}

bool DownloadFuturesSettings() {
    const FetchedPackage package("FuturesSeting.zip",
                                 {CompanyDataUrl(CompanyDataHost("ip"), "FuturesSeting.zip"),
                                  CompanyDataUrl(CompanyDataHost("ipex"), "FuturesSeting.zip")});
    return package.Unpacked() && package.Take("FuturesSeting.ini");
}
