#pragma once
// Small file, menu, colour and process helpers, and the hand-over of a file to the companion
// program Glossmark.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CMenu;

// Cuts the file-name part before its first character that a file name cannot hold; drive, folder
// and extension stay, each part at most 255 bytes, two-byte characters kept whole. Returns 1.
int MakeValidFileName(CString& strPath);
// The folder followed by one more than the largest number a file title of it starts with.
CString NextNumberedName(LPCSTR lpszFolder);
// Deletes the menu's items from the last down to nPosition; returns how many.
int TrimMenuItems(CMenu* pMenu, int nPosition);
CString GetAdvanceFileCfgPath();
// "r,g,b" (missing fields 0, each cut to 8 bits) as a colour; the default for an empty text.
COLORREF ParseColourText(LPCSTR lpszText, COLORREF crDefault);
// The file's local modification date as yyyymmdd; 0 when it is missing.
int GetFileDate(LPCSTR lpszFile);
// Appends the module path and id of every running process whose module path holds one of the
// words (letter case counts); returns the number of paths held.
int ListProcessesMatching(const CStringArray& arrWords, CStringArray* pPaths, CDWordArray* pIds);

// Hands the file to Glossmark: a running companion's main window gets it with WM_COPYDATA;
// otherwise the program is started with "/file:<file>" (one argument) and "/HWND:<window>".
// A missing program is reported in a message box.
void OpenInGlossmark(LPCSTR lpszFile, HWND hWnd);

// Identifier and record of the hand-over.
constexpr ULONG_PTR kGlossmarkCopyDataId = 0x2000;
#pragma pack(push, 1)
struct GlossmarkHandOver {
    DWORD hCaller;
    char szFile[132];
};
#pragma pack(pop)
static_assert(sizeof(GlossmarkHandOver) == 136);

// A command-line argument quoted by the Windows rules, so it arrives as one argument whatever it
// holds.
CString QuoteArgument(const CString& strArgument);
