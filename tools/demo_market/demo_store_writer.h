#pragma once
// Fills the local store under the program folder with the demo model, through the store's own
// code: the initialisation packet applied as a session's would be (markets, code tables and
// their trend files) and the day-bar files written by the bar-file writer.
#include "tools/demo_market/demo_model.h"

// False when a file could not be written.
bool WriteDemoStore(const DemoModel& model);
