#pragma once
// Handing the program over to the configuration updater "ConfigUpdate": the release's file list is
// fetched from the address of "FilterMenu.cfg" [VersionInfo] "VerURL" (its "#LocVersion#" standing
// for the release label) into "UpdateConfig.ini" of the settings folder, the release's files that
// are new here are fetched and checked against the list's digests (update_staging.h), the checked
// updater is started with the program's file name and 1 in the program folder, and this process
// ends so that its files can be replaced. The list is taken over verified https only and only when
// it names plain files; the updater is started with an argument vector, never through a shell, and
// no other process is ended.
#include "platform/base/cstring.h"

// The list's address; empty when none is configured or it is not https.
CString UpdateListAddress();
// Fetches the list; false when there is no address or the download failed (the old list stays).
bool DownloadUpdateConfig();
// The settings folder's "UpdateConfig.ini".
CString UpdateConfigPath();
// Starts the updater at the path; false when it cannot be started.
bool StartConfigUpdater(const CString& updater);
// Starts the checked updater when the list has entries of plain names only and every file it brings
// matches its digest, then ends this process. Returns only when nothing was started.
void HandOverToUpdater();

struct UpdateFileLists;
// The start-time check: when the server's version is newer than the program's, the list is fetched
// and, when a file of it is missing or differs from "LocalTable.ini", the program hands over. The
// lists compared are appended to lists.
void CheckConfigUpdate(UpdateFileLists& lists);
// The same with the two versions given.
void RunConfigUpdateCheck(const CString& remote, const CString& local, UpdateFileLists& lists);
