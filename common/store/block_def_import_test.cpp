/*
 * Runs the block import on real files in the user folders and compares the resulting block files
 * byte for byte. BlockImportData makes the server's code list and BlockImportCodes the block file
 * expected for chosen indexes of it. Most tests call the worker directly through RunWorker, which
 * also serves the window that the worker notifies; the last one goes through the store's handling
 * of received answers.
 */
#include "common/store/block_def_import.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "common/store/info_answers.h"
#include "common/store/local_answer_test_support.h"
#include "common/store/store_test_support.h"
#include "platform/base/file.h"
#include "platform/testing/poll_until.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Twelve-byte records whose codes are "60000<i>" of Shanghai; four odd bytes on request.
std::string BlockImportData(int records, bool oddTail = false) {
    std::string bytes;
    for (int i = 0; i < records; ++i) {
        // The last two digits are the index: record 12 has the code "600012".
        CodeInfo code{0x1101,
                      {'6', '0', '0', '0', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)}};
        bytes.append(reinterpret_cast<const char*>(&code), sizeof(code));
        // Filler behind each 8-byte key; it must not turn up in a block file.
        bytes.append("\xAA\xBB\xCC\xDD", 4);
    }
    if (oddTail)
        bytes.append("tail", 4);
    return bytes;
}

std::string BlockImportCodes(std::initializer_list<int> indexes) {
    const std::string data = BlockImportData(20);
    std::string bytes("\x78\x03\0\0", 4);
    // Records lie 12 bytes apart in the list, but only the 8 key bytes of each reach the block
    // file. The indexes must stay below the 20 records made above.
    for (int i : indexes)
        bytes += data.substr(static_cast<size_t>(i) * 12, 8);
    return bytes;
}

class BlockDefImportTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetUserPathCaches();
        settings = GetUserPath(4, 0);
        blocks = GetUserPath(0, 0) + "blocks\\";
        // The log is shared between tests, so notices of an earlier one would be counted here.
        platform::testing::MessageLog::Entries().clear();
        main = platform::testing::CreateHiddenLoggingWindow("BlockImportMain");
        start.definitionFile = settings + "sysblock.ini";
        start.dataFile = settings + "sysblock.dat";
        start.blockFolder = blocks;
        start.window = main;
        start.message = 0x8123;
    }
    void TearDown() override { DestroyWindow(main); }

    // Runs the worker on a thread of its own while this thread serves the window.
    int RunWorker() {
        // The worker returns 0 or 1, so -1 can mean that it is still running.
        std::atomic<int> result{-1};
        std::thread worker([&] { result.store(BlockDefImportThread(&start)); });
        // The worker's SendMessage returns only once this thread has taken the message. Joining
        // first would leave both threads waiting for each other.
        while (result.load() < 0) {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
        }
        worker.join();
        // Holds for failed imports too, since the flag is raised before any file is looked at.
        EXPECT_EQ(1, start.started.load());
        return result.load();
    }
    size_t Notices() {
        size_t n = 0;
        // Adds 1 for each entry that matches in window, message and both parameters.
        for (const auto& entry : platform::testing::MessageLog::Entries())
            n += entry.hwnd == main && entry.message == 0x8123 && entry.wParam == 2 && entry.lParam == 0;
        return n;
    }

    CString settings;
    CString blocks;
    HWND main = nullptr;
    BlockUpdateStart start;
};

