#include "platform/base/pointer_token.h"

#include <map>
#include <mutex>

namespace {

struct TokenTable {
    std::mutex mutex;
    std::map<DWORD, void*> pointers;
    std::map<void*, DWORD> tokens;
    DWORD next = 1;
};

TokenTable& tokenTable() {
    static auto* table = new TokenTable;
    return *table;
}

} // namespace

namespace platform {

DWORD PointerToken(void* pointer) {
    if (!pointer)
        return 0;
    auto& table = tokenTable();
    std::lock_guard lock(table.mutex);
    auto known = table.tokens.find(pointer);
    if (known != table.tokens.end())
        return known->second;
    // Tokens stay positive 31-bit numbers, as every handle-like value in the records does.
    while (table.next == 0 || table.next > 0x7FFFFFFF || table.pointers.count(table.next))
        table.next = table.next > 0x7FFFFFFF ? 1 : table.next + 1;
    DWORD token = table.next++;
    table.pointers[token] = pointer;
    table.tokens[pointer] = token;
    return token;
}

void* PointerFromToken(DWORD token) {
    auto& table = tokenTable();
    std::lock_guard lock(table.mutex);
    auto it = table.pointers.find(token);
    return it == table.pointers.end() ? nullptr : it->second;
}

void ReleasePointerToken(DWORD token) {
    auto& table = tokenTable();
    std::lock_guard lock(table.mutex);
    auto it = table.pointers.find(token);
    if (it == table.pointers.end())
        return;
    table.tokens.erase(it->second);
    table.pointers.erase(it);
}

} // namespace platform
