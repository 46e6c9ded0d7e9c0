#pragma once
// What a window hands the information browser to fill it: a list of file records, the information
// mines of an instrument by day, or an index list (published items or an index file), with the
// four texts that say where the list came from.
#include "common/config/info_index.h"
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"

struct InfoBrowseRequest {
    // The list fills and the focus goes to it.
    static constexpr BYTE kFill = 1;
    // The list fills and the focus stays where it is.
    static constexpr BYTE kFillQuietly = 0;
    // The window is emptied and nothing more.
    static constexpr BYTE kEmptyOnly = 2;
    // The records are the user's favourites or a search's results.
    static constexpr BYTE kFavourites = 45;
    // The list is a web page downloaded from the list name's address; a list name that is no web
    // address is a plain text, shown as it stands.
    static constexpr BYTE kWebList = 255;
    static constexpr BYTE kWebListArrived = 254;

    CString listName;
    // An entry to select after filling (its head), or null.
    const InfoIndex* itemToSelect = nullptr;
    // The instrument of the list, looked up again in the stock tables; null for none.
    const CodeInfo* instrument = nullptr;
    const InfoIndexSubArray* mineDays = nullptr;
    const InfoIndexArray* indexList = nullptr;
    // When empty and an instrument is known: "<name>-信息地雷".
    CString caption;
    CString sourcePath;
    CString sourceName;
    CString configFile;
    // File records of recordSize bytes: favourites records (1617) or list entries (1490).
    const BYTE* records = nullptr;
    int recordCount = 0;
    int recordSize = 0;
    BYTE mode = kFill;
};
