#include "common/config/dial_library.h"

namespace {

FARPROC g_dialFunctions[kDialFunctionCount];

const char* const kDialFunctionNames[kDialFunctionCount] = {
    "RasEnumEntriesA", "RasGetEntryDialParamsA", "RasSetEntryDialParamsA", "RasDialA",
    "RasHangUpA",      "RasGetErrorStringA",     "RasEnumConnectionsA",    "RasGetConnectStatusA",
};

void ClearDialFunctions() {
    for (FARPROC& function : g_dialFunctions)
        function = nullptr;
}

} // namespace

HMODULE LoadDialLibrary() {
    ClearDialFunctions();
    HMODULE module = LoadLibrary("RasAPI32.DLL");
    if (module == nullptr)
        return nullptr;
    for (int i = 0; i < kDialFunctionCount; ++i) {
        g_dialFunctions[i] = GetProcAddress(module, kDialFunctionNames[i]);
        if (g_dialFunctions[i] == nullptr) {
            ClearDialFunctions();
            FreeLibrary(module);
            return nullptr;
        }
    }
    return module;
}

FARPROC GetDialFunction(DialFunction function) {
    return g_dialFunctions[function];
}

void BindDialFunctions(const FARPROC (&functions)[kDialFunctionCount]) {
    for (int i = 0; i < kDialFunctionCount; ++i)
        g_dialFunctions[i] = functions[i];
}
