#include "lmr/frame/account_record_windows.h"

#include <string>

namespace {


} // namespace
