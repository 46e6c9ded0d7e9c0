/*
 * Decides which of the server's listed files are newer than the local ones. A check reads the
 * server's list first and ends there if it is empty; otherwise it scans the program folder and
 * compares the listed files one by one. Program files are matched by name against the scan, other
 * files look their version up when they are compared. The result goes into one shared set of
 * lists, which is filled before the update thread starts and stays until a later successful check
 * or a reset replaces it.
 */
#include "lmr/frame/file_version_check.h"

#include "lmr/frame/update/update_file_lists.h"
#include "lmr/frame/update/update_program_thread.h"
#include "lmr/frame/update/update_versions.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/module_version.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/window/message_box.h"
#include "platform/window/win_app.h"
#include "platform/window/wnd.h"

#include <cstring>
#include <string>

namespace {

constexpr int kMaxVersionText = 15;
constexpr char kUnknownDataVersion[] = "4.00.00.00";
constexpr char kSiteSection[] = "站点公共信息";

FileUpgradeLists g_lists;

// The first callback describes what is still held, with an empty text when all four lists are
// empty; the second drops them.
const platform::RestingState kUpgradeListsState(
    "file upgrade lists",
    [] {
        return g_lists.installed.empty() && g_lists.server.empty() && g_lists.lowest.empty() &&
                       g_lists.toUpdate.empty()
                   ? std::string()
                   : std::to_string(g_lists.toUpdate.size()) + " files to update";
    },
    [] { g_lists = {}; });

// The section's keys and their values, names trimmed, versions cut to what the list keeps.
std::vector<FileVersionEntry> ReadVersionSection(const char* section, const CString& file) {
    std::vector<FileVersionEntry> entries;
    std::string keys(64 * 1024, '\0');
    // Without a key name the call returns the names of all keys in the section, each ended by a
    // zero.
    const DWORD length =
        GetPrivateProfileString(section, nullptr, "", keys.data(), static_cast<DWORD>(keys.size()), file);
    for (DWORD at = 0; at < length && keys[at] != '\0';) {
        const CString key = keys.c_str() + at;
        // The step uses the untrimmed key, because its full length plus the terminator leads to
        // the next name.
        at += static_cast<DWORD>(key.GetLength()) + 1;
        CString name = key;
        name.Trim();
        // The value is looked up under the key as the file spells it; only the stored name is
        // trimmed.
        entries.push_back({name, ReadIniText(section, key, "", file).Left(kMaxVersionText)});
    }
    return entries;
}

// The name the program's own files are listed under: a library as ".dll", a program as ".exe".
CString ListedName(const CString& found) {
    // The length test leaves a bare ".so" as it is; "Quotes.so" becomes "Quotes.dll", the name the
    // server's list uses.
    if (found.GetLength() > 3 && found.Right(3).CompareNoCase(".so") == 0)
        return found.Left(found.GetLength() - 3) + ".dll";
    return found.Find('.') < 0 ? found + ".exe" : found;
}

std::vector<FileVersionEntry> ScanInstalledFiles() {
    CArray<ZovFileVersion*, ZovFileVersion*> found;
    const CString folder = GetAppPath();
    ScanFileVersions(folder + "*.exe", found);
    ScanFileVersions(folder + "*.dll", found);
    std::vector<FileVersionEntry> installed;
    for (INT_PTR i = 0; i < found.GetSize(); ++i) {
        // The version array is read with a bound, so a text that fills it without a terminator is
        // still taken correctly.
        const ZovFileVersion* entry = found[i];
        installed.push_back(
            {ListedName(entry->fileName),
             CString(entry->version, static_cast<int>(strnlen(entry->version, sizeof entry->version)))
                 .Left(kMaxVersionText)});
        // The entries belong to this loop, so each is deleted once its name and version are
        // copied.
        delete entry;
    }
    return installed;
}

CString DataFileVersion(const CString& name) {
    CString version = ReadIniText(kSiteSection, "当前版本号", "", GetUserPath(kUserPathSettings, 0) + name);
    if (version.IsEmpty())
        if (CWinApp* app = AfxGetApp())
            version = app->GetProfileString(kSiteSection, name, "");
    // With the fixed default, a data file that carries no version is updated only by a listed
    // version above 4.00.00.00.
    return version.IsEmpty() ? CString(kUnknownDataVersion) : version.Left(kMaxVersionText);
}

bool IsProgramFile(const CString& name) {
    const int dot = name.Find('.');
    const CString extension = dot < 0 ? CString() : name.Mid(dot + 1);
    return extension.CompareNoCase("dll") == 0 || extension.CompareNoCase("exe") == 0;
}

// A version record's text starts with the letter of its kind of module ("D001.02.03.04").
CString WithoutKindLetters(const CString& version) {
    int at = 0;
    while (at < version.GetLength() &&
           ((version[at] >= 'A' && version[at] <= 'Z') || (version[at] >= 'a' && version[at] <= 'z')))
        ++at;
    return version.Mid(at);
}

bool NeedsUpgrade(const FileVersionEntry& server, const std::vector<FileVersionEntry>& installed) {
    CString local;
    if (!IsProgramFile(server.name)) {
        local = DataFileVersion(server.name);
    } else {
        const FileVersionEntry* match = nullptr;
        for (const FileVersionEntry& entry : installed)
            if (entry.name.CompareNoCase(server.name) == 0) {
                match = &entry;
                break;
            }
        // A listed program or library that is not installed needs the update whatever its version.
        if (match == nullptr)
            return true;
        local = match->version;
    }
    const CString localVersion = WithoutKindLetters(local);
    const CString serverVersion = WithoutKindLetters(server.version);
    const int order = CompareVersionTexts(localVersion, serverVersion);
    // A local version that cannot be read is no proof of being current; a server's that cannot be
    // read asks for nothing.
    return order == -1 || (order == kUnreadableVersion && IsVersionText(serverVersion));
}

void Tell(CWnd* owner, DWORD options, LPCSTR text, LPCSTR caption) {
    if (!(options & kInteractiveUpgradeBit))
        return;
    if (owner != nullptr)
        owner->MessageBox(text, caption, MB_OK | MB_ICONINFORMATION);
    else
        ::MessageBox(nullptr, text, caption, MB_OK | MB_ICONINFORMATION);
}

} // namespace

