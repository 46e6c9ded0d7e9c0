/*
 * Compares what a memory-held file reports with the bytes on disk after flushes, closing,
 * destruction and process exit. Most expected sizes follow from growth in steps of 1024 and from
 * flushes that write the whole buffer. The thread tests move a fake clock or count the threads of
 * the process, and the exit test needs a child process, because ending this one would end the test
 * run.
 */
#include "common/store/mem_disk_file.h"

#include "common/store/store_child_process.h"

#include "platform/base/win_types.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/poll_until.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

// Without modeCreate, so Open loads the existing bytes; tests that want an empty file add it.
// Sharing stays open because the tests read the path while the file is still open.
constexpr UINT kMemDiskOpenFlags = CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary;

// Byte i is i * 7 + 1 cut to eight bits: 1, 8, 15 and so on. Any 256 neighbouring bytes all
// differ, so shifted or zeroed data does not pass for the original.
std::string PatternBytes(size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(i * 7 + 1);
    return bytes;
}

// Waits for the background writer, which runs on its own thread once the clock has moved.
bool EventuallyMemDiskEquals(const std::string& path, const std::string& expected) {
    // Up to 2000 looks 10 ms apart, so about 20 seconds at worst, but it returns as soon as the
    // content matches.
    for (int i = 0; i < 2000; ++i) {
        if (ReadTestFile(path) == expected)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Linux lists one entry per thread in this folder, so the count includes the thread that is
// asking.
size_t ProcessThreadCount() {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++count;
    }
    return count;
}

TEST(MemDiskFileTest, OpeningLoadsTheDiskFileAndAnUnchangedImageIsNotWritten) {
    const std::string bytes = PatternBytes(5000);
    const std::string path = WriteTestFile("data\\a.fen", bytes);
    CMemDiskFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kMemDiskOpenFlags));
    EXPECT_EQ(5000u, file.GetLength());
    std::string image(5000, '\0');
    EXPECT_EQ(5000u, file.Read(image.data(), 5000));
    EXPECT_EQ(bytes, image);
    EXPECT_EQ(0, file.FlushImage());
    // The read above left the position at the end, so it is set back to rewrite four bytes with
    // their own values.
    file.Seek(10, CFile::begin);
    file.Write(bytes.data() + 10, 4);
    EXPECT_EQ(0, file.FlushImage()) << "the same bytes written again leave the checksum as it was";
    EXPECT_EQ(CString("a.fen"), file.GetFilePath().Right(5));
}

TEST(MemDiskFileTest, OneBytePastTheEndGrowsByAStepAndTheFlushWritesTheWholeBuffer) {
    const std::string bytes = PatternBytes(5000);
    const std::string path = WriteTestFile("data\\a.fen", bytes);
    CMemDiskFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kMemDiskOpenFlags));
    file.Seek(0, CFile::end);
    file.Write("\x55", 1);
    EXPECT_EQ(5001u, file.GetLength());
    EXPECT_EQ(1, file.FlushImage());
    const std::string disk = ReadTestFile(path);
    // 5001 bytes do not fit into 5000, so the buffer grows by one step to 6024. The flush writes
    // all of it: the old bytes, the new one and 1023 zeros.
    ASSERT_EQ(6024u, disk.size());
    EXPECT_EQ(bytes, disk.substr(0, 5000));
    EXPECT_EQ('\x55', disk[5000]);
    EXPECT_EQ(std::string(1023, '\0'), disk.substr(5001));
    EXPECT_EQ(0, file.FlushImage());
}

TEST(MemDiskFileTest, AFileWrittenBlockByBlockKeepsEveryBlockAndGrowsInSteps) {
    const std::string path = WriteTestFile("data\\c.fen", "");
    CMemDiskFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kMemDiskOpenFlags | CFile::modeCreate));
    std::string written;
    for (int block = 0; block < 200; ++block) {
        // Neighbouring blocks carry different letters, so a block lost or overwritten during
        // growth changes the result.
        const std::string bytes(1000, static_cast<char>('A' + block % 26));
        file.SeekToEnd();
        file.Write(bytes.data(), 1000);
        written += bytes;
    }
    EXPECT_EQ(200000u, file.GetLength());
    EXPECT_EQ(1, file.FlushImage());
    // The buffer starts empty and needs 196 steps of 1024, or 200704 bytes, to hold 200000. The
    // other 704 are zeros.
    EXPECT_EQ(written + std::string(704, '\0'), ReadTestFile(path));
}

TEST(MemDiskFileTest, BytesAnImageGrowsOverAreZeroAfterItWasMadeSmaller) {
    const std::string pattern = PatternBytes(4000);
    const std::string path = WriteTestFile("data\\d.fen", pattern);
    CMemDiskFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kMemDiskOpenFlags));
    ASSERT_EQ(1, file.ResizeImage(100));
    // One byte at 2000 needs room for 2001. From 100 the first step gives 1124, which is too
    // small, and the second is enough.
    file.Seek(2000, CFile::begin);
    file.Write("x", 1);
    EXPECT_EQ(1, file.FlushImage());
    // The image grew from 100 bytes in steps of 1024 to 2148 and is written over the longer file.
    const std::string disk = ReadTestFile(path);
    // The write-back does not shorten the disk file, so its last 1852 bytes are still the old
    // pattern.
    ASSERT_EQ(4000u, disk.size());
    EXPECT_EQ(std::string(2000, '\0'), disk.substr(0, 2000));
    EXPECT_EQ('x', disk[2000]);
    EXPECT_EQ(std::string(147, '\0'), disk.substr(2001, 147)) << "none of the old image shows through";
    EXPECT_EQ(pattern.substr(2148), disk.substr(2148));
}

