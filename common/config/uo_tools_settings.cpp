// The tool class's download states ("DownLoadCfg.cfg" beside the downloaded files) and the
// online-information sections of "InfoTree.ini".
#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"

namespace {

constexpr int kSettingFolderKind = 4;
constexpr const char* kDownloadStateKey = "1";
constexpr const char* kOnlineInfoMark = "网上个股资料";

CString infoTreeFile() {
    return GetUserPath(kSettingFolderKind, 0) + "InfoTree.ini";
}

} // namespace

int CUOTools::WriteDownloadState(const DownloadStateRecord* pState, LPCTSTR lpszFolder, LPCTSTR lpszFile,
                                 LPCTSTR lpszConfigFile) {
    if (!pState)
        return 0;
    const CString folder(lpszFolder);
    return WriteIniRecord(folder + lpszFile, kDownloadStateKey, pState, sizeof(DownloadStateRecord),
                          folder + lpszConfigFile);
}

int CUOTools::ReadDownloadState(DownloadStateRecord* pState, LPCTSTR lpszFolder, LPCTSTR lpszFile,
                                LPCTSTR lpszConfigFile) {
    if (!pState)
        return 0;
    const CString folder(lpszFolder);
    const CString filePath = folder + lpszFile;
    const CString configPath = folder + lpszConfigFile;
    if (GetFileAttributes(filePath) == INVALID_FILE_ATTRIBUTES) {
        WriteIniString(filePath, nullptr, nullptr, configPath);
        return 0;
    }
    return ReadIniRecord(filePath, kDownloadStateKey, pState, sizeof(DownloadStateRecord), configPath);
}

int CUOTools::ListOnlineInfoSections(CStringArray& arrSections) {
    arrSections.RemoveAll();
    CStringArray all;
    ReadIniKeyNames(nullptr, all, infoTreeFile());
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (all[i].Find(kOnlineInfoMark) >= 0)
            arrSections.Add(all[i]);
    return static_cast<int>(arrSections.GetSize());
}

int CUOTools::ListInfoSectionKeys(const CStringArray& arrSections, CStringArray& arrKeys) {
    arrKeys.RemoveAll();
    const CString file = infoTreeFile();
    for (INT_PTR i = 0; i < arrSections.GetSize(); ++i) {
        if (arrSections[i].IsEmpty())
            continue;
        CStringArray keys;
        ReadIniKeyNames(arrSections[i], keys, file);
        arrKeys.Append(keys);
    }
    return static_cast<int>(arrKeys.GetSize());
}

BOOL CUOTools::HasOnlineInfo() {
    CStringArray sections;
    CStringArray keys;
    return ListOnlineInfoSections(sections) > 0 && ListInfoSectionKeys(sections, keys) > 0;
}
