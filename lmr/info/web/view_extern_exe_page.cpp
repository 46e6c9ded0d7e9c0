#include "lmr/info/web/view_extern_exe_page.h"

#include "lmr/views/page_frame_base.h"

#include "common/config/file_name_check.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/processes.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/cdc.h"
#include "platform/window/message_map.h"

#include <cstring>
#include <map>
#include <string>

IMPLEMENT_DYNCREATE(CViewExternExePage, CViewCutPage)

BEGIN_MESSAGE_MAP(CViewExternExePage, CViewCutPage)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_COPYDATA()
ON_MESSAGE(CViewExternExePage::kEndProgramMessage, &CViewExternExePage::OnEndProgram)
ON_MESSAGE(WM_ERASEBKGND, &CViewExternExePage::OnEraseBackground)
END_MESSAGE_MAP()

namespace {
constexpr int kProgramsFolder = 49;
constexpr char kSettingsName[] = "ExternExeProgram.ini";
constexpr int kSettingBytes = 260;

// The processes the pages started, by id, with the handles that end exactly them.
std::map<DWORD, HANDLE>& StartedPrograms() {
    static std::map<DWORD, HANDLE> programs;
    return programs;
}

const platform::RestingState kStartedProgramsState(
    "external page programs",
    [] { return StartedPrograms().empty() ? std::string() : std::to_string(StartedPrograms().size()); },
    [] { EndAllExternalPrograms(); });

void EndProcess(HANDLE process) {
    DWORD exitCode = 0;
    if (::GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE)
        ::TerminateProcess(process, 0);
    ::CloseHandle(process);
}

CString ReadSetting(const CString& section, const char* key) {
    char value[kSettingBytes] = {};
    GetPrivateProfileString(section, key, "", value, sizeof value, ExternalProgramSettingsFile());
    return value;
}
} // namespace

CString ExternalProgramSettingsFile() {
    return GetUserPath(kProgramsFolder, 0) + kSettingsName;
}

void EndAllExternalPrograms() {
    std::map<DWORD, HANDLE> programs;
    programs.swap(StartedPrograms());
    for (const auto& [id, process] : programs)
        EndProcess(process);
}

int ExternalProgramCount() {
    return static_cast<int>(StartedPrograms().size());
}

CViewExternExePage::CViewExternExePage() = default;

CViewExternExePage::~CViewExternExePage() {
    EndProgram();
}

void CViewExternExePage::OnInitialUpdate() {
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
    StartTimer();
}

void CViewExternExePage::StartTimer() {
    if (::IsWindow(m_hWnd))
        SetTimer(StartTimerId(), kStartDelay, nullptr);
}

bool CViewExternExePage::ReadSettings() {
    CPageFrameBase* frame = GetPageChildFrame();
    if (frame == nullptr)
        return false;
    m_pageName = frame->GetPageDefinition().name;
    const CString fileName = ReadSetting(m_pageName, "FileName");
    m_arguments = ReadSetting(m_pageName, "Param");
    // Both names come from files: they must stay names inside the programs' folder.
    if (!IsSafeFileName(m_pageName) || !IsSafeFileName(fileName))
        return false;
    m_programPath.Format("%s%s\\%s", static_cast<LPCSTR>(GetUserPath(kProgramsFolder, 0)),
                         static_cast<LPCSTR>(m_pageName), static_cast<LPCSTR>(fileName));
    return true;
}

bool CViewExternExePage::ProgramRuns() const {
    DWORD exitCode = 0;
    return m_process != nullptr && ::GetExitCodeProcess(m_process, &exitCode) && exitCode == STILL_ACTIVE;
}

