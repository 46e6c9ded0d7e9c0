#pragma once
// The sentences the test report is made of: the method with its optimised parameters, the buy and
// sell conditions, the close-out rules, and the size of an optimisation grid.
#include "platform/base/cstring.h"

#include <cstdint>
#include <vector>

class CExchCalcMain;
class TExchBuy;
class TExchExp;
class TExchOptimize;
class TExchSell;

// The formula's parameter text with each parameter optimize chooses shown as "-" (mode non-zero),
// or the values of the result with that id (mode 0); the plain parameter text when none is chosen.
CString ExchOptimizeText(CExchCalcMain& calc, const TExchOptimize& optimize, int mode, int resultId);
// Kind, formula and parameters, then what the buy rule compares.
CString ExchBuyText(const TExchExp& exp, const TExchBuy& buy);
CString ExchSellText(const TExchExp& exp);
// One text per close-out rule that is switched on, in the rules' order.
std::vector<CString> ExchCloseOutTexts(const TExchSell& sell);
// The number of runs the chosen ranges make, in 64 bits and saturating at INT64_MAX; 0 when no
// parameter is chosen or the record is not usable.
int64_t ExchCombinationCount(const TExchOptimize& optimize);
// An instrument's stored name up to its first NUL, untrimmed.
CString ExchStockName(const char (&name)[64]);
