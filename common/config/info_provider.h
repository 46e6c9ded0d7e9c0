#pragma once
// Where each kind of information of an instrument lies: the information provider chosen per quote
// server, the market names the information settings spell, and the resolution of an information
// entry ("infopath.ini" and the other information files of the settings folder) into a remote
// address or path, a content type and a local cache folder.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"

struct InfoIndex;

// The current provider; worked out on first use from the profile and "infopath.ini".
CString GetInfoProvider();
// Makes the provider current; with bSave also stores it for the current quote server.
void SetInfoProvider(LPCSTR lpszProvider, BOOL bSave);
// Forgets the current provider: the next use works it out again (a full login, tests sharing one
// process).
void ResetInfoProvider();
CString GetInfoMarketName(WORD wMarket);
// With an instrument the pattern is lower-cased (ASCII only) and "$jys" and "$code" are filled.
CString ExpandInfoAddress(const CString& strPattern, const CodeInfo* pCode);

// Resolve a key entry (field 0: address) or an item entry (field 1: path) of [section] key of the
// INI file. Empty section: the current provider; empty key: the pattern formatted with the
// instrument's market name. A missing or empty entry is written empty for editing and gives 0.
// "%s" in the entry is replaced as text by the code (key entries) or the item's file (item
// entries). The cache folder (base folder or the information folder + section + key) is created;
// a section or key that is not a safe file name gives 0.
int ResolveInfoKeyPath(const CodeInfo* pCode, LPCSTR lpszKeyPattern, CString* pAddress, CString* pCacheFolder,
                       LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszIniFile, CString* pContentType,
                       LPCSTR lpszBaseFolder);
int ResolveInfoItemPath(const CodeInfo* pCode, const InfoIndex* pItem, LPCSTR lpszKeyPattern, CString* pPath,
                        CString* pCacheFolder, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszIniFile,
                        CString* pContentType, LPCSTR lpszBaseFolder);

// The four texts with ";" between them, an empty one written as one blank.
CString JoinFields(LPCSTR lpszPattern, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszIniFile);
// Fields 0-3, trimmed; the fourth is "infopath.ini" when missing, the others stay as they were.
void ParseInfoPathEntry(const CString& strText, CString& strPattern, CString& strSection, CString& strKey,
                        CString& strIniFile);
// "UsrDefInfo\" of the information folder, created.
CString GetUsrDefInfoPath();