BOOL CViewExternExePage::StartProgram() {
    // One start until the program ends: a program that shows no window is not started again at every
    // repaint.
    if (ProgramRuns())
        return TRUE;
    if (m_programPath.IsEmpty() && !ReadSettings())
        return FALSE;
    if (::GetFileAttributes(m_programPath) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    CString commandLine;
    commandLine.Format("\"%s\" %s /%i", static_cast<LPCSTR>(m_programPath), static_cast<LPCSTR>(m_arguments),
                       static_cast<int>(reinterpret_cast<INT_PTR>(m_hWnd)));
    std::string line = static_cast<LPCSTR>(commandLine);
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcess(m_programPath, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                         &started))
        return FALSE;
    ::CloseHandle(started.hThread);
    if (m_process != nullptr)
        EndProgram();
    m_process = started.hProcess;
    m_processId = started.dwProcessId;
    HANDLE listed = ::OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, m_processId);
    if (listed != nullptr)
        StartedPrograms()[m_processId] = listed;
    return TRUE;
}

void CViewExternExePage::EndProgram() {
    if (m_embedded != nullptr && ::IsWindow(m_embedded))
        ::ShowWindow(m_embedded, SW_HIDE);
    m_embedded = nullptr;
    if (m_process == nullptr)
        return;
    if (auto listed = StartedPrograms().find(m_processId); listed != StartedPrograms().end()) {
        ::CloseHandle(listed->second);
        StartedPrograms().erase(listed);
    }
    EndProcess(m_process);
    m_process = nullptr;
    m_processId = 0;
}

void CViewExternExePage::Embed(HWND window) {
    m_embedded = window;
    ::SetParent(window, m_hWnd);
    if (static_cast<DWORD>(::GetWindowLong(window, GWL_STYLE)) != WS_CHILD) {
        ::SetWindowLong(window, GWL_STYLE, WS_CHILD);
        ::ShowWindow(window, SW_SHOWMAXIMIZED);
        ::InvalidateRect(window, nullptr, TRUE);
    }
    FitEmbedded();
    Invalidate();
}

void CViewExternExePage::FitEmbedded() {
    if (m_embedded == nullptr || !::IsWindow(m_embedded))
        return;
    CRect area;
    GetContentRect(&area);
    ::MoveWindow(m_embedded, area.left, area.top, area.Width(), area.Height(), TRUE);
}

BOOL CViewExternExePage::OnCopyData(CWnd* sender, COPYDATASTRUCT* data) {
    if (data == nullptr)
        return CViewCutPage::OnCopyData(sender, data);
    if (data->dwData == kWindowReport) {
        uint32_t handle = 0;
        if (data->lpData != nullptr && data->cbData >= sizeof handle) {
            std::memcpy(&handle, data->lpData, sizeof handle);
            const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
            if (::IsWindow(window))
                Embed(window);
        }
        return TRUE;
    }
    if (data->dwData == kRightClickReport) {
        PostMessage(WM_RBUTTONDOWN, 0, 0);
        return TRUE;
    }
    return CViewCutPage::OnCopyData(sender, data);
}

void CViewExternExePage::OnSize(UINT type, int cx, int cy) {
    CViewCutPage::OnSize(type, cx, cy);
    FitEmbedded();
}

void CViewExternExePage::OnTimer(UINT_PTR id) {
    if (id != StartTimerId()) {
        CViewCutPage::OnTimer(id);
        return;
    }
    KillTimer(id);
    StartProgram();
}

LRESULT CViewExternExePage::OnEndProgram(WPARAM, LPARAM) {
    EndProgram();
    return 0;
}

void CViewExternExePage::OnDestroy() {
    KillTimer(StartTimerId());
    EndProgram();
    CViewCutPage::OnDestroy();
}

LRESULT CViewExternExePage::OnEraseBackground(WPARAM wParam, LPARAM) {
    if (m_embedded != nullptr)
        return 1;
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    CRect area;
    GetContentRect(&area);
    DrawBackground(dc, area);
    return 1;
}

void CViewExternExePage::DrawViewContent(CDC*) {
    if (m_embedded == nullptr)
        StartProgram();
}

int CViewExternExePage::GotoStock(const StockLinkParam* record, int, int, CUOView*, int) {
    if (record != nullptr && record != GetPageRecord())
        SetPageRecord(record);
    if (m_embedded == nullptr)
        StartProgram();
    return 0;
}
