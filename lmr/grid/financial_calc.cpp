#include "lmr/grid/financial_calc.h"

CFinancialCalc::~CFinancialCalc() {
    Stop();
}

int& BackgroundCalcBusyWord() {
    static int busy = 0;
    return busy;
}
