#pragma once
// The two file lists the start-time update check compares: the files installed ("LocalTable.ini")
// and the files of the current release ("UpdateConfig.ini"), both in section "FileConfig" under the
// keys "file1", "file2", … up to the first empty one. A record names a plain file of the program
// folder: a name with a folder separator or "..", or longer than a file name, is no record of it
// and is skipped, as a value with too few fields is. A release record is "name,version,text" and,
// so that the program can check the file it is handed before any updater takes it, the file's
// SHA-256 as a fourth field.
#include "platform/base/cstring.h"

#include <vector>

struct LocalUpdateFileInfo {
    CString name;
    int version = 0;
};

struct ServerUpdateFileInfo {
    CString name;
    int version = 0;
    // Kept for the updater, not read here.
    CString text;
    // The digest of the release's file; empty when the record gives none.
    CString sha256;
};

struct UpdateFileLists {
    std::vector<LocalUpdateFileInfo> local;
    std::vector<ServerUpdateFileInfo> server;
};

// A plain file name of at most 259 characters.
bool IsPlainFileName(const CString& name);
// Appends the records of both files (paths as given); the lists are not emptied first.
void LoadUpdateFileLists(const CString& localTable, const CString& updateConfig, UpdateFileLists& lists);

// The first local record of the server record's name (without regard to case): -1 when there is
// none. needsUpdate is false only when that record has the same version.
struct LocalFileMatch {
    bool needsUpdate = true;
    int index = -1;
};
LocalFileMatch FindLocalFileRecord(const UpdateFileLists& lists, const ServerUpdateFileInfo& record);
// True when some server record is missing locally or has another version there.
bool NeedsFileUpdate(const UpdateFileLists& lists);
// True when section "FileConfig" of the file holds at least one key.
bool HasFileConfigEntries(const CString& file);
// True when every record of the release list names a plain file: the updater replaces what the list
// names, so a list that reaches outside the program folder is not handed to it.
bool NamesOnlyPlainFiles(const CString& updateConfig);
