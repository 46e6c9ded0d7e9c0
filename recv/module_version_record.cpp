// The communication library's version record, found in the file by the program's version scan.
#include "common/controls/module_version.h"
#include "recv/module_version_text.h"

LMR_MODULE_VERSION_RECORD(kRecvModuleDescription, kRecvModuleVersion);
