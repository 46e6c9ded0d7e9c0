#pragma once
// The application object as the shared code sees it. The application class lives in the main
// program, above this library, so it registers itself here when it is constructed and withdraws
// when it is destroyed; without it (tools, libraries, tests) GetMarvaneApp() is null.
#include "platform/base/cstring.h"

class IMarvaneApp {
public:
    virtual ~IMarvaneApp() = default;
    // The stored text of the program's profile, or lpszDefault when the entry is absent.
    virtual CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) = 0;
    virtual BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) = 0;
    // Points the profile calls above at another file.
    virtual void SetProfileFile(LPCTSTR lpszPath) = 0;
};

IMarvaneApp* GetMarvaneApp();
void SetMarvaneApp(IMarvaneApp* pApp);
