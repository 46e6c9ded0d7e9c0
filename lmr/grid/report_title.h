#pragma once
// The title a report gives the list its table parameter names.
#include "platform/base/cstring.h"

struct StockLinkParam;

// The title by the list kind: a market list its market's title, a block or code list its own name
// (else the market's title), the fixed reports their names; empty for other kinds. The market or
// block name goes to *name when given.
CString ReportTitleOf(const StockLinkParam& param, CString* name = nullptr);
