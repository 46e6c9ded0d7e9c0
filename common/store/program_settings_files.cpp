#include "common/store/program_settings_files.h"

namespace {

// The profile (password-check address, cipher key, program buttons), the servers and trace file,
// where account and password go, the data roots, the information addresses and trees, the menus
// that open addresses and pages and name the update list, the F10 paths, the commentary servers,
// the list of files the program asks the servers for, the edition name that forms the news and
// welcome files' names, and the update lists whose hashes vouch for the files of a release.
constexpr const char* kProgramSettingsFiles[] = {
    "Quillmere.ini",     "Communication.ini", "userCheckAddr.cfg", "Formix.INI",       "infopath.ini",
    "secrettree.ini",    "baseinfotree.ini",  "InfoTree.ini",      "ServiceTree.ini",  "F10.cfg",
    "serversetting.ini", "NegativeIndex.ini", "FilterMenu.cfg",    "UpdateConfig.ini", "LocalTable.ini",
};

} // namespace

bool IsProgramSettingsFile(const CString& fileName) {
    for (const char* name : kProgramSettingsFiles)
        if (fileName.CompareNoCase(name) == 0)
            return true;
    return false;
}
