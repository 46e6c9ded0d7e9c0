#pragma once
// The runners of the arbitrage page's commands: the spread pair list ("套利分析") and the dual
// K-line comparison ("双K线对比"), both in the period of the page's K-line pane.
#include "lmr/views/command_runners.h"

void RegisterArbitrageRunners(CommandRunnerSet& runners);
