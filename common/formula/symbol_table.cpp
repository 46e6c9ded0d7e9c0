/*
 * Keeps a name map and an insertion-order list side by side, and holds the three process-wide
 * table pointers. The two can differ: the list may still hold a value the map has dropped, or hold
 * one value several times. Values are deleted here in two places, InsertAt for a replaced one and
 * FreeSymbolTable for the rest.
 */
#include "common/formula/symbol_table.h"

#include "common/formula/value_kinds.h"

#include <unordered_set>

namespace {

// Borrowed pointers: installing others frees nothing.
CMapVariabile* globalTables[3] = {nullptr, nullptr, nullptr};

} // namespace

CArray<CValue*, CValue*>& CMapVariabile::Order() {
    if (!order)
        order = new CArray<CValue*, CValue*>;
    return *order;
}

CValue* CMapVariabile::GetOrderAt(INT_PTR position) const {
    if (position < 0 || position >= GetOrderCount())
        return nullptr;
    return order->GetAt(position);
}

void CMapVariabile::SetAt(LPCSTR name, CValue* value) {
    CUOTypedPtrMap::SetAt(name, value);
    if (value)
        value->name = name;
    // A null value also takes a place in the order, so readers must expect null there.
    Order().Add(value);
}

void CMapVariabile::RemoveFromOrder(CValue* value) {
    // Running backwards, a removal shifts only entries already checked; repeated entries all go.
    for (INT_PTR i = GetOrderCount() - 1; i >= 0; --i)
        if (order->GetAt(i) == value)
            order->RemoveAt(i);
}

BOOL CMapVariabile::RemoveKey(LPCSTR name) {
    CValue* value = nullptr;
    if (!Lookup(name, value))
        return FALSE;
    CUOTypedPtrMap::RemoveKey(name);
    if (value)
        RemoveFromOrder(value);
    return TRUE;
}

void CMapVariabile::InsertAt(LPCSTR name, CValue* value, INT_PTR position) {
    CValue* old = nullptr;
    // Storing the same object again must not delete it; it simply gains a second place in the
    // order.
    if (Lookup(name, old) && old && old != value) {
        RemoveFromOrder(old);
        delete old;
    }
    CUOTypedPtrMap::SetAt(name, value);
    CArray<CValue*, CValue*>& list = Order();
    if (position < 0)
        position = 0;
    if (position > list.GetSize())
        position = list.GetSize();
    list.InsertAt(position, value);
}

CMapVariabile* FreeSymbolTable(CMapVariabile* table, bool deleteTable) {
    if (!table)
        return nullptr;
    // A value replaced by SetAt is still listed in the order but no longer in the map, and a value
    // stored twice is listed twice: collect each object once so none leaks and none dies twice.
    std::unordered_set<CValue*> values;
    for (INT_PTR i = 0; i < table->GetOrderCount(); ++i)
        values.insert(table->GetOrderAt(i));
    // Element access can put an entry in the map that the order never sees, so both are walked.
    POSITION pos = table->GetStartPosition();
    while (pos) {
        CString key;
        CValue* value = nullptr;
        table->GetNextAssoc(pos, key, value);
        values.insert(value);
    }
    values.erase(nullptr);
    for (CValue* value : values)
        delete value;
    table->RemoveAll();
    delete table->order;
    // A table that is kept starts a new list at its next store.
    table->order = nullptr;
    if (deleteTable) {
        delete table;
        return nullptr;
    }
    return table;
}

void SetGlobalTables(CMapVariabile* const* tables) {
    for (int i = 0; i < 3; ++i)
        globalTables[i] = tables ? tables[i] : nullptr;
}

CMapVariabile* GetGlobalTable(int index) {
    return index >= 0 && index < 3 ? globalTables[index] : nullptr;
}
