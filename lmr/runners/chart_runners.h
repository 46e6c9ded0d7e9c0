#pragma once
// The runners of the charts' drawing tools: the drawing-tool palette that the main frame shows and
// hides, the palette's highlight that the line commands switch off, and the line property sheet.
#include "lmr/views/command_runners.h"

void RegisterChartRunners(CommandRunnerSet& runners);
