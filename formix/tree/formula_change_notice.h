#pragma once
// The main program's formula-change notification, handed over with its shared formula objects. The
// library tells it when a formula was saved or replaced ('&') and when a formula became ('+') or
// stopped being ('-') a frequently used one. Without a notification nothing is told.
using FormulaChangeCallback = int (*)(void* object, int isMapEntry, void* reserved, int code);

void SetFormulaChangeCallback(FormulaChangeCallback callback);
FormulaChangeCallback GetFormulaChangeCallback();
// 0 when no notification is installed.
int ReportFormulaChange(void* object, int isMapEntry, int code);
