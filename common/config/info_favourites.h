#pragma once
// The user's favourites and search-result files of information records: plain sequences of
// 1617-byte records (the index record, the instrument and the request descriptor), appended at the
// end, and the folder search that fills a result file from the index files of a folder tree.
#include <atomic>

#include "common/config/info_index.h"
#include "common/stock/code_info.h"
#include "platform/base/coll_types.h"

#pragma pack(push, 1)
struct InfoFavouriteRecord {
    InfoIndex info;
    CodeInfo code;          // zero when none
    char szDescriptor[256]; // key pattern, section, key and INI file joined, zero-padded
};
#pragma pack(pop)
static_assert(sizeof(InfoFavouriteRecord) == 1617);

// 1 when the record was appended; 0 when it was there already, no file is named or it cannot be
// opened.
int AppendFavourite(const InfoIndex* pRecord, const CodeInfo* pCode, LPCSTR lpszKeyPattern,
                    LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszIniFile, LPCSTR lpszFile);
// 1 when the file holds a record with the same title (letter case aside) and the same first two
// values.
int FavouriteExists(const InfoIndex* pRecord, LPCSTR lpszFile);
// The file's records (the caller frees them with delete[]) and their count; null when the file's
// length is not a positive multiple of the record size. An empty file is deleted.
InfoFavouriteRecord* ReadFavouriteRecords(int& nCount, LPCSTR lpszFile);
// With bRemove the file is deleted (1 whatever happens); without it cut to length 0 (1), or 0 when
// it cannot be opened. Empty path: 0.
int RemoveFileSafe(LPCSTR lpszFile, BOOL bRemove);
// Every line of the text (lines end in CR LF) as a key with an empty value.
int FillStringSet(LPCSTR lpszText, int nLength, CMapStringToString* pSet);
// 1 for a menu text that begins with one of the information menu's own entry names.
int IsReservedMenuName(LPCSTR lpszText);
// The favourites folder (the name given, or "Favorites\") and the search-result folder below the
// information folder, created.
CString GetFavoritesPath(LPCSTR lpszFolder);
CString GetSearchPath();

// Appends every record of the folder tree's index files (of the extension) that holds every word,
// or without words whose group key lies in the range, to the result file. Stops when the state
// reads 3 or 4; symbolic links are not followed. Runs on the caller's (search) thread.
void SearchInfoFolder(LPCSTR lpszFolder, const CStringArray& arrWords, int32_t lLow, int32_t lHigh,
                      LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszIniFile, LPCSTR lpszResultFile,
                      LPCSTR lpszExtension, HWND hStatusWindow, const std::atomic<int>* pState);
