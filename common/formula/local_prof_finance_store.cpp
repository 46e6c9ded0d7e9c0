/*
 * Serves finance files and block lists from the local data store; a block that yields no codes
 * returns false with the list already emptied.
 */
#include "common/formula/local_prof_finance_store.h"

#include "common/config/block_file.h"
#include "common/store/finance_history_file.h"

#include <cstring>

bool LocalProfFinanceStore::ReadFinanceFile(LPCSTR code, std::vector<BYTE>& bytes) {
    return LoadFinanceHistory(code, bytes);
}

bool LocalProfFinanceStore::ReadBlockStockList(LPCSTR blockName, std::vector<CString>& codes) {
    codes.clear();
    GlobalBuffer buffer;
    const int count = ReadBlockCodes(buffer, blockName);
    const auto* keys = static_cast<const CodeInfo*>(buffer.GetData());
    if (count <= 0 || keys == nullptr)
        return false;
    codes.reserve(static_cast<size_t>(count));
    // A code of six characters has no terminating NUL, so its length is bounded by the field size.
    for (int i = 0; i < count; ++i)
        codes.emplace_back(keys[i].code, static_cast<int>(strnlen(keys[i].code, sizeof(keys[i].code))));
    return true;
}
