#pragma once
// The keys of the items read in one information category, kept as plain text in "<id>.dat" of the
// category's folder: one key a line, each line ended by CR LF, in the order added.
#include "platform/base/cmap.h"
#include "platform/base/cstring.h"

using InfoKeyMap = CMap<CString, const CString&, int, int>;

// The keys of the category's file in the folder (the temporary folder of the category, ending in a
// separator, empty when none could be made); their count, or -1 for no folder, an id below 1 or an
// empty or missing file. The map is emptied first.
int LoadKeyList(InfoKeyMap& keys, int id, const CString& folder);
// 1 when the key is in the list afterwards, 0 for an empty key or a file that cannot be written, -1
// for no folder.
int AppendKeyToList(const CString& key, int id, const CString& folder);
