#pragma once
// Copies a menu tree into the program's own pop-up menus, optionally leaving out the futures
// entries of a menu that is one of the program's own.
#include "platform/base/carray.h"

class CMenu;
class CZovMenu;

using ZovMenuStore = CArray<CZovMenu*, CZovMenu*>;

// Every pop-up made goes into store, which the caller empties and frees; level -1 marks the
// outermost call and empties the store first. 0 when either menu is missing or has no handle.
int BuildZovMenuFromMenu(ZovMenuStore* store, CMenu* destination, CMenu* source, int level,
                         int includeFutures);
