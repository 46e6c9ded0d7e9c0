#pragma once
// The two fixed tables that tie stored names to the program: the view classes a page file names for
// its views, and the page types by command id, whose names no user page may take.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/runtime_class.h"

// The run-time class of a page view class named in a page file (exact spelling), or null.
CRuntimeClass* ViewClassByName(LPCSTR className);
// Whether the object is of the class of that name or one derived from it: classes of the folders
// above the views are known by name only. FALSE for a class the program does not hold.
BOOL IsOfClassNamed(const CObject* object, LPCSTR className);
void BuildPageTypeMap();
// The command id of the page type named by the file name (its last extension cut off), compared
// without regard to case; 0 when none.
int LookupPageIdByFileName(LPCSTR name);
CString PageNameById(int commandId);
// 1 when the name is a page-type name (any letter case). With a list, the list also receives the
// heading and every page-type name, numbered.
int IsSystemPageName(LPCSTR name, CStringArray* list);
