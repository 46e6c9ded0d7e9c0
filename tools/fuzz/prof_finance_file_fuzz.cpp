// Professional finance files: loaded, searched by date and range, and every item of every record
// read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/formula/prof_finance_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ProfFinanceFile file;
    if (!file.Load(std::vector<BYTE>(data, data + size)))
        return 0;
    file.FindDate(file.DateAt(0));
    int first = 0;
    int end = 0;
    file.DateRange(file.DateAt(0), file.DateAt(file.Count() - 1), first, end);
    for (int i = 0; i < file.Count(); ++i)
        for (int id = ProfFinanceFirstItem - 1; id <= ProfFinanceDateItem + 1; ++id)
            file.ItemValue(i, id);
    return 0;
}
