#pragma once
// Tests that a process leaves its files complete when it exits: the writing side runs as a disabled
// test of the same program in a child process, given one text through its environment.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

inline const char* StoreChildArgument() {
    return std::getenv("LMR_STORE_CHILD_ARG");
}

// The exit status of the child that ran the test (a DISABLED_ test, "Suite.DISABLED_Name"); -1 when it
// could not start or did not exit normally.
inline int RunStoreChildTest(const std::string& testName, const std::string& argument) {
    // The child leaves its objects behind on purpose, so its leaks are not reported.
    std::string sanitizer = "ASAN_OPTIONS=detect_leaks=0";
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
            sanitizer = entry + ":detect_leaks=0";
        else
            environment.push_back(entry);
    }
    environment.push_back(sanitizer);
    environment.push_back("LMR_STORE_CHILD_ARG=" + argument);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + testName;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {program.data(), filter.data(), disabled.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
