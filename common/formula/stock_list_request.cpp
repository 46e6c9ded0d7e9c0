/*
 * Sets, resets and copies the words and the borrowed list pointer; the constructor's text
 * parameter is unnamed because nothing reads it.
 */
#include "common/formula/stock_list_request.h"

StockListRequest::StockListRequest(DWORD firstWord, DWORD secondWord, CString, WORD shortWord,
                                   CArray<StockUserInfo*, StockUserInfo*>* stockList)
    : word1(firstWord), word2(secondWord), word3(shortWord), stocks(stockList) {}

void StockListRequest::Init() {
    word1 = 0;
    word2 = 0;
    text.Empty();
    word3 = 0;
    stocks = nullptr;
}

void StockListRequest::CopyFrom(const StockListRequest& other) {
    word1 = other.word1;
    word2 = other.word2;
    word3 = other.word3;
    // Only the pointer is copied, so both records refer to the same array.
    stocks = other.stocks;
}
