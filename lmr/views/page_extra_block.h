#pragma once
// The extra block that information, browser, chat and small-window pages write after their class
// name in a page file: a text and a value of the page's own, then its page record.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CArchive;
struct StockLinkParam;

void SerializePageExtra(CArchive& ar, CString& text, LONG& value, StockLinkParam* record);
// The same for a page that keeps its value in 16 bits; the block holds 32.
void SerializePageExtra(CArchive& ar, CString& text, WORD& value, StockLinkParam* record);
