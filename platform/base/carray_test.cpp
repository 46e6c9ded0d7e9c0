/*
 * Checks the growable array by comparing its whole contents after groups of edits, read out
 * through a helper that copies them into a vector of int. Within a test each step works on the
 * array the earlier steps left, so adding or moving a call changes the expectations below it.
 */
#include "platform/base/carray.h"
#include "platform/base/coll_types.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <class Array> std::vector<int> Items(const Array& array) {
    std::vector<int> items;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        items.push_back(static_cast<int>(array[i]));
    return items;
}

} // namespace

TEST(CArray, GrowsWithZeroedElements) {
    CArray<int, int> a;
    a.SetSize(3, 10);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(a.GetUpperBound(), 2);
    a.SetAtGrow(5, 7);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 0, 0, 0, 0, 7}));
    a.SetSize(2);
    EXPECT_EQ(a.GetCount(), 2);
    a.SetSize(0);
    EXPECT_TRUE(a.IsEmpty());
    // The bound is signed, so an empty array gives -1 and a loop up to it runs no times.
    EXPECT_EQ(a.GetUpperBound(), -1);
}

TEST(CArray, AddsInsertsAndRemoves) {
    CArray<int, int> a;
    EXPECT_EQ(a.Add(1), 0);
    EXPECT_EQ(a.Add(4), 1);
    a.InsertAt(1, 2);
    a.InsertAt(2, 3, 1);
    a.InsertAt(0, 0, 2);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 0, 1, 2, 3, 4}));
    // Inserting past the end grows the array with zeros up to the index.
    a.InsertAt(8, 9);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 0, 1, 2, 3, 4, 0, 0, 9}));
    a.RemoveAt(0, 2);
    // Seven elements are left here, so the count of 99 is cut to the two from index 5, the 0 and
    // the 9. The next call starts past the end and removes nothing.
    a.RemoveAt(5, 99);
    a.RemoveAt(99);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3, 4, 0}));
    a.ElementAt(4) = 5;
    a[0] = -1;
    a.SetAt(1, -2);
    EXPECT_EQ(Items(a), (std::vector<int>{-1, -2, 3, 4, 5}));
    EXPECT_EQ(a.GetData()[2], 3);
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(CArray, AppendsCopiesAndInsertsArrays) {
    CDWordArray a, b;
    a.Add(1);
    a.Add(2);
    b.Add(8);
    b.Add(9);
    EXPECT_EQ(a.Append(b), 2);
    // The array is its own source: the result is the size before the call, 4, and just those four
    // elements are repeated.
    EXPECT_EQ(a.Append(a), 4);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 8, 9, 1, 2, 8, 9}));
    a.Copy(b);
    EXPECT_EQ(Items(a), (std::vector<int>{8, 9}));
    a.InsertAt(1, &b);
    EXPECT_EQ(Items(a), (std::vector<int>{8, 8, 9, 9}));
    a.InsertAt(0, &a);
    EXPECT_EQ(Items(a), (std::vector<int>{8, 8, 9, 9, 8, 8, 9, 9}));
}

TEST(CArray, StringAndTypedPointerArrays) {
    CStringArray names;
    names.Add("上海");
    names.Add(CString("深圳"));
    // Two names are present, so setting index 3 grows the array to four and leaves a default-made,
    // empty string at index 2.
    names.SetAtGrow(3, "x");
    EXPECT_EQ(names.GetSize(), 4);
    EXPECT_TRUE(names[2].IsEmpty());
    EXPECT_TRUE(names.GetAt(1) == "深圳");

    int values[3] = {10, 20, 30};
    CTypedPtrArray<CPtrArray, int*> pointers;
    // By reference, so the stored addresses are those of the elements of values and not of a loop
    // copy.
    for (int& v : values)
        pointers.Add(&v);
    EXPECT_EQ(*pointers[1], 20);
    pointers[1] = &values[2];
    EXPECT_EQ(*pointers.GetAt(1), 30);
    pointers.InsertAt(0, &values[0]);
    EXPECT_EQ(pointers.GetSize(), 4);
    EXPECT_EQ(*pointers.ElementAt(3), 30);
}
