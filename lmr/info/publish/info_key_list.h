#pragma once
// The keys of the items read in one information category, kept per user as plain text in
// "<id>.dat" of the folder "Temp\<name>\<id>\" of the program folder: one key a line, each line
// ended by CR LF, in the order added.
#include "platform/base/cmap.h"
#include "platform/base/cstring.h"

using InfoKeyMap = CMap<CString, const CString&, int, int>;

// The category's folder of the user, ending in a separator and created; empty for an id below 1, an
// empty name or a name that is not one folder name.
CString GetInfoListFolder(int id, const CString& name);
// The keys of the category's file of the user (an empty name: the user logged in to the information
// service); their count, or -1 for no folder or an empty or missing file. The map is emptied first.
int LoadKeyList(InfoKeyMap& keys, int id, const CString& name);
// 1 when the key is in the list afterwards, 0 for an empty key or a file that cannot be written, -1
// for no folder.
int AppendKeyToList(const CString& key, int id, const CString& name);
