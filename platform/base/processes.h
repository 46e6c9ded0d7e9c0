#pragma once
// Processes: starting programs (never through a shell), their handles and exit codes, opening
// documents and web addresses with the desktop's opener, and the process lists the ported code
// walks (the snapshot and process-status forms).
#include "platform/base/kernel_objects.h"
#include "platform/base/win_types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#define PROCESS_TERMINATE 0x0001
#define PROCESS_VM_READ 0x0010
#define PROCESS_QUERY_INFORMATION 0x0400
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
#define PROCESS_ALL_ACCESS 0x001FFFFF

#define CREATE_NEW_CONSOLE 0x00000010
#define CREATE_NO_WINDOW 0x08000000
#define NORMAL_PRIORITY_CLASS 0x00000020

#define STARTF_USESHOWWINDOW 0x00000001

// The "no such file" family of ShellExecute results (all 32 or less).
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

#define TH32CS_SNAPHEAPLIST 0x00000001
#define TH32CS_SNAPPROCESS 0x00000002
#define TH32CS_SNAPTHREAD 0x00000004
#define TH32CS_SNAPMODULE 0x00000008

#define ERROR_BAD_LENGTH 24L

struct STARTUPINFO {
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
typedef STARTUPINFO* LPSTARTUPINFO;
typedef STARTUPINFO STARTUPINFOA;

// hThread refers to the same process object as hProcess (the program's first thread ends with it);
// dwThreadId is the process id. Both handles are closed with CloseHandle.
struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

// The record keeps the 296-byte layout of the original program's build, whose code sets dwSize to
// that number; th32DefaultHeapID is therefore 32 bits wide.
#pragma pack(push, 4)
struct PROCESSENTRY32 {
    DWORD dwSize;
    DWORD cntUsage;
    DWORD th32ProcessID;
    DWORD th32DefaultHeapID;
    DWORD th32ModuleID;
    DWORD cntThreads;
    DWORD th32ParentProcessID;
    LONG pcPriClassBase;
    DWORD dwFlags;
    CHAR szExeFile[MAX_PATH];
};
#pragma pack(pop)
static_assert(sizeof(PROCESSENTRY32) == 296);
typedef PROCESSENTRY32* LPPROCESSENTRY32;

// lpApplicationName, when given, names the program; otherwise the first token of the command line
// does. Either way a name ending in ".exe" is our program of that name without the suffix, and a
// name without a folder lies in the program folder (there is no search path). The command line is
// split into arguments by the Windows rules (quotes group, backslashes escape quotes) and passed
// as they are; no shell is involved. lpEnvironment, when given, is a block of "NAME=value" texts
// ended by an empty one. Security attributes, handle inheritance, the creation flags and the
// start-up information are accepted and have no effect.
BOOL CreateProcess(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
                   LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                   LPVOID lpEnvironment, LPCSTR lpCurrentDirectory, LPSTARTUPINFO lpStartupInfo,
                   LPPROCESS_INFORMATION lpProcessInformation);
// Greater than 31 on success; otherwise ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
// ERROR_ACCESS_DENIED or ERROR_BAD_FORMAT (every other cause counts as a missing file). The show
// state has no effect.
UINT WinExec(LPCSTR lpCmdLine, UINT uCmdShow);
// A program (a name ending in ".exe") is started with the parameters. The desktop's opener, with
// the verb "open" or no verb, is handed an http/https or mailto: address, a folder, or a document of
// a kind the program shows (help, PDF, page, text, picture) that lies in the program's folders and
// is not executable: it never starts a program. The result is greater than 32 on success, else
// SE_ERR_FNF (no such file), SE_ERR_ACCESSDENIED (a file the opener is not handed), SE_ERR_NOASSOC
// (another verb, another kind of address, or no opener), or for a program that cannot start one of
// the codes WinExec gives. The show state has no effect.
HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                       INT nShowCmd);
#define ShellExecuteA ShellExecute
#define CreateProcessA CreateProcess

