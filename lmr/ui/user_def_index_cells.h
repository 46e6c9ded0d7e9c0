#pragma once
// The pieces of the floating-watch column that need no window: the cells laid out for a client
// size, how far the column scrolls, the quote request of the block's instruments, and the figures a
// real-time record or a pushed price gives a record of the block.
#include "lmr/ui/user_item_data.h"

#include "lmr/chart/framework/ask_records.h"

#include "platform/base/geometry_classes.h"
#include "platform/base/win_types.h"

#include <functional>
#include <vector>

struct ColorProperty;
struct RealTimeEntryHead;
struct StockUserInfo;

// One cell of the column: its frame and the boxes of the name, the large price and the four values.
struct UserItemObj {
    CRect frame;
    CRect priceBox;
    CRect nameArea;
    CRect highValue;
    CRect lowValue;
    CRect changeValue;
    CRect percentValue;
    ColorProperty* frameColour = nullptr;
};

inline constexpr int kUserDefArrowBand = 18;
inline constexpr int kUserDefCellStep = 118;
inline constexpr WORD kUserDefQuoteAsk = 0x0E05;
inline constexpr BYTE kUserDefAskFlag = 0x08;
// Quote answers carry their records behind a 20-byte head, whose count of records is at 16.
inline constexpr int kUserDefCountOffset = 16;
inline constexpr int kUserDefRecordsOffset = 20;

// The cells of a client area of width × height for the count of items: as many 118-pixel rows as fit
// below and above the arrow bands, but never more than one beyond the items (the plus cell).
std::vector<UserItemObj> LayoutUserDefCells(int width, int height, int itemCount);
// The largest first visible item: the last items and the plus cell fill the cells.
int LastFirstVisibleItem(int itemCount, int cellCount);

// The quote request of the instruments (each code once, the first one the current code): 28 + 8 × n
// bytes, zero-filled; the known stocks are appended to the list when one is given. Empty without any.
AskPacket BuildUserDefQuoteAsk(BYTE serial, DWORD requester, const std::vector<StockUserInfo*>& stocks,
                               std::vector<StockUserInfo*>* listed);

// The kind a market class gives (3 futures and outer markets, 2 index-like, 1 foreign exchange), 0
// for a class the column does not show.
int UserItemKindOf(WORD market);
// Change and percent of the latest price against the previous close; a close of 0 gives a percent
// of 0, so the cell shows "-".
void SetUserItemChange(UserItemFigures* figures, int previousClose);
// The figures of a real-time record body of the stock, false for a class the column does not show.
// The body holds the code's whole record.
bool UserItemFiguresFromRecord(const StockUserInfo& stock, int previousClose, const BYTE* body,
                               UserItemFigures* figures);

// Visits each record of a quote answer (a 20-byte head whose count says how many follow) that lies
// whole inside the packet and names a known instrument with its whole body; a record whose market
// has no body size is stepped by the answer's current code. Answers the records visited.
using UserDefQuoteVisit =
    std::function<void(const RealTimeEntryHead& entry, StockUserInfo& stock, const BYTE* body)>;
int ForEachUserDefQuote(const BYTE* packet, int length, const UserDefQuoteVisit& visit);
