/*
 * Exercises process starting, process listing, shell opening and command line splitting by using
 * the test program itself as the child process. A static object looks at the command line before
 * main runs: when the role flag is there, the process acts out the given role and does not reach
 * the tests. The tests build such command lines, start them through the Windows-style calls, and
 * judge the result by exit codes, by files the child writes or by a recorder that takes the
 * desktop opener's place. Files made by a child can appear before their text is complete, so tests
 * that read them either wait for the child to end or poll.
 */
#include "platform/base/processes.h"

#include "platform/base/file_functions.h"
#include "platform/base/last_error.h"
#include "platform/base/program_folder.h"
#include "platform/base/resting_state.h"
#include "platform/base/sync.h"
#include "platform/base/threads.h"
#include "platform/testing/poll_until.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/testing/test_environment.h"
#include "platform/window/win_styles.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Has to be the first argument after the program name, because the child compares it with args[1].
// As a constexpr it has its value before any constructor of a static object runs, and childRole
// reads it in one.
constexpr char kRoleFlag[] = "--lmr-child-role";

// When this test program is started with kRoleFlag it plays a child for the tests below instead of
// running tests: "exit N", "exit-with NAME" (the number in the environment variable NAME, 99 when it
// is not set), "sleep", "write-args FILE ARGS..." (the working folder and the arguments, one per
// line) or "hold-mutex NAME READY-FILE" (owns the named mutex, then announces it).
struct ChildRole {
    // Runs while static objects are set up, before main and so before googletest sees the
    // arguments. In an ordinary test run the flag is missing and the constructor returns at once.
    ChildRole() {
        // There is no argv to use before main, so the arguments come from /proc, where each one
        // ends in a NUL. Reading up to '\0' keeps blanks and empty arguments as they were passed.
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::vector<std::string> args;
        for (std::string arg; std::getline(in, arg, '\0');)
            args.push_back(arg);
        // A role needs at least three entries: the program, the flag and the role name.
        if (args.size() < 3 || args[1] != kRoleFlag)
            return;
        const std::string& role = args[2];
        // _exit ends the process on the spot, without exit handlers or destructors of static
        // objects, so nothing of the test framework runs in the child.
        if (role == "exit" && args.size() > 3)
            _exit(std::atoi(args[3].c_str()));
        // 99 tells a variable that is not set from one that holds a number; the environment test
        // depends on this difference.
        if (role == "exit-with" && args.size() > 3) {
            const char* value = std::getenv(args[3].c_str());
            _exit(value ? std::atoi(value) : 99);
        }
        if (role == "write-args" && args.size() > 3) {
            std::ofstream out(args[3]);
            out << std::filesystem::current_path().string() << "\n";
            // The arguments to report start at index 4, after the program, the flag, the role and
            // the output file.
            for (size_t i = 4; i < args.size(); ++i)
                out << args[i] << "\n";
            // _exit runs no destructors, so without this close the buffered text could be lost.
            out.close();
            _exit(0);
        }
        if (role == "hold-mutex" && args.size() > 4) {
            // The child asks for ownership at creation. If the name exists already it would not be
            // the owner, so it leaves with 2 and the ready file does not appear.
            HANDLE mutex = CreateMutex(nullptr, TRUE, args[3].c_str());
            if (!mutex || GetLastError() != ERROR_SUCCESS)
                _exit(2);
            // The temporary stream is closed at the end of this statement, and the mutex is
            // already owned by then. Whoever sees the file can therefore count on the mutex being
            // held.
            std::ofstream(args[4]) << "ready";
        }
        // Reached by "sleep", which has no branch of its own, by "hold-mutex" after its
        // announcement, and by a role whose arguments are missing. Such a child stays until it is
        // killed, so the test that starts it has to end it.
        for (;;)
            pause();
    }
} childRole;

// The program path is quoted because it may contain blanks. The role text is added as it stands,
// so a caller must quote its own arguments.
std::string selfCommand(const std::string& roleAndArgs) {
    return "\"" + platform::ProgramPath() + "\" " + kRoleFlag + " " + roleAndArgs;
}

