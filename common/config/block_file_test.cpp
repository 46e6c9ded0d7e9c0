#include "common/config/block_file.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/stock/bourse_test_fixture.h"
#include "common/stock/stock_test_util.h"
#include "platform/base/native_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string blockBytes(int32_t header, const std::vector<CodeInfo>& codes, std::string tail = {}) {
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes.append(reinterpret_cast<const char*>(codes.data()), codes.size() * sizeof(CodeInfo));
    return bytes + tail;
}

std::string legacyRecord(std::string_view code) {
    std::string record(12, 'x');
    record.replace(2, 6, code);
    return record;
}

} // namespace

class BlockFileTest : public DemoMarketsTest {
protected:
    void SetUp() override {
        DemoMarketsTest::SetUp();
        UseTestProgramFolder();
        m_folder = platform::NativePath(static_cast<LPCSTR>(GetBlockFolder()));
    }
    void put(const std::string& fileName, const std::string& bytes) {
        std::ofstream(platform::NativePath(static_cast<LPCSTR>(GetBlockFolder() + fileName.c_str())),
                      std::ios::binary)
            << bytes;
    }
    std::string get(const std::string& fileName) {
        std::string bytes;
        EXPECT_TRUE(ReadBlockFileBytes(GetBlockFolder() + fileName.c_str(), bytes));
        return bytes;
    }
    std::string m_folder;
    const CodeInfo m_pufa = MakeCode(0x1101, "600000");
    const CodeInfo m_zhaoshang = MakeCode(0x1101, "600036");
    const CodeInfo m_wanke = MakeCode(0x1201, "000002");
    const CodeInfo m_unknown = MakeCode(0x1101, "699999");
};

TEST(BlockFileParseTest, EveryLayoutAndItsBadLengths) {
    const CodeInfo a = MakeCode(0x1101, "600000");
    const std::string wideRecord = std::string(reinterpret_cast<const char*>(&a), 8) + std::string(36, 'z');
    struct Case {
        const char* what;
        std::string bytes;
        BlockFileFormat format;
        size_t entries;
    } cases[] = {
        {"three bytes", std::string("\x78\x03\0", 3), BlockFileFormat::Unknown, 0},
        {"header only", blockBytes(888, {}), BlockFileFormat::Current, 0},
        {"partial record ignored", blockBytes(888, {a, a}, "12345"), BlockFileFormat::Current, 2},
        {"wide", blockBytes(1974, {}, wideRecord + wideRecord), BlockFileFormat::Wide, 2},
        {"wide empty", blockBytes(1974, {}), BlockFileFormat::Unknown, 0},
        {"wide bad length", blockBytes(1974, {}, wideRecord + "x"), BlockFileFormat::Unknown, 0},
        {"legacy 165", blockBytes(165, {}, legacyRecord("600000") + "abc"), BlockFileFormat::Legacy12, 1},
        {"legacy 911", blockBytes(911, {}, legacyRecord("600000")), BlockFileFormat::Legacy12, 1},
        {"other", blockBytes(777, {a}), BlockFileFormat::Unknown, 0},
    };
    for (const Case& c : cases) {
        const ParsedBlockFile parsed = ParseBlockFile(c.bytes);
        EXPECT_EQ(c.format, parsed.format) << c.what;
        EXPECT_EQ(c.entries, parsed.entries.size()) << c.what;
    }
    const ParsedBlockFile current = ParseBlockFile(blockBytes(888, {a, a}));
    ASSERT_EQ(2u, current.entries.size());
    EXPECT_EQ(a, current.entries[1].code);
    const ParsedBlockFile wide = ParseBlockFile(blockBytes(1974, {}, wideRecord));
    ASSERT_EQ(1u, wide.entries.size());
    EXPECT_EQ(a, wide.entries[0].code);
    EXPECT_EQ(wideRecord, std::string(reinterpret_cast<const char*>(wide.entries[0].wideRecord), 44))
        << "the whole record travels with the key";
}

TEST(BlockFileParseTest, SelfTextLinesNeedAnEqualsSignAndAHexMarket) {
    const std::string text = "self block\r\n1101.600000=浦发\r\n\r\n1101.600004\r\nZZ.600000=x\r\n"
                             "1201.000002xyz=万科=A\r\n1.2=short";
    const ParsedBlockFile parsed = ParseBlockFile(text);
    ASSERT_EQ(BlockFileFormat::SelfText, parsed.format);
    ASSERT_EQ(3u, parsed.entries.size());
    EXPECT_EQ(MakeCode(0x1101, "600000"), parsed.entries[0].code);
    EXPECT_EQ(CString("浦发"), parsed.entries[0].displayText);
    EXPECT_EQ(MakeCode(0x1201, "000002"), parsed.entries[1].code);
    EXPECT_EQ(CString("万科=A"), parsed.entries[1].displayText);
    EXPECT_EQ(MakeCode(0x1, std::string_view("2\0\0\0\0\0", 6)), parsed.entries[2].code);
}

