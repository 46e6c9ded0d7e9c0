#pragma once
// "自动升级": the server's version list of the program's files ("clientversion.ini" of the settings
// folder, [version] and [最低版本]) against the installed files: the programs and libraries of the
// program folder by their version records, any other listed file by the "当前版本号" it carries
// (else the profile's, else "4.00.00.00"). The files to update and the three version lists are left
// for the update thread, which is then started. Only an interactive run tells the user when the list
// is missing or nothing needs an update. Versions compare number by number; a name that is not a
// plain file of the program's folders is passed over.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

class CWnd;

// The option bits of the upgrade request: every run has kUpgradeCheckBit; kInteractiveUpgradeBit
// makes the run tell the user.
inline constexpr DWORD kUpgradeCheckBit = 0x0001;
inline constexpr DWORD kInteractiveUpgradeBit = 0x4000;

struct FileVersionEntry {
    CString name;
    CString version; // at most 15 characters
};

// What the last check that found files to update left for the update thread.
struct FileUpgradeLists {
    std::vector<FileVersionEntry> installed;
    std::vector<FileVersionEntry> server;
    std::vector<FileVersionEntry> lowest;
    std::vector<CString> toUpdate;
};
const FileUpgradeLists& GetFileUpgradeLists();

// Runs the check; owner owns its message boxes.
void BuildFileVersionList(CWnd* owner, DWORD options);
