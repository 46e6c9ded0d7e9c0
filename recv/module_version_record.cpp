// The communication library's version record, found in the file by the program's version scan.
#include "common/controls/module_version.h"

LMR_MODULE_VERSION_RECORD("通讯管理动态库", "D014.00.03.11");
