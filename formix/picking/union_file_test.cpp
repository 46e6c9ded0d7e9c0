/*
 * Checks the file format byte for byte against strings assembled by hand, then the rules for
 * damaged and missing files. The helpers build the expected bytes independently of the serializing
 * code, while MaKdj builds the same condition as objects, so an error in one side shows up as a
 * mismatch. The fixture points the default path into a test folder, where each test writes or
 * reads Union.exp.
 */
#include "formix/picking/union_file.h"

#include "common/config/config_test_support.h"

#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

// The archive's short text: a length byte and the bytes.
std::string Text(const std::string& text) {
    // "MA_KDJ" becomes the byte 6 and six characters; an empty text is a single zero byte.
    return std::string(1, static_cast<char>(text.size())) + text;
}
template <class T> std::string Bytes(T value) {
    // Copies the value as it lies in memory, so on Windows the int 1 gives 01 00 00 00.
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

// The count stands first, which is where the save function patches it in.
std::string HeaderBytes(int count, int version = 100001001) {
    return Bytes<int>(count) + Bytes<int>(version) + Text("组合条件");
}

// "MA_KDJ": one group of two conditions, the second a condition formula.
std::string MaKdjBytes() {
    return Text("MA_KDJ") + Bytes<int>(1) +
           // group: joiner, three words, one int, and-flag, two conditions
           Text("下列条件同时成立") + Bytes<WORD>(3) + Bytes<WORD>(4) + Bytes<WORD>(0) + Bytes<LONG>(0) +
           Bytes<BYTE>(1) + Bytes<int>(2) +
           // MA: line MA1 above 10
           Text("MA") + Bytes<LONG>(1) + Bytes<WORD>(6) + Text("MA1") + Bytes<BYTE>(0) + Text("10") +
           Text("") +
           // KDJ as a condition formula, operator 8
           Text("KDJ") + Bytes<LONG>(2) + Bytes<WORD>(6) + Text("") + Bytes<BYTE>(8) + Text("") + Text("");
}

// Has to stay equal to MaKdjBytes field by field. Members not set here, such as the group's third
// word, are expected as zeros or empty texts there, so the defaults are tested too.
std::unique_ptr<UnionSelCondition> MaKdj() {
    auto condition = std::make_unique<UnionSelCondition>();
    condition->name = "MA_KDJ";
    auto* group = new UnionSelConditionSub;
    group->name = "下列条件同时成立";
    group->word1 = 3;
    group->word2 = 4;
    group->byte1 = 1;
    auto* ma = new SingleSelCondition;
    ma->formulaName = "MA";
    ma->type = 1;
    ma->period = 6;
    ma->lineName = "MA1";
    ma->compare.kind = 0;
    ma->compare.operand1 = "10";
    auto* kdj = new SingleSelCondition;
    kdj->formulaName = "KDJ";
    kdj->type = 2;
    kdj->period = 6;
    kdj->compare.kind = 8;
    group->conditions.Add(ma);
    group->conditions.Add(kdj);
    condition->subs.Add(group);
    return condition;
}

class UnionFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        // Asked for only after the test folder is set, so that the path lies inside it.
        path = DefaultUnionFilePath();
        native = platform::NativePath(path.GetString());
    }
    CString path;
    std::string native;
};

TEST_F(UnionFileTest, WritesTheHandAssembledBytesWithEmptySlotsCounted) {
    auto first = MaKdj();
    auto second = MaKdj();
    second->name = "B";
    UnionConditionList slots;
    // The list only borrows these pointers; the smart pointers above free the conditions.
    slots.Add(first.get());
    slots.Add(nullptr);
    slots.Add(second.get());
    ASSERT_EQ(SaveUnionFile(path, slots), 1);

    std::string secondBytes = MaKdjBytes();
    // Seven bytes are replaced: the length byte and the six characters of "MA_KDJ".
    secondBytes.replace(0, 7, Text("B"));
    EXPECT_EQ(ReadTestFile(native),
              HeaderBytes(3) + "\x01" + MaKdjBytes() + std::string(1, '\0') + "\x01" + secondBytes);
}

