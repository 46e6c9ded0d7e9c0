#pragma once
// The folder of the pages the user saved under names of their own, "SelfDir\UserDefine": each saved
// page is a ".pgn" file with an ".ini" file of the same name whose "Property" section holds the
// comment. Names come from the user and build paths, so only names that stay inside the folder pass.
#include "platform/base/cstring.h"

#include <vector>

struct SavedPage {
    CString name;
    CString comment;
};

CString SavedPageFolder();
// The folder, "\", the name and the extension (".pgn" or ".ini").
CString SavedPagePath(const CString& name, LPCSTR extension);

// True when the name holds one of / \ : * ? " < > | (seen per GBK character, so a Chinese character
// whose second byte has such a code passes), a control character, or is made of dots only.
bool HasInvalidPageNameChar(const CString& name);

// The saved pages in the order the file system gives them: the ".pgn" file's name up to its last
// ".", and the comment of the ".ini" file of that name (empty without one).
std::vector<SavedPage> ListSavedPages();
// Removes both files of the saved page; a file already gone is no failure.
void DeleteSavedPage(const CString& name);