TEST(BlockFileNameTest, NamesThatCannotStayOneFileAreRefused) {
    for (const char* bad : {"", "   ", "a\\b", "a/b", "c:x", "..", "a\tb"})
        EXPECT_TRUE(GetBlockFilePath(bad).IsEmpty()) << bad;
    EXPECT_TRUE(GetBlockFilePath(nullptr).IsEmpty());
    EXPECT_EQ(CString("自选商品"), CleanBlockName("  自选商品 "));
    // The second byte of this GBK character is a backslash: the name is still one file.
    EXPECT_EQ(CString("\xD5\x5C"), CleanBlockName("\xD5\x5C"));
}

TEST_F(BlockFileTest, WrittenBlocksReadBackInOrder) {
    ASSERT_TRUE(WriteBlockFile("我的", {m_zhaoshang, m_pufa, m_unknown}));
    EXPECT_EQ(blockBytes(888, {m_zhaoshang, m_pufa, m_unknown}), get("我的.blk"));

    StockInfoArray stocks;
    CStringArray names, codes;
    EXPECT_EQ(3, ReadBlock(&stocks, "我的", FALSE, nullptr, &names, &codes));
    ASSERT_EQ(2, stocks.GetSize());
    EXPECT_EQ(CString("招商银行"), names[0]);
    EXPECT_EQ(CString("浦发银行"), names[1]);
    ASSERT_EQ(3, codes.GetSize());
    EXPECT_EQ(CString("699999"), codes[2]);
    EXPECT_EQ(2, ReadBlock(nullptr, "我的", FALSE, nullptr, &names, nullptr));
    EXPECT_EQ(1, ReadBlock(nullptr, "我的", TRUE, &m_pufa, nullptr, nullptr));
    EXPECT_EQ(0, ReadBlock(nullptr, "我的", TRUE, &m_wanke, nullptr, nullptr));
    EXPECT_EQ(0, ReadBlock(nullptr, "我的", TRUE, nullptr, nullptr, nullptr));
    EXPECT_EQ(2, LoadBlockStocks(nullptr, " 我的 "));

    GlobalBuffer buffer;
    ASSERT_EQ(3, ReadBlockCodes(buffer, "我的"));
    EXPECT_EQ(m_unknown, static_cast<const CodeInfo*>(buffer.GetData())[2]);
}

TEST_F(BlockFileTest, EmptyAndMissingBlocksGiveNothing) {
    put("empty.blk", blockBytes(888, {}));
    GlobalBuffer buffer;
    EXPECT_EQ(0, ReadBlockCodes(buffer, "empty"));
    EXPECT_EQ(0, LoadBlockStocks(nullptr, "empty"));
    EXPECT_EQ(0, LoadBlockStocks(nullptr, "missing"));
    EXPECT_EQ(0, LoadBlockStocks(nullptr, "   "));
    EXPECT_EQ(nullptr, buffer.Alloc(0));
}

TEST_F(BlockFileTest, LegacyFileIsConvertedOnlyWhenEveryCodeResolves) {
    const std::string mixed = blockBytes(165, {}, legacyRecord("600000") + legacyRecord("699999"));
    put("mixed.blk", mixed);
    EXPECT_EQ(1, LoadBlockStocks(nullptr, "mixed"));
    EXPECT_EQ(mixed, get("mixed.blk"));

    put("known.blk", blockBytes(911, {}, legacyRecord("600036") + legacyRecord("000002")));
    EXPECT_EQ(2, LoadBlockStocks(nullptr, "known"));
    EXPECT_EQ(blockBytes(888, {m_zhaoshang, m_wanke}), get("known.blk"));
    EXPECT_EQ(2, LoadBlockStocks(nullptr, "known"));
}

