#pragma once
// The main program's field dictionary, handed over with its shared formula objects: a map from a
// group name to a map from field id to the field's record, each record beginning with the field's
// display name. The library only reads it; without one, field lists are empty.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

void SetHostFieldDictionary(const CMapStringToPtr* dictionary);
const CMapStringToPtr* GetHostFieldDictionary();
// The group's fields (id to record), or null.
const CMapWordToPtr* FindFieldGroup(LPCSTR group);
// The display name of a field record.
inline const CString& FieldRecordName(const void* record) {
    return *static_cast<const CString*>(record);
}
