#pragma once
// The report paging tool commands: the page's report grid turns its pages by itself, line by line
// every three seconds or page by page at the settings' period, or stops.
#include "lmr/views/command_runners.h"

void RegisterReportPagingRunners(CommandRunnerSet& runners);
