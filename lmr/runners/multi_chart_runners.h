#pragma once
// The runners of the multi-chart commands: "多股票组合" and "多周期组合" lay the multi-chart page out
// for the instrument the user looks at, "选择合约" fills it with the nine ranking grids of that
// instrument's market.
#include "lmr/views/command_runners.h"

void RegisterMultiChartRunners(CommandRunnerSet& runners);
