/*
 * Provides the Windows process functions on top of posix_spawn, /proc, signals and pidfds.
 * CreateProcess splits the command line, spawns the program and adopts the child; WinExec and the
 * ".exe" case of ShellExecute go through it, while other targets are checked and handed to the
 * desktop's opener. A process handle leads to a ProcessObject, whose state is read and changed
 * under KernelLock and refreshed before it is relied on. Children are also kept in a table by id,
 * so that one object reaps each of them and holds its exit code. Snapshots are lists taken from
 * /proc once and then walked with a cursor.
 */
#include "platform/base/processes.h"

#include "platform/base/file_functions.h"
#include "platform/base/gbk.h"
#include "platform/base/hook_slot.h"
#include "platform/base/last_error.h"
#include "platform/base/modules.h"
#include "platform/base/native_path.h"
#include "platform/base/program_folder.h"
#include "platform/base/resting_state.h"
#include "platform/base/self_exit.h"
#include "platform/base/threads.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

extern char** environ;

namespace {

using platform::KernelLock;
using platform::ProcessInfo;

// A "success" value for WinExec and ShellExecute: anything above 32 means the program started.
constexpr UINT kStarted = 42;

// The process behind a handle, either a child of this program or a process opened by id. A child
// is followed with waitpid, which also yields its exit code; another process is followed through
// its pidfd, or by probing its id when there is none. The state moves once, from running to ended,
// and never back.
class ProcessObject : public platform::WaitableObject {
public:
    ProcessObject(pid_t pid, bool child, int pidfd) : pid_(pid), child_(child), pidfd_(pidfd) {}

    ~ProcessObject() override {
        if (pidfd_ >= 0)
            close(pidfd_);
        // A child nobody waits for any more is still reaped, so it does not linger as a zombie.
        if (child_ && !ended_) {
            // The id is copied because the check runs on after this object is gone. Any result but
            // 0 ends it: the child was reaped, or there is nothing left to reap.
            pid_t pid = pid_;
            platform::PollUntilDone([pid] { return waitpid(pid, nullptr, WNOHANG) != 0; });
        }
    }

    void RefreshLocked() override {
        // After the end was seen the id may belong to a new process, so it must not be asked about
        // again.
        if (ended_)
            return;
        if (child_) {
            int status = 0;
            // WNOHANG because the caller holds the kernel lock: a blocking wait would stop whoever
            // else needs it.
            pid_t reaped = waitpid(pid_, &status, WNOHANG);
            // A child killed through KillLocked reports the code its caller chose. Otherwise the
            // code is its own status, or 128 plus the signal number, such as 137 for SIGKILL (9).
            // ECHILD means that the child was reaped elsewhere and its status is lost, which is
            // recorded as 0.
            if (reaped == pid_)
                End(terminated_           ? terminateCode_
                    : WIFEXITED(status)   ? static_cast<DWORD>(WEXITSTATUS(status))
                    : WIFSIGNALED(status) ? static_cast<DWORD>(128 + WTERMSIG(status))
                                          : 0);
            else if (reaped < 0 && errno == ECHILD)
                End(0);
        } else if (pidfd_ >= 0) {
            // A pidfd becomes readable when its process ends. The exit status goes to the parent
            // alone, so 0 is recorded here.
            pollfd p{pidfd_, POLLIN, 0};
            if (poll(&p, 1, 0) > 0)
                End(0);
        } else if (kill(pid_, 0) < 0 && errno == ESRCH) {
            // Signal 0 sends nothing and only tests the id. Any error but ESRCH, such as EPERM for
            // another user's process, means that the process still exists.
            End(0);
        }
    }

    // Nothing reports the end of the process to this object, so it has to be asked again until the
    // end is seen.
    bool NeedsPollingLocked() const override { return !ended_; }
    bool IsSignalledLocked(int) override { return ended_; }
    // Taking changes nothing: an ended process stays signalled and lets every waiter through.
    Take TakeLocked(int) override { return ended_ ? Take::Yes : Take::No; }

