// The text crash report, written by child processes that fault as a program would and read back.
#include "lmr/frame/crash_report_handler.h"

#include "platform/base/program_folder.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

namespace {

// The name follows that of the test program, so renaming the program means changing it here as
// well.
std::string Report() {
    return platform::testing::ReadTestFile(platform::testing::InProgramFolder("lmr_frame_test.RPT"));
}

// Each fault comes from an instruction of its own, past the sanitizers' checks.
[[gnu::noinline]] void WriteToNull() {
    // Written in assembly because a compiler may drop or change a plain write through a null
    // pointer, which is undefined in C++.
    asm volatile("movl $0, 0" ::: "memory");
}
[[gnu::noinline]] void IllegalInstruction() {
    asm volatile("ud2");
}
[[gnu::noinline]] void DivideByZero() {
    // Divides 1 by 0: cltd extends EAX into EDX, as idivl takes its dividend from both.
    asm volatile("xorl %%ecx, %%ecx\n\tmovl $1, %%eax\n\tcltd\n\tidivl %%ecx" ::: "eax", "ecx", "edx");
}
[[gnu::noinline]] int Recurse(int depth) {
    // Each call takes at least 512 bytes, so reaching depth 2^30 would need 512 GB of stack. The
    // volatile array, read again after the inner call returns, keeps the compiler from turning the
    // recursion into a loop.
    volatile char pad[512];
    pad[0] = static_cast<char>(depth);
    // Far deeper than any stack.
    if (depth > (1 << 30))
        return pad[0];
    return Recurse(depth + 1) + pad[0];
}
// A read past the end of a mapped file.
[[gnu::noinline]] void ReadPastMappedFile() {
    // The file is created empty and never written to, so the whole mapping lies past its end and
    // the read gives SIGBUS, not SIGSEGV.
    const std::string path = platform::testing::InProgramFolder("short.bin");
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
    const auto* mapped = static_cast<volatile char*>(::mmap(nullptr, 8192, PROT_READ, MAP_SHARED, fd, 0));
    (void)mapped[4096];
}
// An illegal instruction in memory that belongs to no file.
[[gnu::noinline]] void RunAnonymousCode() {
    // The page is anonymous, so its line in /proc/self/maps has no path and the report has no
    // module to name.
    void* page =
        ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    static const unsigned char ud2[] = {0x0F, 0x0B};
    std::memcpy(page, ud2, sizeof ud2);
    reinterpret_cast<void (*)()>(page)();
}

// The child's own handlers are the system's defaults before the report's goes in.
void DefaultHandlers() {
    // Must run before the CrashReportHandler is constructed, which keeps whatever it finds as the
    // handler to call afterwards. One left by the test framework or a sanitizer could then end the
    // child in another way than by the signal.
    for (int signal : {SIGSEGV, SIGILL, SIGFPE, SIGBUS})
        std::signal(signal, SIG_DFL);
}

class CrashReportOwnProcess : public ::testing::Test {
protected:
    // The fast style forks and runs the statement straight away in the child, without starting the
    // test program anew.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

TEST_F(CrashReportOwnProcess, EachFatalSignalLeavesItsBlockAndEndsTheProcessByIt) {
    // Each row pairs a fault with the signal that must end the child and the code line its report
    // must hold. Two rows share SIGSEGV and differ just in how near the stack pointer the fault
    // lies.
    const struct {
        void (*fault)();
        int signal;
        const char* code;
    } cases[] = {
        {WriteToNull, SIGSEGV, "C0000005 ACCESS_VIOLATION"},
        {IllegalInstruction, SIGILL, "C000001D ILLEGAL_INSTRUCTION"},
        {DivideByZero, SIGFPE, "C0000094 INT_DIVIDE_BY_ZERO"},
        {ReadPastMappedFile, SIGBUS, "C0000006 IN_PAGE_ERROR"},
        {[] { Recurse(0); }, SIGSEGV, "C00000FD STACK_OVERFLOW"},
    };
    const std::string hex16 = "[0-9A-F]{16}";
    size_t blocks = 0;
    for (const auto& c : cases) {
        // The child dies inside the fault, so the handler's destructor does not run there. The
        // parent sees the exit status and the file, nothing else.
        EXPECT_EXIT(
            {
                DefaultHandlers();
                CrashReportHandler handler;
                c.fault();
            },
            ::testing::KilledBySignal(c.signal), "")
            << c.code;
        // Read in the parent once the child is gone; the report file is the one thing the two
        // share.
        const std::string report = Report();
        ++blocks;
        // Each report is appended to those before it.
        size_t found = 0;
        // The slashes stand at the start of the rule line alone, so each block matches once,
        // however many equals signs follow.
        for (size_t at = report.find("//===="); at != std::string::npos; at = report.find("//====", at + 1))
            ++found;
        // The first case expects exactly one block, so no report may be lying in the folder when
        // the test starts.
        EXPECT_EQ(blocks, found) << c.code;
        // Spells out the whole layout, with at least one call stack line and a blank line at the
        // end. A change to a width or label in WriteCrashReport has to be made here too.
        const std::regex block("//=====================================================\n"
                               "Exception code: " +
                               std::string(c.code) +
                               "\n"
                               "Fault address:  " +
                               hex16 +
                               " [0-9A-F]{2}:[0-9A-F]{8} [^\n]*\n"
                               "\nRegisters:\n"
                               "RAX:" +
                               hex16 + "\nRBX:" + hex16 + "\nRCX:" + hex16 + "\nRDX:" + hex16 +
                               "\nRSI:" + hex16 + "\nRDI:" + hex16 +
                               "\n"
                               "CS:RIP:[0-9A-F]{4}:" +
                               hex16 +
                               "\n"
                               "SS:RSP:[0-9A-F]{4}:" +
                               hex16 + "  RBP:" + hex16 +
                               "\n"
                               "DS:[0-9A-F]{4}  ES:[0-9A-F]{4}  FS:[0-9A-F]{4}  GS:[0-9A-F]{4}\n"
                               "Flags:[0-9A-F]{8}\n"
                               "\nCall stack:\n"
                               "Address   Frame     Logical addr  Module\n"
                               "(" +
                               hex16 + "  " + hex16 +
                               "  [0-9A-F]{4}:[0-9A-F]{8} [^\n]*\n)+"
                               "\n$");
        // Earlier cases left their blocks in front, so the match starts at the last rule line and
        // must reach the end of the file.
        const size_t last = report.rfind("//====");
        // Stops the test here, since substr with npos would throw.
        ASSERT_NE(std::string::npos, last) << c.code;
        EXPECT_TRUE(std::regex_match(report.substr(last), block)) << report.substr(last);
    }
}

TEST_F(CrashReportOwnProcess, TheFaultingModuleIsTheMappedProgramWithItsProgramHeader) {
    EXPECT_EXIT(
        {
            DefaultHandlers();
            CrashReportHandler handler;
            WriteToNull();
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    std::smatch found;
    // The match results point into this string, so it needs a name and must outlive them.
    const std::string report = Report();
    ASSERT_TRUE(std::regex_search(
        report, found, std::regex("Fault address:  [0-9A-F]{16} ([0-9A-F]{2}):[0-9A-F]{8} ([^\n]*)")));
    // Section 00 is what GetLogicalAddress leaves when it finds no program header for the address.
    EXPECT_NE("00", found[1].str()) << "the code lies in a loaded segment";
    // Asks whether both paths lead to the same file, so a different spelling or a symbolic link
    // does not matter.
    EXPECT_TRUE(std::filesystem::equivalent(found[2].str(), platform::ProgramPath()));
}

TEST_F(CrashReportOwnProcess, CodeOutsideEveryFileHasSectionZero) {
    EXPECT_EXIT(
        {
            DefaultHandlers();
            CrashReportHandler handler;
            RunAnonymousCode();
        },
        ::testing::KilledBySignal(SIGILL), "");
    // The blank before the line end is the separator written ahead of the empty module name.
    EXPECT_TRUE(std::regex_search(Report(), std::regex("Fault address:  [0-9A-F]{16} 00:00000000 \n")));
}

TEST_F(CrashReportOwnProcess, TheHandlerBeforeIsCalledAfterTheReport) {
    // The handler set inside is the one the constructor finds and saves. Exit code 42 shows both
    // that it was called and that the file existed by then; 43 would mean it ran with no report,
    // and a death by signal that it did not run.
    EXPECT_EXIT(
        {
            DefaultHandlers();
            struct sigaction before {};
            before.sa_flags = SA_SIGINFO;
            before.sa_sigaction = [](int, siginfo_t*, void*) {
                // The report is there by the time the handler before it runs. The process ends by
                // the system call itself: the sanitizer's hook before a call that never returns
                // allocates, which a signal handler must not.
                ::syscall(SYS_exit_group, ::access(CrashReportHandler::ReportPath(), F_OK) == 0 ? 42 : 43);
            };
            sigaction(SIGSEGV, &before, nullptr);
            CrashReportHandler handler;
            WriteToNull();
        },
        ::testing::ExitedWithCode(42), "");
}

// One info object serves all the calls, so each check sets the fields it depends on first. The
// stack pointer matters for SIGSEGV alone and is 0 elsewhere.
TEST(CrashReportCodesTest, SignalsAndTheirCodes) {
    siginfo_t info{};
    info.si_code = BUS_ADRALN;
    EXPECT_EQ(0x80000002u, ExceptionCodeOfSignal(SIGBUS, &info, 0));
    EXPECT_STREQ("DATATYPE_MISALIGNMENT", ExceptionCodeName(0x80000002u));
    info.si_code = FPE_FLTDIV;
    EXPECT_EQ(0xC000008Eu, ExceptionCodeOfSignal(SIGFPE, &info, 0));
    info.si_code = SEGV_MAPERR;
    info.si_addr = reinterpret_cast<void*>(0x7000'0000'1000);
    // The distance is 0xFFF000, far above the 0x10000 reach, so this is a plain access violation;
    // in the next check it is 0x40 and counts as stack overflow.
    EXPECT_EQ(0xC0000005u, ExceptionCodeOfSignal(SIGSEGV, &info, 0x7000'0100'0000));
    EXPECT_EQ(0xC00000FDu, ExceptionCodeOfSignal(SIGSEGV, &info, 0x7000'0000'1040));
    EXPECT_STREQ("UNKNOWN_EXCEPTION", ExceptionCodeName(0x12345678u));
}

TEST(CrashReportNameTest, TheReportLiesBesideTheProgramAndIsNeverIt) {
    // Installed in the test process itself, not in a child; the destructor puts the earlier
    // handlers back when the test ends.
    CrashReportHandler handler;
    EXPECT_EQ(platform::testing::InProgramFolder("lmr_frame_test.RPT"), CrashReportHandler::ReportPath());
}

} // namespace
