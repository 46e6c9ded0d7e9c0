#pragma once
// The outside libraries the program can use when they are installed: the download library, the
// trading window library and the resource library the start hands the program folder to. Each is
// loaded by file name on first use and stays loaded until its binding goes; a library or function
// that is not there makes its wrapper answer 0 or null, and the caller then shows nothing.
#include "lmr/frame/library_binding.h"

#include "platform/base/win_types.h"

class CWnd;

// What the three wrappers share: the library, loaded once by file name with the one function each
// binds, and freed when the wrapper goes.
class OutsideLibrary {
public:
    OutsideLibrary(const OutsideLibrary&) = delete;
    OutsideLibrary& operator=(const OutsideLibrary&) = delete;

protected:
    OutsideLibrary() = default;
    ~OutsideLibrary();
    // 1 when the library is loaded; its function is bound at the first load (null when missing).
    template <typename Proc> int LoadOnce(LPCSTR library, LPCSTR function, Proc& bound) {
        if (m_hModule == nullptr) {
            m_hModule = ::LoadLibrary(library);
            bound = BindLibraryProc<Proc>(m_hModule, function);
        }
        return m_hModule != nullptr ? 1 : 0;
    }

private:
    HMODULE m_hModule = nullptr;
};

class CApiDownLoad : public OutsideLibrary {
public:
    static constexpr const char* kLibraryName = "Download.dll";
    using OperatorProc = int (*)(void* record);

    // 1 when the library is loaded.
    int Load();
    // The library's answer to the request record; 0 when it is not there.
    int Operator(void* record);

private:
    OperatorProc m_operator = nullptr;
};

class CApiTrade : public OutsideLibrary {
public:
    static constexpr const char* kLibraryName = "uojy.dll";
    using CreateJyWindowProc = CWnd* (*)(HWND parent, int reserved);

    int Load();
    // The trading window the library makes inside the parent, kept as the last one made; null when
    // the library is not there.
    CWnd* CreateTradeWindow(HWND parent);
    CWnd* GetTradeWindow() const { return m_tradeWindow; }

private:
    CreateJyWindowProc m_createWindow = nullptr;
    CWnd* m_tradeWindow = nullptr;
};

class CResourceDllApi : public OutsideLibrary {
public:
    static constexpr const char* kLibraryName = "ResourceDll.dll";
    using LoadProc = int (*)(LPCSTR folder, int value);

    // 1 when the library is loaded.
    int Load();
    // The library's answer for the folder; 0 when it is not there.
    int ZovLoad(LPCSTR folder, int value);

private:
    LoadProc m_load = nullptr;
};
