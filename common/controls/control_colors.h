#pragma once
// The control colour table this module's controls read: its own copy, or a table the main program
// lends it.
#include "common/config/control_color_table.h"

// Kind 1 makes the controls read the caller's table in place (the caller keeps it alive);
// any other kind copies the dialog colours and the entries' colours and values into this
// module's own table, rebuilds its brushes and makes it the one in use. A null table changes
// nothing.
void SetControlColorTable(int nKind, ControlColorTable* pTable);
// The table the controls of this module read.
ControlColorTable& GetControlColorTable();
