#pragma once
// What the host lends the formula engine besides its tables and data source: its colour list (the
// indicator-line colours by position) and its host object. The formula library takes both from the
// host context when it connects, and forgets them with the tables.
#include "common/formula/host_context.h"

void SetEngineColorList(IndicatorLineColors* colours);
// Null while no host lent one.
IndicatorLineColors* GetEngineColorList();
void SetEngineHostObject(void* object);
void* GetEngineHostObject();
