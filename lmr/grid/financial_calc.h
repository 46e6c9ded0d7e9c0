#pragma once
// The formula-column calculator every report table carries: a worker that computes the user's formula
// columns and hands their values back to the table on the user-interface thread. The calculation
// comes with the formula columns; until then no worker is started and stopping finds none.
#include "common/config/zov_thread.h"

class CFinancialCalc : public ZovThread {
public:
    CFinancialCalc() = default;
    // The worker reads the table: it ends before the table's parts go.
    ~CFinancialCalc() override;
};

// The process-wide background-calculation word: 0 idle. User-interface thread only.
int& BackgroundCalcBusyWord();
