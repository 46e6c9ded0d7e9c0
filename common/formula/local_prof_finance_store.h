#pragma once
// The professional finance data as the local data store keeps it: each instrument's dated records
// in the FinancialData folder and the block lists in the block folder.
#include "common/formula/prof_finance_file.h"

class LocalProfFinanceStore : public ProfFinanceStore {
public:
    bool ReadFinanceFile(LPCSTR code, std::vector<BYTE>& bytes) override;
    // The codes of a block file of the current layout, in block order.
    bool ReadBlockStockList(LPCSTR blockName, std::vector<CString>& codes) override;
};
