#pragma once
// The runners of the column dialog's modes: a report's "设置显示字段", the ranking menu items and the
// star map's axis columns; and the labels of the bottom tab panels.
#include "lmr/views/command_runners.h"

void RegisterTableSettingRunners(CommandRunnerSet& runners);
