/*
 * Checks the byte layout of the template structs and the results of ReadTemplateFile. HeaderBytes
 * and RecordBytes build file images from the same Init functions the program uses; the tests join
 * or cut these, write them to the test folder and compare the result code, error text and marked
 * fields.
 */
#include "lmr/views/page_template_file.h"

#include "common/config/config_test_support.h"

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

#include <cstring>
#include <string>

using namespace platform::testing;

namespace {

// Starts from a valid header and replaces the tested fields, so a case differs from a good file
// only where it means to. The tag must fit the 32 bytes of the field.
std::string HeaderBytes(DWORD version, DWORD recordSize, const char* tag = "!@#$%^&*()") {
    PageTemplateHeader header;
    InitTemplateHeader(&header);
    header.version = version;
    header.recordSize = recordSize;
    std::memset(header.tag, 0, sizeof header.tag);
    std::memcpy(header.tag, tag, std::strlen(tag));
    header.pageRect[2] = 800;
    return std::string(reinterpret_cast<const char*>(&header), sizeof header);
}

// Sets marks near the start and the end of the page part and in the rectangle behind it, so a
// record read at a shifted offset shows up.
std::string RecordBytes(SHORT unit) {
    PageTemplateRecord record;
    InitTemplateRecord(&record);
    record.page.unitNumber = unit;
    record.page.further3[10] = 0x5A;
    record.unitRect[2] = 300;
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

TEST(PageTemplateFileTest, NewHeadersAndRecordsHaveTheirFixedValues) {
    PageTemplateHeader header;
    InitTemplateHeader(&header);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&header);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(std::string(header.tag), "!@#$%^&*()");
    // The unary plus passes a copy: EXPECT_EQ takes references, and a field of a packed struct may
    // be misaligned.
    EXPECT_EQ(+header.recordSize, 16491u);
    CPageBaseInfo page;
    EXPECT_EQ(+page.value1, 0u);
    EXPECT_EQ(+page.value2, 255u);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(&page.unitNumber) - reinterpret_cast<const BYTE*>(&page), 300);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(&page.rect) - reinterpret_cast<const BYTE*>(&page), 327);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(&page.value2) - reinterpret_cast<const BYTE*>(&page), 15455);
}

TEST(PageTemplateFileTest, InitLeavesEveryByteZeroButTheMarkAt15455) {
    auto page = std::make_unique<CPageBaseInfo>();
    // Fills the record with a non-zero byte first, so a byte that Init leaves alone is noticed.
    std::memset(static_cast<void*>(page.get()), 0x5A, sizeof *page);
    page->Init();
    const BYTE* bytes = reinterpret_cast<const BYTE*>(page.get());
    for (size_t i = 0; i < sizeof *page; ++i) {
        // 15455 is the low byte of value2; 255 fits in it, so the three bytes after it must be
        // zero.
        if (i != 15455) {
            ASSERT_EQ(0, bytes[i]) << i;
        }
    }
    EXPECT_EQ(255, bytes[15455]);
    page->klineSection.SetName("周线组合");
    EXPECT_EQ(0, std::memcmp(bytes + 855 + 5, "周线组合", 8)) << "the K-line section's name at 5 of the section at 855";
}

TEST(PageTemplateFileTest, TheReaderChecksTheHeaderAndKeepsWholeRecords) {
    UseTestProgramFolder();
    const std::string good = HeaderBytes(1, 16491);
    // A header is 136 bytes, so 135 counts as short. The 100 extra bytes make no whole record and
    // raise no error, and a different tag is accepted because the reader does not compare it.
    const struct {
        const char* what;
        std::string content;
        int result;
        const char* error;
    } cases[] = {
        {"a header alone", good, 0, ""},
        {"two records and a partial one", good + RecordBytes(1) + RecordBytes(2) + std::string(100, 'x'), 2, ""},
        {"another tag", HeaderBytes(1, 16491, "other") + RecordBytes(3), 1, ""},
        {"a short header", good.substr(0, 135), -1, "文件头错误!"},
        {"version 2", HeaderBytes(2, 16491) + RecordBytes(1), -2, "版本错误!"},
        {"another record size", HeaderBytes(1, 16490), -3, "结构大小错误!"},
        {"an empty file", "", -1, "文件头错误!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string native = WriteTestFile("布局.tpl", c.content);
        PageTemplateHeader header;
        std::vector<std::unique_ptr<PageTemplateRecord>> records;
        CString error;
        EXPECT_EQ(ReadTemplateFile(GetAppPath() + "布局.tpl", &header, &records, &error), c.result);
        EXPECT_EQ(std::string(error), c.error);
        // front() needs a record, so cases with a zero or negative result stop here.
        if (c.result > 0) {
            EXPECT_EQ(+records.front()->unitRect[2], 300);
            EXPECT_EQ(+records.front()->page.further3[10], 0x5A);
            // Template records are cleared completely, unlike a fresh CPageBaseInfo, whose value2
            // is 255.
            EXPECT_EQ(+records.front()->page.value2, 0u);
        }
    }
}

TEST(PageTemplateFileTest, AFileThatCannotBeOpenedForWritingGivesNothing) {
    UseTestProgramFolder();
    CString error;
    PageTemplateHeader header;
    std::vector<std::unique_ptr<PageTemplateRecord>> records;
    EXPECT_EQ(ReadTemplateFile(GetAppPath() + "没有.tpl", &header, &records, &error), 0);
    EXPECT_EQ(error, CString("文件打开错误!"));
    const std::string native = WriteTestFile("只读.tpl", HeaderBytes(1, 16491) + RecordBytes(1));
    // The file is well formed and holds one record, but the reader opens for reading and writing,
    // so taking the write permission away makes the open fail.
    ASSERT_EQ(chmod(native.c_str(), 0444), 0);
    // Cleared so that the check below cannot pass on the text of the first failure.
    error.Empty();
    EXPECT_EQ(ReadTemplateFile(GetAppPath() + "只读.tpl", &header, &records, &error), 0);
    EXPECT_EQ(error, CString("文件打开错误!"));
}

} // namespace