TEST_F(BlockDefImportTest, BlocksWrittenFromTheirRangesAndQuotedNamesRenamed) {
    // Covers a range with blanks, a quoted name, a value without a comma, a range running past the
    // 20 codes, a negative start, a second section and a name that points out of the folder.
    WriteStoredFile(start.definitionFile, "[行业]\r\n银行 = 10 , 3 \r\n\"龙头\"股=0,2\r\n坏值=4\r\n"
                                          "过长=18,5\r\n负数=-1,2\r\n"
                                          "[地区]\r\n上海=1,1\r\n..\\外面=0,1\r\n");
    WriteStoredFile(start.dataFile, BlockImportData(20));
    EXPECT_EQ(1, RunWorker());
    // One notice stands for the whole pair, not one per block.
    EXPECT_EQ(1u, Notices());
    EXPECT_EQ(BlockImportCodes({10, 11, 12}), StoredFileBytes(blocks + "银行.blk"));
    EXPECT_EQ(BlockImportCodes({0, 1}), StoredFileBytes(blocks + "'龙头'股.blk"));
    EXPECT_EQ("", StoredFileBytes(blocks + "坏值.blk")) << "a value that is no range leaves the file empty";
    EXPECT_EQ(BlockImportCodes({18, 19}), StoredFileBytes(blocks + "过长.blk")) << "written short";
    EXPECT_EQ("", StoredFileBytes(blocks + "负数.blk"));
    EXPECT_EQ(BlockImportCodes({1}), StoredFileBytes(blocks + "上海.blk"));
    // With its "..\\" the name would have landed one folder above the block files.
    EXPECT_EQ("<missing>", StoredFileBytes(GetUserPath(0, 0) + "外面.blk"));
    const CString def = blocks + "block.def";
    // The range moved to the name with single quotes and the old key is gone. Keys that needed no
    // new name keep their text as written, blanks included.
    EXPECT_EQ("0,2", ReadIniStringDefault("行业", "'龙头'股", "", def));
    EXPECT_EQ("", ReadIniStringDefault("行业", "\"龙头\"股", "", def));
    EXPECT_EQ("10 , 3", ReadIniStringDefault("行业", "银行", "", def));
}

TEST_F(BlockDefImportTest, AnOddDataFileTouchesNoBlockAndTellsNoOne) {
    WriteStoredFile(start.definitionFile, "[行业]\r\n银行=0,1\r\n");
    // Three records and the tail make 40 bytes, which leaves 4 over when divided by 12.
    WriteStoredFile(start.dataFile, BlockImportData(3, true));
    CreateDirectories(blocks, TRUE);
    WriteStoredFile(blocks + "银行.blk", "old");
    EXPECT_EQ(0, RunWorker());
    EXPECT_EQ(0u, Notices());
    // The code list is refused before the first block file is opened, so the old content survives.
    EXPECT_EQ("old", StoredFileBytes(blocks + "银行.blk"));
    EXPECT_NE("<missing>", StoredFileBytes(blocks + "block.def")) << "the definition was already copied";
}

TEST_F(BlockDefImportTest, AMissingFileOfThePairStopsAtOnce) {
    WriteStoredFile(start.definitionFile, "[行业]\r\n银行=0,1\r\n");
    // The data file is absent here. Both files are looked for before the definition is copied, so
    // not even block.def appears.
    EXPECT_EQ(0, RunWorker());
    EXPECT_EQ(0u, Notices());
    EXPECT_EQ("<missing>", StoredFileBytes(blocks + "block.def"));
}

// A whole-file download of the name with the bytes, as the information server sends it.
std::string BlockPairDownload(const char* name, const std::string& bytes) {
    // Zeros fill the header up to the position of the text; type, name and length are then set in
    // place, and the file's bytes follow the header.
    std::string answer(kInfoAnswerTextAt, '\0');
    const WORD type = 0x0505;
    std::memcpy(answer.data(), &type, 2);
    std::memcpy(answer.data() + kInfoAnswerPathAt, name, std::strlen(name));
    const LONG length = static_cast<LONG>(bytes.size());
    std::memcpy(answer.data() + kInfoAnswerLengthAt, &length, 4);
    return answer + bytes;
}

TEST_F(BlockDefImportTest, AReceivedPairRunsTheStoresOwnWorker) {
    SetBlockUpdateWorker(nullptr);
    // The code list is handed in before the definition, each as an answer of its own. Range "1,2"
    // picks the last two of the three records.
    for (const std::string& answer : {BlockPairDownload("sysblock.dat", BlockImportData(3)),
                                      BlockPairDownload("sysblock.ini", "[行业]\r\n银行=1,2\r\n")}) {
        StoreAskedAnswer(answer);
    }
    // The store chooses the folder itself, so the file lies in the user folder and not in the
    // fixture's "blocks".
    const CString path = GetUserPath(0, 0) + "银行.blk";
    // The worker runs on its own thread; its file appears once it is done.
    platform::testing::PollUntil([&] { return StoredFileBytes(path) == BlockImportCodes({1, 2}); });
    EXPECT_EQ(BlockImportCodes({1, 2}), StoredFileBytes(path));
}

} // namespace
