#pragma once
// The programs the terminal starts during a step and what the desktop's opener is handed (pages,
// documents, addresses), heard through the platform's seams while the tour runs. Each started
// program is given a few seconds of real time: one still running then has run, and the tour ends
// it, as the terminal's own end would; one that ended by itself is reported with its status.
#include "platform/base/processes.h"

#include <mutex>
#include <string>
#include <vector>

struct ProgramRun {
    std::string program; // as the report names it: the path below the program folder, else the path
    std::vector<std::string> arguments;
    // "it ran and the tour ended it", "it ran and ended (status 0)", "it could not start: …".
    std::string ending;
    bool failed = false;
};

class ProgramWatch {
public:
    // Listens from now on, until the watch goes.
    explicit ProgramWatch(std::string programFolder);
    ~ProgramWatch();
    ProgramWatch(const ProgramWatch&) = delete;
    ProgramWatch& operator=(const ProgramWatch&) = delete;

    // What was started and opened since the last call: each started program watched until it has
    // run (real time, the program's messages served meanwhile) and ended.
    std::vector<ProgramRun> TakeRuns();
    std::vector<std::string> TakeOpened();

private:
    struct Started {
        platform::ProgramStart start;
        HANDLE process; // null when it could not start
    };
    // Closes the process's handle.
    ProgramRun Follow(const Started& started) const;

    std::string programFolder_;
    std::mutex mutex_;
    std::vector<Started> started_;
    std::vector<std::string> opened_;
};

// "started program P with arguments A, B" as the report says it; "with no arguments" for none.
std::string DescribeRun(const ProgramRun& run);
