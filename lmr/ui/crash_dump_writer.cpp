#include "lmr/ui/crash_dump_writer.h"

#include "platform/base/program_folder.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kMaxFrames = 64;

// Worked out at installation: nothing that allocates may run inside the handler.
char g_dumpPath[4096];

const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// Formatting without the C library's formatted output, which is not async-signal-safe.
void WriteText(int fd, const char* text) {
    size_t length = std::strlen(text);
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void WriteNumber(int fd, unsigned long long value, unsigned base) {
    char digits[32];
    size_t at = sizeof digits;
    digits[--at] = '\0';
    do {
        const unsigned digit = static_cast<unsigned>(value % base);
        digits[--at] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= base;
    } while (value != 0 && at > 0);
    WriteText(fd, digits + at);
}

// Installed to run once: the default action is back before it runs, so a fault while writing ends
// the process at once, and raising the signal again ends it as it would have without the report.
void OnFatalSignal(int signal, siginfo_t* info, void*) {
    WriteCrashDump(signal, info);
    raise(signal);
}

} // namespace

int WriteCrashDump(int signal, const siginfo_t* info) {
    if (!g_dumpPath[0])
        return 0;
    ::unlink(g_dumpPath);
    const int fd = ::open(g_dumpPath, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
        return 0;
    WriteText(fd, "signal ");
    WriteNumber(fd, static_cast<unsigned>(signal), 10);
    WriteText(fd, " ");
    WriteText(fd, SignalName(signal));
    WriteText(fd, "\naddress 0x");
    WriteNumber(fd, info ? reinterpret_cast<unsigned long long>(info->si_addr) : 0, 16);
    WriteText(fd, "\nthread ");
    WriteNumber(fd, static_cast<unsigned long long>(::syscall(SYS_gettid)), 10);
    WriteText(fd, "\nbacktrace:\n");
    void* frames[kMaxFrames];
    const int count = backtrace(frames, static_cast<int>(kMaxFrames));
    backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
    return 1;
}

CrashSignalHandler InstallCrashDumpFilter() {
    const std::string path = platform::ProgramFolder() + "MyDump.dmp";
    if (path.size() < sizeof g_dumpPath)
        std::memcpy(g_dumpPath, path.c_str(), path.size() + 1);
    // The first backtrace loads the unwinder, which must not happen inside the handler.
    void* frame[1];
    backtrace(frame, 1);
    CrashSignalHandler previous = nullptr;
    for (int signal : kFatalSignals) {
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        struct sigaction before {};
        sigaction(signal, &action, &before);
        if (signal == SIGSEGV && (before.sa_flags & SA_SIGINFO))
            previous = before.sa_sigaction;
    }
    return previous;
}
