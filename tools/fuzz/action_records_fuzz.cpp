// An information-service answer line ("name=key|fields" records separated by 0x02), cut into keys
// and values and read as grade and service lists.
#include "lmr/account/info_service_tables.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CString line(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CString action;
    CStringArray keys;
    CStringArray values;
    if (ParseActionRecords(line, action, keys, values) == 0)
        return 0;
    ZXSrvInfoMap grades;
    DisplayTable a;
    DisplayTable b;
    BuildRankTables(grades, a, b, keys, values);
    ZXSrvKeyMap categoryServices;
    ZXSrvInfoMap categories;
    ZXSrvInfoMap services;
    BuildServiceMaps(categoryServices, categories, services, keys, values);
    ZXSrvInfoMap keyed;
    FillKeyedCombo(keyed, keys, values, nullptr, false);
    return 0;
}
