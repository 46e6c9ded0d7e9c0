#pragma once
// The description text of a market group, which is also the name of the market's folder below the
// after-close data root.
#include "platform/base/win_types.h"

// Clears nSize bytes of lpszBuffer and writes the name of the group of wMarket (wMarket & 0xFFF0)
// into it; an unlisted group leaves the buffer empty. The text is cut to nSize - 1 bytes so the
// buffer always ends with a terminator. Returns lpszBuffer.
LPSTR GetMarketDataFolderName(WORD wMarket, LPSTR lpszBuffer, int nSize);
// The long market name of the download window's data folders: the group's name as above, or, for a
// group the table does not hold, the whole market word in "%hx" form.
LPSTR GetMarketLongName(WORD wMarket, LPSTR lpszBuffer, int nSize);
