#pragma once
// CList: the class library's doubly linked list. A POSITION is the address of a node and stays
// valid until that node is removed, so code may keep positions while the list changes elsewhere.
#include "platform/base/position.h"
#include "platform/base/win_types.h"

template <class TYPE, class ARG_TYPE = const TYPE&> class CList {
    struct Node {
        Node* next;
        Node* prev;
        TYPE data;
    };

public:
    explicit CList(INT_PTR blockSize = 10) { (void)blockSize; }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return m_head->data; }
    const TYPE& GetHead() const { return m_head->data; }
    TYPE& GetTail() { return m_tail->data; }
    const TYPE& GetTail() const { return m_tail->data; }

    POSITION AddHead(ARG_TYPE element) { return Link(new Node{m_head, nullptr, element}); }
    POSITION AddTail(ARG_TYPE element) { return Link(new Node{nullptr, m_tail, element}); }
    void AddHead(const CList* other) {
        for (POSITION pos = other->GetTailPosition(); pos;)
            AddHead(other->GetPrev(pos));
    }
    void AddTail(const CList* other) {
        for (POSITION pos = other->GetHeadPosition(); pos;)
            AddTail(other->GetNext(pos));
    }

    // Removing from an empty list gives a value-initialised element instead of failing.
    TYPE RemoveHead() { return m_head ? Take(m_head) : TYPE(); }
    TYPE RemoveTail() { return m_tail ? Take(m_tail) : TYPE(); }
    void RemoveAll() {
        while (m_head)
            Take(m_head);
    }

    POSITION GetHeadPosition() const { return ToPosition(m_head); }
    POSITION GetTailPosition() const { return ToPosition(m_tail); }
    // The element at pos; pos moves to the next (or previous) node, null after the last.
    TYPE& GetNext(POSITION& pos) { return Step(pos, true)->data; }
    const TYPE& GetNext(POSITION& pos) const { return Step(pos, true)->data; }
    TYPE& GetPrev(POSITION& pos) { return Step(pos, false)->data; }
    const TYPE& GetPrev(POSITION& pos) const { return Step(pos, false)->data; }

    TYPE& GetAt(POSITION pos) { return ToNode(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return ToNode(pos)->data; }
    void SetAt(POSITION pos, ARG_TYPE element) { ToNode(pos)->data = element; }
    void RemoveAt(POSITION pos) { Take(ToNode(pos)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, ARG_TYPE element) {
        Node* at = ToNode(pos);
        return at ? Link(new Node{at, at->prev, element}) : AddHead(element);
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE element) {
        Node* at = ToNode(pos);
        return at ? Link(new Node{at->next, at, element}) : AddTail(element);
    }

    // The first node after startAfter (or from the head) whose element equals value, or null.
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
        for (Node* node = startAfter ? ToNode(startAfter)->next : m_head; node; node = node->next)
            if (node->data == value)
                return ToPosition(node);
        return nullptr;
    }
    // The node at a zero-based index, or null when the index is outside the list.
    POSITION FindIndex(INT_PTR index) const {
        if (index < 0 || index >= m_count)
            return nullptr;
        Node* node = m_head;
        while (index-- > 0)
            node = node->next;
        return ToPosition(node);
    }

private:
    static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
    static Node* ToNode(POSITION pos) { return reinterpret_cast<Node*>(pos); }

    static Node* Step(POSITION& pos, bool forward) {
        Node* node = ToNode(pos);
        pos = ToPosition(forward ? node->next : node->prev);
        return node;
    }

    // Links a node whose next and prev are already set to its neighbours.
    POSITION Link(Node* node) {
        (node->prev ? node->prev->next : m_head) = node;
        (node->next ? node->next->prev : m_tail) = node;
        ++m_count;
        return ToPosition(node);
    }

    TYPE Take(Node* node) {
        (node->prev ? node->prev->next : m_head) = node->next;
        (node->next ? node->next->prev : m_tail) = node->prev;
        --m_count;
        TYPE data = static_cast<TYPE&&>(node->data);
        delete node;
        return data;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};
