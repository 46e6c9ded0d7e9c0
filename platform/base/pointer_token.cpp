#include "platform/base/pointer_token.h"

#include <sys/random.h>

#include <cstdint>
#include <map>
#include <mutex>

namespace {

struct TokenTable {
    std::mutex mutex;
    std::map<DWORD, void*> pointers;
    std::map<void*, DWORD> tokens;
};

// Tokens leave the process in records that are stored or sent, and some come back in records from
// outside: a token must not be guessable from the ones seen, or a record could name another live
// object. Each is drawn from the system's random source.
DWORD RandomToken() {
    uint32_t value = 0;
    while (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) {
    }
    return value & 0x7FFFFFFF;
}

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
    DWORD token = RandomToken();
    while (token == 0 || table.pointers.count(token))
        token = RandomToken();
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