    // Sends SIGKILL; the id cannot have been reused: a child stays ours until reaped, another
    // process is reached through its pidfd when the system offers one.
    bool KillLocked(UINT exitCode) {
        // Callers refresh first and go on only when the process has not ended, all under one hold
        // of the lock, so that no reaping through this object can free the id in between.
        int result = child_ || pidfd_ < 0
                         ? kill(pid_, SIGKILL)
                         : static_cast<int>(syscall(SYS_pidfd_send_signal, pidfd_, SIGKILL, nullptr, 0));
        if (result < 0)
            return false;
        // Only the request is noted. The process counts as ended once a later refresh sees it
        // gone.
        terminated_ = true;
        terminateCode_ = exitCode;
        return true;
    }

    pid_t Pid() const { return pid_; }
    bool EndedLocked() const { return ended_; }
    // A child's own status lies between 0 and 255, so it cannot be taken for STILL_ACTIVE (259).
    DWORD ExitCodeLocked() const { return ended_ ? exitCode_ : STILL_ACTIVE; }

private:
    void End(DWORD code) {
        ended_ = true;
        exitCode_ = code;
    }

    pid_t pid_;
    bool child_;
    // -1 for children and where the system gave no pidfd; otherwise owned by this object and
    // closed with it.
    int pidfd_;
    bool ended_ = false;
    bool terminated_ = false;
    DWORD terminateCode_ = 0;
    // Holds a result only once ended_ is set.
    DWORD exitCode_ = 0;
};

// Our children by id, so OpenProcess of a child shares the object that reaps it.
std::map<pid_t, std::weak_ptr<ProcessObject>>& children() {
    // Never deleted, so it can still be used while the program's static objects are being
    // destroyed. The weak pointers keep no process object alive; adoptChild clears out the expired
    // ones.
    static auto* map = new std::map<pid_t, std::weak_ptr<ProcessObject>>;
    return *map;
}

// The processes found when the snapshot was taken. The cursor belongs to the object and not to a
// handle, so all who walk one snapshot share it, under KernelLock.
class SnapshotObject : public platform::KernelObject {
public:
    std::vector<ProcessInfo> processes;
    size_t next = 0;
};

bool isCurrentProcessHandle(HANDLE handle) {
    return handle == GetCurrentProcess();
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length is compared first, since strncasecmp would otherwise read past the end of a view
    // that carries no terminator.
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

DWORD spawnError(int err) {
    switch (err) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOEXEC:
        return ERROR_BAD_FORMAT;
    default:
        return ErrnoToWin32Error(err);
    }
}

// Starts path with the argument vector; no shell, no search path. 0 or an errno value.
int spawn(const std::string& path, const std::vector<std::string>& args, const std::string& folder,
          char* const* environment, bool searchPath, pid_t& pid, int outputFd = -1) {
    // The pointers lead into args, which must stay unchanged until the spawn call has returned.
    // The list ends with a null, as exec requires.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // The copy made on standard output stays open in the new program even when outputFd itself is
    // closed on exec.
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    // The child starts with no blocked signals and the default SIGPIPE, whatever we changed.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attr, &signals);
    // The set is used twice: the mask above was stored while it was empty, and now it names the
    // signal to reset to its default.
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &signals);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Both calls return the error directly and do not report it through errno. Without a list of
    // its own the child gets this program's environment.
    int err = (searchPath ? posix_spawnp : posix_spawn)(&pid, path.c_str(), &actions, &attr, argv.data(),
                                                        environment ? environment : environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return err;
}

// WinExec and ShellExecute report failures as values of 32 or less; every other code would read
// as success, so the causes collapse to the few the callers know.
UINT startFailureCode(DWORD error) {
    // ERROR_DIRECTORY is 267 and would read as a successful start if passed on, so it becomes
    // ERROR_PATH_NOT_FOUND (3). ERROR_ACCESS_DENIED (5) and ERROR_BAD_FORMAT (11) are small enough
    // to stay as they are.
    switch (error) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
        return ERROR_PATH_NOT_FOUND;
    case ERROR_ACCESS_DENIED:
    case ERROR_BAD_FORMAT:
        return error;
    default:
        return ERROR_FILE_NOT_FOUND;
    }
}

platform::HookSlot<platform::ShellOpener>& installedOpener() {
    static auto* opener = new platform::HookSlot<platform::ShellOpener>;
    return *opener;
}

// The first function gives an empty text while no replacement is installed; the second takes a
// replacement out again.
const platform::RestingState kOpenerState(
    "shell opener",
    [] { return installedOpener().IsSet() ? std::string("a stand-in in place of xdg-open") : std::string(); },
    [] { platform::SetShellOpener(nullptr); });

