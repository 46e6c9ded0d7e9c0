#pragma once
// The friendly names of the ranking menu items the user typed, by column id, kept for the whole run:
// names typed in a cancelled dialog come back the next time it opens. Emptied once the items have
// been saved. Used on the user-interface thread only.
#include "lmr/grid/report_menus.h"

// The cached record of the column; null when there is none.
RankMenuItem* FindRefSortColName(DWORD columnId);
// The cached record of the column, created zeroed (with its column id) when there is none.
RankMenuItem& RefSortColName(DWORD columnId);
// Keeps a copy of the record unless the column has one already.
void CacheRefSortColName(const RankMenuItem& record);
void ClearRefSortColNameCache();
