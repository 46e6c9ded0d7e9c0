#pragma once
// Threads as kernel objects: a thread handle is signalled when the thread ends and keeps its exit
// code. Thread ids are small numbers handed out per process in order of first use.
#include "platform/base/kernel_objects.h"
#include "platform/base/win_types.h"

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID lpThreadParameter);

#define CREATE_SUSPENDED 0x00000004
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x00010000

// The thread runs lpStartAddress(lpParameter); its return value is the exit code. With
// CREATE_SUSPENDED it waits for ResumeThread before running.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                    LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                    LPDWORD lpThreadId);
// The previous suspend count (1 for a thread created suspended and now started, 0 otherwise), or
// (DWORD)-1 for a bad handle.
DWORD ResumeThread(HANDLE hThread);
// Ends the calling thread, unwinding its stack. Only for threads made by CreateThread (and the
// class library's threads built on it).
[[noreturn]] void ExitThread(DWORD dwExitCode);
// Always refused (FALSE, ERROR_NOT_SUPPORTED): killing a thread at an arbitrary point would leave
// the locks it holds taken for good. Threads are asked to end and waited for instead.
BOOL TerminateThread(HANDLE hThread, DWORD dwExitCode);
// STILL_ACTIVE while the thread runs.
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);

DWORD GetCurrentThreadId();
// Pseudo handles meaning "the calling thread" and "this process", as on Windows; closing them does
// nothing.
HANDLE GetCurrentThread();
HANDLE GetCurrentProcess();
DWORD GetCurrentProcessId();

namespace platform {

// The threads the platform starts for itself once and keeps for the life of the process (the
// kernel-object poller, the window broker) carry names with this prefix, so debuggers and the tests'
// check for threads left running tell them apart from the program's own workers.
inline constexpr char kServiceThreadPrefix[] = "svc:";
// Names the calling thread kServiceThreadPrefix + name (at most 15 characters in all).
void NameServiceThread(const char* name);

} // namespace platform