platform::HookSlot<platform::ProgramStartListener>& installedStartListener() {
    static auto* listener = new platform::HookSlot<platform::ProgramStartListener>;
    return *listener;
}

const platform::RestingState kStartListenerState(
    "program start listener",
    [] {
        return installedStartListener().IsSet() ? std::string("a listener to the programs started")
                                                : std::string();
    },
    [] { platform::SetProgramStartListener(nullptr); });

void tellProgramStart(const platform::ProgramStart& start) {
    // The listener is taken into a local first, so the test and the call use the same one even if
    // another is installed meanwhile.
    if (const platform::ProgramStartListener listener = installedStartListener().Get())
        listener(start);
}

bool xdgOpen(const std::string& target) {
    // RunDesktopTool gives -1 when the tool cannot be started, so true means that xdg-open was
    // started, not that it could show the target.
    return platform::RunDesktopTool({"xdg-open", target}) >= 0;
}

bool openWithShell(const std::string& target) {
    const platform::ShellOpener opener = installedOpener().Get();
    return opener ? opener(target) : xdgOpen(target);
}

// A scheme before "://" or a ':' after two or more letters ("mailto:"); "C:\" is a drive.
bool looksLikeAddress(std::string_view file) {
    size_t colon = file.find(':');
    if (colon == std::string_view::npos || colon < 2)
        return false;
    for (size_t i = 0; i < colon; ++i) {
        char c = file[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
              c == '-' || c == '.'))
            return false;
    }
    return true;
}

// The documents the desktop's opener is handed: help, PDF, pages, texts and pictures, the kinds the
// program shows the user. Whatever the opener would run (scripts, launchers, programs) is none.
constexpr const char* kOpenableDocuments[] = {".chm", ".pdf", ".htm",  ".html", ".txt",
                                              ".png", ".jpg", ".jpeg", ".bmp",  ".gif"};

bool underFolder(const std::string& path, const std::string& folder) {
    char resolved[PATH_MAX];
    if (!realpath(folder.c_str(), resolved))
        return false;
    std::string root = resolved;
    // With the closing slash "/opt/app" becomes "/opt/app/", and a file in "/opt/app2" is not
    // taken for one inside the folder.
    if (root.back() != '/')
        root += '/';
    return path.compare(0, root.size(), root) == 0;
}

// A folder (shown in the file manager, which runs nothing), or a document of a listed kind inside
// the program's own folders that nobody may execute. path is resolved: links are followed already.
bool openableForUser(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode))
        return true;
    // One execute bit for owner, group or others is enough to refuse: a ".txt" file with mode 644
    // can pass, the same file with mode 744 cannot.
    if (!S_ISREG(info.st_mode) || (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 ||
        !underFolder(path, platform::ProgramFolder()))
        return false;
    for (const char* kind : kOpenableDocuments) {
        if (platform::EndsWithNoCase(path, kind))
            return true;
    }
    return false;
}

std::vector<DWORD> processIds() {
    std::vector<DWORD> ids;
    DIR* dir = opendir("/proc");
    if (!dir)
        return ids;
    while (dirent* entry = readdir(dir)) {
        char* end;
        unsigned long id = strtoul(entry->d_name, &end, 10);
        // The folders of processes have purely numeric names. In "self" or "." the conversion
        // stops at a character that is not the terminator, and the entry is skipped.
        if (*end == '\0' && id > 0 && id <= UINT32_MAX)
            ids.push_back(static_cast<DWORD>(id));
    }
    closedir(dir);
    return ids;
}

// The text of a small file of /proc; empty when the process ended before or while it was read
// (a read of an ended process's file fails, which the stream library reports by throwing).
std::string procFileText(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        char buffer[1024];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        // Asked before fclose, because the stream and its error mark are gone afterwards. A text
        // read in part is dropped whole.
        const bool failed = std::ferror(file) != 0;
        std::fclose(file);
        if (failed)
            text.clear();
    }
    return text;
}

std::string executableOf(pid_t pid) {
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the length it returns delimits the text. An empty result
    // means that the link could not be read, because the process has ended, belongs to someone
    // else or has no program file.
    ssize_t n = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), buffer, sizeof(buffer) - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string windowsExeName(const std::string& nativeName) {
    std::string name = platform::GbkNameFromNative(nativeName);
    // Programs here usually have no suffix, while callers compare with names such as "tool.exe". A
    // name with a dot anywhere in it is left as it is.
    if (name.find('.') == std::string::npos)
        name += ".exe";
    return name;
}

