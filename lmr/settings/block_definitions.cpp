/*
 * Rebuilds the block definition file by merging the section and key names of the current
 * definitions with those of the user's own file. Equal write times on "block.def" and its saved
 * predecessor mean the merge is done and end the call early. Otherwise the merge goes into a
 * building file, the current file is saved, the new one takes its place, "UsrblockInfo.dat" is
 * cleared and the times are matched. The result is 1 either way, so callers cannot tell whether
 * anything was rebuilt.
 */
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "platform/base/file_functions.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"

#include <filesystem>
#include <system_error>

namespace {

// The name is appended directly, so the folder must end in a separator.
std::string nativeBlockPath(const char* fileName) {
    return platform::NativePath(static_cast<LPCSTR>(GetBlockFolder() + fileName));
}

// Carries over key names only; each value is written empty. A key already in the target is written
// again, not doubled.
void copyDefinitionKeys(const CString& source, const CString& target, const CStringArray& sections) {
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        CStringArray keys;
        ReadIniKeyNames(sections[i], keys, source);
        for (INT_PTR k = 0; k < keys.GetSize(); ++k)
            WritePrivateProfileString(sections[i], keys[k], "", target);
    }
}

} // namespace

// The new "block.def" is built under a temporary name and only then renamed into place, after its
// predecessor was saved as "block.def.def": whenever the process stops, a whole "block.def" exists.
// The two files' last-write times are made equal, so the next start sees nothing to do.
int RefreshBlockDefinitions() {
    const CString folder = GetBlockFolder();
    const CString current = folder + "block.def";
    const CString users = folder + "UsrDefblock.def";
    const std::string currentPath = nativeBlockPath("block.def");
    const std::string previousPath = nativeBlockPath("block.def.def");
    std::error_code error;
    if (std::filesystem::exists(currentPath, error) && std::filesystem::exists(previousPath, error) &&
        std::filesystem::last_write_time(currentPath, error) ==
            std::filesystem::last_write_time(previousPath, error))
        return 1;

    const std::string buildingPath = nativeBlockPath("block.def.new");
    const CString building = folder + "block.def.new";
    // Leftovers of an interrupted run would otherwise be merged into the new file.
    std::filesystem::remove(buildingPath, error);
    platform::RewriteFileLocked(buildingPath, [](std::string&) { return true; });
    CStringArray sections;
    ReadIniKeyNames(nullptr, sections, current);
    CStringArray userSections;
    ReadIniKeyNames(nullptr, userSections, users);
    // Both files are read for both section lists. With x under [A] in the current file, and y
    // under [A] and z under [B] in the user's, the result has x and y under [A] and z under [B].
    copyDefinitionKeys(current, building, sections);
    copyDefinitionKeys(users, building, sections);
    copyDefinitionKeys(current, building, userSections);
    copyDefinitionKeys(users, building, userSections);

    const std::string savingPath = nativeBlockPath("block.def.def.new");
    if (std::filesystem::exists(currentPath, error)) {
        // Copied under a temporary name first, so a stop during the copy leaves the earlier
        // "block.def.def" whole.
        std::filesystem::copy_file(currentPath, savingPath, std::filesystem::copy_options::overwrite_existing,
                                   error);
        std::filesystem::rename(savingPath, previousPath, error);
    }
    std::filesystem::rename(buildingPath, currentPath, error);
    platform::RewriteFileLocked(nativeBlockPath("UsrblockInfo.dat"), [](std::string& content) {
        content.clear();
        return true;
    });
    // Read after the rename, so it is the new file's time that the saved one receives.
    const auto written = std::filesystem::last_write_time(currentPath, error);
    if (!error)
        std::filesystem::last_write_time(previousPath, written, error);
    return 1;
}
