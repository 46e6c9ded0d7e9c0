#pragma once
// What the program logs of a web request or reply: everything a service says is hidden, except the
// values of a short list of harmless fields ("status", "alertCode", "message", "msg", "error",
// "error_description", "count", "total"). A secret field a service adds later is hidden without
// anyone naming it.
//
// - an address keeps its scheme, host and path; its query is masked as a form;
// - a form ("name=value&...") keeps its names; each value is masked unless its name is harmless;
// - JSON keeps its shape and member names; every value is masked unless it stands directly under
//   a harmless name (arrays and objects under such a name are masked all the same);
// - any other text (a bare reply such as "1|user|password") is masked whole.
#include "platform/base/cstring.h"

CString MaskForLog(const CString& strText);
