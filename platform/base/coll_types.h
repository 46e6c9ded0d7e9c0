/*
 * Gives fixed names to common instances of the array, list and map templates, and adds three
 * wrappers that put pointer types on top of the untyped ones. The wrappers add no data: they hide
 * base methods of the same name, pass the call down and cast what comes back. The base calls are
 * qualified with BASE_CLASS because the plain name would find the wrapper's own method again. A
 * wrapped collection can still be passed wherever its base is expected, and there it deals in the
 * base's pointer type.
 */
#pragma once
// The class library's named collections and its typed-pointer wrappers. The named ones are classes,
// not typedefs, so code may forward-declare them as it did on Windows.
#include "platform/base/carray.h"
#include "platform/base/clist.h"
#include "platform/base/cmap.h"
#include "platform/base/cstring.h"

// A declaration is enough here, since the collections below hold pointers to CObject and not
// objects.
class CObject;

// Constructors are not inherited by these array classes, so they offer the implicit ones. The
// second template argument is the type elements are passed as: a reference for CString, which
// spares a copy per call, and plain values for the rest.
class CStringArray : public CArray<CString, const CString&> {};
class CPtrArray : public CArray<void*, void*> {};
class CObArray : public CArray<CObject*, CObject*> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CUIntArray : public CArray<UINT, UINT> {};

// The using line passes on the constructors of CList, which a derived class does not get by
// itself. The body ends without a semicolon so that each use supplies it. A type with a comma
// outside parentheses would count as two macro arguments.
#define LMR_NAMED_LIST(name, type, arg)                                                                      \
    class name : public CList<type, arg> {                                                                   \
    public:                                                                                                  \
        using CList<type, arg>::CList;                                                                       \
    }
LMR_NAMED_LIST(CPtrList, void*, void*);
LMR_NAMED_LIST(CObList, CObject*, CObject*);
LMR_NAMED_LIST(CStringList, CString, const CString&);
#undef LMR_NAMED_LIST

#define LMR_NAMED_MAP(name, key, argKey, value, argValue)                                                    \
    class name : public CMap<key, argKey, value, argValue> {                                                 \
    public:                                                                                                  \
        using CMap<key, argKey, value, argValue>::CMap;                                                      \
    }
// String keys are stored as CString but passed as LPCSTR, so a literal can be looked up without
// first building a CString.
LMR_NAMED_MAP(CMapStringToPtr, CString, LPCSTR, void*, void*);
LMR_NAMED_MAP(CMapStringToOb, CString, LPCSTR, CObject*, CObject*);
LMR_NAMED_MAP(CMapStringToString, CString, LPCSTR, CString, LPCSTR);
LMR_NAMED_MAP(CMapPtrToPtr, void*, void*, void*, void*);
LMR_NAMED_MAP(CMapWordToPtr, WORD, WORD, void*, void*);
LMR_NAMED_MAP(CMapPtrToWord, void*, void*, WORD, WORD);
#undef LMR_NAMED_MAP

// An array of pointers (CPtrArray or CObArray) that hands out TYPE pointers.
template <class BASE_CLASS, class TYPE> class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(INT_PTR index) const { return (TYPE)BASE_CLASS::GetAt(index); }
    // The cast is to a reference, so it names the array's own slot and an assignment through it
    // changes the array. It reinterprets the slot without converting it, so TYPE must be a pointer
    // with the same representation as the stored one.
    TYPE& ElementAt(INT_PTR index) { return (TYPE&)BASE_CLASS::ElementAt(index); }
    void SetAt(INT_PTR index, TYPE element) { BASE_CLASS::SetAt(index, element); }
    void SetAtGrow(INT_PTR index, TYPE element) { BASE_CLASS::SetAtGrow(index, element); }
    INT_PTR Add(TYPE element) { return BASE_CLASS::Add(element); }
    void InsertAt(INT_PTR index, TYPE element, INT_PTR count = 1) {
        BASE_CLASS::InsertAt(index, element, count);
    }
    // Constness picks the overload: a const array gives a copy of the pointer, a non-const one
    // gives the slot, so that array[i] = p stores.
    TYPE operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return ElementAt(index); }
};

// A list of pointers (CPtrList or CObList) that hands out TYPE pointers.
template <class BASE_CLASS, class TYPE> class CTypedPtrList : public BASE_CLASS {
public:
    using BASE_CLASS::BASE_CLASS;
    // The accessors come in pairs: on a non-const list they return a reference to the stored
    // pointer, which can be assigned, and on a const list a copy.
    TYPE& GetHead() { return (TYPE&)BASE_CLASS::GetHead(); }
    TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
    TYPE& GetTail() { return (TYPE&)BASE_CLASS::GetTail(); }
    TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
    // Returned by value, because the node that held the pointer is gone by then.
    TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
    TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
    TYPE& GetNext(POSITION& pos) { return (TYPE&)BASE_CLASS::GetNext(pos); }
    TYPE GetNext(POSITION& pos) const { return (TYPE)BASE_CLASS::GetNext(pos); }
    TYPE& GetPrev(POSITION& pos) { return (TYPE&)BASE_CLASS::GetPrev(pos); }
    TYPE GetPrev(POSITION& pos) const { return (TYPE)BASE_CLASS::GetPrev(pos); }
    TYPE& GetAt(POSITION pos) { return (TYPE&)BASE_CLASS::GetAt(pos); }
    TYPE GetAt(POSITION pos) const { return (TYPE)BASE_CLASS::GetAt(pos); }
    void SetAt(POSITION pos, TYPE element) { BASE_CLASS::SetAt(pos, element); }
    POSITION AddHead(TYPE element) { return BASE_CLASS::AddHead(element); }
    POSITION AddTail(TYPE element) { return BASE_CLASS::AddTail(element); }
    POSITION InsertBefore(POSITION pos, TYPE element) { return BASE_CLASS::InsertBefore(pos, element); }
    POSITION InsertAfter(POSITION pos, TYPE element) { return BASE_CLASS::InsertAfter(pos, element); }
};

// A map with pointer values (and possibly pointer keys) that hands out KEY and VALUE types.
template <class BASE_CLASS, class KEY, class VALUE> class CTypedPtrMap : public BASE_CLASS {
public:
    using BASE_CLASS::BASE_CLASS;
    // The base can fill only a variable of its own value type, so the result goes through found.
    // On a miss value keeps what the caller had in it.
    BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& value) const {
        typename BASE_CLASS::BASE_VALUE found;
        if (!BASE_CLASS::Lookup(key, found))
            return FALSE;
        value = (VALUE)found;
        return TRUE;
    }
    // Returns the base's slot under another type, so typed["y"] = &y writes straight into the map.
    VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key) { return (VALUE&)BASE_CLASS::operator[](key); }
    // KEY must convert implicitly to the base's argument type, as CString does to LPCSTR and int*
    // to void*.
    void SetAt(KEY key, VALUE value) { BASE_CLASS::SetAt(key, value); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    // Key and value are fetched in the base's types and then cast; pos is the caller's variable,
    // moved on by the base.
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const {
        typename BASE_CLASS::BASE_KEY baseKey;
        typename BASE_CLASS::BASE_VALUE baseValue;
        BASE_CLASS::GetNextAssoc(pos, baseKey, baseValue);
        key = (KEY)baseKey;
        value = (VALUE)baseValue;
    }
};
