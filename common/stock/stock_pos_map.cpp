#include "common/stock/stock_pos_map.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"

CUOStockPosMap::~CUOStockPosMap() {
    RemoveAll();
}

BOOL CUOStockPosMap::Init(int size) {
    RemoveAll();
    map = std::make_unique<std::unordered_map<CString, int*>>();
    hashSize = size;
    if (hashSize > 0)
        map->rehash(static_cast<size_t>(hashSize));
    return TRUE;
}

BOOL CUOStockPosMap::Add(const CString& key, int* value) {
    if (!map)
        return FALSE;
    return map->try_emplace(key, value).second ? TRUE : FALSE;
}

BOOL CUOStockPosMap::Add(LPCSTR key, int* value) {
    if (key == nullptr)
        return FALSE;
    return Add(CString(key), value);
}

BOOL CUOStockPosMap::Add(const StockUserInfo* stock, int* value) {
    if (stock == nullptr)
        return FALSE;
    return Add(&stock->code, value);
}

BOOL CUOStockPosMap::Add(const CodeInfo* code, int* value) {
    if (code == nullptr)
        return FALSE;
    return Add(CodeInfoToText(code), value);
}

BOOL CUOStockPosMap::Remove(const CString& key) {
    if (!map)
        return FALSE;
    auto entry = map->find(key);
    if (entry == map->end())
        return FALSE;
    if (!borrowedValues)
        delete entry->second;
    map->erase(entry);
    return TRUE;
}

void CUOStockPosMap::RemoveAll() {
    std::unique_ptr<std::unordered_map<CString, int*>> detached = std::move(map);
    if (!detached || borrowedValues)
        return;
    for (auto& entry : *detached)
        delete entry.second;
}

int* CUOStockPosMap::Lookup(LPCSTR key) const {
    if (key == nullptr)
        return nullptr;
    return Lookup(CString(key));
}

int* CUOStockPosMap::Lookup(const CString& key) const {
    if (!map)
        return nullptr;
    auto entry = map->find(key);
    return entry == map->end() ? nullptr : entry->second;
}

int* CUOStockPosMap::Lookup(const CodeInfo* code) const {
    if (code == nullptr)
        return nullptr;
    return Lookup(CodeInfoToText(code));
}

int* CUOStockPosMap::Lookup(const StockUserInfo* stock) const {
    if (stock == nullptr)
        return nullptr;
    return Lookup(&stock->code);
}
