#include "common/formula/host_records.h"
#include "common/formula/formula_value.h"

double GetFinanceValueByIndex(const HisFinanceData* record, int n) {
    if (!record || n < -1 || n > 37)
        return LowestValue;
    return record->figures[n + 1];
}
