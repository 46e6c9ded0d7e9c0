#include "common/config/ini_file.h"

#include "common/config/letter_pairs.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

std::vector<CString> items(const CStringArray& array) {
    std::vector<CString> result;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        result.push_back(array[i]);
    return result;
}

TEST(ReadIniIntTest, StoredLowestIntReadsAsMissing) {
    std::string file = WriteTestFile("a.ini", "[S]\nlow=-2147483648\nnum=42\nsuffix=-7abc\n");
    struct Case {
        const char* key;
        int result;
        int value;
    };
    const Case cases[] = {{"low", 0, 0}, {"absent", 0, 0}, {"num", 1, 42}, {"NUM", 1, 42}, {"suffix", 1, -7}};
    for (const Case& c : cases) {
        int value = 99;
        EXPECT_EQ(c.result, ReadIniInt("S", c.key, value, file.c_str())) << c.key;
        EXPECT_EQ(c.value, value) << c.key;
        EXPECT_EQ(c.result ? c.value : 5, ReadIniIntDefault("S", c.key, 5, file.c_str())) << c.key;
    }
}

TEST(ReadIniIntTest, MissingFileLeavesTheValue) {
    int value = 99;
    EXPECT_EQ(0, ReadIniInt("S", "num", value, InProgramFolder("none.ini").c_str()));
    EXPECT_EQ(0, ReadIniInt("S", "num", value, nullptr));
    EXPECT_EQ(99, value);
    EXPECT_EQ(5, ReadIniIntDefault("S", "num", 5, nullptr));
}

TEST(ReadIniStringTest, MissingFileMissingKeyAndEmptyValue) {
    std::string file = WriteTestFile("a.ini", "[S]\nname=值\nempty=\n");
    std::string missing = InProgramFolder("none.ini");

    CString value = "before";
    EXPECT_EQ(0, ReadIniString("S", "name", value, missing.c_str(), "dflt"));
    EXPECT_EQ(CString("before"), value) << "a missing file leaves the caller's string";
    EXPECT_EQ(1, ReadIniString("S", "absent", value, file.c_str(), "dflt"));
    EXPECT_EQ(CString("dflt"), value) << "a missing key gives the default, which counts as read";
    EXPECT_EQ(0, ReadIniString("S", "absent", value, file.c_str(), ""));
    EXPECT_TRUE(value.IsEmpty()) << "with an empty default the string is emptied";
    EXPECT_EQ(1, ReadIniString("S", "name", value, file.c_str(), "dflt"));
    EXPECT_GBK_EQ("值", value);
    EXPECT_EQ(0, ReadIniString("S", "empty", value, file.c_str(), "dflt"));
    EXPECT_TRUE(value.IsEmpty());

    EXPECT_GBK_EQ("值", ReadIniStringDefault("S", "name", "d", file.c_str()));
    for (const char* key : {"absent", "empty"})
        EXPECT_EQ(CString("d"), ReadIniStringDefault("S", key, "d", file.c_str())) << key;
    EXPECT_EQ(CString("d"), ReadIniStringDefault("S", "name", "d", missing.c_str()));
    EXPECT_FALSE(ReadTestFile(missing).size()) << "reading never creates the file";
}

TEST(ReadIniTextTest, LongValuesComeBackWhole) {
    for (int length : {255, 256, 300, 511, 5000}) {
        SCOPED_TRACE(length);
        std::string value(static_cast<size_t>(length), 'v');
        value.back() = 'z';
        std::string file = WriteTestFile("long.ini", "[S]\nk=" + value + "\n");
        EXPECT_EQ(CString(value), ReadIniText("S", "k", "", file.c_str()));
        EXPECT_EQ(CString(value), ReadIniText("S", "absent", value.c_str(), file.c_str())) << "long default";
    }
}

