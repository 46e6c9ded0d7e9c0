/*
 * Checks the linked list mostly by reading it out after edits, forwards and backwards, since an
 * edit could mend the next links and leave the prev links wrong. Positions taken early are kept
 * across later insertions and removals to show that they still name the same nodes.
 */
#include "platform/base/clist.h"
#include "platform/base/coll_types.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Forward(const CList<int, int>& list) {
    std::vector<int> items;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        items.push_back(list.GetNext(pos));
    return items;
}

std::vector<int> Backward(const CList<int, int>& list) {
    std::vector<int> items;
    for (POSITION pos = list.GetTailPosition(); pos;)
        items.push_back(list.GetPrev(pos));
    return items;
}

} // namespace

TEST(CList, AddsAndRemovesAtBothEnds) {
    CList<int, int> list;
    list.AddTail(2);
    list.AddHead(1);
    list.AddTail(3);
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Backward(list), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(list.GetHead(), 1);
    EXPECT_EQ(list.GetTail(), 3);
    EXPECT_EQ(list.RemoveHead(), 1);
    EXPECT_EQ(list.RemoveTail(), 3);
    EXPECT_EQ(list.RemoveTail(), 2);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    // Both ends were reset when the last node went, so this takes the empty-list path and returns
    // int(), which is 0.
    EXPECT_EQ(list.RemoveHead(), 0);
}

TEST(CList, PositionsInsertFindAndRemove) {
    CList<int, int> list;
    POSITION two = list.AddTail(2);
    list.InsertBefore(two, 1);
    POSITION four = list.InsertAfter(two, 4);
    list.InsertBefore(four, 3);
    // With no position to work from, 0 goes to the head and 5 to the tail.
    list.InsertBefore(nullptr, 0);
    list.InsertAfter(nullptr, 5);
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Backward(list), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(list.GetCount(), 6);

    EXPECT_EQ(list.Find(2), two);
    // The search begins at the node after two, so it doesn't find two itself, and no other node
    // holds 2.
    EXPECT_EQ(list.Find(2, two), nullptr);
    EXPECT_EQ(list.Find(9), nullptr);
    EXPECT_EQ(list.FindIndex(2), two);
    EXPECT_EQ(list.FindIndex(6), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);

    list.SetAt(two, 20);
    EXPECT_EQ(list.GetAt(two), 20);
    // This frees the node, so two must not be used from here on. The list is then 0, 1, 3, 4, 5,
    // and the next two calls take off the 0 and the 5.
    list.RemoveAt(two);
    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetTailPosition());
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Backward(list), (std::vector<int>{4, 3, 1}));
    // A position stays valid while other nodes come and go.
    EXPECT_EQ(list.GetAt(four), 4);
}

TEST(CList, AddsWholeLists) {
    CList<int, int> list, other;
    list.AddTail(5);
    other.AddTail(1);
    other.AddTail(2);
    // The other list is walked from its tail, each element going to the head, so 1, 2 keeps its
    // order; a walk from its head would give 2, 1.
    list.AddHead(&other);
    list.AddTail(&other);
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 5, 1, 2}));
}

TEST(CList, NamedAndTypedLists) {
    CStringList names;
    names.AddTail("b");
    names.AddHead(CString("a"));
    POSITION pos = names.Find("b");
    ASSERT_NE(pos, nullptr);
    EXPECT_STREQ(names.GetAt(pos), "b");

    int values[2] = {1, 2};
    CTypedPtrList<CPtrList, int*> pointers;
    pointers.AddTail(&values[0]);
    pointers.AddTail(&values[1]);
    POSITION at = pointers.GetHeadPosition();
    // Returns the element at the head and moves the position on, so the GetAt below reads the
    // second node.
    int* first = pointers.GetNext(at);
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(*pointers.GetAt(at), 2);
    EXPECT_EQ(*pointers.RemoveTail(), 2);
    EXPECT_EQ(pointers.GetCount(), 1);
}
