#pragma once
// The outside libraries the program can use when they are installed: the download library, the
// trading window library and the resource library the start hands the program folder to. Each is
// loaded by file name on first use and stays loaded until its binding goes; a library or function
// that is not there makes its wrapper answer 0 or null, and the caller then shows nothing.
#include "platform/base/win_types.h"

class CWnd;

class CApiDownLoad {
public:
    static constexpr const char* kLibraryName = "Download.dll";
    using OperatorProc = int (*)(void* record);

    CApiDownLoad() = default;
    ~CApiDownLoad();
    CApiDownLoad(const CApiDownLoad&) = delete;
    CApiDownLoad& operator=(const CApiDownLoad&) = delete;

    // 1 when the library is loaded.
    int Load();
    // The library's answer to the request record; 0 when it is not there.
    int Operator(void* record);

private:
    HMODULE m_hModule = nullptr;
    OperatorProc m_operator = nullptr;
};

class CApiTrade {
public:
    static constexpr const char* kLibraryName = "uojy.dll";
    using CreateJyWindowProc = CWnd* (*)(HWND parent, int reserved);

    CApiTrade() = default;
    ~CApiTrade();
    CApiTrade(const CApiTrade&) = delete;
    CApiTrade& operator=(const CApiTrade&) = delete;

    int Load();
    // The trading window the library makes inside the parent, kept as the last one made; null when
    // the library is not there.
    CWnd* CreateTradeWindow(HWND parent);
    CWnd* GetTradeWindow() const { return m_tradeWindow; }

private:
    HMODULE m_hModule = nullptr;
    CreateJyWindowProc m_createWindow = nullptr;
    CWnd* m_tradeWindow = nullptr;
};

class CResourceDllApi {
public:
    static constexpr const char* kLibraryName = "ResourceDll.dll";
    using LoadProc = int (*)(LPCSTR folder, int value);

    CResourceDllApi() = default;
    ~CResourceDllApi();
    CResourceDllApi(const CResourceDllApi&) = delete;
    CResourceDllApi& operator=(const CResourceDllApi&) = delete;

    // 1 when the library is loaded.
    int Load();
    // The library's answer for the folder; 0 when it is not there.
    int ZovLoad(LPCSTR folder, int value);

private:
    HMODULE m_hModule = nullptr;
    LoadProc m_load = nullptr;
};
