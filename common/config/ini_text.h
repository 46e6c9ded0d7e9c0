#pragma once
// Values picked out of INI-formatted text held in memory (configuration text a server sends) and
// small text helpers that go with the settings.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// Parses nLength bytes of INI text. With a section and a key the key's value goes to pstrValue;
// with a section and an array the section's key names are listed; without a section the section
// names are listed. 1 when the array or the value ends non-empty.
int GetIniValueFromBuffer(LPCTSTR lpszSection, LPCTSTR lpszKey, CString* pstrValue, CStringArray* parrNames,
                          LPCTSTR lpszText, int nLength);

// 1 when some entry, read as a hexadecimal number and cut to 16 bits, equals wValue.
int IsHexValueInList(const CStringArray& arrValues, WORD wValue);

// The text with everything between the start marker (found without regard to case, and put back in
// lower case) and the end marker replaced by the insertion; empty when a marker is missing.
CString ReplaceBetweenMarkers(const CString& strText, LPCTSTR lpszStart, LPCTSTR lpszEnd,
                              LPCTSTR lpszInsertion);