TEST(MemDiskFileTest, CreatingLoadsNothingAndAFreshImageIsNotWritten) {
    const std::string path = WriteTestFile("data\\b.fen", PatternBytes(300));
    CMemDiskFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kMemDiskOpenFlags | CFile::modeCreate));
    EXPECT_EQ(0u, file.GetLength());
    // modeCreate empties the disk file at once, before any flush.
    EXPECT_EQ(0u, ReadTestFile(path).size());
    EXPECT_EQ(0, file.ResizeImage(0));
    ASSERT_EQ(1, file.ResizeImage(100));
    EXPECT_EQ(0u, file.GetLength());
    EXPECT_EQ(0, file.FlushImage());
    file.Write("abc", 3);
    EXPECT_EQ(1, file.FlushImage());
    // The logical length is 3, but the flush writes the whole block of 100 bytes, hence the 97
    // zeros.
    EXPECT_EQ(std::string("abc") + std::string(97, '\0'), ReadTestFile(path));
}

TEST(MemDiskFileTest, MissingFileFailsToOpen) {
    CMemDiskFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(InProgramFolder("none/x.fen").c_str(), kMemDiskOpenFlags, &error));
    EXPECT_EQ(CFile::hFileNull, file.m_hFile);
    // A failed open leaves neither handle nor image, so there is nothing to write. The destructor
    // then has to cope with a file that was never registered.
    EXPECT_EQ(0, file.FlushImage());
}

TEST(MemDiskFileTest, ClosingAndDestroyingWriteTheLastChanges) {
    const std::string first = WriteTestFile("data\\c.fen", PatternBytes(64));
    const std::string second = WriteTestFile("data\\d.fen", PatternBytes(64));
    {
        CMemDiskFile file;
        ASSERT_TRUE(file.Open(first.c_str(), kMemDiskOpenFlags));
        file.Write("closed", 6);
        file.Close();
        EXPECT_EQ(CFile::hFileNull, file.m_hFile);
    }
    {
        // No Close here: the end of the scope destroys the file, and that alone must write the
        // change before the disk is read below.
        CMemDiskFile file;
        ASSERT_TRUE(file.Open(second.c_str(), kMemDiskOpenFlags));
        file.Write("destroyed", 9);
    }
    EXPECT_EQ("closed", ReadTestFile(first).substr(0, 6));
    EXPECT_EQ("destroyed", ReadTestFile(second).substr(0, 9));
}

TEST(MemDiskFileTest, OneThreadWritesEveryChangedFileEachMinuteOfTheClock) {
    // Declared before the files, so the writer takes its first due time from this clock and has
    // ended with the files before the clock goes.
    platform::testing::FakeClock clock;
    const std::string first = WriteTestFile("data\\e.fen", PatternBytes(64));
    const std::string second = WriteTestFile("data\\f.fen", PatternBytes(64));
    CMemDiskFile a;
    CMemDiskFile b;
    ASSERT_TRUE(a.Open(first.c_str(), kMemDiskOpenFlags));
    // Counted after the first open, so the writer thread is already included.
    const size_t threads = ProcessThreadCount();
    ASSERT_TRUE(b.Open(second.c_str(), kMemDiskOpenFlags));
    EXPECT_EQ(threads, ProcessThreadCount()) << "the second file starts no thread";
    a.Write("first", 5);
    b.Write("second", 6);
    std::string expectedA = PatternBytes(64).replace(0, 5, "first");
    std::string expectedB = PatternBytes(64).replace(0, 6, "second");
    // One second short of the 60000 ms after which the first pass is due.
    clock.Advance(59000);
    EXPECT_EQ(PatternBytes(64), ReadTestFile(first)) << "nothing is written before the minute is up";
    clock.Advance(1000);
    // The clock only wakes the writer, which then works on its own thread, so the disk has to be
    // polled.
    EXPECT_TRUE(EventuallyMemDiskEquals(first, expectedA));
    EXPECT_TRUE(EventuallyMemDiskEquals(second, expectedB));
}

TEST(MemDiskFileTest, TheWriterThreadEndsWithTheLastFileAndStartsAgainWithTheNext) {
    const std::string path = WriteTestFile("data\\h.fen", PatternBytes(64));
    const size_t before = ProcessThreadCount();
    // The second round shows that a writer that has ended can be started again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto file = std::make_unique<CMemDiskFile>();
        ASSERT_TRUE(file->Open(path.c_str(), kMemDiskOpenFlags));
        EXPECT_EQ(before + 1, ProcessThreadCount());
        file.reset();
        // The writer is joined; the system may list its thread a moment longer.
        EXPECT_TRUE(platform::testing::PollUntil([&] { return ProcessThreadCount() == before; }));
    }
}

TEST(MemDiskFileTest, ChangesOfAProcessThatExitsWithoutClosingReachTheDisk) {
    const std::string path = WriteTestFile("data\\g.fen", PatternBytes(64));
    // The result 0 only says that the child ended normally; the bytes on disk are checked next.
    ASSERT_EQ(0, RunStoreChildTest("MemDiskFileChild.DISABLED_WritesAndExitsWithoutClosing", path));
    EXPECT_EQ("exit", ReadTestFile(path).substr(0, 4));
}

// The child: the file is never closed nor destroyed.
TEST(MemDiskFileChild, DISABLED_WritesAndExitsWithoutClosing) {
    const char* path = StoreChildArgument();
    ASSERT_NE(nullptr, path);
    // Allocated and never deleted, so no destructor writes the change and only the flusher's pass
    // at exit can.
    auto* file = new CMemDiskFile;
    ASSERT_TRUE(file->Open(path, kMemDiskOpenFlags));
    file->Write("exit", 4);
    // std::exit runs the registered exit handlers, among them the one that stops the flusher after
    // a last pass.
    std::exit(0);
}

} // namespace
