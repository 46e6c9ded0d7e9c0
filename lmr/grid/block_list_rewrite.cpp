/*
 * Rebuilds a block in three passes over one set of codes: the list's codes in order, then the
 * removed ones, then the old file's codes that the set does not hold yet.
 */
#include "lmr/grid/block_list_rewrite.h"

#include "common/config/block_file.h"
#include "common/stock/stock_user_info.h"
#include "lmr/settings/public_data.h"

#include <cstring>
#include <unordered_set>
#include <vector>

namespace {

// Copies the bytes of the code into a zeroed word, so CodeInfo must not outgrow eight bytes.
uint64_t PackedCode(const CodeInfo& code) {
    uint64_t packed = 0;
    std::memcpy(&packed, &code, sizeof(code));
    return packed;
}

} // namespace

void RewriteBlockInListOrder(const CString& name, const CArray<StockUserInfo*, StockUserInfo*>& list,
                             const std::vector<const StockUserInfo*>& removed) {
    std::vector<CodeInfo> codes;
    std::unordered_set<uint64_t> listed;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i] != nullptr && listed.insert(PackedCode(list[i]->code)).second)
            codes.push_back(list[i]->code);
    }
    // Entered without being kept: list B, A with C removed and file A, C, D gives B, A, D.
    for (const StockUserInfo* stock : removed)
        if (stock != nullptr)
            listed.insert(PackedCode(stock->code));
    for (const BlockFileEntry& entry : LoadBlockFile(name).entries) {
        if (listed.insert(PackedCode(entry.code)).second)
            codes.push_back(entry.code);
    }
    if (GetSettingsHooks().notifyBlocksChanging)
        GetSettingsHooks().notifyBlocksChanging();
    WriteBlockFile(name, codes);
}

