#pragma once
// What the program's command line asks for at start: a new document, a file to open, or nothing.
#include "platform/base/cstring.h"

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };

    virtual ~CCommandLineInfo() = default;
    // Called for each argument after the program name; bFlag when it began with '-' or '/' (which
    // is then left off), bLast for the final one.
    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
    BOOL m_bShowSplash = TRUE;
};
