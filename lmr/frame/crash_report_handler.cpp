/*
 * Writes a text report when the process gets a fatal signal, then lets the process end as it would
 * have. The constructor works out the report path, sets up an alternate stack and registers one
 * handler for four signals, keeping the old handlers in globals that Uninstall puts back. Inside
 * the handler the order is open, lock, write the block, call the old handler, then fall back to
 * the default action. Addresses become module and section through /proc/self/maps and the ELF
 * headers in memory. The large work buffers are static, and the file lock keeps two reports from
 * filling them at once.
 */
#include "lmr/frame/crash_report_handler.h"

#include "lmr/tables/crash_report_name.h"

#include "platform/base/program_folder.h"
#include "platform/base/resting_state.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// A signal's position here is also its slot in g_previous, so the constructor, Uninstall and
// SignalSlot must all go by this order.
constexpr int kFatalSignals[] = {SIGSEGV, SIGILL, SIGFPE, SIGBUS};
constexpr size_t kMaxFrames = 64;
// A fault this close to the stack pointer is the stack running out.
constexpr uintptr_t kStackGuardReach = 64 * 1024;
constexpr size_t kAlternateStackSize = 64 * 1024;
constexpr size_t kMaxPath = 4096;

struct CodeName {
    uint32_t code;
    const char* name;
};
// Holds more codes than ExceptionCodeOfSignal gives: GUARD_PAGE, for one, has a name here but no
// signal that leads to it.
constexpr CodeName kCodeNames[] = {
    {0x80000001, "GUARD_PAGE"},
    {0x80000002, "DATATYPE_MISALIGNMENT"},
    {0x80000003, "BREAKPOINT"},
    {0x80000004, "SINGLE_STEP"},
    {0xC0000005, "ACCESS_VIOLATION"},
    {0xC0000006, "IN_PAGE_ERROR"},
    {0xC0000008, "INVALID_HANDLE"},
    {0xC000001D, "ILLEGAL_INSTRUCTION"},
    {0xC0000025, "NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, "INVALID_DISPOSITION"},
    {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "FLT_DENORMAL_OPERAND"},
    {0xC000008E, "FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "FLT_INEXACT_RESULT"},
    {0xC0000090, "FLT_INVALID_OPERATION"},
    {0xC0000091, "FLT_OVERFLOW"},
    {0xC0000092, "FLT_STACK_CHECK"},
    {0xC0000093, "FLT_UNDERFLOW"},
    {0xC0000094, "INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "INT_OVERFLOW"},
    {0xC0000096, "PRIV_INSTRUCTION"},
    {0xC00000FD, "STACK_OVERFLOW"},
};

// Worked out when the handler is installed: nothing that allocates runs inside it.
char g_reportPath[kMaxPath];
// Set as the constructor's last step and cleared as Uninstall's last, so a repeated Uninstall
// returns at once and cannot put stale handlers back.
bool g_installed = false;
struct sigaction g_previous[std::size(kFatalSignals)];
alignas(16) char g_alternateStack[kAlternateStackSize];
// True only when the constructor put g_alternateStack in place; a stack that somebody else set up
// must not be disabled by Uninstall.
bool g_ownAlternateStack = false;

// Puts back the handlers and the stack that were in place before.
void Uninstall() {
    if (!g_installed)
        return;
    // The handlers go back before the stack is disabled, so OnFatalSignal is no longer registered
    // when its stack goes away.
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        sigaction(kFatalSignals[i], &g_previous[i], nullptr);
    if (g_ownAlternateStack) {
        // sigaltstack acts on the calling thread, so this has to run on the thread that
        // constructed the handler.
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        g_ownAlternateStack = false;
    }
    g_installed = false;
}

const platform::RestingState kCrashReportState(
    "text crash report handler", [] { return g_installed ? std::string("installed") : std::string(); },
    Uninstall);

// One line of the report, formatted into a buffer and written in one call.
class ReportLine {
public:
    // Text that does not fit is cut. The buffer has 128 bytes beyond the longest path, and the
    // columns before the path in a call stack line take 50 with an eight-digit offset, so such a
    // line fits whole.
    ReportLine& Text(const char* text) {
        while (*text && length_ < sizeof buffer_ - 1)
            buffer_[length_++] = *text++;
        return *this;
    }
    // The digits argument is a least width, not a limit: Hex(0x1F, 4) collects "F1", pads it to
    // "F100" and copies it backwards as "001F", while a wider value keeps all its digits.
    ReportLine& Hex(uint64_t value, int digits) {
        char reversed[16];
        int count = 0;
        // The body runs once even for zero, so a zero value still gives a digit when no width is
        // asked for.
        do {
            const unsigned digit = static_cast<unsigned>(value & 0xF);
            reversed[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
            value >>= 4;
        } while (value != 0 && count < 16);
        while (count < digits && count < 16)
            reversed[count++] = '0';
        while (count > 0 && length_ < sizeof buffer_ - 1)
            buffer_[length_++] = reversed[--count];
        return *this;
    }
    void WriteTo(int fd) {
        Text("\n");
        const char* at = buffer_;
        size_t left = length_;
        // write may take just part of the line; the rest is sent in further calls, and an error or
        // a zero result gives up on this line alone.
        while (left > 0) {
            const ssize_t written = ::write(fd, at, left);
            if (written <= 0)
                return;
            at += written;
            left -= static_cast<size_t>(written);
        }
    }

private:
    char buffer_[kMaxPath + 128];
    size_t length_ = 0;
};

// Copies len bytes at a foreign address; false when any of them cannot be read.
bool ReadMemory(uintptr_t address, void* out, size_t length) {
    // The kernel does the copying, so a bad address comes back as an error or a short count.
    // Dereferencing it here would raise a second fault inside the handler.
    iovec local{out, length};
    iovec remote{reinterpret_cast<void*>(address), length};
    return ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(length);
}

// One line of /proc/self/maps.
struct Mapping {
    uintptr_t start = 0;
    uintptr_t end = 0;
    uintptr_t offset = 0;
    // Points into the buffer of ForEachMapping and holds good only during the visit;
    // GetLogicalAddress copies it for that reason.
    const char* path = "";
};

// Leaves the pointer on the first character that is not a lowercase hex digit: "1a-" gives 26 and
// stops at the dash. With no digit at all the result is 0.
uintptr_t ParseHex(const char*& at) {
    uintptr_t value = 0;
    for (;; ++at) {
        const char c = *at;
        if (c >= '0' && c <= '9')
            value = value * 16 + static_cast<uintptr_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = value * 16 + static_cast<uintptr_t>(c - 'a' + 10);
        else
            return value;
    }
}

// Passes the blanks, then one field.
void SkipField(const char*& at) {
    while (*at == ' ')
        ++at;
    while (*at && *at != ' ')
        ++at;
}

// "start-end perms offset device inode path".
Mapping ParseMapping(const char* line) {
    Mapping mapping;
    const char* at = line;
    mapping.start = ParseHex(at);
    if (*at == '-')
        ++at;
    mapping.end = ParseHex(at);
    // Passes the permissions; the two calls further down pass the device and the inode.
    SkipField(at);
    while (*at == ' ')
        ++at;
    mapping.offset = ParseHex(at);
    SkipField(at);
    SkipField(at);
    while (*at == ' ')
        ++at;
    // The rest of the line is the path, blanks included. Memory that belongs to no file has an
    // empty path.
    mapping.path = at;
    return mapping;
}

// Streams the process's mappings to visit until it answers true.
template <typename Visit> void ForEachMapping(Visit visit) {
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Static to spare the alternate stack. Each lambda passed in makes its own instantiation with
    // its own buffer, so a visit must not start the same walk again.
    static char buffer[kMaxPath * 2];
    size_t filled = 0;
    bool done = false;
    while (!done) {
        // One byte is held back, and a full buffer is emptied at the loop's end, so the length
        // asked for is never zero and a result of 0 means the end of the file.
        const ssize_t got = ::read(fd, buffer + filled, sizeof buffer - 1 - filled);
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
        size_t lineStart = 0;
        for (size_t i = 0; i < filled && !done; ++i) {
            if (buffer[i] != '\n')
                continue;
            buffer[i] = '\0';
            done = visit(ParseMapping(buffer + lineStart));
            lineStart = i + 1;
        }
        // A read can end in the middle of a line; the unfinished part moves to the front and the
        // next read continues it.
        std::memmove(buffer, buffer + lineStart, filled - lineStart);
        filled -= lineStart;
        // A line longer than the buffer is passed over.
        if (filled == sizeof buffer - 1)
            filled = 0;
    }
    ::close(fd);
}

struct LogicalAddress {
    char module[kMaxPath] = "";
    unsigned section = 0;
    // Counted from the start of the program header's segment, not from the start of the file or
    // module.
    uint64_t offset = 0;
};

void CopyPath(char* out, const char* path) {
    size_t i = 0;
    for (; path[i] && i < kMaxPath - 1; ++i)
        out[i] = path[i];
    out[i] = '\0';
}

// The mapped file holding the address, and the program header of that file covering it.
void GetLogicalAddress(uintptr_t address, LogicalAddress& result) {
    // The result object is reused between calls, so it is cleared first; each early return below
    // then leaves section 0 and offset 0.
    result = LogicalAddress{};
    ForEachMapping([&](const Mapping& mapping) {
        if (address < mapping.start || address >= mapping.end)
            return false;
        CopyPath(result.module, mapping.path);
        return true;
    });
    // A mapping without a file behind it, such as an anonymous one or "[vdso]", has no headers to
    // look up, so just its name is kept.
    if (result.module[0] != '/')
        return;
    // The mapping of the same file at offset 0 starts with the ELF header, and its start is the
    // base the program headers are found from.
    uintptr_t base = 0;
    ForEachMapping([&](const Mapping& mapping) {
        if (mapping.offset != 0 || std::strcmp(mapping.path, result.module) != 0)
            return false;
        base = mapping.start;
        return true;
    });
    Elf64_Ehdr header{};
    if (base == 0 || !ReadMemory(base, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return;
    // A position-independent file counts its addresses from the load base, a fixed one (ET_EXEC)
    // uses absolute addresses. With base 0x5000, address 0x6234 and a segment at 0x1000, relative
    // is 0x1234 and the offset 0x234.
    const uintptr_t bias = header.e_type == ET_DYN ? base : 0;
    const uintptr_t relative = address - bias;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (!ReadMemory(base + header.e_phoff + i * sizeof segment, &segment, sizeof segment))
            return;
        // The larger size counts because zero-filled data takes up memory without being in the
        // file.
        const uint64_t size = segment.p_filesz > segment.p_memsz ? segment.p_filesz : segment.p_memsz;
        if (segment.p_type == PT_LOAD && relative >= segment.p_vaddr && relative <= segment.p_vaddr + size) {
            // Numbered from 1 so that 0 can mean no section. Every program header is counted, also
            // those that are not PT_LOAD.
            result.section = i + 1;
            result.offset = relative - segment.p_vaddr;
            return;
        }
    }
}

// The address as section:offset and then its module, as the fault line and every call-stack line
// give it; only the width of the section differs between them.
ReportLine& AppendLogicalAddress(ReportLine& line, const LogicalAddress& where, int sectionDigits) {
    return line.Hex(where.section, sectionDigits).Text(":").Hex(where.offset, 8).Text(" ").Text(where.module);
}

// Follows the chain of saved frame pointers: the word at the frame is the caller's frame, the next
// one the return address. The first line is the faulting instruction itself. Code built without
// frame pointers breaks the chain, and the walk ends early or skips callers.
void WriteStackWalk(int fd, uintptr_t instruction, uintptr_t frame) {
    static LogicalAddress where;
    for (size_t n = 0; n < kMaxFrames; ++n) {
        GetLogicalAddress(instruction, where);
        AppendLogicalAddress(ReportLine().Hex(instruction, 16).Text("  ").Hex(frame, 16).Text("  "), where, 4)
            .WriteTo(fd);
        uintptr_t words[2];
        if (!ReadMemory(frame, words, sizeof words))
            return;
        const uintptr_t next = words[0];
        // The stack grows downwards, so a caller's frame must lie higher. Asking for that, and for
        // alignment, ends the walk on garbage and rules out a loop.
        if (next % sizeof(uintptr_t) != 0 || next <= frame)
            return;
        instruction = words[1];
        frame = next;
    }
}

void WriteCrashReport(int fd, int signal, const siginfo_t* info, const ucontext_t* context) {
    const greg_t* r = context->uc_mcontext.gregs;
    const uintptr_t rip = static_cast<uintptr_t>(r[REG_RIP]);
    const uintptr_t rsp = static_cast<uintptr_t>(r[REG_RSP]);
    const uint32_t code = ExceptionCodeOfSignal(signal, info, rsp);
    static LogicalAddress fault;
    GetLogicalAddress(rip, fault);
    // Four 16-bit selectors share this register slot: 0x002B000000000033 gives CS 0033, GS 0000,
    // FS 0000 and SS 002B.
    const uint64_t segments = static_cast<uint64_t>(r[REG_CSGSFS]);
    const unsigned cs = segments & 0xFFFF;
    const unsigned gs = (segments >> 16) & 0xFFFF;
    const unsigned fs = (segments >> 32) & 0xFFFF;
    const unsigned ss = (segments >> 48) & 0xFFFF;

    ReportLine().Text("//=====================================================").WriteTo(fd);
    ReportLine().Text("Exception code: ").Hex(code, 8).Text(" ").Text(ExceptionCodeName(code)).WriteTo(fd);
    AppendLogicalAddress(ReportLine().Text("Fault address:  ").Hex(rip, 16).Text(" "), fault, 2).WriteTo(fd);
    ReportLine().WriteTo(fd);
    ReportLine().Text("Registers:").WriteTo(fd);
    const struct {
        const char* name;
        int index;
    } general[] = {{"RAX:", REG_RAX}, {"RBX:", REG_RBX}, {"RCX:", REG_RCX},
                   {"RDX:", REG_RDX}, {"RSI:", REG_RSI}, {"RDI:", REG_RDI}};
    for (const auto& g : general)
        ReportLine().Text(g.name).Hex(static_cast<uint64_t>(r[g.index]), 16).WriteTo(fd);
    ReportLine().Text("CS:RIP:").Hex(cs, 4).Text(":").Hex(rip, 16).WriteTo(fd);
    ReportLine()
        .Text("SS:RSP:")
        .Hex(ss, 4)
        .Text(":")
        .Hex(rsp, 16)
        .Text("  RBP:")
        .Hex(static_cast<uint64_t>(r[REG_RBP]), 16)
        .WriteTo(fd);
    // The signal context has no slots for DS and ES, so both are written as zero to keep the
    // layout.
    ReportLine()
        .Text("DS:")
        .Hex(0, 4)
        .Text("  ES:")
        .Hex(0, 4)
        .Text("  FS:")
        .Hex(fs, 4)
        .Text("  GS:")
        .Hex(gs, 4)
        .WriteTo(fd);
    ReportLine().Text("Flags:").Hex(static_cast<uint64_t>(r[REG_EFL]), 8).WriteTo(fd);
    ReportLine().WriteTo(fd);
    ReportLine().Text("Call stack:").WriteTo(fd);
    ReportLine().Text("Address   Frame     Logical addr  Module").WriteTo(fd);
    WriteStackWalk(fd, rip, static_cast<uintptr_t>(r[REG_RBP]));
    ReportLine().WriteTo(fd);
}

// An unlisted signal would get slot 0, but OnFatalSignal is registered for the listed ones alone.
size_t SignalSlot(int signal) {
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        if (kFatalSignals[i] == signal)
            return i;
    return 0;
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    // A second report while one is written finds the file locked and is passed over.
    const int fd = ::open(g_reportPath, O_WRONLY | O_CREAT | O_APPEND | O_SYNC | O_CLOEXEC, 0644);
    // A file that cannot be opened or locked costs the report and nothing else; the steps after it
    // still run.
    if (fd >= 0) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            WriteCrashReport(fd, signal, info, static_cast<const ucontext_t*>(context));
        ::close(fd);
    }
    // The SA_SIGINFO flag tells which of the two handler members is valid, so it is tested before
    // either is called.
    const struct sigaction& previous = g_previous[SignalSlot(signal)];
    if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(signal, info, context);
    } else if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_DFL &&
               previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr) {
        previous.sa_handler(signal);
    }
    // The default course follows: a fault comes again on return, a sent signal is sent again.
    struct sigaction fallback {};
    // Without the default action a fault would run its instruction again on return and come
    // straight back here. A positive si_code marks a signal raised by the kernel; zero or less
    // marks a sent one, which would not recur without the raise.
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    if (info == nullptr || info->si_code <= 0)
        raise(signal);
}

} // namespace

// A null info is allowed and counts as code 0 and address 0, which for SIGSEGV means an access
// violation.
uint32_t ExceptionCodeOfSignal(int signal, const siginfo_t* info, uintptr_t stackPointer) {
    const int code = info != nullptr ? info->si_code : 0;
    switch (signal) {
    case SIGSEGV: {
        const uintptr_t address = info != nullptr ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
        // The values are unsigned, so the smaller is taken from the larger. With the stack pointer
        // at 0x20000, a fault at 0x1F000 is 0x1000 away and counts as stack overflow, while one at
        // 0x8000 is 0x18000 away and does not.
        const uintptr_t distance = address > stackPointer ? address - stackPointer : stackPointer - address;
        return address != 0 && distance <= kStackGuardReach ? 0xC00000FD : 0xC0000005;
    }
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
    case SIGBUS:
        return code == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGFPE:
        switch (code) {
        case FPE_INTOVF:
            return 0xC0000095;
        case FPE_FLTDIV:
            return 0xC000008E;
        case FPE_FLTOVF:
            return 0xC0000091;
        case FPE_FLTUND:
            return 0xC0000093;
        case FPE_FLTRES:
            return 0xC000008F;
        case FPE_FLTINV:
            return 0xC0000090;
        case FPE_FLTSUB:
            return 0xC000008C;
        // Takes in the integer division by zero and whatever has no case above.
        default:
            return 0xC0000094;
        }
    default:
        return 0xC0000025;
    }
}

// The result is a string literal, never null, and the caller does not free it.
const char* ExceptionCodeName(uint32_t code) {
    for (const CodeName& entry : kCodeNames)
        if (entry.code == code)
            return entry.name;
    // The system this report was made for looks the name up in its own message table; there is
    // none here, and a report whose code has no name at all reads as a damaged one.
    return "UNKNOWN_EXCEPTION";
}

CrashReportHandler::CrashReportHandler() {
    // The program as it lies in the program folder, which tests point elsewhere.
    const std::string executable = platform::ProgramPath();
    const std::string program =
        platform::ProgramFolder() + executable.substr(executable.find_last_of('/') + 1);
    const CString report = CrashReportName(program.c_str());
    // The name must fit with its terminator, and a report name equal to the program's would append
    // text to the program itself. In both cases no handler is installed.
    if (static_cast<size_t>(report.GetLength()) >= sizeof g_reportPath || report == program.c_str())
        return;
    std::memcpy(g_reportPath, static_cast<LPCSTR>(report), static_cast<size_t>(report.GetLength()) + 1);
    // The report of an overflowed stack needs a stack of its own; one already in place is kept.
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t own{};
        own.ss_sp = g_alternateStack;
        own.ss_size = sizeof g_alternateStack;
        g_ownAlternateStack = sigaltstack(&own, nullptr) == 0;
    }
    // If the alternate stack could not be set, the handlers are still installed and run on the
    // ordinary stack.
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        // Saves the old handler in the same call that replaces it, ready for OnFatalSignal to call
        // and Uninstall to restore.
        sigaction(kFatalSignals[i], &action, &g_previous[i]);
    }
    g_installed = true;
}

CrashReportHandler::~CrashReportHandler() {
    Uninstall();
}

// The buffer is global and Uninstall does not clear it, so the path can still be read once the
// handler is gone.
const char* CrashReportHandler::ReportPath() {
    return g_reportPath;
}
