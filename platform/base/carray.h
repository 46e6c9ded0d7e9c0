#pragma once
// CArray: the class library's growable array, indexed by int, over std::vector. New elements are
// value-initialised (zero for plain types), as the ported code expects of SetSize and SetAtGrow.
#include "platform/base/win_types.h"

#include <algorithm>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray {
public:
    CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // growBy is accepted for compatibility; std::vector chooses its own growth.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
        (void)growBy;
        m_data.resize(newSize > 0 ? static_cast<size_t>(newSize) : 0);
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR index) const { return m_data[static_cast<size_t>(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_data[static_cast<size_t>(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE element) { m_data[static_cast<size_t>(index)] = element; }
    TYPE& ElementAt(INT_PTR index) { return m_data[static_cast<size_t>(index)]; }
    const TYPE& ElementAt(INT_PTR index) const { return m_data[static_cast<size_t>(index)]; }
    TYPE& operator[](INT_PTR index) { return m_data[static_cast<size_t>(index)]; }
    const TYPE& operator[](INT_PTR index) const { return m_data[static_cast<size_t>(index)]; }

    TYPE* GetData() { return m_data.data(); }
    const TYPE* GetData() const { return m_data.data(); }

    // Sets the element, growing the array first when index is beyond its end.
    void SetAtGrow(INT_PTR index, ARG_TYPE element) {
        if (index >= GetSize()) {
            TYPE copy = element; // element may refer into the array being resized
            m_data.resize(static_cast<size_t>(index) + 1);
            m_data[static_cast<size_t>(index)] = std::move(copy);
        } else {
            m_data[static_cast<size_t>(index)] = element;
        }
    }
    // Returns the index of the new element.
    INT_PTR Add(ARG_TYPE element) {
        m_data.push_back(element);
        return GetSize() - 1;
    }
    // Returns the index of the first appended element.
    INT_PTR Append(const CArray& source) {
        INT_PTR oldSize = GetSize();
        std::vector<TYPE> copy = source.m_data; // source may be this array
        m_data.insert(m_data.end(), copy.begin(), copy.end());
        return oldSize;
    }
    void Copy(const CArray& source) {
        if (&source != this)
            m_data = source.m_data;
    }

    // Inserts count copies of element at index; an index beyond the end grows the array to it.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
        if (count <= 0)
            return;
        TYPE copy = element;
        if (index > GetSize())
            m_data.resize(static_cast<size_t>(index));
        m_data.insert(m_data.begin() + index, static_cast<size_t>(count), copy);
    }
    void InsertAt(INT_PTR startIndex, const CArray* source) {
        if (!source || source->IsEmpty())
            return;
        std::vector<TYPE> copy = source->m_data;
        if (startIndex > GetSize())
            m_data.resize(static_cast<size_t>(startIndex));
        m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
    }
    // Removes count elements from index; the range is clamped to the array.
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || index >= GetSize() || count <= 0)
            return;
        INT_PTR end = std::min(GetSize(), index + count);
        m_data.erase(m_data.begin() + index, m_data.begin() + end);
    }

private:
    std::vector<TYPE> m_data;
};
