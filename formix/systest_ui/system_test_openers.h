#pragma once
// The library's requests that open the trading-system test: 0x950 the test wizard, 0x960 the
// selection of trading systems. Both run modally over the main program's window and ask it for
// the data; the test's settings file is the one of the settings folder.
#include "platform/base/win_types.h"

struct ExpressRequest;

INT_PTR OpenSystemTestWizard(int showCommand, ExpressRequest* request);
INT_PTR OpenSystemSelection(int showCommand, ExpressRequest* request);
