#pragma once
// The order in which the formula library's keyboard sprite searches the markets, with the
// instruments of each: every market and market kind the filters leave, in the order of the current
// page style's section of "KeyboardOrder.ini". Markets the file does not know yet are appended to it,
// so the order only grows; the user's reordering of the file is kept.
#include "common/stock/uo_stock_position.h"
#include "platform/base/cstring.h"

#include <memory>
#include <vector>

// One market or market kind of the order; the position points at the entry's name.
struct KeyboardOrderEntry {
    CString name;
    UOStockPosition position;
};

// The order as it stands now, appending the markets the file does not know yet to it.
std::vector<std::unique_ptr<KeyboardOrderEntry>> BuildKeyboardOrder();
// Rebuilds the order and hands it to the formula library; nothing while the library is not bound.
void LoadKeyboardOrder();

// The file and section the order is kept in.
CString KeyboardOrderFile();
CString KeyboardOrderSection();
