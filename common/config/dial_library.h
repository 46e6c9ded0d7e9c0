#pragma once
// The dial-up functions, bound by name at run time. The library is absent on most systems; then
// nothing is bound and dial-up is simply off.
#include "platform/base/modules.h"

// The functions in binding order; the dial-up handling of the communication library calls them.
enum DialFunction {
    kRasEnumEntries,
    kRasGetEntryDialParams,
    kRasSetEntryDialParams,
    kRasDial,
    kRasHangUp,
    kRasGetErrorString,
    kRasEnumConnections,
    kRasGetConnectStatus,
    kDialFunctionCount
};

// Loads "RasAPI32.DLL" and binds all eight functions into the process-wide table (cleared first).
// When one is missing the library is unloaded and null returned.
HMODULE LoadDialLibrary();
// The bound function, null while unbound.
FARPROC GetDialFunction(DialFunction function);
// Binds the functions of a library loaded some other way (nulls unbind); tests bind stand-ins so.
void BindDialFunctions(const FARPROC (&functions)[kDialFunctionCount]);
