/*
 * Asks the system whether the named mutex existed before this process and in which folder the
 * program file lies.
 */
#include "inkpane/program_start.h"

#include "platform/base/file_functions.h"
#include "platform/base/last_error.h"
#include "platform/base/sync.h"

namespace inkpane {

bool EinzelInstanzSichern(HANDLE& mutex) {
    mutex = CreateMutex(nullptr, TRUE, kEinzelInstanzMutex);
    // CreateMutex also returns a handle when the name exists, so the error code, read before any
    // other call, decides.
    return GetLastError() != ERROR_ALREADY_EXISTS;
}

std::string ProgrammOrdner() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileName(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    const std::size_t slash = folder.find_last_of("\\/");
    // Without a separator the folder becomes empty and a lone backslash is returned.
    folder.resize(slash == std::string::npos ? 0 : slash);
    return folder + '\\';
}

} // namespace inkpane
