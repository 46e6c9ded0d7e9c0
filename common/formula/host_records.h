#pragma once
// Records of the local data store and the host program that the data source receives or passes on
// unchanged in its host requests. They keep the store's byte layout; the bar, finance, ex-rights and
// quote records are the store's own.
#include "common/stock/bar_records.h"
#include "common/stock/code_info.h"
#include "common/stock/data_head.h"
#include "common/stock/finance_records.h"
#include "common/stock/quote_snapshot.h"
#include "platform/base/win_types.h"

#pragma pack(push, 1)
// The instrument a data source evaluates: a request head followed by the instrument's key. Only the
// trailing key is read.
struct DataSourceRequest {
    AskDataHead head;
    CodeInfo code;
};
#pragma pack(pop)
static_assert(sizeof(DataSourceRequest) == 28);

// The argument of the bar request: in memory only, so native pointers.
struct BarRequestArgument {
    const BarRequestBody* body;
    const DataSourceRequest* request;
};

// The host's answer to the bar request; the bars stay the host's.
struct BarListAnswer {
    StockDay* bars;
    LONG count;
};

// Figure n (-1 to 37) of the record; LowestValue for any other n.
double GetFinanceValueByIndex(const HisFinanceData* record, int n);
