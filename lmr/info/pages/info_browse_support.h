#pragma once
// Small readings the information browser's parts share: an int32 field of an item's head, today as
// YYYYMMDD and the folder of the published items' read marks.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

int32_t HeadInt(const BYTE* head, size_t offset);
int TodayDate();
// "ReadMarks\" under the information data folder, created.
CString ReadMarksFolder();
