#include "common/store/install_sources.h"

#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/config/zov_zip_api.h"
#include "common/store/store_services.h"
#include "common/store/uo_disk.h"
#include "common/store/vendor_data_files.h"
#include "platform/base/file.h"
#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr DWORD kZipLocalFileSignature = 0x04034B50;

struct InstallSourceSlot {
    std::mutex lock;
    CString folder;
};

InstallSourceSlot& TheInstallSource() {
    static InstallSourceSlot slot;
    return slot;
}

CString LastPathComponent(const CString& path) {
    return path.Mid(std::max(path.ReverseFind('\\'), path.ReverseFind('/')) + 1);
}

bool IsDataFolderName(const CString& path) {
    return path.GetLength() > 4 && path.Right(4).CompareNoCase("DATA") == 0;
}

} // namespace

CString GetInstallSourceFolder() {
    InstallSourceSlot& slot = TheInstallSource();
    std::lock_guard<std::mutex> hold(slot.lock);
    return slot.folder;
}

void SetInstallSourceFolder(const CString& folder) {
    InstallSourceSlot& slot = TheInstallSource();
    std::lock_guard<std::mutex> hold(slot.lock);
    slot.folder = folder;
}

CDataManagerBase* InstallFolderReader() {
    static CUODisk reader;
    return &reader;
}

bool HasExtension(const CString& path, const CString& extension) {
    const int dot = path.ReverseFind('.');
    if (dot < 0)
        return false;
    CString text = path.Mid(dot + 1);
    text.Trim();
    CString wanted = extension;
    wanted.Trim();
    return text.CompareNoCase(wanted) == 0;
}

bool IsZipArchive(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return false;
    DWORD signature = 0;
    try {
        if (file.Read(&signature, sizeof(signature)) != sizeof(signature))
            return false;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return signature == kZipLocalFileSignature;
}

void ScaleBarAmounts(StockDay* bars, int count, double divisor) {
    if (!bars || divisor == 0)
        return;
    for (int i = 0; i < count; ++i)
        bars[i].amount = static_cast<LONG>(std::trunc(bars[i].amount / divisor));
}

CString InstallTempFolder() {
    return GetAppPath() + "$&Temp^\\";
}

int UnZipTo(const CString& zipPath, const CString& folder) {
    if (zipPath.IsEmpty() || folder.IsEmpty() || _access(zipPath, 4) != 0)
        return 0;
    const DWORD attributes = GetFileAttributes(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    try {
        return GetZipApi()->UnZip(zipPath, folder);
    } catch (CException* e) {
        e->Delete();
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
}

int ExtractZipToTemp(const CString& zipPath, std::vector<CString>& list) {
    CString folder = InstallTempFolder();
    folder.TrimRight('\\');
    CUOTools::DeleteDirectoryTree(folder);
    CreateDirectories(folder + "\\", TRUE);
    if (!UnZipTo(zipPath, folder))
        return static_cast<int>(list.size());
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "\\*");
    std::vector<CString> found;
    while (more) {
        more = finder.FindNextFile();
        if (!finder.IsDirectory() && !finder.IsDots())
            found.push_back(finder.GetFilePath());
    }
    std::sort(found.begin(), found.end(),
              [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    list.insert(list.end(), found.begin(), found.end());
    return static_cast<int>(list.size());
}

CDataManagerBase* ClassifyInstallSource(const CString& path, int& flags, std::vector<CString>* list) {
    flags = kSourceDayPeriod;
    if (LastPathComponent(path).Find('.') < 0) {
        if (!list) {
            flags |= kSourceFolder;
            return InstallFolderReader();
        }
        const bool dataFolder = IsDataFolderName(path);
        CString folder = path;
        if (folder.Right(1) != "\\")
            folder += "\\";
        if (dataFolder) {
            list->push_back(folder + "shase\\" + "DAY\\");
            list->push_back(folder + "sznse\\" + "DAY\\");
        } else {
            list->push_back(folder);
        }
        return nullptr;
    }
    if (!HasExtension(path, "zip") && !IsZipArchive(path)) {
        const bool dad = HasExtension(path, "dad");
        if (dad || HasExtension(path, "dfx")) {
            if (list) {
                list->push_back(path);
                return nullptr;
            }
            return dad ? new CTAVFile : new CDfxFile;
        }
        if (list)
            list->push_back(path);
        else
            flags |= kSourceFolder | kSourceUnknown;
        return nullptr;
    }
    if (list)
        ExtractZipToTemp(path, *list);
    return nullptr;
}
