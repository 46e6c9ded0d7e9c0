#pragma once
// The temporary data folders that every reconnection clears: the per-user folder of received
// intraday files (kind 18, "FenshiDat\") and the temporary data path ("TempData\"). Both are
// deleted through one guard, so a configured path can never take the downloaded history, the
// program or the user's own folders with it.
#include "platform/base/cstring.h"

// True for a folder that must never be deleted as temporary: it is, holds or lies in one of the
// history store's roots, or is or holds the program, settings, block or page folder.
bool IsKeptDataFolder(const CString& folder);
// Deletes the folder with its contents unless the guard keeps it; false when it was kept. Links
// inside it, and the folder itself when it is a link, go without what they point to.
bool DeleteTemporaryDataFolder(const CString& folder);
// Deletes both temporary data folders, each through the guard.
void ClearTemporaryDataFolders();
