// The main program's version record, found in the program file by the version scan and read back as
// the product version the about box shows.
#include "common/controls/module_version.h"

LMR_MODULE_VERSION_RECORD("客户端主程序", "E014.00.03.20");