void fillEntry(LPPROCESSENTRY32 entry, const ProcessInfo& info) {
    // The size is the caller's and is put back after the clearing, because a caller reuses one
    // entry for the whole walk and nextEntry checks the size each time.
    DWORD size = entry->dwSize;
    std::memset(entry, 0, sizeof(*entry));
    entry->dwSize = size;
    entry->th32ProcessID = info.pid;
    entry->cntThreads = 1;
    entry->th32ParentProcessID = info.parentPid;
    entry->pcPriClassBase = 8;
    std::string name = windowsExeName(info.name);
    // Copies at most MAX_PATH - 1 characters into the cleared entry, so the last byte stays the
    // terminator of a long name.
    std::strncpy(entry->szExeFile, name.c_str(), MAX_PATH - 1);
}

BOOL nextEntry(HANDLE hSnapshot, LPPROCESSENTRY32 lppe, bool first) {
    auto snapshot = platform::ObjectFromHandleAs<SnapshotObject>(hSnapshot);
    if (!snapshot)
        return FALSE;
    if (!lppe || lppe->dwSize < sizeof(PROCESSENTRY32)) {
        SetLastError(ERROR_BAD_LENGTH);
        return FALSE;
    }
    // Reading the cursor and moving it on happen under one lock, so two threads walking the same
    // snapshot do not get the same entry.
    std::lock_guard lock(KernelLock());
    if (first)
        snapshot->next = 0;
    if (snapshot->next >= snapshot->processes.size()) {
        // This code is how a caller tells the regular end of the list from a failure.
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    fillEntry(lppe, snapshot->processes[snapshot->next++]);
    return TRUE;
}

// The id behind a process handle (the pseudo handle included), or 0 with the error set.
pid_t processIdOf(HANDLE hProcess) {
    // The pseudo handle has no process object behind it, so it must be recognised before the
    // lookup.
    if (isCurrentProcessHandle(hProcess))
        return getpid();
    auto process = platform::ObjectFromHandleAs<ProcessObject>(hProcess);
    return process ? process->Pid() : 0;
}

DWORD copyOut(const std::string& text, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // A longer text is cut to leave room for the terminator: 10 characters into a buffer of 4 give
    // 3 characters and the return value 3.
    size_t n = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

} // namespace

namespace platform {

// Splits a command line by the Windows rules, so quoted blanks and escaped quotes reach the child
// as the caller meant them. A blank line gives an empty list, while "" after the program name
// gives an empty argument.
std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> args;
    size_t i = 0;
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (i < line.size() && isBlank(line[i]))
        ++i;
    if (i >= line.size())
        return args;
    // The program name ends at the closing quote or the first blank; backslashes are plain there.
    std::string program;
    if (line[i] == '"') {
        // A quote that is never closed takes the rest of the line as the program name.
        size_t close = line.find('"', i + 1);
        program = line.substr(i + 1, (close == std::string_view::npos ? line.size() : close) - i - 1);
        i = close == std::string_view::npos ? line.size() : close + 1;
    }
    // Text directly after the closing quote still belongs to the name: "a b"c gives a bc.
    while (i < line.size() && !isBlank(line[i]))
        program += line[i++];
    args.push_back(program);
    for (;;) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i >= line.size())
            return args;
        std::string arg;
        bool quoted = false;
        while (i < line.size() && (quoted || !isBlank(line[i]))) {
            if (line[i] == '\\') {
                size_t count = 0;
                while (i < line.size() && line[i] == '\\') {
                    ++count;
                    ++i;
                }
                if (i < line.size() && line[i] == '"') {
                    // 2n backslashes and a quote: n backslashes, the quote toggles; 2n+1: a quote.
                    arg.append(count / 2, '\\');
                    // Three backslashes and a quote give one backslash and a literal quote. Two
                    // and a quote give one backslash, and the quote stays in place for the next
                    // pass, which opens or closes the quoted part.
                    if (count % 2) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(count, '\\');
                }
            } else if (line[i] == '"') {
                // Two quotes inside a quoted part stand for one literal quote, and the part stays
                // open.
                if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += line[i++];
            }
        }
        args.push_back(arg);
    }
}

