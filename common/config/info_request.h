#pragma once
// The request records that ask the information channel for an index, an item's content, a
// user-defined file, a whole file or a configuration file's version. Each is an AskDataHead and a
// zero-filled body; the caller owns the record (delete[]) and receives its length.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"

struct InfoIndex;

constexpr WORD kInfoIndexRequest = 0x501;
constexpr WORD kInfoIndexRequest2 = 0x502;
constexpr WORD kInfoContentRequest = 0x503;
constexpr WORD kInfoUserFileRequest = 0x504;
constexpr WORD kInfoDownloadRequest = 0x505;
constexpr WORD kInfoContentRequest2 = 0x507;
constexpr WORD kVersionCheckRequest = 0x405;

// Body offsets from the start of the record.
constexpr size_t kInfoRecordSize = 420;
constexpr size_t kInfoStartOffset = 24;
constexpr size_t kInfoEndOffset = 28;
constexpr size_t kInfoDescriptorOffset = 36;
constexpr size_t kInfoDescriptorWidth = 128;
constexpr size_t kInfoTitleOffset = 164;
constexpr size_t kInfoTitleWidth = 64;
constexpr size_t kInfoPathOffset = 228;
constexpr size_t kInfoPathWidth = 192;

// Types 0x501/0x502 (index), 0x503/0x507 (content of pItem) and 0x504 (user file named by
// lpszKeyPatternOrFile); null for any other type or when the entry cannot be resolved.
BYTE* BuildInfoRequest(const CodeInfo* pCode, BYTE cSerial, WORD* pnLength, WORD wType,
                       LPCSTR lpszKeyPatternOrFile, DWORD dwRequesterKey, const InfoIndex* pItem,
                       LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszIniFile);
// Type 0x505 for the file; its download state goes along unless bSkipState.
BYTE* BuildDownloadFileRequest(LPCSTR lpszFile, BYTE cSerial, WORD* pnLength, BOOL bSkipState, DWORD dwValue,
                               WORD wValue);
// Type 0x405 for the settings file; its "当前版本号" goes along when asked for 0x405 and not skipped.
BYTE* BuildVersionCheckRequest(LPCSTR lpszIniFile, BYTE cSerial, WORD* pnLength, WORD wKind, WORD wAskedType,
                               BOOL bSkipVersion);
// "title-file name" of a request body (the record from offset 20); empty for null.
CString GetInfoRequestTitle(const BYTE* pBody);