TEST_F(UnionFileTest, ReadsBackWhatWasWrittenSkippingEmptySlots) {
    WriteTestFile("Setting\\Union.exp", HeaderBytes(2) + std::string(1, '\0') + "\x01" + MaKdjBytes());
    UnionConditionList read;
    ASSERT_EQ(LoadUnionFile(path, read), 1);
    ASSERT_EQ(read.GetSize(), 1);
    // Loading leaves the ownership with the caller, so the record is taken over here.
    std::unique_ptr<UnionSelCondition> loaded(read[0]);
    EXPECT_EQ(loaded->name, "MA_KDJ");
    ASSERT_EQ(loaded->subs.GetSize(), 1);
    const UnionSelConditionSub& group = *loaded->subs[0];
    EXPECT_EQ(group.word1, 3);
    EXPECT_EQ(group.word2, 4);
    EXPECT_EQ(group.byte1, 1);
    ASSERT_EQ(group.conditions.GetSize(), 2);
    EXPECT_EQ(group.conditions[0]->lineName, "MA1");
    EXPECT_EQ(group.conditions[0]->compare.operand1, "10");
    EXPECT_EQ(group.conditions[1]->type, 2);
    EXPECT_EQ(group.conditions[1]->compare.kind, 8);
}

TEST_F(UnionFileTest, BadFilesLoadWhatCameBeforeTheDamage) {
    const std::string whole = "\x01" + MaKdjBytes();
    // The last member is the number of conditions expected in the list although the load reports
    // failure. With a count of 1000000 and one record, that record is kept and reading the next
    // slot fails. The cut case leaves the presence byte and 19 bytes of the second record, ending
    // inside its group's name; the unfinished record is not added. The huge count is the number of
    // groups, with no data behind it.
    struct Case {
        const char* what;
        std::string bytes;
        int loaded;
    } cases[] = {
        {"another version", HeaderBytes(1, 100001000) + whole, 0},
        {"a negative count", HeaderBytes(-1) + whole, 0},
        {"a count past the end", HeaderBytes(1000000) + whole, 1},
        {"a cut second record", HeaderBytes(2) + whole + whole.substr(0, 20), 1},
        {"a huge condition count", HeaderBytes(1) + "\x01" + Text("X") + Bytes<int>(0x7FFFFFFF), 0},
        {"no header", "", 0},
    };
    for (const Case& c : cases) {
        WriteTestFile("Setting\\Union.exp", c.bytes);
        UnionConditionList read;
        EXPECT_EQ(LoadUnionFile(path, read), 0) << c.what;
        EXPECT_EQ(read.GetSize(), c.loaded) << c.what;
        for (INT_PTR i = 0; i < read.GetSize(); ++i)
            delete read[i];
    }
}

TEST_F(UnionFileTest, ADamagedFileIsKeptUntilTheUserChangesTheList) {
    // The record itself is intact; version 7 alone makes the file unreadable.
    const std::string damaged = HeaderBytes(1, 7) + "\x01" + MaKdjBytes();
    WriteTestFile("Setting\\Union.exp", damaged);
    {
        UnionConditionStore store;
        EXPECT_EQ(store.Load(), 0);
        // Nothing was marked as changed, so the save refuses and the bytes stay as they were.
        EXPECT_EQ(store.Save(), 0);
    }
    EXPECT_EQ(ReadTestFile(native), damaged);

    UnionConditionStore store;
    store.Load();
    store.List().Add(MaKdj().release());
    store.MarkChanged();
    EXPECT_EQ(store.Save(), 1);
    EXPECT_EQ(ReadTestFile(native + ".bak"), damaged);
    // Only the added condition is in the new file, since a wrong version yields no records; the
    // old content survives in the backup.
    EXPECT_EQ(ReadTestFile(native), HeaderBytes(1) + "\x01" + MaKdjBytes());
}

TEST_F(UnionFileTest, AMissingFileIsWrittenWithoutBackup) {
    UnionConditionStore store;
    EXPECT_EQ(store.Load(), 0);
    // Unlike the unreadable file, a missing one needs no change mark: the empty list is written as
    // a bare header.
    EXPECT_EQ(store.Save(), 1);
    EXPECT_EQ(ReadTestFile(native), HeaderBytes(0));
    EXPECT_EQ(ReadTestFile(native + ".bak"), "");
}

} // namespace
