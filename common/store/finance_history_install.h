#pragma once
// Installs the dated financial records of all instruments from one data file into the per-code
// files of the FinancialData folder. The records go into a folder beside it first, which replaces
// the old folder only once records were installed, so a failed run keeps the history there was.
#include "common/store/install_progress.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <map>
#include <string>
#include <vector>

constexpr LONG kFinanceInstallFileType = 20040401;
constexpr LONG kFinanceInstallVersion = 2;
constexpr int kFinanceInstallHeader = 20;

// The per-code files of one installation, held until they are written out whole.
struct FinanceFileCache {
    // Where the files go, ending in a backslash.
    CString folder;
    std::map<std::string, std::vector<BYTE>> files;
    LONG largestStamp = 0;
};

// The cache's bytes of the code's file, made (empty) on first use; null for a code that cannot
// stay one file name.
std::vector<BYTE>* OpenFinanceFile(FinanceFileCache& cache, const CString& code);
// Files the records by report date: a record of the same date as the file's last one replaces it
// when its revision stamp is newer; records whose values are all about 0 are left out. 1.
int InstallFinanceRecords(FinanceFileCache& cache, const BYTE* records, int count);
// Writes every file of the cache into its folder and empties the cache; 1, or 0 when one failed.
int CloseFinanceFiles(FinanceFileCache& cache);

// Installs the data file and returns the text for the install log; progress goes to window.
CString InstallFinanceHistoryFile(const CString& sourcePath, HWND window,
                                  const InstallContinueFlag* keepGoing);
