#pragma once
// The report a finance formula is computed for, handed down in CalcParam::reportContext: its date
// range, its instrument and the block it averages over.
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

#pragma pack(push, 1)
struct FinanceReportContext {
    LONG firstDate;
    LONG lastDate;
    CodeInfo code;
    // Zero-padded; a name of all 32 characters has no terminator.
    char blockName[32];
};
#pragma pack(pop)
static_assert(sizeof(FinanceReportContext) == 48);
