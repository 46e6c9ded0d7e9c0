#pragma once
// The start page the user chose ("启动首页", "定制页面" of "FilterMenu.cfg"): it names the report
// tabs' section and the own-selection and market modes of the report windows.
#include "platform/base/cstring.h"

CString ReadStartPageName();