TEST_F(BlockFileTest, AppendingWritesEachNewKeyOnce) {
    EXPECT_EQ(BlockAppendResult::Missing, AppendBlockCodes("new", {m_pufa}, false));
    EXPECT_FALSE(std::filesystem::exists(m_folder + "new.blk"));
    EXPECT_EQ(BlockAppendResult::Appended, AppendBlockCodes("new", {m_pufa, m_pufa, m_wanke}, true));
    EXPECT_EQ(BlockAppendResult::Appended, AppendBlockCodes("new", {m_wanke, m_zhaoshang}, false));
    EXPECT_EQ(blockBytes(888, {m_pufa, m_wanke, m_zhaoshang}), get("new.blk"));

    put("other.blk", blockBytes(1974, {m_pufa}));
    EXPECT_EQ(BlockAppendResult::Refused, AppendBlockCodes("other", {m_wanke}, true));
    EXPECT_EQ(blockBytes(1974, {m_pufa}), get("other.blk"));
    ASSERT_TRUE(CreateEmptyBlockFile("other"));
    EXPECT_EQ(std::string(), get("other.blk"));
}

TEST_F(BlockFileTest, BlocksHoldingAnInstrument) {
    WriteBlockFile("甲", {m_pufa});
    WriteBlockFile("乙", {m_wanke, m_pufa});
    WriteBlockFile("丙", {m_wanke});
    WriteBlockFile(kPickedStocksBlock, {m_pufa});
    put("丁.BLK", blockBytes(888, {m_pufa}));
    put("戊.x.blk", blockBytes(888, {m_pufa}));
    std::filesystem::create_directory(m_folder + "folder.blk");

    CStringArray names;
    EXPECT_EQ(3, FindBlocksContaining(m_pufa, names, ""));
    std::vector<CString> found(names.GetData(), names.GetData() + names.GetSize());
    std::sort(found.begin(), found.end(),
              [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    std::vector<CString> expected{"丁", "甲", "乙"};
    std::sort(expected.begin(), expected.end(),
              [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    EXPECT_EQ(expected, found);

    WriteIniString("行业", "丙", "", GetBlockFolder() + "block.def");
    WriteIniString("行业", "甲", "", GetBlockFolder() + "block.def");
    WriteIniString("行业", "乙", "", GetBlockFolder() + "UsrDefblock.def");
    CStringArray grouped;
    EXPECT_EQ(2, FindBlocksContaining(m_pufa, grouped, "行业"));
    EXPECT_EQ(CString("甲"), grouped[0]);
    EXPECT_EQ(CString("乙"), grouped[1]);

    StockInfoArray* first = GetFirstBlockStocks("行业", m_wanke);
    ASSERT_NE(nullptr, first);
    ASSERT_EQ(1, first->GetSize());
    EXPECT_EQ(m_wanke, (*first)[0]->code);
    EXPECT_EQ(nullptr, GetFirstBlockStocks("行业", m_unknown));
}

TEST(BlockFileRemoveTest, RemovingKeepsEveryOtherKeyOfTheFile) {
    const CodeInfo a = MakeCode(0x1101, "600000");
    const CodeInfo b = MakeCode(0x1201, "000002");
    const CodeInfo unknown = MakeCode(0x1101, "699999");
    const struct {
        const char* what;
        std::string bytes;
        bool taken;
        std::string after;
    } cases[] = {
        {"current", blockBytes(888, {a, unknown, b, a}), true, blockBytes(888, {unknown, b})},
        {"nothing of it", blockBytes(888, {b}), true, blockBytes(888, {b})},
        {"self text", "self\r\n1101.600000=浦发\r\n1201.000002=万科\r\n", true, blockBytes(888, {b})},
        {"legacy", blockBytes(165, {}, legacyRecord("600000")), false,
         blockBytes(165, {}, legacyRecord("600000"))},
        {"unknown layout", blockBytes(777, {a}), false, blockBytes(777, {a})},
        {"empty", std::string(), false, std::string()},
    };
    for (const auto& c : cases) {
        std::string bytes = c.bytes;
        EXPECT_EQ(RemoveBlockCodes(bytes, {a}), c.taken) << c.what;
        EXPECT_EQ(bytes, c.after) << c.what;
    }
}

TEST_F(BlockFileTest, RemovingFromTheFileKeepsCodesTheTablesDoNotKnow) {
    put("mine.blk", blockBytes(888, {m_pufa, m_unknown, m_wanke}));
    EXPECT_TRUE(RemoveBlockFileCodes("mine", {m_wanke}));
    EXPECT_EQ(blockBytes(888, {m_pufa, m_unknown}), get("mine.blk"));
    EXPECT_FALSE(RemoveBlockFileCodes("missing", {m_wanke}));
    EXPECT_FALSE(std::filesystem::exists(m_folder + "missing.blk"));
}
