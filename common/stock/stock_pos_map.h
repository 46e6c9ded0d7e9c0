#pragma once
// Text-keyed index from a code, name or abbreviation to a position cell of a market's record table.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <memory>
#include <unordered_map>

struct CodeInfo;
struct StockUserInfo;

class CUOStockPosMap {
public:
    CUOStockPosMap() = default;
    CUOStockPosMap(const CUOStockPosMap&) = delete;
    CUOStockPosMap& operator=(const CUOStockPosMap&) = delete;
    virtual ~CUOStockPosMap();

    // Empties the index and starts a new map with the given hash size; always TRUE.
    virtual BOOL Init(int size);

    // FALSE without a map, for a null key, or when the key is present (the first value stays).
    virtual BOOL Add(const CString& key, int* value);
    virtual BOOL Add(LPCSTR key, int* value);
    // Keyed by the six code characters.
    virtual BOOL Add(const StockUserInfo* stock, int* value);
    virtual BOOL Add(const CodeInfo* code, int* value);

    // FALSE without a map or an entry; deletes the value only when the index owns its values.
    virtual BOOL Remove(const CString& key);
    // Destroys the map (and the owned values); Add fails until the next Init.
    virtual void RemoveAll();

    // The stored value, or null without a map, an entry or a key.
    virtual int* Lookup(LPCSTR key) const;
    virtual int* Lookup(const CString& key) const;
    virtual int* Lookup(const CodeInfo* code) const;
    virtual int* Lookup(const StockUserInfo* stock) const;

    // Set when the values belong to another index (the name and abbreviation indexes share the
    // code index's cells), so Remove and RemoveAll leave them alive.
    void SetBorrowedValues(BOOL borrowed) { borrowedValues = borrowed != FALSE; }
    BOOL HasBorrowedValues() const { return borrowedValues ? TRUE : FALSE; }

protected:
    // Null before Init and after RemoveAll.
    std::unique_ptr<std::unordered_map<CString, int*>> map;
    int hashSize = 0;
    bool borrowedValues = false;
};
