#pragma once
// The library's exported functions; their types, as the main program binds them, are in
// common/formula/formix_api.h.
#include "common/formula/formix_api.h"

#define FORMIX_EXPORT extern "C" __attribute__((visibility("default")))

FORMIX_EXPORT INT_PTR ZovOpenCompile(HWND parent, int** show, int mode);
FORMIX_EXPORT int ZovCloseCompile(int unused);
FORMIX_EXPORT INT_PTR ZovOpenExpress(int showCommand, ExpressCall* call);
FORMIX_EXPORT int ZovOnMessage(UINT message, WPARAM wParam, LPARAM lParam);
FORMIX_EXPORT CExpression* UOShowExpression(CString name);
FORMIX_EXPORT CExpression* UOFindExpression(CString name);
FORMIX_EXPORT void SetControlColor(int kind, ControlColorTable* table);
