/*
 * Checks the memo store through real files: records are built in memory, written by a MemoBook and
 * read back through a second path, either LoadIndex, ReadContent or the raw bytes. The record
 * helpers and the index parser are also checked alone, with no notebook. Where the default
 * notebook follows a rule of its own, one body runs for the code "600000" and for the empty code,
 * and IsDefault tells which outcome to expect.
 */
#include "lmr/tools/settings/memo_store.h"

#include "common/config/config_test_support.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Attributes exist for folders as well as files, so this also answers whether a notebook's folder
// is there.
bool Exists(const CString& path) {
    return ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

// Binary mode keeps the size equal to the bytes on disk. A file that cannot be opened gives an
// empty string, so a size check on it fails instead of passing by chance.
std::string FileBytes(const CString& windowsPath) {
    std::ifstream in(platform::NativePath(windowsPath.GetString()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The state defaults to saved, which SaveIndex keeps; pass kMemoNew for a record it has to leave
// out.
ZovInfoIndex Record(const char* title, int date, std::int32_t created, BYTE state = kMemoSaved) {
    ZovInfoIndex record;
    SetMemoTitle(record, title);
    SetMemoDate(record, date);
    SetMemoCreated(record, created);
    SetMemoState(record, state);
    return record;
}

class MemoStoreTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
};

TEST_F(MemoStoreTest, OnlyWholeRecordsAreReadAndEachComesBackSaved) {
    // 334 is one byte short of a record, 700 is two records of 335 and 30 bytes that are dropped,
    // and 1005 is exactly three.
    const struct {
        size_t bytes;
        size_t records;
    } cases[] = {{0, 0}, {334, 0}, {335, 1}, {700, 2}, {1005, 3}};
    for (const auto& c : cases) {
        // The fill byte 7 is not a MemoState value, so reading kMemoSaved shows that the parser
        // sets the state itself. Byte 334, the last of a record, must still be 7.
        std::string bytes(c.bytes, '\x07');
        const MemoRecords records = ParseMemoIndex(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
        ASSERT_EQ(records.size(), c.records) << c.bytes;
        for (const auto& record : records) {
            EXPECT_EQ(MemoStateOf(*record), kMemoSaved);
            EXPECT_EQ(record->bytes[334], 7) << "reserved bytes are kept";
        }
    }
}

TEST_F(MemoStoreTest, ATitleIsTheTextUpToItsFirstReturnAndAtMost64Bytes) {
    const std::string hundred(100, 'x');
    // 63 letters and a two-byte character that would end past byte 64.
    const std::string straddling = std::string(63, 'y') + "备忘";
    const struct {
        std::string text;
        std::string title;
    } cases[] = {
        {hundred, std::string(64, 'x')},    {"abc\r\ndef", "abc"}, {"\r\nabc", ""},
        {straddling, std::string(63, 'y')}, {"请输入", "请输入"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(MemoTitleOfText(c.text.c_str())), c.title) << c.text;
        ZovInfoIndex record;
        // The setter gets the uncut text here, so its own 64-byte limit is checked apart from
        // MemoTitleOfText.
        SetMemoTitle(record, c.text.c_str());
        EXPECT_LE(MemoTitle(record).GetLength(), 64);
    }
}

TEST_F(MemoStoreTest, ACodeThatWouldLeaveTheFolderBuildsNoPath) {
    for (const char* code : {"..", "..\\x", "a/b", "a\\b", "c:x", "a\x01"}) {
        const MemoBook book(code);
        EXPECT_FALSE(book.HasFolder()) << code;
        EXPECT_TRUE(book.IndexPath().IsEmpty()) << code;
        ZovInfoIndex record = Record("t", 20260101, 1);
        EXPECT_FALSE(book.WriteContent(record, "text")) << code;
        // An empty list normally removes the notebook's folder; without a folder it must report
        // false.
        EXPECT_FALSE(book.SaveIndex({})) << code;
    }
    EXPECT_EQ(MemoBook("600000").IndexPath(), GetAppPath() + "Memo\\600000\\600000.idx");
    EXPECT_EQ(MemoBook("  ").IndexPath(), GetAppPath() + "Memo\\default\\default.idx");
    // Only the first six characters name the notebook, so "6000001" and "600000" share one folder.
    EXPECT_EQ(MemoBook("6000001").IndexPath(), GetAppPath() + "Memo\\600000\\600000.idx");
}

TEST_F(MemoStoreTest, TheIndexKeepsTheListedSavedMemosInOrder) {
    const MemoBook book("600000");
    ZovInfoIndex first = Record("一", 20260101, 100, kMemoModified);
    ZovInfoIndex unsaved = Record("新", 20260102, 101, kMemoNew);
    ZovInfoIndex second = Record("二", 20260103, 102);
    // The new record between the two others is skipped, which leaves 2 * 335 = 670 bytes and
    // closes the gap in the order.
    ASSERT_TRUE(book.SaveIndex({&first, &unsaved, &second}));
    EXPECT_EQ(FileBytes(book.IndexPath()).size(), 670u);
    const MemoRecords read = book.LoadIndex();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(MemoTitle(*read[0]), CString("一"));
    EXPECT_EQ(MemoTitle(*read[1]), CString("二"));
    EXPECT_EQ(MemoDate(*read[1]), 20260103);
    EXPECT_EQ(MemoCreated(*read[1]), 102);
}

// A notebook left without memos takes its folder with it; the default notebook, which other
// notebooks do not share, keeps its folder but forgets its memos.
TEST_F(MemoStoreTest, AnEmptiedNotebookLeavesNoMemosBehind) {
    for (const char* code : {"600000", ""}) {
        const MemoBook book(code);
        ZovInfoIndex memo = Record("t", 20260101, 7);
        ASSERT_TRUE(book.WriteContent(memo, "text"));
        ASSERT_TRUE(book.SaveIndex({&memo}));
        ASSERT_EQ(book.LoadIndex().size(), 1u);
        // Afterwards LoadIndex finds no index for "600000", whose folder is gone, and an empty one
        // for the default notebook; both read as no records.
        book.SaveIndex({});
        EXPECT_TRUE(book.LoadIndex().empty()) << code;
        EXPECT_EQ(Exists(book.Folder()), book.IsDefault()) << code;
    }
    EXPECT_TRUE(Exists(GetAppPath() + "Memo\\")) << "only the instrument's own folder goes";
}

TEST_F(MemoStoreTest, TwoMemosOfOneSecondGetTwoContentFiles) {
    for (const char* code : {"600000", ""}) {
        const MemoBook book(code);
        ZovInfoIndex first =
            Record("a", 20260101, static_cast<std::int32_t>(book.FreeCreationSecond(5000, {})));
        ASSERT_TRUE(book.WriteContent(first, "first"));
        ZovInfoIndex second = Record("b", 20260101, book.FreeCreationSecond(5000, {&first}));
        // The second memo has no content file yet, so 5001 is known to be taken only through the
        // records passed in, while 5000 is also taken on disk.
        ZovInfoIndex third = Record("c", 20260101, book.FreeCreationSecond(5000, {&first, &second}));
        EXPECT_EQ(MemoCreated(first), 5000);
        EXPECT_EQ(MemoCreated(second), 5001);
        EXPECT_EQ(MemoCreated(third), 5002);
        ASSERT_TRUE(book.WriteContent(second, "second"));
        EXPECT_EQ(book.ReadContent(first), CString("first")) << code;
        EXPECT_EQ(book.ReadContent(second), CString("second")) << code;
        // With no records given, the files of 5000 and 5001 alone push the answer to 5002; the
        // third memo was never written.
        EXPECT_EQ(book.FreeCreationSecond(5000, {}), 5002) << "files on disk count too";
    }
}

} // namespace
