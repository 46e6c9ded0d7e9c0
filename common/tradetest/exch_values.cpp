/*
 * Builds one shared set of test values on first use.
 */
#include "common/tradetest/exch_values.h"

ExchEngineValues& ExchValues() {
    static ExchEngineValues values;
    return values;
}
