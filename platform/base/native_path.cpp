/*
 * Turns Windows path texts into paths on the disk. NativePath rewrites the spelling first, returns
 * at once when that exact path exists, and otherwise rebuilds it component by component, reading a
 * folder only where a name is missing.
 */
#include "platform/base/native_path.h"

#include "platform/base/gbk.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace platform {
namespace {

bool exists(const std::string& path) {
    struct stat st;
    // lstat looks at a link itself, so a link with a missing target still counts as existing.
    return lstat(path.c_str(), &st) == 0;
}

// Finds an entry of `folder` whose name equals `name` without regard to ASCII letter case.
bool findCaseInsensitive(const std::string& folder, const std::string& name, std::string& found) {
    // An empty folder is the start of a relative path.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    bool ok = false;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            ok = true;
            break;
        }
    }
    closedir(dir);
    return ok;
}

} // namespace

std::string NativePath(std::string_view windowsPath) {
    std::string path = GbkToUtf8(windowsPath);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // Setting bit 0x20 makes an upper case letter lower case: 'C' (0x43) becomes 'c' (0x63).
    if (path.size() >= 2 && path[1] == ':' && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z'))
        path.erase(0, 2);
    if (path.empty() || exists(path))
        return path;

    // Walk the components, replacing each one that does not exist by its case-insensitive match.
    std::string result;
    size_t pos = 0;
    if (path[0] == '/') {
        result = "/";
        pos = 1;
    }
    // Once a component has no match, nothing below it can exist, so the rest is copied as given.
    bool resolving = true;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos)
            slash = path.size();
        std::string component = path.substr(pos, slash - pos);
        if (!component.empty()) {
            std::string candidate = result + component;
            if (resolving && !exists(candidate)) {
                std::string found;
                if (findCaseInsensitive(result, component, found))
                    candidate = result + found;
                else
                    resolving = false;
            }
            result = candidate;
        }
        // A slash is added only where the path has one, so a trailing slash survives.
        if (slash < path.size())
            result += '/';
        pos = slash + 1;
    }
    return result;
}

std::string GbkNameFromNative(std::string_view nativeName) { return Utf8ToGbk(nativeName); }

} // namespace platform
