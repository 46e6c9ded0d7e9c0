/*
 * Takes each kind of object through CreateInfoObject and back through FreeInfoObject with the same
 * kind number, since that number selects the matching delete. A second test checks how a record's
 * server kind is put together from two fields.
 */
#include "common/config/info_index.h"
#include "common/config/uo_tools.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(InfoObjectFactoryTest, EachKindIsMadeAndReleasedInOnePlace) {
    auto* bytes = static_cast<BYTE*>(CUOTools::CreateInfoObject(8, 0));
    ASSERT_NE(nullptr, bytes);
    // The OR is zero only if the first and the last byte are both zero.
    EXPECT_EQ(0, bytes[0] | bytes[7]);
    CUOTools::FreeInfoObject(bytes, 0);
    EXPECT_EQ(nullptr, CUOTools::CreateInfoObject(0, 0));

    InfoIndexArray records;
    auto* record =
        static_cast<InfoIndex*>(CUOTools::CreateInfoObject(reinterpret_cast<LONG_PTR>(&records), 1));
    ASSERT_EQ(1, records.GetSize());
    EXPECT_EQ(record, records[0]);
    EXPECT_EQ(0, record->lGroupKey);

    InfoIndexSubArray groups;
    auto* group =
        static_cast<InfoIndexSub*>(CUOTools::CreateInfoObject(reinterpret_cast<LONG_PTR>(&groups), 2));
    ASSERT_EQ(1, groups.GetSize());
    group->lGroupKey = 20240105;
    group->arrRecords.Add(new InfoIndex(*record));
    strcpy(group->arrRecords[0]->szTitle, "title");
    auto* copy = static_cast<InfoIndexSub*>(CUOTools::CreateInfoObject(reinterpret_cast<LONG_PTR>(group), 3));
    ASSERT_EQ(1, copy->arrRecords.GetSize());
    // Different addresses with the same title show that copying a group duplicates its records, so
    // the copy can be released before the group.
    EXPECT_NE(group->arrRecords[0], copy->arrRecords[0]);
    EXPECT_STREQ("title", copy->arrRecords[0]->szTitle);
    EXPECT_EQ(20240105, copy->lGroupKey);
    CUOTools::FreeInfoObject(copy, 3);
    CUOTools::FreeInfoObject(group, 2);
    CUOTools::FreeInfoObject(record, 1);

    // A count of 0 is raised to one element here, while kind 0 above answers null for size 0.
    auto* elements = CUOTools::CreateInfoObject(0, 4);
    ASSERT_NE(nullptr, elements);
    CUOTools::FreeInfoObject(elements, 4);

    auto* empty = static_cast<CString*>(CUOTools::CreateInfoObject(0, 5));
    EXPECT_TRUE(empty->IsEmpty());
    CUOTools::FreeInfoObject(empty, 5);
    const char* source = "资讯";
    auto* text = static_cast<CString*>(CUOTools::CreateInfoObject(reinterpret_cast<LONG_PTR>(source), 6));
    EXPECT_EQ(CString("资讯"), *text);
    CUOTools::FreeInfoObject(text, 6);

    // 7 is no known kind, so nothing is made.
    EXPECT_EQ(nullptr, CUOTools::CreateInfoObject(1, 7));
    CUOTools::FreeInfoObject(nullptr, 1);
}

TEST(InfoObjectFactoryTest, ServerKindSharesItsHighByteWithThePath) {
    InfoIndex record{};
    // 263 is 0x0107: the low byte 7 goes into its own field and the high byte 1 into the first
    // byte of the path.
    record.cServerKindLow = 263 & 0xFF;
    record.szPath[0] = 263 >> 8;
    EXPECT_EQ(263, record.GetServerKind());
}