std::vector<ProcessInfo> ListProcesses() {
    std::vector<ProcessInfo> list;
    // A process may end at any point in this loop. One whose stat text or folder can no longer be
    // read is left out, so the list is no picture of a single moment.
    for (DWORD pid : processIds()) {
        std::string base = "/proc/" + std::to_string(pid);
        const std::string stat = procFileText(base + "/stat");
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        size_t open = stat.find('('), close = stat.rfind(')');
        struct stat st;
        if (open == std::string::npos || close == std::string::npos || close < open ||
            ::stat(base.c_str(), &st) != 0)
            continue; // ended meanwhile
        ProcessInfo info;
        info.pid = pid;
        char state;
        unsigned long parent = 0;
        info.parentPid = sscanf(stat.c_str() + close + 1, " %c %lu", &state, &parent) == 2
                             ? static_cast<DWORD>(parent)
                             : 0;
        info.executablePath = executableOf(static_cast<pid_t>(pid));
        // The system adds the 10 characters " (deleted)" when the program file was removed or
        // replaced while running. They are cut so that path and name match the file as it was
        // started.
        if (info.executablePath.size() > 10 &&
            info.executablePath.compare(info.executablePath.size() - 10, 10, " (deleted)") == 0)
            info.executablePath.resize(info.executablePath.size() - 10);
        // Without a readable program path, as for many processes of other users, the name in the
        // stat text serves.
        info.name = info.executablePath.empty()
                        ? stat.substr(open + 1, close - open - 1)
                        : info.executablePath.substr(info.executablePath.rfind('/') + 1);
        info.uid = st.st_uid;
        list.push_back(std::move(info));
    }
    return list;
}

int RunDesktopTool(const std::vector<std::string>& args) {
    pid_t pid;
    // The tool is looked up along PATH and no shell is involved, so the arguments reach it exactly
    // as given.
    if (args.empty() || spawn(args[0], args, {}, nullptr, true, pid) != 0)
        return -1;
    // The poller reaps the tool after this call has returned, so what it writes must outlive the call.
    auto status = std::make_shared<int>(0);
    platform::PollUntilDone([pid, status] { return waitpid(pid, status.get(), WNOHANG) != 0; });
    return WIFEXITED(*status) ? WEXITSTATUS(*status) : 128;
}

