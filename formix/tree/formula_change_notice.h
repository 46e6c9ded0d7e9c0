#pragma once
// The main program's formula-change notification, handed over with its shared formula objects. The
// library tells it when a formula was saved or replaced ('&') and when a formula became ('+') or
// stopped being ('-') a frequently used one. Without a notification nothing is told.
#include "common/formula/host_context.h"

void SetFormulaChangeCallback(FormulaEventCallback callback);
FormulaEventCallback GetFormulaChangeCallback();
// 0 when no notification is installed.
int ReportFormulaChange(void* object, int isMapEntry, char code);
