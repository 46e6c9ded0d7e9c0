#pragma once
// Section "Live" of "Quillmere.ini": which instance of the program plays the live broadcast.
#include "platform/base/cstring.h"

CString LiveSettingsFile();
CString ReadLiveKey(LPCSTR key);
void WriteLiveKey(LPCSTR key, LPCSTR value);
// Whether the process id names another running instance of this program's executable.
bool IsOtherInstanceOfThisProgram(DWORD processId);
