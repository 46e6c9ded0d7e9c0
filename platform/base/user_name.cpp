/*
 * Finds the name of the process's real user and copies it out under the Windows size rules. The
 * password database is asked first, then the environment, and the bare user number is the last
 * resort, so there is always some name to return.
 */
#include "platform/base/user_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/last_error.h"

namespace {

std::string userName() {
    std::vector<char> storage(4096);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means that the database has no such user.
    if (getpwuid_r(getuid(), &entry, storage.data(), storage.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    // Containers may run under a number the password database does not know.
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return std::to_string(getuid());
}

} // namespace

BOOL GetUserName(LPSTR buffer, LPDWORD size) {
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string name = userName();
    const DWORD needed = static_cast<DWORD>(name.size() + 1);
    // A null buffer counts as too small, so callers can ask for the size first: "bob" needs 4.
    if (!buffer || *size < needed) {
        *size = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(buffer, name.c_str(), needed);
    *size = needed;
    return TRUE;
}
