/*
 * Checks the names of a market's files and when its minute file is dropped. The second test writes
 * a file for each case at the path the code itself computes, calls DropStaleMinuteFile and looks
 * whether the file is still there.
 */
#include "common/config/code_table_path.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// Writes a minute file of the given bytes where the market's minute file belongs.
void WriteMinuteFile(const CUOBourseInfo& bourse, const std::string& bytes) {
    // Create mode truncates, so each case replaces whatever the one before it left behind.
    CFile file(GetCodeDataPath(bourse, "fen"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
}

std::string Head(LONG date) {
    std::string head(16, '\0');
    const DWORD magic = 12344321;
    std::memcpy(&head[0], &magic, 4);
    std::memcpy(&head[4], &date, 4);
    return head;
}

bool MinuteFileExists(const CUOBourseInfo& bourse) {
    return GetFileAttributes(GetCodeDataPath(bourse, "fen")) != INVALID_FILE_ATTRIBUTES;
}
} // namespace

TEST(CodeTablePathTest, PathsNameTheMarketKeyInItsFolder) {
    // The expected folders are asked for with key 0, so the test also requires that they do not
    // depend on the market. 0x8000 further shows that a key with its top bit set is printed as
    // 32768 and not as a negative number.
    CUOBourseInfo shanghai(0x1100);
    EXPECT_EQ(GetUserPath(19, 0) + "4352.tbl", GetCodeTablePath(shanghai, "tbl"));
    EXPECT_EQ(GetUserPath(18, 0) + "4352.fen", GetCodeDataPath(shanghai, "fen"));
    CUOBourseInfo forex(0x8000);
    EXPECT_EQ(GetUserPath(18, 0) + "32768.fen", GetCodeDataPath(forex, "fen"));
}

TEST(CodeTablePathTest, AMinuteFileOfAnotherDayIsDropped) {
    CUOBourseInfo bourse(0x1200);
    bourse.tradeDate = 20240105;
    // The 15-byte file still holds the right date in bytes 4 to 7, but is dropped because its head
    // is incomplete; exactly 16 bytes are enough.
    const struct {
        const char* name;
        std::string bytes;
        bool kept;
    } cases[] = {
        {"today", Head(20240105) + "data", true},
        {"head only", Head(20240105), true},
        {"yesterday", Head(20240104) + "data", false},
        {"short file", Head(20240105).substr(0, 15), false},
        {"empty file", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteMinuteFile(bourse, c.bytes);
        EXPECT_TRUE(DropStaleMinuteFile(bourse));
        EXPECT_EQ(c.kept, MinuteFileExists(bourse));
    }
    // The last case has just removed the file, so this call finds none.
    EXPECT_TRUE(DropStaleMinuteFile(bourse)) << "no file at all";
}
