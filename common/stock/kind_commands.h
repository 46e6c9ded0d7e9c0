#pragma once
// Menu command ids of the market kinds, and the kinds derived after the code tables are loaded
// (the fund boards and the all-market categories of Shanghai).
#include "platform/base/win_types.h"

// Numbers the kinds that have a name or records, in registry order across the class's descriptors,
// from the class's first kind command. FALSE, changing nothing, for a class without kind commands.
BOOL AssignKindCommandIds(WORD marketClass);
// The command id of kind number kind of group; -1 when no descriptor has it.
int GetKindCommandId(WORD group, int kind);
// The market word of the kind that carries command id; -1 when none does.
int GetKindOfCommandId(int id);
// Adds the fund kind of Shanghai (0x1100) or Shenzhen (0x1200), or the all-market categories
// (0x1140) to the Shanghai descriptor. FALSE when the descriptor, its records or a free kind slot is
// missing, or for another group.
BOOL AddDerivedKinds(WORD group);
