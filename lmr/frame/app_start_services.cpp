#include "lmr/frame/app_start_services.h"

#include "lmr/frame/company_registry.h"

#include "common/config/ini_file.h"
#include "common/config/process_snapshot.h"
#include "common/config/program_profile.h"
#include "common/config/user_path.h"

#include "platform/base/file.h"
#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/processes.h"
#include "platform/base/threads.h"

#include <memory>

namespace {

constexpr int kUserPathDrawLines = 1;
constexpr const char* kLiveSection = "Live";
constexpr const char* kDrawLineMark = ".dawline";
constexpr const char* kBrowserHelperProgram = "lmrCefBrowser.exe";

CString OwnProcessIdText() {
    CString text;
    text.Format("%lu", static_cast<unsigned long>(::GetCurrentProcessId()));
    return text;
}

// One key of the hand-shake: asked for with "1", answered with the process id under the answer key.
void AnswerLiveRequest(const CString& file, LPCTSTR requestKey, LPCTSTR answerKey) {
    CString request;
    ReadIniString(kLiveSection, requestKey, request, file, "");
    if (request != "1")
        return;
    WriteIniString(kLiveSection, answerKey, OwnProcessIdText(), file);
    WriteIniString(kLiveSection, requestKey, "0", file);
}

} // namespace

void StartEmbeddedBrowser() {
    const CString file = ProgramProfileFile();
    AnswerLiveRequest(file, "Click", "ProcessId");
    AnswerLiveRequest(file, "Start", "ProcessNew");
}

void ApplyDrawLineDeletion() {
    const CString settings = GetUserPath(kUserPathUserSettings, 0) + "FileOperation.ini";
    if (ReadIniIntDefault("Line", "delete", 0, settings) != 1)
        return;
    CFileFind finder;
    BOOL more = finder.FindFile(GetUserPath(kUserPathDrawLines, 0) + "*");
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDirectory() || finder.GetFileName().Find(kDrawLineMark) < 0)
            continue;
        // Emptied first, so that a file that cannot be deleted holds no lines any more.
        CFile file;
        if (file.Open(finder.GetFilePath(), CFile::modeCreate | CFile::modeWrite))
            file.Close();
        ::DeleteFile(finder.GetFilePath());
    }
    WriteIniString("Line", "delete", "0", settings);
}

void RegisterProgramPath() {
    char path[MAX_PATH] = {};
    if (::GetModuleFileName(nullptr, path, MAX_PATH) == 0)
        return;
    WriteCompanyValue("Vesmark", "UOMarvane", "FilePath", "FileFullPath", path);
}

void EndBrowserHelpers() {
    // Only the helper of this installation is ours to end: another program of the same name, or one
    // of another installation, may be running for someone else's purpose.
    const CString programFolder = GetAppPath();
    const DWORD own = ::GetCurrentProcessId();
    const std::unique_ptr<CProcessList> processes(CreateProcessList());
    if (!processes->Fill())
        return;
    while (const CProcessEntry* process = processes->Next()) {
        const CString folder = process->m_path.Left(process->m_path.ReverseFind('\\') + 1);
        if (process->m_id == own || process->m_name.CompareNoCase(kBrowserHelperProgram) != 0 ||
            folder.CompareNoCase(programFolder) != 0)
            continue;
        if (HANDLE handle = ::OpenProcess(PROCESS_TERMINATE, FALSE, process->m_id)) {
            ::TerminateProcess(handle, 0);
            ::CloseHandle(handle);
        }
    }
}
