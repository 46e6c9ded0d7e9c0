#pragma once
// Passwords of the communication settings. New values go through the per-user secret store and
// are kept as letter pairs of what the store returns, so the file never holds a password in a
// reversible form. Values that older versions wrote in their scrambled form still read back.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// The value to store for `lpszPlain`; empty for an empty password or when the store has no usable
// key (then nothing is written rather than the password itself).
CString ProtectPasswordValue(LPCSTR lpszPlain);
// The password a stored value stands for: the protected form, or the older scrambled form. Empty
// when the protected form cannot be opened.
CString ReadPasswordValue(LPCSTR lpszStored);

// Password fields of stored records, and a server record's user name, which is kept the same way. Writing
// takes the field's text into the store under the record's section (key `lpszKey`) and empties the field in
// the copy about to be written; an empty field removes the stored password. Reading fills an empty field from
// the store; a field that older versions stored filled is taken as it stands.
void PutRecordPassword(LPCSTR lpszFile, LPCSTR lpszSection, LPCSTR lpszKey, char* pField, int nSize);
void TakeRecordPassword(LPCSTR lpszFile, LPCSTR lpszSection, LPCSTR lpszKey, char* pField, int nSize);
