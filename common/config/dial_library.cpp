#include "common/config/dial_library.h"

#include "platform/base/resting_state.h"

#include <string>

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

// The library stays loaded and bound for the life of the program once a dial-up entry needed it.
const platform::RestingState kDialLibraryState(
    "dial-up library",
    [] { return g_dialFunctions[0] ? std::string("bound") : std::string(); },
    [] {
        if (!g_dialFunctions[0])
            return;
        ClearDialFunctions();
        if (HMODULE module = GetModuleHandle("RasAPI32.DLL"))
            FreeLibrary(module);
    });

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
