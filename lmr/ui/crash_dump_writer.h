#pragma once
// The crash report of the terminal: when a fatal signal ends the process, a text report of the
// signal, the faulting address, the thread and the call stack is written to "MyDump.dmp" in the
// program folder, replacing the report of an earlier crash. The report is written with
// async-signal-safe calls only; the signal then takes its default course and ends the process.
#include <csignal>

// The handler that was installed for SIGSEGV before, or null when it was the default or ignored.
using CrashSignalHandler = void (*)(int, siginfo_t*, void*);
CrashSignalHandler InstallCrashDumpFilter();

// Writes the report for the signal; 1 when it was written, 0 when the file could not be made.
int WriteCrashDump(int signal, const siginfo_t* info);
