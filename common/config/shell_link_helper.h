#pragma once
// Finding, starting and bringing forward other programs of ours: a running process by its program's
// path, a program started from its executable file (never through a shell), and the top-level
// windows of a process (those of our own programs, which the window broker shows us).
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CShellLinkHelper {
public:
    // Flags of FindProcessWindow.
    static constexpr int kNoShareAnswer = 1;
    static constexpr int kNoTitle = 2;

    // There are no shell shortcuts here: always false, target unchanged.
    bool ResolveShortcut(const CString& path, CString& target);
    // The id of a running process of this user started from the path: a process whose executable is
    // that path first; then, unless exact, one whose program has the path's file name (letter case
    // aside). 0 when none.
    DWORD FindProcessByPath(const CString& path, bool exact);
    // Starts the executable file with the parameters in the folder and answers its process id; an
    // http or https address is handed to the desktop's opener instead. -1 for anything else or
    // when nothing could start.
    int Launch(const CString& file, const CString& parameters, const CString& directory);
    // The file, quoted when it holds a blank or a tab, then a blank and the parameters when any.
    static CString BuildCommandLine(const CString& file, const CString& parameters);
    // The process's first top-level window without a parent of the class (letter case aside), or
    // with a title (unless kNoTitle and no class), that answers "AllProgramShareMsg" (unless
    // kNoShareAnswer); null when none.
    HWND FindProcessWindow(DWORD processId, int flags, LPCSTR className);
    // The first titled top-level window: restored, shown, made foreground, active and focused.
    HWND ShowProcessWindow(DWORD processId);
    // The same for the first titled visible one; whether one was found.
    bool ActivateProcessWindow(DWORD processId);
};