int RunDesktopToolOutput(const std::vector<std::string>& args, std::string* output) {
    output->clear();
    int ends[2];
    // Both ends close on exec, so the tool holds the pipe only as its standard output and other
    // programs started meanwhile do not inherit it.
    if (args.empty() || pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    pid_t pid;
    const int err = spawn(args[0], args, {}, nullptr, true, pid, ends[1]);
    // Our own writing end must go before the reading starts: while it is open the pipe never
    // reports its end, and the loop below would not finish.
    close(ends[1]);
    if (err != 0) {
        close(ends[0]);
        return -1;
    }
    // A query tool answers and ends at once: its output is read to the end, then it is reaped.
    char buffer[4096];
    ssize_t got;
    // A read broken off by a signal is tried again; the end of the pipe or another error stops the
    // loop. Reading comes before waiting, since a tool that has filled the pipe cannot end until
    // someone empties it.
    while ((got = read(ends[0], buffer, sizeof(buffer))) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            output->append(buffer, static_cast<size_t>(got));
    close(ends[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // 128 stands for a tool that did not end by itself, whichever signal stopped it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

void SetShellOpener(ShellOpener opener) {
    installedOpener().Set(std::move(opener));
}

void SetProgramStartListener(ProgramStartListener listener) {
    installedStartListener().Set(std::move(listener));
}

} // namespace platform

namespace {

// The folder a child starts in, on the disk; empty for the caller's own. False when the folder named
// is not one.
bool startFolderOf(LPCSTR currentDirectory, std::string* folder) {
    // Success with the folder left empty, so that spawn changes no folder.
    if (!currentDirectory || !*currentDirectory)
        return true;
    *folder = platform::NativePath(currentDirectory);
    struct stat st;
    return stat(folder->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The "NAME=value" texts of a block that ends with an empty one, as the list exec takes.
std::vector<char*> environmentList(LPVOID block) {
    std::vector<char*> environment;
    if (block) {
        // The block "A=1", "B=2" and an empty text gives two pointers and the closing null. They
        // lead into the caller's block, which must outlive the list. An empty block still gives
        // the null, and so an empty environment, whereas no block at all means the inherited one.
        for (char* text = static_cast<char*>(block); *text; text += std::strlen(text) + 1)
            environment.push_back(text);
        environment.push_back(nullptr);
    }
    return environment;
}

// The started child joins the program's children; its end is taken when it comes, waited for or
// not: the program keeps its helpers' handles to end them at exit, and an ended child left unreaped
// lingers as a zombie till then.
std::shared_ptr<ProcessObject> adoptChild(pid_t pid) {
    auto process = std::make_shared<ProcessObject>(pid, true, -1);
    {
        // Registering under the lock lets OpenProcess find the child from here on. Entries of
        // vanished objects go first, so the table does not grow with each start, and an entry left
        // for a reused id is replaced.
        std::lock_guard lock(KernelLock());
        std::erase_if(children(), [](auto& entry) { return entry.second.expired(); });
        children()[pid] = process;
    }
    // The check holds the object weakly, so it does not keep it alive once the handles are closed.
    // If the object goes while the child runs, this check ends and the one set up by the
    // destructor reaps the child.
    platform::PollUntilDone([weak = std::weak_ptr<ProcessObject>(process)] {
        // Declared before the lock, so it is released after it: should this be the last reference,
        // the destructor runs without the kernel lock held by this check.
        const std::shared_ptr<ProcessObject> child = weak.lock();
        if (!child)
            return true;
        std::lock_guard lock(KernelLock());
        child->RefreshLocked();
        if (!child->EndedLocked())
            return false;
        // Whoever waits for the child is told here: the poller watches only what has not ended.
        child->WakeWaitersLocked();
        return true;
    });
    return process;
}

} // namespace

BOOL CreateProcess(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES,
                   LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID lpEnvironment, LPCSTR lpCurrentDirectory,
                   LPSTARTUPINFO, LPPROCESS_INFORMATION lpProcessInformation) {
    // Without an application name the first word of the line is the program: "tool.exe -x" looks
    // for "tool" in the program folder, while the child's arguments stay "tool.exe" and "-x".
    std::vector<std::string> args = platform::SplitCommandLine(lpCommandLine ? lpCommandLine : "");
    std::string program = lpApplicationName ? lpApplicationName : (args.empty() ? "" : args[0]);
    if (program.empty() || !lpProcessInformation) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A program gets its own name as first argument even when no command line was given.
    if (args.empty())
        args.push_back(program);
    std::string path = platform::ProgramFilePath(program, ".exe", "");
    std::string folder;
    // Checked before the spawn, so a bad start folder has an error of its own and is not mistaken
    // for a missing program.
    if (!startFolderOf(lpCurrentDirectory, &folder)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    std::vector<char*> environment = environmentList(lpEnvironment);
    pid_t pid;
    int err = spawn(path, args, folder, lpEnvironment ? environment.data() : nullptr, false, pid);
    if (err != 0) {
        tellProgramStart({path, args, 0, spawnError(err)});
        // Set after the listener has run, because calls made by the listener may change the last
        // error.
        SetLastError(spawnError(err));
        return FALSE;
    }
    std::shared_ptr<ProcessObject> process = adoptChild(pid);
    // Told once the child is ours: a listener's OpenProcess shares the object that reaps it and keeps
    // its exit code.
    tellProgramStart({path, args, static_cast<DWORD>(pid), 0});
    // There is no separate thread object: both handles lead to the same process object, and the
    // caller closes each of them. Waiting on the thread handle therefore waits for the process.
    lpProcessInformation->hProcess = platform::AddHandle(process, PROCESS_ALL_ACCESS);
    lpProcessInformation->hThread = platform::AddHandle(process, PROCESS_ALL_ACCESS);
    lpProcessInformation->dwProcessId = static_cast<DWORD>(pid);
    lpProcessInformation->dwThreadId = static_cast<DWORD>(pid);
    return TRUE;
}

UINT WinExec(LPCSTR lpCmdLine, UINT) {
    // A copy, because CreateProcess takes a writable command line.
    std::string commandLine = lpCmdLine ? lpCmdLine : "";
    PROCESS_INFORMATION info;
    if (!CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                       &info))
        return startFailureCode(GetLastError());
    // Closing the handles does not end the program; it is still reaped when it ends.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return kStarted;
}

HINSTANCE ShellExecute(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                       INT) {
    auto result = [](UINT code) { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(code)); };
    std::string file = lpFile ? lpFile : "";
    if (file.empty())
        return result(SE_ERR_FNF);
    // An empty operation counts as "open". Any other verb, such as "print", is refused before the
    // file is looked at.
    if (lpOperation && *lpOperation && strcasecmp(lpOperation, "open") != 0)
        return result(SE_ERR_NOASSOC);
    if (platform::EndsWithNoCase(file, ".exe")) {
        // The quotes keep a path with blanks together as the first argument: C:\My App\a.exe with
        // the parameter /q gives two arguments, not three.
        std::string commandLine = "\"" + file + "\"";
        if (lpParameters && *lpParameters)
            commandLine += std::string(" ") + lpParameters;
        PROCESS_INFORMATION info;
        if (!CreateProcess(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, lpDirectory,
                           nullptr, &info))
            return result(startFailureCode(GetLastError()));
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        return result(kStarted);
    }
    std::string target;
    if (startsWithNoCase(file, "http://") || startsWithNoCase(file, "https://") ||
        startsWithNoCase(file, "mailto:")) {
        target = platform::GbkToUtf8(file);
    } else if (looksLikeAddress(file)) {
        // Only the three schemes above go on to the opener. Another one, such as "ftp:" or
        // "file:", ends here instead of being looked up as a file name.
        return result(SE_ERR_NOASSOC);
    } else {
        // A leading slash or backslash, or a colon in second place as in "D:", makes the name
        // absolute, and then lpDirectory plays no part.
        bool relative = file[0] != '\\' && file[0] != '/' && !(file.size() > 1 && file[1] == ':');
        if (relative && lpDirectory && *lpDirectory)
            file = std::string(lpDirectory) + "\\" + file;
        std::string path = platform::NativePath(file);
        char resolved[PATH_MAX];
        // Fails when the file does not exist, and otherwise follows all links, so openableForUser
        // judges the file that is really opened. That resolved path is also the one passed on.
        if (!realpath(path.c_str(), resolved))
            return result(SE_ERR_FNF);
        if (!openableForUser(resolved))
            return result(SE_ERR_ACCESSDENIED);
        target = resolved;
    }
    return result(openWithShell(target) ? kStarted : SE_ERR_NOASSOC);
}

HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL, DWORD dwProcessId) {
    pid_t pid = static_cast<pid_t>(dwProcessId);
    {
        std::lock_guard lock(KernelLock());
        // A child must be served by its existing object: a second one could not collect the exit
        // status once the first has reaped the child.
        auto it = children().find(pid);
        if (it != children().end())
            if (auto child = it->second.lock())
                return platform::AddHandle(child, dwDesiredAccess);
    }
    if (dwProcessId == 0 || dwProcessId > INT_MAX) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    // A missing pidfd alone does not prove that the process is gone, since the system may not
    // offer the call. Only ESRCH from the probe does; EPERM means that it exists under another
    // user.
    if (pidfd < 0 && kill(pid, 0) < 0 && errno == ESRCH) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return platform::AddHandle(std::make_shared<ProcessObject>(pid, false, pidfd), dwDesiredAccess);
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
    if (isCurrentProcessHandle(hProcess)) {
        // _exit runs no exit handlers or destructors, so the notice has to come first.
        platform::NotifySelfExit(static_cast<int>(uExitCode));
        _exit(static_cast<int>(uExitCode));
    }
    DWORD access = 0;
    auto process = platform::ObjectFromHandleAs<ProcessObject>(hProcess, &access);
    if (!process)
        return FALSE;
    // The right is the one requested when the handle was made, so a handle opened for queries
    // alone cannot end the process.
    if (!(access & PROCESS_TERMINATE)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The program may also hold a real handle to itself, opened by its own id; it takes the same
    // way out as the pseudo handle.
    if (process->Pid() == getpid()) {
        platform::NotifySelfExit(static_cast<int>(uExitCode));
        _exit(static_cast<int>(uExitCode));
    }
    std::lock_guard lock(KernelLock());
    // Brings the state up to date first, so that a process which has already ended is refused and
    // its id, perhaps reused by now, gets no signal.
    process->RefreshLocked();
    if (process->EndedLocked() || !process->KillLocked(uExitCode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
    if (!lpExitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (isCurrentProcessHandle(hProcess)) {
        *lpExitCode = STILL_ACTIVE;
        return TRUE;
    }
    auto process = platform::ObjectFromHandleAs<ProcessObject>(hProcess);
    if (!process)
        return FALSE;
    std::lock_guard lock(KernelLock());
    // A child that ended since the last check is reaped here, so the caller gets its code without
    // having waited for it.
    process->RefreshLocked();
    *lpExitCode = process->ExitCodeLocked();
    return TRUE;
}

void ExitProcess(UINT uExitCode) {
    platform::NotifySelfExit(static_cast<int>(uExitCode));
    // Unlike TerminateProcess on the program itself, this runs the exit handlers and destroys
    // static objects.
    std::exit(static_cast<int>(uExitCode));
}

HANDLE CreateToolhelp32Snapshot(DWORD dwFlags, DWORD) {
    if (!(dwFlags & TH32CS_SNAPPROCESS)) {
        SetLastError(ERROR_NOT_SUPPORTED);
        // Failure is INVALID_HANDLE_VALUE and not null, so callers must compare with that.
        return INVALID_HANDLE_VALUE;
    }
    auto snapshot = std::make_shared<SnapshotObject>();
    snapshot->processes = platform::ListProcesses();
    return platform::AddHandle(snapshot);
}

BOOL Process32First(HANDLE hSnapshot, LPPROCESSENTRY32 lppe) {
    return nextEntry(hSnapshot, lppe, true);
}

BOOL Process32Next(HANDLE hSnapshot, LPPROCESSENTRY32 lppe) {
    return nextEntry(hSnapshot, lppe, false);
}

BOOL EnumProcesses(DWORD* lpidProcess, DWORD cb, LPDWORD lpcbNeeded) {
    if (!lpidProcess || !lpcbNeeded) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<DWORD> ids = processIds();
    // Ids that do not fit are dropped without an error, and the size reported is the size written.
    // With room for 100 ids and 250 processes the caller gets 100, and a completely filled buffer
    // is its sign to retry with a larger one.
    size_t count = std::min<size_t>(ids.size(), cb / sizeof(DWORD));
    std::copy(ids.begin(), ids.begin() + static_cast<ptrdiff_t>(count), lpidProcess);
    *lpcbNeeded = static_cast<DWORD>(count * sizeof(DWORD));
    return TRUE;
}

BOOL EnumProcessModules(HANDLE hProcess, HMODULE* lphModule, DWORD cb, LPDWORD lpcbNeeded) {
    pid_t pid = processIdOf(hProcess);
    if (!pid)
        return FALSE;
    if (!lpcbNeeded || (cb && !lphModule)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // An unreadable program path counts as access denied, so no module is reported whose name
    // GetModuleFileNameEx could not give.
    if (executableOf(pid).empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // One module is reported for each process, the program itself, under the handle that stands
    // for the calling program. GetModuleFileNameEx takes this handle together with the process
    // handle and gives the path of that process. With cb 0 a caller learns the size needed.
    if (cb >= sizeof(HMODULE))
        lphModule[0] = GetModuleHandle(nullptr);
    *lpcbNeeded = sizeof(HMODULE);
    return TRUE;
}

DWORD GetModuleFileNameEx(HANDLE hProcess, HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
    pid_t pid = processIdOf(hProcess);
    if (!pid)
        return 0;
    std::string path;
    // Null and the program's own handle both mean the main program of the process asked about.
    // Other module handles are known only inside this process, so for another process they give no
    // path and end in the error below.
    if (!hModule || hModule == GetModuleHandle(nullptr))
        path = executableOf(pid);
    else if (pid == getpid())
        path = platform::ModulePath(hModule);
    if (path.empty()) {
        SetLastError(hModule ? ERROR_INVALID_HANDLE : ERROR_ACCESS_DENIED);
        return 0;
    }
    return copyOut(platform::WindowsPathFromNative(path), lpFilename, nSize);
}

DWORD GetProcessImageFileName(HANDLE hProcess, LPSTR lpImageFileName, DWORD nSize) {
    return GetModuleFileNameEx(hProcess, nullptr, lpImageFileName, nSize);
}
