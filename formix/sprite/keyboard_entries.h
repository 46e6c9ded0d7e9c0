#pragma once
// The keyboard sprite's fixed entries: the user's shortcuts of the current page style from
// "KeyShortCut.ini", or, when there are none, the built-in periods and own-selection pages.
#include "common/formula/stock_link_param.h"

#include "platform/base/cstring.h"

#include <memory>
#include <vector>

// Entry kinds: a plain entry, and the multi-minute-line entry whose parameter is typed after it.
constexpr int kKeyEntryPlain = 0;
constexpr int kKeyEntryMultiMinute = 6;

struct ZovDefaultKeyInfo {
    CString key;
    CString name;
    int kind = kKeyEntryPlain;
    // Only entries from the shortcut file have one.
    std::unique_ptr<StockLinkParam> link;
};

using KeyEntries = std::vector<std::unique_ptr<ZovDefaultKeyInfo>>;

// The entries of the settings folder's files, else the built-in ones.
KeyEntries LoadKeyboardEntries();
