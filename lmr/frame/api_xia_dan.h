#pragma once
// The binding of the outside library that hosts a trading container window ("BizContnr.dll"): the
// server and account routines load it and ask it for its container window. The library is not part
// of the program; without it they go on without a container window.
#include "platform/base/win_types.h"

class CApiXiaDan {
public:
    static constexpr const char* kLibraryName = "BizContnr.dll";
    using ContainerProc = int (*)(int argument);
    using LoginProc = int (*)();

    CApiXiaDan() = default;
    ~CApiXiaDan();
    CApiXiaDan(const CApiXiaDan&) = delete;
    CApiXiaDan& operator=(const CApiXiaDan&) = delete;

    // True once the library is loaded with both its container and its login entry; a library
    // already loaded stays as it is.
    bool Load(LPCSTR lpszLibrary);
    // The library's container window for the argument; none without the entry or when the call
    // throws.
    HWND GetContainerWindow(int argument);
    bool IsLoaded() const { return m_hModule != nullptr; }
    // Lets the library go and forgets its container window.
    void Unload();
    void ResetLoginState() { m_nLoginState = 0; }
    // The trading login the container reported: 1 trading, 0 plain, -1 through a window of its own.
    void SetLoginState(int state) { m_nLoginState = state; }
    int GetLoginState() const { return m_nLoginState; }

    // Stored by the callers once they asked the library for it.
    HWND m_hContainerWindow = nullptr;
    // The window the container sends its answers to: the login manager's, or a grade wizard's
    // while it waits for the user's assets.
    HWND m_hReplyWindow = nullptr;
    // Read by the account grade; nothing in the program sets them.
    int m_nGradeValue1 = 0;
    int m_nGradeValue2 = 0;

private:
    HMODULE m_hModule = nullptr;
    ContainerProc m_container = nullptr;
    LoginProc m_login = nullptr;
    LoginProc m_loginEx = nullptr;
    LoginProc m_kill = nullptr;
    int m_nLoginState = 0;
};

// The one binding of the process, built before the program's entry point runs.
CApiXiaDan& TheApiXiaDan();
