#pragma once
// Symbol tables of the formula engine: a string-keyed map of value objects that also remembers the
// order in which the values were added, because statements, variables and parameters are listed and
// computed in definition order. Names are compared exactly; callers hand them in normalised form.
#include "platform/base/carray.h"
#include "platform/base/coll_types.h"

class CValue;

// The class library's typed map of objects, plus the insertion order. The map owns the order array,
// never the values.
template <class BASE_CLASS, class KEY, class VALUE>
class CUOTypedPtrMap : public CTypedPtrMap<BASE_CLASS, KEY, VALUE> {
public:
    explicit CUOTypedPtrMap(INT_PTR blockSize = 10) : CTypedPtrMap<BASE_CLASS, KEY, VALUE>(blockSize) {}
    ~CUOTypedPtrMap() { delete order; }

    CArray<VALUE, VALUE>* order = nullptr;
};

class CMapVariabile : public CUOTypedPtrMap<CMapStringToOb, CString, CValue*> {
public:
    CMapVariabile() : CUOTypedPtrMap(10) {}
    CMapVariabile(const CMapVariabile&) = delete;
    CMapVariabile& operator=(const CMapVariabile&) = delete;

    // Stores the value under the name, names the value and appends it to the order. A value that was
    // stored under the name before stays where it is in the order; FreeSymbolTable still deletes it.
    void SetAt(LPCSTR name, CValue* value);
    // Replaces (and deletes) the value stored under the name and puts the new one at the position of
    // the order; the value keeps its own name.
    void InsertAt(LPCSTR name, CValue* value, INT_PTR position);
    // Takes the entry out of the map and its value out of the order, without deleting the value: the
    // caller that removes a value takes it over (to store it under another key or table).
    BOOL RemoveKey(LPCSTR name);

    INT_PTR GetOrderCount() const { return order ? order->GetSize() : 0; }
    // The values in the order they were stored; null before the first one.
    CArray<CValue*, CValue*>* GetOrderedValues() const { return order; }
    // Null for a position outside the order.
    CValue* GetOrderAt(INT_PTR position) const;

    // The bar range [calcBegin, calcEnd) of the computation under way: the formula driver sets it on
    // a formula's varMap, and the blocks of the formula act on those bars.
    DWORD calcBegin = 0;
    DWORD calcEnd = 0;

private:
    CArray<CValue*, CValue*>& Order();
    void RemoveFromOrder(CValue* value);
};

// Deletes every value of the table once, empties it and drops the order; deletes the table too when
// deleteTable is set. Returns the table, or null when it was deleted or was null.
CMapVariabile* FreeSymbolTable(CMapVariabile* table, bool deleteTable);

// The three process-wide tables: formulas by key, a second table, and the built-in function table.
constexpr int kFormulaTable = 0;
constexpr int kSecondTable = 1;
constexpr int kFunctionTable = 2;
void SetGlobalTables(CMapVariabile* const* tables);
CMapVariabile* GetGlobalTable(int index);