TEST(WriteIniTest, WritesCreateAndNullsDelete) {
    std::string file = InProgramFolder("w.ini");
    EXPECT_EQ(0, WriteIniString("S", "k", "v", nullptr));
    EXPECT_EQ(0, WriteIniInt("S", "k", 1, nullptr));

    EXPECT_EQ(1, WriteIniString("S", "k", "v", file.c_str()));
    EXPECT_EQ(1, WriteIniInt("S", "n", -12, file.c_str()));
    EXPECT_EQ(1, WriteIniString("T", "k", "t", file.c_str()));
    EXPECT_EQ(CString("v"), ReadIniText("S", "k", "", file.c_str()));
    EXPECT_EQ(CString("-12"), ReadIniText("S", "n", "", file.c_str()));

    EXPECT_EQ(1, WriteIniString("S", "k", nullptr, file.c_str()));
    EXPECT_EQ(CString("gone"), ReadIniText("S", "k", "gone", file.c_str()));
    EXPECT_EQ(CString("-12"), ReadIniText("S", "n", "", file.c_str()));
    EXPECT_EQ(1, WriteIniString("S", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(CString("gone"), ReadIniText("S", "n", "gone", file.c_str()));
    EXPECT_EQ(CString("t"), ReadIniText("T", "k", "", file.c_str()));
    EXPECT_EQ(1, WriteIniString("S", "k", "v", InProgramFolder("no folder/w.ini").c_str()))
        << "the result is 1 whatever the platform reports";
}

TEST(ReadIniKeyNamesTest, NamesValuesAndSections) {
    std::string file = WriteTestFile("k.ini", "[First]\nb=2\na=1\nc=三\n[Empty]\n[Last]\nx=9\n");
    CStringArray list;
    list.Add("stale");
    EXPECT_EQ(1, ReadIniKeyNames("first", list, file.c_str()));
    EXPECT_EQ((std::vector<CString>{"b", "a", "c"}), items(list));
    EXPECT_EQ(1, ReadIniKeyValues("First", list, file.c_str()));
    EXPECT_EQ((std::vector<CString>{"2", "1", "三"}), items(list));
    EXPECT_EQ(1, ReadIniKeyNames(nullptr, list, file.c_str()));
    EXPECT_EQ((std::vector<CString>{"First", "Empty", "Last"}), items(list));
    EXPECT_EQ(1, ReadIniKeyValues(nullptr, list, file.c_str()));
    EXPECT_EQ((std::vector<CString>{"First", "Empty", "Last"}), items(list));
    EXPECT_EQ(1, ReadIniKeyNames("Empty", list, file.c_str()));
    EXPECT_EQ(0, list.GetSize());
    EXPECT_EQ(1, ReadIniKeyNames("Absent", list, file.c_str()));
    EXPECT_EQ(0, list.GetSize());
}

TEST(ReadIniKeyNamesTest, MissingAndEmptyFilesGiveNothing) {
    std::string empty = WriteTestFile("empty.ini", "");
    for (const std::string& file : {empty, InProgramFolder("none.ini")}) {
        CStringArray list;
        list.Add("stale");
        EXPECT_EQ(0, ReadIniKeyNames(nullptr, list, file.c_str()));
        EXPECT_EQ(0, list.GetSize()) << "the array is cleared first";
        list.Add("stale");
        EXPECT_EQ(0, ReadIniKeyValues("S", list, file.c_str()));
        EXPECT_EQ(0, list.GetSize());
    }
}

TEST(ListIniTest, SectionsAndKeysAreAppendedAndTheCountAfterIsAnswered) {
    std::string file = WriteTestFile("list.ini", "[A]\nk=1\nj=二\n[B]\n");
    struct Case {
        int held;
        int count;
    };
    for (const Case& c : {Case{0, 2}, Case{3, 5}}) {
        CStringArray sections;
        for (int i = 0; i < c.held; ++i)
            sections.Add("held");
        EXPECT_EQ(c.count, ListIniSections(file.c_str(), sections));
        EXPECT_EQ("A", sections[c.held]);
        EXPECT_EQ("B", sections[c.held + 1]);
    }
    CStringArray keys;
    CStringArray values;
    keys.Add("held");
    EXPECT_EQ(3, ListIniKeys(file.c_str(), "A", keys, &values));
    EXPECT_EQ((std::vector<CString>{"held", "k", "j"}), items(keys));
    EXPECT_EQ((std::vector<CString>{"1", "二"}), items(values));
    EXPECT_EQ(3, ListIniKeys(file.c_str(), "B", keys, nullptr)) << "a keyless section keeps the count";
    EXPECT_EQ(3, ListIniKeys(file.c_str(), "Absent", keys, &values));
    EXPECT_EQ(2, values.GetSize());
}

TEST(ListIniTest, MissingOrEmptyFilesLeaveTheArraysAndLongValuesAreCutWhole) {
    std::string empty = WriteTestFile("empty-list.ini", "");
    for (const std::string& file : {empty, InProgramFolder("none-list.ini")}) {
        CStringArray list;
        list.Add("held");
        EXPECT_EQ(0, ListIniSections(file.c_str(), list));
        EXPECT_EQ(0, ListIniKeys(file.c_str(), "S", list, &list));
        EXPECT_EQ(1, list.GetSize());
    }
    // 1021 single bytes, then a two-byte character that would pass the 1022 bytes kept.
    std::string file = WriteTestFile("long-list.ini", "[S]\nk=" + std::string(1021, 'x') + "长y\n");
    CStringArray keys;
    CStringArray values;
    EXPECT_EQ(1, ListIniKeys(file.c_str(), "S", keys, &values));
    EXPECT_EQ(std::string(1021, 'x'), values[0].GetString());
}

TEST(MoveIniSectionTest, MovesEveryKeyAndDropsTheSource) {
    std::string file = WriteTestFile("m.ini", "[Old]\na=1\nb=two words\n[New]\nb=old\nc=3\n");
    EXPECT_EQ(0, MoveIniSection("New", "Old", nullptr));
    EXPECT_EQ(1, MoveIniSection("New", "Old", file.c_str()));
    CStringArray list;
    ReadIniKeyNames(nullptr, list, file.c_str());
    EXPECT_EQ(std::vector<CString>{"New"}, items(list));
    ReadIniKeyNames("New", list, file.c_str());
    EXPECT_EQ((std::vector<CString>{"b", "c", "a"}), items(list));
    EXPECT_EQ(CString("two words"), ReadIniText("New", "b", "", file.c_str()));
    EXPECT_EQ(CString("1"), ReadIniText("New", "a", "", file.c_str()));
}

TEST(IniIntListTest, WrittenWithClosingSemicolonsAndReadBack) {
    std::string file = InProgramFolder("l.ini");
    CUIntArray numbers;
    numbers.Add(3);
    numbers.Add(15);
    EXPECT_EQ(0, WriteIniIntList("S", "k", numbers, nullptr));
    EXPECT_EQ(1, WriteIniIntList("S", "k", numbers, file.c_str()));
    EXPECT_EQ(CString("3;15;"), ReadIniText("S", "k", "", file.c_str()));

    CUIntArray read;
    read.Add(7);
    EXPECT_EQ(1, ReadIniIntList("S", "k", read, file.c_str()));
    ASSERT_EQ(2, read.GetSize());
    EXPECT_EQ(3u, read[0]);
    EXPECT_EQ(15u, read[1]);

    WriteIniString("S", "loose", " 4; -2;x;8", file.c_str());
    EXPECT_EQ(1, ReadIniIntList("S", "loose", read, file.c_str()));
    ASSERT_EQ(4, read.GetSize());
    EXPECT_EQ(4u, read[0]);
    EXPECT_EQ(static_cast<UINT>(-2), read[1]);
    EXPECT_EQ(0u, read[2]);
    EXPECT_EQ(8u, read[3]);

    EXPECT_EQ(0, ReadIniIntList("S", "absent", read, file.c_str()));
    EXPECT_EQ(0, read.GetSize());
}

TEST(IniRecordTest, WritesTheSignedFormAndReadsBothForms) {
    std::string file = InProgramFolder("r.ini");
    const BYTE record[4] = {0x9C, 0x00, 0x7F, 0xFF};
    EXPECT_TRUE(WriteIniRecord("S", "rec", record, sizeof(record), file.c_str()));
    EXPECT_EQ(CString("=;AAPH@A"), ReadIniText("S", "rec", "", file.c_str()));

    WriteIniString("S", "unsigned", EncodeLetterPairsUnsigned(record, sizeof(record)), file.c_str());
    for (const char* key : {"rec", "unsigned"}) {
        BYTE read[4] = {1, 1, 1, 1};
        EXPECT_EQ(8, ReadIniRecord("S", key, read, sizeof(read), file.c_str())) << key;
        EXPECT_EQ(0, memcmp(record, read, sizeof(record))) << key;
    }
}

TEST(IniRecordTest, ShortLongMissingAndOversizedValues) {
    const std::string sixteen = "BACADAEAFAGAHAIA"; // bytes 1 to 8
    const std::string thirty = sixteen + "JAKALAMANAOAPA";
    std::string file = WriteTestFile("r.ini", "[S]\nshort=" + sixteen + "\nlong=" + thirty + "\nempty=\n");

    BYTE read[10];
    memset(read, 0xEE, sizeof(read));
    EXPECT_EQ(16, ReadIniRecord("S", "short", read, sizeof(read), file.c_str()));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(i < 8 ? i + 1 : 0, read[i]) << i;

    BYTE guarded[11];
    memset(guarded, 0xEE, sizeof(guarded));
    EXPECT_EQ(30, ReadIniRecord("S", "long", guarded, 10, file.c_str()));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(i + 1, guarded[i]) << i;
    EXPECT_EQ(0xEE, guarded[10]) << "nothing beyond the record's length";

    for (const char* key : {"empty", "absent"}) {
        memset(read, 0xEE, sizeof(read));
        EXPECT_EQ(0, ReadIniRecord("S", key, read, sizeof(read), file.c_str())) << key;
        for (BYTE b : read)
            EXPECT_EQ(0, b) << key;
    }

    // A value is read through a 4096-character buffer: at most 2047 bytes come back.
    std::vector<BYTE> big(3000, 0x41);
    WriteIniRecord("S", "big", big.data(), static_cast<int>(big.size()), file.c_str());
    std::vector<BYTE> back(3000, 0xEE);
    EXPECT_EQ(4095, ReadIniRecord("S", "big", back.data(), static_cast<int>(back.size()), file.c_str()));
    EXPECT_EQ(0x41, back[2046]);
    EXPECT_EQ(0, back[2047]);
    EXPECT_EQ(0, back[2999]);
}

} // namespace