// Opens a process of this user or another by id. Fails with ERROR_INVALID_PARAMETER when there is
// no such process. The handle keeps the process apart from a later one that reuses the id.
HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwProcessId);
// Ends the process at once (a handle without PROCESS_TERMINATE is refused with
// ERROR_ACCESS_DENIED). For our own children, GetExitCodeProcess then reports uExitCode.
BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode);
// STILL_ACTIVE while the process runs. A child started here reports its exit status (128 + the
// signal number when a signal other than our TerminateProcess ended it); a process we did not
// start reports 0 once ended, since its status belongs to its parent.
BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
[[noreturn]] void ExitProcess(UINT uExitCode);

// The snapshot lists every process; other kinds of snapshot fail with ERROR_NOT_SUPPORTED.
// szExeFile is the executable's file name; one without an extension gets ".exe", the name the
// Windows code compares with (as CreateProcess maps ".exe" names to our programs).
HANDLE CreateToolhelp32Snapshot(DWORD dwFlags, DWORD th32ProcessID);
// dwSize must be at least sizeof(PROCESSENTRY32) (ERROR_BAD_LENGTH); the end of the list is
// FALSE with ERROR_NO_MORE_FILES.
BOOL Process32First(HANDLE hSnapshot, LPPROCESSENTRY32 lppe);
BOOL Process32Next(HANDLE hSnapshot, LPPROCESSENTRY32 lppe);

// As many ids as fit cb bytes; *lpcbNeeded receives the bytes written.
BOOL EnumProcesses(DWORD* lpidProcess, DWORD cb, LPDWORD lpcbNeeded);
// One module per process: its executable, whose handle GetModuleFileNameEx accepts.
BOOL EnumProcessModules(HANDLE hProcess, HMODULE* lphModule, DWORD cb, LPDWORD lpcbNeeded);
// The full path of the process's executable (or, for this process, of one of its modules) in the
// form of GetModuleFileName: GBK with backslashes. The text is cut to nSize - 1 bytes and
// terminated; the result is its length, 0 on failure.
DWORD GetModuleFileNameEx(HANDLE hProcess, HMODULE hModule, LPSTR lpFilename, DWORD nSize);
DWORD GetProcessImageFileName(HANDLE hProcess, LPSTR lpImageFileName, DWORD nSize);
#define GetModuleFileNameExA GetModuleFileNameEx
#define GetProcessImageFileNameA GetProcessImageFileName

namespace platform {

struct ProcessInfo {
    DWORD pid;
    DWORD parentPid;
    std::string executablePath; // native; empty when the system does not show it to us
    std::string name;           // the executable's file name, or the kernel's short name
    uint32_t uid;
};
std::vector<ProcessInfo> ListProcesses();

// The arguments of a Windows command line, split as the C run-time does.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Opens a document, folder or web address for the user: the native path or the address (UTF-8).
// True when the opener was started.
using ShellOpener = std::function<bool(const std::string& target)>;
// Replaces the opener (xdg-open); an empty function restores it. Only tests call this.
void SetShellOpener(ShellOpener opener);
// What CreateProcess did with one program: its native path, its arguments, and the process id (0
// when it could not start, error then saying why).
struct ProgramStart {
    std::string path;
    std::vector<std::string> arguments;
    DWORD pid = 0;
    DWORD error = 0;
};
using ProgramStartListener = std::function<void(const ProgramStart& start)>;
// Hears of every start CreateProcess (and WinExec, ShellExecute of a program) tries, on the thread
// that tried it, before the starter has the handles: OpenProcess of the id then shares the child's
// object, which keeps its exit code. An empty function stops it. Only tests and the picture tour
// call this.
void SetProgramStartListener(ProgramStartListener listener);
// Runs a desktop tool found on the search path with this argument vector (no shell) and waits for
// it, messages served meanwhile; its exit code, or -1 when it could not start.
int RunDesktopTool(const std::vector<std::string>& args);
// Runs a query tool the same way, waiting for it to end without serving messages, and keeps what it
// wrote to its standard output.
int RunDesktopToolOutput(const std::vector<std::string>& args, std::string* output);

} // namespace platform
