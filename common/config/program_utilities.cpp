#include "common/config/program_utilities.h"

#include "common/config/whole_characters.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "common/config/process_finder.h"
#include "common/config/process_list.h"
#include "common/config/user_path.h"
#include "platform/base/file.h"
#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/base/modules.h"
#include "platform/base/processes.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"

namespace {

constexpr int kMaxPart = 255;
constexpr const char* kInvalidNameCharacters = "/\\:*?\"<>|";

CString glossmarkArguments(LPCSTR lpszFile, HWND hWnd) {
    CString arguments;
    arguments.Format(" /HWND:%i", static_cast<int>(reinterpret_cast<intptr_t>(hWnd)));
    return QuoteArgument(CString("/file:") + (lpszFile ? lpszFile : "")) + arguments;
}

} // namespace

int MakeValidFileName(CString& strPath) {
    // Split by hand: the path may be longer than the fixed parts of _splitpath.
    const std::string& path = strPath.str();
    const size_t driveLength = path.size() >= 2 && path[1] == ':' ? 2 : 0;
    const size_t separator = platform::LastPathSeparator(path);
    const size_t nameStart = separator == std::string::npos ? driveLength : separator + 1;
    const CString drive(path.substr(0, driveLength));
    const CString dir(path.substr(driveLength, nameStart - driveLength));
    const std::string nameAndExt = path.substr(nameStart);
    const size_t dot = nameAndExt.rfind('.');
    const CString ext(dot == std::string::npos ? std::string() : nameAndExt.substr(dot));
    CString fileName(nameAndExt.substr(0, dot));
    const int invalid = fileName.FindOneOf(kInvalidNameCharacters);
    if (invalid >= 0)
        fileName = fileName.Left(invalid);
    strPath = LeftWholeCharacters(drive, kMaxPart) + LeftWholeCharacters(dir, kMaxPart) +
              LeftWholeCharacters(fileName, kMaxPart) + LeftWholeCharacters(ext, kMaxPart);
    return 1;
}

CString NextNumberedName(LPCSTR lpszFolder) {
    const CString folder(lpszFolder ? lpszFolder : "");
    long long largest = 0;
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "*.*");
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        largest = std::max(largest, std::min(atoll(finder.GetFileTitle()), 0x7FFFFFFFLL - 1));
    }
    CString next;
    next.Format("%s%lld", folder.GetString(), largest + 1);
    return next;
}

int TrimMenuItems(CMenu* pMenu, int nPosition) {
    if (!pMenu)
        return 0;
    int deleted = 0;
    for (int item = static_cast<int>(pMenu->GetMenuItemCount()) - 1; item >= nPosition && item >= 0; --item)
        if (pMenu->DeleteMenu(static_cast<UINT>(item), MF_BYPOSITION))
            ++deleted;
    return deleted;
}

CString GetAdvanceFileCfgPath() {
    return GetUserPath(kUserPathSettings, 0) + "AdvanceFile.cfg";
}

COLORREF ParseColourText(LPCSTR lpszText, COLORREF crDefault) {
    if (!lpszText || !*lpszText)
        return crDefault;
    int parts[3] = {0, 0, 0};
    const char* field = lpszText;
    for (int i = 0; i < 3 && field; ++i) {
        parts[i] = atoi(field) & 0xFF;
        field = strchr(field, ',');
        if (field)
            ++field;
    }
    return static_cast<COLORREF>(parts[0] + parts[1] * 256 + parts[2] * 65536);
}

int GetFileDate(LPCSTR lpszFile) {
    CFileStatus status;
    if (!lpszFile || !CFile::GetStatus(lpszFile, status))
        return 0;
    return atoi(status.m_mtime.Format("%Y%m%d"));
}

int ListProcessesMatching(const CStringArray& arrWords, CStringArray* pPaths, CDWordArray* pIds) {
    if (!pPaths || !pIds || !InitPSAPI())
        return 0;
    const PsapiBinding& binding = GetPsapiBinding();
    int count = 0;
    if (!ListProcesses(binding, nullptr, 0, &count) || count <= 0)
        return static_cast<int>(pPaths->GetSize());
    // Processes started between the count and the listing would be cut off a list of exactly the
    // counted size; a full list is taken again with more room.
    std::vector<ProcessRecord> records;
    int filled = 0;
    do {
        records.resize(records.size() + static_cast<size_t>(count) + 64);
        if (!ListProcesses(binding, records.data(), static_cast<int>(records.size()), &filled))
            return static_cast<int>(pPaths->GetSize());
    } while (static_cast<size_t>(filled) == records.size());
    for (int i = 0; i < filled; ++i) {
        const CString path(records[i].szModulePath);
        for (INT_PTR w = 0; w < arrWords.GetSize(); ++w) {
            if (!arrWords[w].IsEmpty() && path.Find(arrWords[w]) >= 0) {
                pPaths->Add(path);
                pIds->Add(records[i].dwProcessId);
                break;
            }
        }
    }
    return static_cast<int>(pPaths->GetSize());
}

CString QuoteArgument(const CString& strArgument) {
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : strArgument.str()) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and the quote escaped; elsewhere they stand.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return CString(quoted);
}

void OpenInGlossmark(LPCSTR lpszFile, HWND hWnd) {
    const CString program = GetAppPath() + "Glossmark.exe";
    if (GetFileAttributes(
            platform::WindowsPathFromNative(platform::ProgramFilePath(program.str(), ".exe", "")).c_str()) ==
        INVALID_FILE_ATTRIBUTES) {
        AfxMessageBox("Glossmark.exe 程序不存在，请和软件供应商联系获取。", MB_OK);
        return;
    }
    CProcessFinder finder;
    const DWORD process = finder.FindProcessByFile("Glossmark.exe", 0);
    HWND companion = process ? finder.FindProcessMainWindow(process, 0, nullptr) : nullptr;
    if (companion) {
        GlossmarkHandOver handOver{};
        handOver.hCaller = static_cast<DWORD>(reinterpret_cast<uintptr_t>(hWnd));
        const CString file(lpszFile ? lpszFile : "");
        memcpy(handOver.szFile, file.GetString(),
               std::min<size_t>(sizeof(handOver.szFile) - 1, file.GetLength()));
        COPYDATASTRUCT data{};
        data.dwData = kGlossmarkCopyDataId;
        data.cbData = sizeof(handOver);
        data.lpData = &handOver;
        SendMessage(companion, WM_COPYDATA, reinterpret_cast<WPARAM>(companion),
                    reinterpret_cast<LPARAM>(&data));
        SetForegroundWindow(companion);
        SetActiveWindow(companion);
        SetFocus(companion);
        return;
    }
    ShellExecute(nullptr, "open", program, glossmarkArguments(lpszFile, hWnd), GetAppPath(), SW_SHOWNORMAL);
}
