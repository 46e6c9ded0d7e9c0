#pragma once
// The text crash report of the time before the login: from the program's load until the login puts
// its own report in place, a fatal signal (an invalid access, an illegal instruction, a division by
// zero, a bus error, an overflow of the stack) appends a report block to the file beside the program
// whose extension is "RPT" ("lmr" gives "lmr.RPT"): the exception code and name the system it was
// made for would give, the faulting module (the mapped file) with the number of its program header
// and the offset, the registers and the chain of stack frames. The report is written with
// async-signal-safe calls only, on an alternate stack, so an overflowed stack still gets one. The
// handler that was in place before is called after; without one, the signal takes its default
// course and ends the process.
#include <csignal>
#include <cstdint>

class CrashReportHandler {
public:
    CrashReportHandler();
    ~CrashReportHandler();
    CrashReportHandler(const CrashReportHandler&) = delete;
    CrashReportHandler& operator=(const CrashReportHandler&) = delete;

    // The report file's native path.
    static const char* ReportPath();
};

// The exception code a fatal signal stands for, and the name of a code ("UNKNOWN_EXCEPTION" for one
// not listed).
uint32_t ExceptionCodeOfSignal(int signal, const siginfo_t* info, uintptr_t stackPointer);
const char* ExceptionCodeName(uint32_t code);
