#include "lmr/frame/update/version_list_file.h"

#include "lmr/frame/main_frame/main_frame.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/exception.h"
#include "platform/base/file.h"
#include "platform/base/string_table.h"
#include "platform/window/message_box.h"

#include <cstring>

namespace {

constexpr UINT kVersionHeaderString = 30667;
constexpr UINT kUpdateSiteString = 30662;

const platform::StringTableRegistrar versionListStrings{
    {kVersionHeaderString,
     ";说明\r\n;按Ctrl+Shift+Alt+F11快键产生此版本信息文件\r\n;如使用HTTP升级方式，那么请正确设置其URL"
     "路径\r\n;如果全用TCP方式下载，那么可直接将此文件内容使用到升级配置中\r\n"},
    // The update site of a deployment; the files' names follow its last "/".
    {kUpdateSiteString, "http://127.0.0.1/update/"},
};

// The update site cut after its last "/", or the whole text without one.
CString UpdateBase() {
    CString site;
    site.LoadString(kUpdateSiteString);
    const int slash = site.ReverseFind('/');
    return slash >= 0 ? site.Left(slash + 1) : site;
}

void WriteHeader(const CString& path) {
    CString header;
    header.LoadString(kVersionHeaderString);
    header += "\r\n;" + CMainFrame::GetVersionName() + "\r\n\r\n";
    try {
        CFile file(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary);
        file.SeekToBegin();
        file.Write(header.GetString(), static_cast<UINT>(header.GetLength()));
    } catch (CException* e) {
        e->Delete();
    }
}

} // namespace

int BuildVersionListFile(CArray<ZovFileVersion*, ZovFileVersion*>& versions, BOOL report) {
    if (!report)
        return static_cast<int>(versions.GetSize());
    const CString folder = GetAppPath();
    const CString path = GetUserPath(4, 0) + "HqVersion.dat";
    WriteHeader(path);
    ScanFileVersions(folder + "*.exe", versions);
    ScanFileVersions(folder + "*.dll", versions);
    const CString base = UpdateBase();
    for (INT_PTR i = 0; i < versions.GetSize(); ++i) {
        ZovFileVersion* entry = versions[i];
        const CString version(entry->version,
                              static_cast<int>(strnlen(entry->version, sizeof entry->version)));
        WriteIniString("version", entry->fileName, version, path);
        WriteIniString("HTTP", entry->fileName, base + entry->fileName, path);
        WriteIniString("TCP", entry->fileName, entry->fileName, path);
        delete entry;
    }
    versions.RemoveAll();
    AfxMessageBox("文件产生成功: " + path, MB_OK);
    return 0;
}
