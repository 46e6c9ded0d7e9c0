// The formula library's version record, found in the library file by the program's version scan.
#include "common/controls/module_version.h"

LMR_MODULE_VERSION_RECORD("公式管理动态库", "D014.00.03.10");
