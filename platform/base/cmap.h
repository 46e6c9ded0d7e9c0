#pragma once
// CMap: the class library's hash map. Its iteration order is part of what the ported code relies on,
// so the table works exactly as the original one: 17 buckets unless InitHashTable says otherwise,
// the bucket is HashKey(key) % size, a new entry goes to the head of its bucket's chain, and
// iteration walks buckets 0..size-1, each chain from its head.
#include "platform/base/cstring.h"
#include "platform/base/position.h"
#include "platform/base/win_types.h"

#include <type_traits>
#include <vector>

namespace platform {

// Text keys hash as the original compiler did it, with each char taken as a signed byte.
inline UINT HashText(LPCSTR key) {
    UINT hash = 0;
    for (; key && *key; ++key)
        hash = (hash << 5) + hash + static_cast<UINT>(static_cast<signed char>(*key));
    return hash;
}

} // namespace platform

// Integers hash by their low 32 bits (the original's word size) shifted right by four; pointers by
// their address shifted by four; texts (and CString keys) through HashText. A key type of one's own
// can specialise this template, as with the class library.
template <class ARG_KEY> inline UINT HashKey(ARG_KEY key) {
    using Key = std::remove_cvref_t<ARG_KEY>;
    if constexpr (std::is_same_v<Key, LPCSTR>)
        return platform::HashText(key);
    else if constexpr (std::is_pointer_v<Key>)
        return static_cast<UINT>(reinterpret_cast<uintptr_t>(key) >> 4);
    else if constexpr (std::is_convertible_v<const Key&, LPCSTR>)
        return platform::HashText(static_cast<LPCSTR>(key));
    else
        return static_cast<UINT>(static_cast<DWORD>(key) >> 4);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap {
    struct Assoc {
        Assoc* next;
        UINT bucket;
        KEY key;
        VALUE value;
    };

public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    explicit CMap(INT_PTR blockSize = 10) { (void)blockSize; }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& value) const {
        Assoc* assoc = Find(key);
        if (!assoc)
            return FALSE;
        value = assoc->value;
        return TRUE;
    }
    // The value of key, added value-initialised when absent.
    VALUE& operator[](ARG_KEY key) {
        if (Assoc* assoc = Find(key))
            return assoc->value;
        if (m_buckets.empty())
            m_buckets.assign(m_tableSize, nullptr);
        UINT bucket = HashKey<ARG_KEY>(key) % m_tableSize;
        Assoc* assoc = new Assoc{m_buckets[bucket], bucket, KEY(key), VALUE()};
        m_buckets[bucket] = assoc;
        ++m_count;
        return assoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }

    BOOL RemoveKey(ARG_KEY key) {
        if (m_buckets.empty())
            return FALSE;
        for (Assoc** link = &m_buckets[HashKey<ARG_KEY>(key) % m_tableSize]; *link; link = &(*link)->next) {
            if ((*link)->key == key) {
                Assoc* found = *link;
                *link = found->next;
                delete found;
                --m_count;
                return TRUE;
            }
        }
        return FALSE;
    }
    // Frees every entry and the bucket table; the table size stays for the next insertion.
    void RemoveAll() {
        for (Assoc* head : m_buckets) {
            while (head) {
                Assoc* next = head->next;
                delete head;
                head = next;
            }
        }
        m_buckets.clear();
        m_count = 0;
    }

    POSITION GetStartPosition() const { return ToPosition(FirstFrom(0)); }
    // The entry at pos; pos moves to the next entry, null after the last.
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const {
        Assoc* assoc = reinterpret_cast<Assoc*>(pos);
        key = assoc->key;
        value = assoc->value;
        pos = ToPosition(assoc->next ? assoc->next : FirstFrom(assoc->bucket + 1));
    }

    UINT GetHashTableSize() const { return m_tableSize; }
    // Sizes the bucket table (meant for an empty map). Entries already present are rehashed so none
    // is lost.
    void InitHashTable(UINT tableSize, BOOL allocNow = TRUE) {
        if (tableSize == 0)
            return;
        std::vector<Assoc*> old;
        old.swap(m_buckets);
        m_tableSize = tableSize;
        if (allocNow || m_count > 0)
            m_buckets.assign(m_tableSize, nullptr);
        for (Assoc* head : old) {
            while (head) {
                Assoc* next = head->next;
                head->bucket = HashKey<ARG_KEY>(head->key) % m_tableSize;
                head->next = m_buckets[head->bucket];
                m_buckets[head->bucket] = head;
                head = next;
            }
        }
    }

private:
    static POSITION ToPosition(Assoc* assoc) { return reinterpret_cast<POSITION>(assoc); }

    Assoc* Find(ARG_KEY key) const {
        if (m_buckets.empty())
            return nullptr;
        for (Assoc* assoc = m_buckets[HashKey<ARG_KEY>(key) % m_tableSize]; assoc; assoc = assoc->next)
            if (assoc->key == key)
                return assoc;
        return nullptr;
    }

    Assoc* FirstFrom(size_t bucket) const {
        for (; bucket < m_buckets.size(); ++bucket)
            if (m_buckets[bucket])
                return m_buckets[bucket];
        return nullptr;
    }

    std::vector<Assoc*> m_buckets;
    UINT m_tableSize = 17;
    INT_PTR m_count = 0;
};
