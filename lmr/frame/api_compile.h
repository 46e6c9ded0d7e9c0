#pragma once
// The formula library as the program reaches it: loaded by file name once, every function bound by
// name. A function the library lacks makes its wrapper answer 0; a library that cannot be loaded
// ends the program, which cannot work without its formulas.
#include "common/formula/formix_api.h"

class CApiCompile {
public:
    static constexpr const char* kLibraryName = "Formix.dll";

    CApiCompile() = default;
    ~CApiCompile();
    CApiCompile(const CApiCompile&) = delete;
    CApiCompile& operator=(const CApiCompile&) = delete;

    // 1 when loaded; without the library the process ends here.
    int Load();
    bool IsLoaded() const { return m_hModule != nullptr; }
    // Closes what the library opened and lets it go; the next call loads it again.
    void Unload();
    int CloseCompile(int value);
    // Loads the library first when its open-request entry is not bound yet.
    INT_PTR OpenExpress(int requestType, void* callerData);
    INT_PTR OpenCompile(HWND parent, int** show, int mode);
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void SetControlColor(int kind, ControlColorTable* table);
    CExpression* ShowExpression(LPCSTR name);
    CExpression* FindExpression(LPCSTR name);

private:
    HMODULE m_hModule = nullptr;
    ZovCloseCompileProc m_close = nullptr;
    ZovOpenExpressProc m_openRequest = nullptr;
    ZovOpenCompileProc m_open = nullptr;
    ZovOnMessageProc m_message = nullptr;
    SetControlColorProc m_controlColor = nullptr;
    UOShowExpressionProc m_show = nullptr;
    UOFindExpressionProc m_find = nullptr;
};

// The process's one binding.
CApiCompile& GetApiCompile();