// The reference is to the shared lists themselves, so a later check or a reset changes what its
// holder sees.
const FileUpgradeLists& GetFileUpgradeLists() {
    return g_lists;
}

void BuildFileVersionList(CWnd* owner, DWORD options) {
    const CString list = GetUserPath(kUserPathSettings, 0) + "clientversion.ini";
    std::vector<FileVersionEntry> server = ReadVersionSection("version", list);
    if (server.empty()) {
        Tell(owner, options, "所连接的服务器目前不支持自动升级或网络传输失败！", "自动升级失败");
        return;
    }
    std::vector<FileVersionEntry> lowest = ReadVersionSection("最低版本", list);
    std::vector<FileVersionEntry> installed = ScanInstalledFiles();
    std::vector<CString> toUpdate;
    for (const FileVersionEntry& entry : server) {
        // The connection settings are passed over in any spelling of case and with any version.
        if (entry.name.CompareNoCase("Communication.ini") == 0 || !IsPlainFileName(entry.name))
            continue;
        if (NeedsUpgrade(entry, installed))
            toUpdate.push_back(entry.name);
    }
    if (toUpdate.empty()) {
        Tell(owner, options, "您的程序已经是最新版本，无需升级！", "自动升级提示");
        return;
    }
    // The lists must be in place before the thread that uses them starts. The early returns above
    // leave the lists of an earlier check untouched.
    g_lists = {std::move(installed), std::move(server), std::move(lowest), std::move(toUpdate)};
    StartUpdateProgramThread();
}
