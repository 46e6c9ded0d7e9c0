#pragma once
// The records of the floating-watch block "悬浮看盘板块": one per instrument in block order, in one
// array for the process. The floating-watch page fills and updates them; each record's floating
// quote window paints from its record.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

struct ColorProperty;
struct StockUserInfo;
class CDialogFloat;

// The figures of one instrument as an answer or a push gives them.
struct UserItemFigures {
    // Prices in price units; a latest price of 0 means none yet.
    int latest = 0;
    int high = 0;
    int low = 0;
    // Latest minus the previous close.
    int change = 0;
    // The change's absolute value over the previous close, times 100.
    double changePercent = 0;
    // The price against which rise, flat and fall are judged.
    int reference = 0;
    // 3 futures and outer markets, 2 index-like, 1 foreign exchange, 0 not filled yet.
    int kind = 0;
};

struct UserItemData : UserItemFigures {
    StockUserInfo* stock = nullptr;
    CString code;
    CString name;
    int priceUnit = 1;
    short decimals = 0;
    // Entries of the settings' colours, chosen by the page; null until it chose.
    ColorProperty* latestTextColour = nullptr;
    ColorProperty* latestFillColour = nullptr;
    ColorProperty* highColour = nullptr;
    ColorProperty* lowColour = nullptr;
    ColorProperty* changeColour = nullptr;
    // The record's floating window, owned by the record: the object exists from the record's
    // making, its window only once it was popped up.
    CDialogFloat* popup = nullptr;
};

std::vector<UserItemData>& GetUserItems();
// The record at the index, null outside the array.
UserItemData* GetUserItem(int index);
// Ends every record's floating window and empties the array.
void ClearUserItems();
