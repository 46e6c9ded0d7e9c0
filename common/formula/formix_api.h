#pragma once
// The formula library's seven exported functions as the main program binds them by name, and the
// call record of ZovOpenExpress. Results that may be objects are pointer-sized.
#include "common/formula/express_request.h"

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CExpression;
struct ControlColorTable;

// The second argument of ZovOpenExpress; lives in memory only (native pointer).
struct ExpressCall {
    int reserved;
    ExpressRequest* request;
};

using ZovOpenCompileProc = INT_PTR (*)(HWND parent, int** show, int mode);
using ZovCloseCompileProc = int (*)(int unused);
using ZovOpenExpressProc = INT_PTR (*)(int showCommand, ExpressCall* call);
using ZovOnMessageProc = int (*)(UINT message, WPARAM wParam, LPARAM lParam);
using UOShowExpressionProc = CExpression* (*)(CString name);
using UOFindExpressionProc = CExpression* (*)(CString name);
using SetControlColorProc = void (*)(int kind, ControlColorTable* table);
