#pragma once
// The price alarms' commands: the alarm list, its settings sheet, the switch and the alarm for the
// page's instrument. They also put the alarm list in reach of the chart's alert lines.
#include "lmr/views/command_runners.h"

void RegisterAlarmRunners(CommandRunnerSet& runners);
