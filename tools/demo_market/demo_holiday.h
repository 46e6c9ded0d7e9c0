#pragma once
// The information server's holiday calendar of the demo: "holiday.zip" holding "holiday.ini",
// which closes the foreign-exchange market on the trade date and rolls one futures contract then.
#include "platform/base/win_types.h"

#include <string>

// The archive's bytes for the trade date (YYYYMMDD); empty when it cannot be made.
std::string DemoHolidayArchive(LONG tradeDate);
