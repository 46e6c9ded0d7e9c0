#pragma once
// The operator's web pages that menu items and tool buttons open in the desktop's browser. Each
// address is a setting of the application profile, section "system", under the command's id, so an
// installation points them at its own site; an empty or non-web address opens nothing.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CWnd;

CString OperatorAddress(UINT command);
// Opens the address in the browser when it is an http or https address; false when it is not.
bool OpenOperatorAddress(CWnd* owner, const CString& address, LPCSTR verb, int show);
