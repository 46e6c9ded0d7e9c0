#pragma once
// A function of a library loaded by file name, looked up by its exported name; null when the
// library lacks it.
#include "platform/base/modules.h"

template <typename Proc> Proc BindLibraryProc(HMODULE module, LPCSTR name) {
    return module != nullptr ? reinterpret_cast<Proc>(::GetProcAddress(module, name)) : nullptr;
}
