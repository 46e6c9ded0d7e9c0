#include "lmr/frame/update/update_hand_over.h"

#include "lmr/frame/update/update_file_lists.h"
#include "lmr/frame/update/update_staging.h"
#include "lmr/frame/update/update_versions.h"
#include "lmr/frame/update/url_file_download.h"

#include "common/config/force_exit.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/processes.h"

namespace {

constexpr int kMaxAddress = 259;
// A release's file list is a few kilobytes.
constexpr size_t kMaxUpdateListBytes = 1 << 20;
constexpr char kLabelMarker[] = "#LocVersion#";
constexpr char kUpdaterProgram[] = "ConfigUpdate.exe";

CString UpdateSettingsFile(const char* name) {
    return GetUserPath(kUserPathSettings, 0) + name;
}

// The running program's path, its folder (with the separator) and its file name.
struct ProgramFile {
    CString path;
    CString folder;
    CString name;
};

ProgramFile RunningProgram() {
    char buffer[MAX_PATH * 4] = {};
    ProgramFile program;
    const DWORD length = ::GetModuleFileName(nullptr, buffer, sizeof buffer);
    if (length == 0 || length >= sizeof buffer)
        return program;
    program.path = buffer;
    const int cut = program.path.ReverseFind('\\');
    program.folder = program.path.Left(cut + 1);
    program.name = program.path.Mid(cut + 1);
    return program;
}

} // namespace

CString UpdateConfigPath() {
    return UpdateSettingsFile("UpdateConfig.ini");
}

CString UpdateListAddress() {
    CString address =
        ReadIniText("VersionInfo", "VerURL", "", UpdateSettingsFile("FilterMenu.cfg")).Left(kMaxAddress);
    address.Replace(kLabelMarker, GetReleaseLabel());
    if (address.Left(8).CompareNoCase("https://") != 0)
        return CString();
    return address;
}

bool DownloadUpdateConfig() {
    const CString address = UpdateListAddress();
    return !address.IsEmpty() && DownloadUrlToFile(address, UpdateConfigPath(), kMaxUpdateListBytes);
}

bool StartConfigUpdater(const CString& updater) {
    const ProgramFile program = RunningProgram();
    if (program.name.IsEmpty())
        return false;
    CString commandLine;
    commandLine.Format("\"%s\" \"/%s\" /%d", static_cast<LPCSTR>(updater), static_cast<LPCSTR>(program.name),
                       1);
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcess(updater, commandLine.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr,
                         program.folder, &startup, &started))
        return false;
    commandLine.ReleaseBuffer();
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    return true;
}

void HandOverToUpdater() {
    const CString list = UpdateConfigPath();
    if (!HasFileConfigEntries(list) || !NamesOnlyPlainFiles(list))
        return;
    UpdateFileLists lists;
    LoadUpdateFileLists(UpdateSettingsFile("LocalTable.ini"), list, lists);
    const CString updater = StageVerifiedRelease(lists, UpdateListAddress(), kUpdaterProgram);
    if (!updater.IsEmpty() && StartConfigUpdater(updater))
        ForceExitProcess();
}

void RunConfigUpdateCheck(const CString& remote, const CString& local, UpdateFileLists& lists) {
    if (remote.CompareNoCase(local) == 0)
        return;
    // Only a newer release is worth the list; an unreadable version on either side is none.
    if (CompareVersionTexts(remote, local) != 1)
        return;
    if (!DownloadUpdateConfig())
        return;
    LoadUpdateFileLists(UpdateSettingsFile("LocalTable.ini"), UpdateConfigPath(), lists);
    if (NeedsFileUpdate(lists))
        HandOverToUpdater();
}

void CheckConfigUpdate(UpdateFileLists& lists) {
    RunConfigUpdateCheck(GetRemoteVersionText(), GetProgramVersionText(), lists);
}
