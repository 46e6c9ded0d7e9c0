#pragma once
// The list record that page frames and the formula library hand each other with a set of
// instruments: two words, a text, a 16-bit word and the caller's array of instruments (not owned).
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct StockUserInfo;

struct StockListRequest {
    StockListRequest() = default;
    // Keeps the four values; the text given is released with the call and the record's own text stays
    // empty, as its readers fill it themselves.
    StockListRequest(DWORD firstWord, DWORD secondWord, CString text, WORD shortWord,
                     CArray<StockUserInfo*, StockUserInfo*>* stockList);

    // Zeroes the words and the list pointer and empties the text.
    void Init();
    // The words and the list pointer of other; the text stays as it is.
    void CopyFrom(const StockListRequest& other);

    DWORD word1 = 0;
    DWORD word2 = 0;
    CString text;
    WORD word3 = 0;
    CArray<StockUserInfo*, StockUserInfo*>* stocks = nullptr;
};
