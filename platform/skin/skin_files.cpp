/*
 * Maps names used by skins to files under one resource folder and reads them with a size limit.
 * The folder is the one set by SetSkinResourcePath or, while none is set, "skin/" under the
 * program folder. ReadSkinFile opens only what ResolveSkinFile returns, and an empty path means
 * the name was refused.
 */
#include "platform/skin/skin_files.h"

#include <fstream>
#include <vector>

#include "platform/base/gbk.h"
#include "platform/base/native_path.h"
#include "platform/base/program_folder.h"
#include "platform/base/resting_state.h"
#include "platform/skin/skin_log.h"

namespace DuiLib {
namespace {

// Being local to the function, the path is constructed on first use, whichever static object asks
// for it first.
CString& overridePath() {
    static CString path;
    return path;
}

// The program points the kit elsewhere once, if ever; a test that does so puts it back.
const platform::RestingState kResourcePathState(
    "skin resource folder",
    [] { return overridePath().IsEmpty() ? std::string() : "moved to " + overridePath().str(); },
    [] { overridePath().Empty(); });

// Slashes only, and a trailing one on a folder.
std::string withSlashes(std::string path) {
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

bool isAbsolute(const std::string& path) {
    // A drive letter is enough: "C:a.png" counts as absolute too. Names must have passed
    // withSlashes, as only "/" is tested.
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive || (!path.empty() && path[0] == '/');
}

// The parts of a relative name, or false when one of them climbs out of the folder.
bool relativeParts(const std::string& name, std::vector<std::string>& parts) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        std::string part = name.substr(start, end - start);
        // Refused wherever it stands, even in "a/../b". Empty parts and "." are dropped, so
        // "a//./b" gives "a" and "b".
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    // A name with nothing left, such as "" or "./", is no file name.
    return !parts.empty();
}

} // namespace

CString SkinResourcePath() {
    if (!overridePath().IsEmpty())
        return overridePath();
    return CString(platform::GbkNameFromNative(platform::ProgramFolder() + "skin/"));
}

void SetSkinResourcePath(LPCSTR path) {
    std::string folder = withSlashes(path ? path : "");
    // ResolveSkinFile relies on this slash: without it, the folder "D:/res" would also match
    // "D:/res2/a.png". An empty or null path stays empty and brings back the default folder.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    overridePath() = folder;
}

std::string ResolveSkinFile(LPCSTR name) {
    std::string relative = withSlashes(name ? name : "");
    const std::string folder = withSlashes(SkinResourcePath().str());
    if (isAbsolute(relative)) {
        // Only a path the program built from the folder itself.
        if (relative.compare(0, folder.size(), folder) != 0) {
            SkinLog("skin file \"%s\" refused: outside the skin folder", name);
            return {};
        }
        // The rest goes through relativeParts like any other name, so ".." after the folder is
        // refused as well.
        relative.erase(0, folder.size());
    }
    std::vector<std::string> parts;
    if (!relativeParts(relative, parts)) {
        SkinLog("skin file \"%s\" refused: not a name inside the skin folder", name ? name : "");
        return {};
    }
    std::string path = folder;
    for (size_t i = 0; i < parts.size(); ++i)
        path += (i ? "/" : "") + parts[i];
    return platform::NativePath(path);
}

bool ReadSkinFile(LPCSTR name, size_t maxBytes, std::string& out) {
    const std::string path = ResolveSkinFile(name);
    if (path.empty())
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A file of exactly maxBytes is accepted. Up to here `out` is untouched; if the read below
    // falls short, it has already been overwritten.
    if (size < 0 || static_cast<unsigned long long>(size) > maxBytes)
        return false;
    in.seekg(0);
    out.assign(static_cast<size_t>(size), '\0');
    return static_cast<bool>(in.read(out.data(), size));
}

} // namespace DuiLib
