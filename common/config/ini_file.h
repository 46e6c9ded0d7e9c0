#pragma once
// The INI functions through which every part of the terminal reads and writes its settings files.
// Each takes the full path of the file and caches nothing. Results are 1/0 unless stated.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// The value, however long; the file is not tested for existence.
CString ReadIniText(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPCTSTR lpszFile);
// A missing file gives 0 and leaves strValue as it was; otherwise strValue receives the value (or
// the default) and the result says whether it is non-empty.
int ReadIniString(LPCTSTR lpszSection, LPCTSTR lpszKey, CString& strValue, LPCTSTR lpszFile,
                  LPCTSTR lpszDefault);
CString ReadIniStringDefault(LPCTSTR lpszSection, LPCTSTR lpszKey, const CString& strDefault,
                             LPCTSTR lpszFile);
// A stored -2147483648 cannot be told from a missing key: both give 0 with nValue 0.
int ReadIniInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int& nValue, LPCTSTR lpszFile);
int ReadIniIntDefault(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault, LPCTSTR lpszFile);
// A null key deletes the section, a null value the key. 1 whenever a file name is given.
int WriteIniString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszFile);
int WriteIniInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue, LPCTSTR lpszFile);

// The key names of the section in file order; a null section lists the section names.
int ReadIniKeyNames(LPCTSTR lpszSection, CStringArray& arrNames, LPCTSTR lpszFile);
// Append the file's section names, or the section's key names (and, with a value array, each key's
// value, cut to 1022 bytes, at the same position), in file order; answer the array's count after.
// A missing or empty file appends nothing and answers 0.
int ListIniSections(LPCTSTR lpszFile, CStringArray& arrSections);
int ListIniKeys(LPCTSTR lpszFile, LPCTSTR lpszSection, CStringArray& arrKeys, CStringArray* pValues);
// The values of the section's keys in file order; a null section lists the section names.
int ReadIniKeyValues(LPCTSTR lpszSection, CStringArray& arrValues, LPCTSTR lpszFile);
// Copies every key of the source section into the target section, then deletes the source.
int MoveIniSection(LPCTSTR lpszTarget, LPCTSTR lpszSource, LPCTSTR lpszFile);

// Numbers kept as "3;15;".
int ReadIniIntList(LPCTSTR lpszSection, LPCTSTR lpszKey, CUIntArray& arrValues, LPCTSTR lpszFile);
int WriteIniIntList(LPCTSTR lpszSection, LPCTSTR lpszKey, const CUIntArray& arrValues, LPCTSTR lpszFile);

// Byte records as signed letter-pair text. Reading fills at most nLength bytes (zero-filling the
// rest) from a value of at most 4095 characters and returns the characters read, 0 when the value
// is empty or missing.
int ReadIniRecord(LPCTSTR lpszSection, LPCTSTR lpszKey, void* pDest, int nLength, LPCTSTR lpszFile);
int WriteIniRecord(LPCTSTR lpszSection, LPCTSTR lpszKey, const void* pSource, int nLength, LPCTSTR lpszFile);