// Starts this program in a role and hands both handles to the caller, who must close them with
// closeChild. A null folder leaves the child in the parent's working folder.
PROCESS_INFORMATION startChild(const std::string& roleAndArgs, LPCSTR folder = nullptr) {
    // CreateProcess takes a writable command line, so it needs a string of its own and not a
    // literal.
    std::string commandLine = selfCommand(roleAndArgs);
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // The function returns a value, so googletest's ASSERT macros cannot be used here. After a
    // failed start the test carries on with whatever info holds.
    EXPECT_TRUE(CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder,
                              &startup, &info))
        << GetLastError();
    return info;
}

// Closing the handles does not end the process; a child in the "sleep" role goes on running.
void closeChild(PROCESS_INFORMATION& info) {
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

// Waits for the file to exist, not for its text to be complete. A test that reads the text must
// wait for that separately.
bool waitForFile(const std::string& path) {
    return platform::testing::PollUntil([&] { return std::filesystem::exists(path); });
}

// One command line and the arguments it must split into, the program name included as the first.
struct SplitCase {
    const char* line;
    std::vector<std::string> args;
};

// The table covers blanks and tabs between arguments, quotes that open in the middle of a word,
// and backslashes, which are special just in front of a quote. In prog a"b c"d the quotes protect
// the blank and vanish, which gives the one argument ab cd. An empty line gives no arguments at
// all, while a quoted empty argument is kept.
TEST(CommandLineTest, SplitsAsTheRuntimeDoes) {
    const SplitCase cases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"  prog   a\t b  ", {"prog", "a", "b"}},
        {"\"C:\\Program Files\\x.exe\" /5", {"C:\\Program Files\\x.exe", "/5"}},
        {"prog \"a b\" c", {"prog", "a b", "c"}},
        {"prog a\"b c\"d", {"prog", "ab cd"}},
        {"prog \\\"a", {"prog", "\"a"}},                // \" is a quote
        {"prog \\\\\"a b\"", {"prog", "\\a b"}},        // \\" is a backslash, then a quote opens
        {"prog a\\\\b \\c", {"prog", "a\\\\b", "\\c"}}, // backslashes without a quote stay
        {"prog \"a\"\"b\"", {"prog", "a\"b"}},          // "" inside quotes is a quote
        {"prog \"\"", {"prog", ""}},
        {"C:\\dir\\prog.exe \"unterminated arg", {"C:\\dir\\prog.exe", "unterminated arg"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::SplitCommandLine(c.line), c.args) << c.line;
}

// Covers the plain path: start, wait, read the code. The thread handle is checked with a timeout
// of 0, so it must be signalled by the time the wait on the process has returned.
TEST(ProcessTest, ChildExitCodeIsReportedAfterTheWait) {
    PROCESS_INFORMATION child = startChild("exit 7");
    EXPECT_NE(child.dwProcessId, 0u);
    EXPECT_EQ(WaitForSingleObject(child.hProcess, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(child.hProcess, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(WaitForSingleObject(child.hThread, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    closeChild(child);
}

// A helper whose handle the program keeps (to end it at exit) and nobody waits for is reaped when it
// ends, and its exit code is kept: it does not linger as a zombie.
TEST(ProcessTest, AChildNobodyWaitsForIsReapedWhenItEndsAndKeepsItsExitCode) {
    PROCESS_INFORMATION child = startChild("exit 7");
    // The process id is copied because the test asks the kernel about the child directly, without
    // a wait on its handle that could do the reaping.
    const pid_t pid = static_cast<pid_t>(child.dwProcessId);
    bool reaped = false;
    for (int i = 0; i < 2000 && !reaped; ++i) {
        // Signal 0 delivers nothing and just tests whether the process id exists. A zombie still
        // counts as existing, so ESRCH shows that the child has really been collected. The loop
        // allows 2000 rounds of 10 ms, about 20 seconds.
        reaped = kill(pid, 0) < 0 && errno == ESRCH;
        if (!reaped)
            std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(reaped);
    DWORD code = 0;
    // The process id is gone by now, so the code must come from what the handle has kept.
    ASSERT_TRUE(GetExitCodeProcess(child.hProcess, &code));
    EXPECT_EQ(code, 7u);
    closeChild(child);
}

// One start succeeds and one fails, and the listener must hear both in that order. The failed one
// carries process id 0 and an error code, the good one the child's id and error 0.
TEST(ProcessTest, TheStartListenerHearsEachStartAndEachStartThatFailed) {
    std::vector<platform::ProgramStart> heard;
    platform::SetProgramStartListener(
        [&heard](const platform::ProgramStart& start) { heard.push_back(start); });
    PROCESS_INFORMATION child = startChild("exit 0");
    std::string missing = "Missing.exe /5";
    PROCESS_INFORMATION none{};
    STARTUPINFO startup{};
    EXPECT_FALSE(CreateProcess(nullptr, missing.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &none));
    // The listener holds a reference to the local vector, so it is removed before the first
    // ASSERT, which could leave the test early and destroy the vector.
    platform::SetProgramStartListener(nullptr);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].path, platform::ProgramPath());
    EXPECT_EQ(heard[0].arguments,
              (std::vector<std::string>{platform::ProgramPath(), kRoleFlag, "exit", "0"}));
    EXPECT_EQ(heard[0].pid, child.dwProcessId);
    EXPECT_EQ(heard[0].error, 0u);
    // The reported path is the one looked for, without ".exe", while the first argument keeps the
    // name as the caller wrote it.
    EXPECT_EQ(heard[1].path, platform::testing::InProgramFolder("Missing"));
    EXPECT_EQ(heard[1].arguments, (std::vector<std::string>{"Missing.exe", "/5"}));
    EXPECT_EQ(heard[1].pid, 0u);
    EXPECT_EQ(heard[1].error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    WaitForSingleObject(child.hProcess, 20000);
    closeChild(child);
}

// The child writes down what it received. $HOME, ;echo and the backquotes must arrive as plain
// text, which shows that no shell reads the command line, and a\"b must arrive as a"b.
TEST(ProcessTest, ArgumentsAndWorkingFolderReachTheChildUnchanged) {
    std::string out = platform::testing::InProgramFolder("args.txt");
    std::string folder = platform::testing::InProgramFolder("work dir");
    // The folder has to exist before the start, since a missing working folder makes CreateProcess
    // fail. Its name has a blank to check that it stays in one piece.
    std::filesystem::create_directories(folder);
    PROCESS_INFORMATION child =
        startChild("write-args \"" + out + "\" \"two words\" a\\\"b $HOME ;echo `x`", folder.c_str());
    // The file is read after the child has ended, so its text is complete and no polling is
    // needed.
    ASSERT_EQ(WaitForSingleObject(child.hProcess, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    closeChild(child);
    EXPECT_EQ(platform::testing::ReadTestFile(out),
              std::filesystem::canonical(folder).string() + "\ntwo words\na\"b\n$HOME\n;echo\n`x`\n");
}

// An environment block is the child's whole environment; without one the child has the parent's.
TEST(ProcessTest, TheEnvironmentBlockIsTheChildsWholeEnvironment) {
    // The second round expects the child to find the variable missing, which holds only if the
    // parent does not have it either.
    ASSERT_EQ(std::getenv("LMR_CHILD_CODE"), nullptr);
    // The literal ends in \0 and the compiler adds another NUL, which makes the two NULs that
    // close an environment block.
    char block[] = "OTHER=1\0LMR_CHILD_CODE=5\0";
    // With the block the child finds 5 and exits with 5. With a null pointer it has the parent's
    // environment, where the variable is not set, and exits with 99.
    for (LPVOID environment : {static_cast<LPVOID>(block), static_cast<LPVOID>(nullptr)}) {
        std::string commandLine = selfCommand("exit-with LMR_CHILD_CODE");
        PROCESS_INFORMATION child{};
        ASSERT_TRUE(CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, environment,
                                  nullptr, nullptr, &child));
        ASSERT_EQ(WaitForSingleObject(child.hProcess, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
        DWORD code = 0;
        GetExitCodeProcess(child.hProcess, &code);
        EXPECT_EQ(code, environment ? 5u : 99u);
        closeChild(child);
    }
}

// Both calls must be refused before any start is tried: the listener hears nothing, unlike the
// missing program in the listener test above, which is reported.
TEST(ProcessTest, AMissingWorkingFolderOrNoPlaceForTheAnswerStartsNothing) {
    std::vector<platform::ProgramStart> heard;
    platform::SetProgramStartListener(
        [&heard](const platform::ProgramStart& start) { heard.push_back(start); });
    std::string commandLine = selfCommand("exit 0");
    PROCESS_INFORMATION child{};
    const std::string missing = platform::testing::InProgramFolder("no such folder");
    EXPECT_FALSE(CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               missing.c_str(), nullptr, &child));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    EXPECT_FALSE(CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    platform::SetProgramStartListener(nullptr);
    EXPECT_TRUE(heard.empty());
}

TEST(ProcessTest, ExeNamesMapToProgramsInTheProgramFolder) {
    // The link gives this program a second name in the program folder, so a plain "Helper.exe"
    // leads back to it and the role flag still works.
    std::filesystem::create_symlink(platform::ProgramPath(), platform::testing::InProgramFolder("Helper"));
    std::string commandLine = std::string("Helper.exe ") + kRoleFlag + " exit 3";
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              nullptr, &child));
    ASSERT_EQ(WaitForSingleObject(child.hProcess, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    EXPECT_EQ(code, 3u);
    closeChild(child);

    std::string missing = "Missing.exe";
    EXPECT_FALSE(CreateProcess(nullptr, missing.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                               &child));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // WinExec reports success as a value above 31 and failure as an error code of 31 or less. The
    // changed case of the name checks that the lookup ignores case.
    EXPECT_GT(WinExec((std::string("helper.EXE ") + kRoleFlag + " exit 0").c_str(), SW_SHOW), 31u);
    EXPECT_EQ(WinExec("Missing.exe", SW_SHOW), static_cast<UINT>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(WinExec("", SW_SHOW), static_cast<UINT>(ERROR_FILE_NOT_FOUND)); // never a value read as success
}

// Follows one child through every way of looking at processes while it runs, then ends it. The
// "sleep" role keeps it alive, so the listings cannot race with its end.
TEST(ProcessTest, TerminatedChildIsListedUntilItEnds) {
    PROCESS_INFORMATION child = startChild("sleep");
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(child.hProcess, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    // A timeout of 0 asks for the state without waiting.
    EXPECT_EQ(WaitForSingleObject(child.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    bool listed = false;
    for (const auto& p : platform::ListProcesses()) {
        if (p.pid != child.dwProcessId)
            continue;
        listed = true;
        EXPECT_EQ(p.executablePath, platform::ProgramPath());
        EXPECT_EQ(p.parentPid, GetCurrentProcessId());
        EXPECT_EQ(p.uid, getuid());
    }
    EXPECT_TRUE(listed);

    // The snapshot shows program names in Windows form, so ".exe" is added to the native file
    // name.
    std::string exeName = std::filesystem::path(platform::ProgramPath()).filename().string() + ".exe";
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
    PROCESSENTRY32 entry{};
    entry.dwSize = 296;
    int found = 0;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ProcessID == child.dwProcessId) {
            ++found;
            EXPECT_STREQ(entry.szExeFile, exeName.c_str());
            EXPECT_EQ(entry.th32ParentProcessID, GetCurrentProcessId());
        }
    // The loop also stops on an error; this code shows that it stopped because the list was
    // finished.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    // Exactly one entry may carry the child's id; a repeated entry would fail here.
    EXPECT_EQ(found, 1);
    CloseHandle(snapshot);

    DWORD ids[4096];
    DWORD bytes = 0;
    ASSERT_TRUE(EnumProcesses(ids, sizeof ids, &bytes));
    // EnumProcesses reports its result in bytes, so the count of ids is bytes / sizeof(DWORD). The
    // search must not run past it, as the rest of the array is not filled in.
    EXPECT_NE(std::find(ids, ids + bytes / sizeof(DWORD), child.dwProcessId), ids + bytes / sizeof(DWORD));
    HMODULE modules[4];
    ASSERT_TRUE(EnumProcessModules(child.hProcess, modules, sizeof modules, &bytes));
    // One handle's worth of bytes means that exactly one module is reported, and modules[0] below
    // is the program itself.
    EXPECT_EQ(bytes, sizeof(HMODULE));
    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameEx(child.hProcess, modules[0], path, MAX_PATH), 0u);
    EXPECT_EQ(std::string(path), platform::WindowsPathFromNative(platform::ProgramPath()));
    // A buffer of 5 holds 4 characters and the NUL, and the return counts the characters without
    // the NUL. The null module stands for the program.
    EXPECT_EQ(GetModuleFileNameEx(child.hProcess, nullptr, path, 5), 4u); // cut and terminated
    EXPECT_EQ(std::string(path), platform::WindowsPathFromNative(platform::ProgramPath()).substr(0, 4));

    // The code given here must come back as the exit code, although the child did not choose it.
    ASSERT_TRUE(TerminateProcess(child.hProcess, 9));
    EXPECT_EQ(WaitForSingleObject(child.hProcess, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    GetExitCodeProcess(child.hProcess, &code);
    EXPECT_EQ(code, 9u);
    EXPECT_FALSE(TerminateProcess(child.hProcess, 1)); // already ended
    closeChild(child);
}

TEST(ProcessTest, OpenProcessByIdNeedsTheTerminateRightToEndIt) {
    PROCESS_INFORMATION child = startChild("sleep");
    DWORD pid = child.dwProcessId;
    // The child keeps running after its handles are closed, so it can be opened again by its id.
    closeChild(child); // from now on the process is reached by id only
    HANDLE query = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
    ASSERT_NE(query, nullptr);
    // This handle was opened for queries alone, so the call must fail and leave the child running;
    // the wait with timeout 0 below confirms that it still runs.
    EXPECT_FALSE(TerminateProcess(query, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    HANDLE terminate = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    ASSERT_NE(terminate, nullptr);
    EXPECT_EQ(WaitForSingleObject(terminate, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_TRUE(TerminateProcess(terminate, 0));
    EXPECT_EQ(WaitForSingleObject(terminate, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    // The other handle to the same process must see the end as well, without waiting.
    EXPECT_EQ(WaitForSingleObject(query, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(query);
    CloseHandle(terminate);

    // Linux does not hand out process ids this large, so no process can have this one.
    EXPECT_EQ(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, 0x7FFFFFF0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The child owns the mutex when it is killed and cannot release it. The lock must still become
// free for the parent, and the wait must report plain success.
TEST(ProcessTest, NamedMutexOfAKilledChildBecomesFree) {
    const std::string name = "NoMultiMutex";
    std::string ready = platform::testing::InProgramFolder("ready");
    PROCESS_INFORMATION child = startChild("hold-mutex " + name + " \"" + ready + "\"");
    // Without this wait the parent might create the mutex first and become its owner, and the
    // child would exit with 2.
    ASSERT_TRUE(waitForFile(ready));

    // TRUE asks for ownership, but that has no effect on a mutex that already exists. The parent
    // gets a handle and must still wait for its turn.
    HANDLE mutex = CreateMutex(nullptr, TRUE, name.c_str());
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_TIMEOUT)); // the child owns it
    // A mutex can be released by its owner alone, and that is still the child.
    EXPECT_FALSE(ReleaseMutex(mutex));

    ASSERT_TRUE(TerminateProcess(child.hProcess, 1));
    // The wait is on the mutex, not on the process, so it is the child's death that has to free
    // it.
    EXPECT_EQ(WaitForSingleObject(mutex, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(ReleaseMutex(mutex));
    closeChild(child);
    CloseHandle(mutex);
}

// Whether a stand-in holds the desktop opener's place, as the check after every test sees it.
bool StandInHoldsTheOpener() {
    // Each state is a text; rfind with position 0 tests whether it starts with the given prefix.
    for (const std::string& state : platform::StatesAwayFromRest())
        if (state.rfind("shell opener:", 0) == 0)
            return true;
    return false;
}

// A test step that records an address and then stops at a failed assertion.
void RecordThenStopEarly(std::vector<std::string>* seen) {
    platform::testing::ShellOpenRecorder recorder(
        [seen](const std::string& target) { seen->push_back(target); });
    ShellExecute(nullptr, "open", "https://127.0.0.1/help.htm", nullptr, nullptr, SW_SHOWNORMAL);
    // The recorder has one entry by now, so this assertion fails on purpose.
    ASSERT_TRUE(recorder.Opened().empty()) << "stopped early";
}

TEST(ShellOpenRecorderTest, TheDesktopsOpenerIsBackWhenTheRecorderGoesAlsoAfterAFailedAssertion) {
    ASSERT_FALSE(StandInHoldsTheOpener());
    // Static because the statement inside EXPECT_FATAL_FAILURE cannot use local variables of the
    // test.
    static std::vector<std::string> seen;
    EXPECT_FATAL_FAILURE(RecordThenStopEarly(&seen), "stopped early");
    EXPECT_EQ(seen, std::vector<std::string>{"https://127.0.0.1/help.htm"});
    EXPECT_FALSE(StandInHoldsTheOpener());
    {
        // The inner block ends the recorder's life before the last check, which covers the
        // ordinary way out as well as the failed assertion.
        platform::testing::ShellOpenRecorder recorder;
        EXPECT_TRUE(StandInHoldsTheOpener());
    }
    EXPECT_FALSE(StandInHoldsTheOpener());
}

// The recorder notes each target in order, so the single comparison below checks both what was
// handed over and how it was rewritten. Web and mail addresses pass unchanged, while documents
// arrive as full native paths.
TEST(ShellExecuteTest, AddressesAndDocumentsGoToTheOpener) {
    platform::testing::ShellOpenRecorder recorder;
    std::string document = platform::testing::WriteTestFile("Help\\Guide.pdf", "%PDF");
    // ShellExecute returns its result as an HINSTANCE: a value above 32 is success, lower ones are
    // error codes.
    auto code = [](HINSTANCE h) { return reinterpret_cast<uintptr_t>(h); };
    EXPECT_GT(
        code(ShellExecute(nullptr, "open", "https://www.example.com/a?b=1", nullptr, nullptr, SW_SHOWNORMAL)),
        32u);
    EXPECT_GT(code(ShellExecute(nullptr, nullptr, "http://127.0.0.1:8080/", nullptr, nullptr, SW_SHOWNORMAL)),
              32u);
    // The file was written as Help\Guide.pdf; the other spelling and the backslash must still lead
    // to the same file.
    std::string windowsPath = platform::testing::TestProgramFolder() + "help\\guide.PDF";
    EXPECT_GT(code(ShellExecute(nullptr, "open", windowsPath.c_str(), nullptr, nullptr, SW_SHOWNORMAL)), 32u);
    // A relative document name is looked up in the folder passed with the call.
    EXPECT_GT(code(ShellExecute(nullptr, "open", "guide.pdf", nullptr,
                                (platform::testing::TestProgramFolder() + "Help").c_str(), SW_SHOWNORMAL)),
              32u);
    std::string canonical = std::filesystem::canonical(document).string();
    EXPECT_GT(
        code(ShellExecute(nullptr, "open", "mailto:?subject=Screenshot", nullptr, nullptr, SW_SHOWNORMAL)),
        32u);
    EXPECT_EQ(recorder.Opened(),
              (std::vector<std::string>{"https://www.example.com/a?b=1", "http://127.0.0.1:8080/", canonical,
                                        canonical, "mailto:?subject=Screenshot"}));

    EXPECT_EQ(code(ShellExecute(nullptr, "open", "Missing.pdf", nullptr, nullptr, SW_SHOWNORMAL)),
              static_cast<uintptr_t>(SE_ERR_FNF));
    EXPECT_EQ(code(ShellExecute(nullptr, "print", document.c_str(), nullptr, nullptr, SW_SHOWNORMAL)),
              static_cast<uintptr_t>(SE_ERR_NOASSOC));
    EXPECT_EQ(code(ShellExecute(nullptr, "open", "javascript:alert(1)", nullptr, nullptr, SW_SHOWNORMAL)),
              static_cast<uintptr_t>(SE_ERR_NOASSOC));
    // Still 5: the missing file, the "print" verb and the javascript address were refused without
    // reaching the opener.
    EXPECT_EQ(recorder.Opened().size(), 5u);
}

// Goes through a table of targets and compares each result and the recorder's count, so a refused
// target must also leave no entry behind.
TEST(ShellExecuteTest, TheOpenerIsHandedNoProgramAndNoDocumentFromElsewhere) {
    platform::testing::ShellOpenRecorder recorder;
    auto code = [](const std::string& file) {
        return reinterpret_cast<uintptr_t>(
            ShellExecute(nullptr, "open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    };
    const std::string outside = platform::testing::TestRootFolder() + "/outside.pdf";
    std::ofstream(outside) << "%PDF";
    // The kind of file is one that is accepted elsewhere in the table; the execute permission
    // added below is what must make the difference.
    const std::string script = platform::testing::WriteTestFile("Setting\\HELP.CHM", "#!/bin/sh\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    // The link lies in the program folder but its target does not, and the target has to decide.
    std::filesystem::create_symlink(outside, platform::testing::InProgramFolder("link.pdf"));
    const struct {
        std::string file;
        uintptr_t result; // 0: handed to the opener
    } cases[] = {
        {platform::testing::WriteTestFile("Setting\\guide.chm", "help"), 0},
        {platform::testing::WriteTestFile("page.HTML", "<p>"), 0},
        {platform::testing::WriteTestFile("shot.png", "png"), 0},
        {platform::testing::TestRootFolder(), 0}, // a folder, wherever it is
        {outside, SE_ERR_ACCESSDENIED},
        {platform::testing::InProgramFolder("link.pdf"), SE_ERR_ACCESSDENIED},
        {script, SE_ERR_ACCESSDENIED},
        {platform::testing::WriteTestFile("run.sh", "#!/bin/sh\n"), SE_ERR_ACCESSDENIED},
        {platform::testing::WriteTestFile("start.desktop", "[Desktop Entry]\nExec=x\n"), SE_ERR_ACCESSDENIED},
        {platform::testing::WriteTestFile("notes", "no kind"), SE_ERR_ACCESSDENIED},
        {"file:///etc/passwd", SE_ERR_NOASSOC},
    };
    // Counts the accepted targets so far. The recorder must match it after every row, so a refusal
    // that still opened something shows up at its own row.
    size_t opened = 0;
    for (const auto& c : cases) {
        // Adds the file name to any failure message, since the checks are the same for each row.
        SCOPED_TRACE(c.file);
        if (c.result == 0) {
            EXPECT_GT(code(c.file), 32u);
            ++opened;
        } else {
            EXPECT_EQ(code(c.file), c.result);
        }
        EXPECT_EQ(recorder.Opened().size(), opened);
    }
}

TEST(ShellExecuteTest, ProgramsAreStartedWithTheirParameters) {
    platform::testing::ShellOpenRecorder recorder;
    std::filesystem::create_symlink(platform::ProgramPath(), platform::testing::InProgramFolder("Inkpane"));
    std::string out = platform::testing::InProgramFolder("args.txt");
    // The parameters are one text, to be split like a command line; the quotes keep the output
    // path together as one argument.
    std::string parameters = std::string(kRoleFlag) + " write-args \"" + out + "\" /5";
    auto result = reinterpret_cast<uintptr_t>(
        ShellExecute(nullptr, nullptr, "Inkpane.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL));
    EXPECT_GT(result, 32u);
    // ShellExecute gives back no process handle to wait on, so the child's progress is seen
    // through its file.
    ASSERT_TRUE(waitForFile(out));
    // The file exists before its text is written, so the test polls until the last argument and
    // its line end are there.
    platform::testing::PollUntil(
        [&] { return platform::testing::ReadTestFile(out).find("/5\n") != std::string::npos; });
    // The line break in front shows that /5 is a whole line and not the end of a longer argument.
    EXPECT_NE(platform::testing::ReadTestFile(out).find("\n/5\n"), std::string::npos);
    // A program must be started directly and not be handed to the desktop's opener.
    EXPECT_TRUE(recorder.Opened().empty());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(
                  ShellExecute(nullptr, "open", "calc.exe", nullptr, nullptr, SW_SHOWNORMAL)),
              static_cast<uintptr_t>(ERROR_FILE_NOT_FOUND));
}

} // namespace
