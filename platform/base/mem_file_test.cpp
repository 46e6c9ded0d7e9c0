#include "platform/base/mem_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Shows the buffer size and counts growth.
class CProbeMemFile : public CMemFile {
public:
    using CMemFile::CMemFile;
    SIZE_T BufferSize() const { return m_nBufferSize; }
    int grows = 0;

protected:
    void GrowFile(SIZE_T dwNewLen) override {
        ++grows;
        CMemFile::GrowFile(dwNewLen);
    }
};

// Keeps its image in its own block, as a disk-mirroring file does.
class CBlockMemFile : public CMemFile {
public:
    explicit CBlockMemFile(HANDLE borrowed) : CMemFile(1024) {
        m_hFile = borrowed;
        m_block.assign(100, 'x');
        Attach(m_block.data(), 100, 1024);
        m_nFileSize = 100;
    }
    std::vector<BYTE> m_block;

protected:
    void GrowFile(SIZE_T dwNewLen) override {
        SIZE_T size = m_nBufferSize;
        while (size < dwNewLen)
            size += m_nGrowBytes;
        m_block.resize(size);
        m_lpBuffer = m_block.data();
        m_nBufferSize = size;
    }
};

int MemoryExceptionRaised(const std::function<void()>& action) {
    try {
        action();
    } catch (CMemoryException* e) {
        e->Delete();
        return 1;
    }
    return 0;
}

} // namespace

TEST(MemFile, GrowsInStepsOfTheGrowSize) {
    CProbeMemFile file(100);
    std::string data(250, 'd');
    file.Write(data.data(), 250);
    EXPECT_EQ(300u, file.BufferSize());
    EXPECT_EQ(250u, file.GetLength());
    file.Write("e", 1);
    EXPECT_EQ(300u, file.BufferSize());
    EXPECT_EQ(1, file.grows);

    file.SeekToBegin();
    std::string back(260, '\0');
    EXPECT_EQ(251u, file.Read(back.data(), 260));
    EXPECT_EQ(data + "e", back.substr(0, 251));
}

TEST(MemFile, WritingPastTheEndFillsTheGapWithZeros) {
    CMemFile file;
    file.Write("ab", 2);
    file.Seek(5, CFile::begin);
    file.Write("c", 1);
    EXPECT_EQ(6u, file.GetLength());
    BYTE* data = file.Detach();
    EXPECT_EQ(0, std::memcmp("ab\0\0\0c", data, 6));
    std::free(data);
    EXPECT_EQ(0u, file.GetLength());
}

TEST(MemFile, AttachedFixedBlockIsTheContentAndCannotGrow) {
    BYTE block[4] = {'w', 'x', 'y', 'z'};
    CMemFile file(block, sizeof(block));
    EXPECT_EQ(4u, file.GetLength());
    char c = 0;
    file.Seek(-1, CFile::end);
    EXPECT_EQ(1u, file.Read(&c, 1));
    EXPECT_EQ('z', c);
    file.SeekToBegin();
    file.Write("W", 1);
    EXPECT_EQ('W', block[0]);
    EXPECT_EQ(1, MemoryExceptionRaised([&] { file.Write("12345", 5); }));
    EXPECT_EQ(CFileException::badSeek, [&] {
        try {
            file.Seek(-1, CFile::begin);
        } catch (CFileException* e) {
            int cause = e->m_cause;
            e->Delete();
            return cause;
        }
        return -1;
    }());
    EXPECT_EQ(block, file.Detach());
}

TEST(MemFile, GrowFileOverrideOwnsTheMemory) {
    // The borrowed handle of a disk file says the memory file is open, and is never closed by it.
    HANDLE borrowed = reinterpret_cast<HANDLE>(static_cast<intptr_t>(1));
    CBlockMemFile file(borrowed);
    EXPECT_EQ(borrowed, file.m_hFile);
    file.Seek(100, CFile::begin);
    file.Write("!", 1);
    EXPECT_EQ(1124u, file.m_block.size());
    EXPECT_EQ('x', file.m_block[99]);
    EXPECT_EQ('!', file.m_block[100]);
    EXPECT_EQ(101u, file.GetLength());
    file.Close();
    EXPECT_EQ(CFile::hFileNull, file.m_hFile);
}

TEST(MemFile, SetLengthCutsAndExtends) {
    CMemFile file(16);
    file.Write("abcdef", 6);
    file.SetLength(2);
    EXPECT_EQ(2u, file.GetPosition());
    file.SetLength(4);
    file.SeekToBegin();
    char buffer[8];
    ASSERT_EQ(4u, file.Read(buffer, sizeof(buffer)));
    EXPECT_EQ(std::string("ab\0\0", 4), std::string(buffer, 4));
}
