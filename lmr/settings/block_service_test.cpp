/*
 * Runs the block functions on real files in a test settings folder, mostly comparing the exact
 * bytes left on disk. Helpers write block files directly, the cases then call the service through
 * data(), and demo markets supply the instruments, with one key kept outside them to stand for a
 * market not loaded. The last case needs no markets: it refreshes the definition files in a child
 * process that is killed at varying moments.
 */
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_test_util.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

namespace {

// Lays out a block file as a four-byte header in the machine's byte order, followed by the raw
// keys with nothing between them.
std::string serviceBlockBytes(int32_t header, const std::vector<CodeInfo>& codes) {
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes.append(reinterpret_cast<const char*>(codes.data()), codes.size() * sizeof(CodeInfo));
    return bytes;
}

// Copied into a vector so that EXPECT_EQ can compare whole lists, order included.
std::vector<CString> namesOf(const CStringArray& names) {
    return std::vector<CString>(names.GetData(), names.GetData() + names.GetSize());
}

} // namespace

class BlockServiceTest : public SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        RegisterDemoMarkets();
        // A global flag, cleared here so that a case does not see what an earlier one set.
        BlocksModified = FALSE;
    }
    void TearDown() override {
        // Frees the markets before the base class takes the folder down, the reverse of SetUp.
        FreeAllBourseInfo();
        SettingsFolderTest::TearDown();
    }
    StockUserInfo* stock(WORD market, const char* code) {
        const CodeInfo key = MakeCode(market, code);
        StockUserInfo* found = GetStockUserInfo(&key, FALSE);
        // EXPECT rather than ASSERT, which can be used only in functions returning void; after a
        // failure the caller still receives null.
        EXPECT_NE(nullptr, found) << code;
        return found;
    }
    // Bypasses the service and takes the file name with its extension, whereas blockFile takes the
    // bare block name.
    void putBlock(const std::string& name, const std::string& bytes) {
        platform::testing::WriteTestFile("Block\\" + name, bytes);
    }
    std::string blockFile(const char* name) { return ReadSettingsTestFile(GetBlockFilePath(name)); }
    const CodeInfo m_pufa = MakeCode(0x1101, "600000");
    const CodeInfo m_zhaoshang = MakeCode(0x1101, "600036");
    const CodeInfo m_wanke = MakeCode(0x1201, "000002");
    // No demo market has this key, so lookups of it fail while the key itself can still be stored
    // and searched.
    const CodeInfo m_elsewhere = MakeCode(0x5101, "999999");
};

TEST_F(BlockServiceTest, EveryFormatReadsBack) {
    // The five extra bytes are too few for a whole key and must be ignored; the unknown middle key
    // must be left out of the names.
    putBlock("current.blk", serviceBlockBytes(888, {m_pufa, m_elsewhere, m_wanke}) + "12345");
    std::string wide = serviceBlockBytes(1974, {});
    // A wide record is 44 bytes: an 8-byte key and 36 more.
    for (const CodeInfo& code : {m_wanke, m_pufa})
        wide += std::string(reinterpret_cast<const char*>(&code), 8) + std::string(36, '\0');
    putBlock("wide.blk", wide);
    // Four lines but two expected names: the line without "=" and the one with an unreadable
    // market must both be dropped.
    putBlock("self.blk", "SELF\r\n1101.600036=招行\r\n1101.600000\r\nzz.600000=x\r\n1201.000002=万科\r\n");
    std::string legacy = serviceBlockBytes(911, {});
    // A legacy record is 12 bytes: two of filler, the six-character code and four more of filler.
    // The market is not given and has to be found from the code.
    for (const char* code : {"600036", "000002"})
        legacy += std::string("xx") + code + "yyyy";
    putBlock("legacy.blk", legacy);
    // Just two of the header's four bytes, so the file is too short for its format to be
    // recognised.
    putBlock("short.blk", "\x78\x03");

    struct Case {
        const char* name;
        std::vector<CString> names;
    } cases[] = {
        {"current", {"浦发银行", "万科A"}},
        {"wide", {"万科A", "浦发银行"}},
        {"self", {"招商银行", "万科A"}},
        {"legacy", {"招商银行", "万科A"}},
        {"short", {}},
        {"missing", {}},
    };
    for (const Case& c : cases) {
        StockInfoArray stocks;
        CStringArray names;
        EXPECT_EQ(static_cast<int>(c.names.size()),
                  data().ReadBlockStocks(&stocks, c.name, 0, nullptr, nullptr, &names))
            << c.name;
        EXPECT_EQ(c.names, namesOf(names)) << c.name;
    }
    // Reading the legacy file has also rewritten it in the 888 format, now with full keys.
    EXPECT_EQ(serviceBlockBytes(888, {m_zhaoshang, m_wanke}), blockFile("legacy"));

    const CodeInfo anyMarket = MakeCode(0, "600000");
    // Searching works on stored keys, so the key of the market that is not loaded is found
    // although listing leaves it out. The next check uses market 0 to match by code alone.
    EXPECT_EQ(1, data().ReadBlockStocks(nullptr, "current", 1, &m_elsewhere, nullptr, nullptr));
    EXPECT_EQ(1, data().ReadBlockStocks(nullptr, "current", 1, &anyMarket, nullptr, nullptr));
    EXPECT_EQ(0, data().ReadBlockStocks(nullptr, "current", 1, &m_zhaoshang, nullptr, nullptr));
    EXPECT_EQ(0, data().ReadBlockStocks(nullptr, "current", 1, nullptr, nullptr, nullptr));
    EXPECT_EQ(1, data().BlockHasStock("current", stock(0x1101, "600000")));
    EXPECT_EQ(0, data().BlockHasStock("current", nullptr));
}

TEST_F(BlockServiceTest, SelfLinesNameInstrumentsAndWideRecordsClearTheName) {
    putBlock("self.blk", "SELF\r\n1101.600036=招行=甲\r\n1101.600000\r\n5101.999999=外\r\n");
    std::string wide = serviceBlockBytes(1974, {});
    // 8 + 35 + 1 bytes again make 44, with a mark in the last byte, index 43, to show that the
    // record is copied to its end.
    wide += std::string(reinterpret_cast<const char*>(&m_zhaoshang), 8) + std::string(35, '\0') + "w";
    putBlock("wide.blk", wide);
    ASSERT_EQ(1, data().ReadBlockStocks(nullptr, "self", 0, nullptr, nullptr, nullptr));
    const StockInfoData* named = GetExtraData("600036", 0x1101);
    ASSERT_NE(nullptr, named);
    EXPECT_EQ(CString("招行=甲"), named->text) << "everything after the first =";
    EXPECT_EQ(0, std::memcmp(named->data, &m_zhaoshang, sizeof(CodeInfo)));
    EXPECT_EQ(nullptr, GetExtraData("600000", 0x1101)) << "a line without = names nothing";
    EXPECT_EQ(nullptr, GetExtraData("999999", 0x5101)) << "an unknown instrument is skipped";

    // Must follow the "SELF" read: the same instrument already has a display text, and this read
    // has to clear it.
    ASSERT_EQ(1, data().ReadBlockStocks(nullptr, "wide", 0, nullptr, nullptr, nullptr));
    // Fetched again because the wide read stored a new object for this instrument.
    named = GetExtraData("600036", 0x1101);
    ASSERT_NE(nullptr, named);
    EXPECT_EQ(CString(), named->text);
    EXPECT_EQ('w', static_cast<char>(named->data[43])) << "the wide record is kept whole";
}

TEST_F(BlockServiceTest, AppendingAndRemoving) {
    StockUserInfo* pufa = stock(0x1101, "600000");
    // AddStock on a block without a file returns 0 and must not create one; AddStocks below does
    // create it.
    EXPECT_EQ(0, data().UpdateBlock("自选商品", AddStock, pufa, "", FALSE));
    EXPECT_FALSE(
        std::filesystem::exists(platform::NativePath(static_cast<LPCSTR>(GetBlockFilePath("自选商品")))));

    StockInfoArray list;
    list.Add(stock(0x1101, "600036"));
    list.Add(pufa);
    list.Add(stock(0x1201, "000002"));
    list.Add(pufa);
    // Four entries with one repeat: the result is 4, while the file receives three keys in the
    // order of first appearance.
    EXPECT_EQ(4, data().UpdateBlock("自选商品", AddStocks, &list, "", FALSE));
    EXPECT_TRUE(BlocksModified);
    EXPECT_EQ(serviceBlockBytes(888, {m_zhaoshang, m_pufa, m_wanke}), blockFile("自选商品"));
    // Adding an instrument already present still returns 1 and leaves the bytes unchanged.
    EXPECT_EQ(1, data().UpdateBlock("自选商品", AddStock, pufa, "", FALSE));
    EXPECT_EQ(serviceBlockBytes(888, {m_zhaoshang, m_pufa, m_wanke}), blockFile("自选商品"));

    // Instruments of a market not loaded now stay in the block when another is taken out.
    putBlock("自选商品.blk", serviceBlockBytes(888, {m_zhaoshang, m_elsewhere, m_pufa, m_wanke}));
    int notices = 0;
    const ServiceHandle changing = GetSettingsHooks().notifyBlocksChanging.Fill([&] { ++notices; });
    data().ToggleSelfStock(pufa);
    EXPECT_EQ(serviceBlockBytes(888, {m_zhaoshang, m_elsewhere, m_wanke}), blockFile("自选商品"));
    // The second toggle puts the instrument at the end, not back in its old place.
    data().ToggleSelfStock(pufa);
    EXPECT_EQ(serviceBlockBytes(888, {m_zhaoshang, m_elsewhere, m_wanke, m_pufa}), blockFile("自选商品"));
    // One notice per toggle, whether it removes directly or adds through UpdateBlock.
    EXPECT_EQ(2, notices);

    StockInfoArray except, rest;
    except.Add(stock(0x1201, "000002"));
    data().GetBlockStocksExcept("自选商品", except, rest);
    // Four keys are in the file; the one not loaded gives no instrument and the excepted one is
    // removed, which leaves two.
    ASSERT_EQ(2, rest.GetSize());
    EXPECT_EQ(m_zhaoshang, rest[0]->code);
    EXPECT_EQ(m_pufa, rest[1]->code);
}

TEST_F(BlockServiceTest, SelectedStocksComeFromTheActiveView) {
    // AddStock needs an existing file, and an empty one is enough. The first call still fails
    // because no selection hook is filled yet.
    putBlock("板块.blk", "");
    EXPECT_EQ(0, data().UpdateBlock("板块", AddStock, nullptr, "", FALSE));
    const ServiceHandle selection = GetSettingsHooks().getSelectedStocks.Fill([&](StockInfoArray& selected) {
        selected.Add(stock(0x1201, "000002"));
        return true;
    });
    EXPECT_EQ(1, data().UpdateBlock("板块", AddStock, nullptr, "", FALSE));
    EXPECT_EQ(serviceBlockBytes(888, {m_wanke}), blockFile("板块"));
    // A single AddStock does not raise the flag, unlike AddStocks.
    EXPECT_FALSE(BlocksModified);

    putBlock("旧.blk", serviceBlockBytes(1974, {}));
    // A wide block refuses the append and must stay byte for byte as it was.
    EXPECT_EQ(0, data().UpdateBlock("旧", AddStock, stock(0x1101, "600000"), "", FALSE));
    EXPECT_EQ(serviceBlockBytes(1974, {}), blockFile("旧"));
}

TEST_F(BlockServiceTest, ListsDefinitionsAndRefusedNames) {
    const CString folder = GetBlockFolder();
    // With no definitions written yet, the self block alone is listed.
    EXPECT_EQ(1, data().EnumBlocks(UserBlocks, nullptr, nullptr, ""));
    EXPECT_EQ(1, data().BlockExists("自选商品"));
    EXPECT_EQ(0, data().BlockExists(""));

    // The spaces around the name are trimmed, so the block is registered and found below without
    // them.
    EXPECT_EQ(1, data().UpdateBlock(" 我的 ", Recreate, nullptr, "自定义板块", FALSE));
    // Register returns 0 even on success; the listing further down proves that it worked.
    EXPECT_EQ(0, data().UpdateBlock("银行", Register, nullptr, "金融", TRUE));
    EXPECT_EQ(0, data().UpdateBlock("保险", Register, nullptr, "金融", TRUE));
    // A user section inside the system definitions must not add to the two system blocks expected
    // below.
    WriteIniString("自定义板块", "不算", "", folder + "block.def");
    CStringArray user, system;
    EXPECT_EQ(2, data().EnumBlocks(UserBlocks, &user, nullptr, ""));
    EXPECT_EQ((std::vector<CString>{"自选商品", "我的"}), namesOf(user));
    EXPECT_EQ(2, data().EnumBlocks(SystemBlocks, &system, nullptr, ""));
    EXPECT_EQ((std::vector<CString>{"银行", "保险"}), namesOf(system));
    EXPECT_EQ(1, data().BlockExists("我的"));
    EXPECT_EQ(2, data().LoadSystemBlockNames());
    EXPECT_EQ(CString("保险"), data().GetSystemBlockName(1));
    EXPECT_EQ(CString(), data().GetSystemBlockName(2));

    // Neither of these two files may be listed: the first for its reserved name, the second
    // because the name is split at its first dot.
    putBlock("条件选股.blk", serviceBlockBytes(888, {}));
    putBlock("a.b.blk", serviceBlockBytes(888, {}));
    CStringArray files;
    EXPECT_EQ(2, data().EnumBlocks(BlockFiles, &files, nullptr, ""));
    EXPECT_EQ((std::vector<CString>{"自选商品", "我的"}), namesOf(files));
    // Without an array the listing itself would return 0, so 1 can only mean that the name was
    // found.
    EXPECT_EQ(1, data().EnumBlocks(BlockFiles, nullptr, nullptr, "我的"));

    EXPECT_EQ(0, data().UpdateBlock("我的", Unregister, nullptr, "自定义板块", FALSE));
    // Unregistering removes the name but not the file, which the Delete that follows takes away.
    EXPECT_EQ(0, data().BlockExists("我的"));
    EXPECT_EQ(1, data().UpdateBlock("我的", Delete, nullptr, "", FALSE));
    EXPECT_FALSE(
        std::filesystem::exists(platform::NativePath(static_cast<LPCSTR>(GetBlockFilePath("我的")))));

    // Path separators, a colon, blanks and a control character are each refused.
    for (const char* bad : {"..\\x", "a/b", "c:d", "   ", "\x01"})
        EXPECT_EQ(0, data().UpdateBlock(bad, Recreate, nullptr, "", FALSE)) << bad;
    EXPECT_EQ(0, data().ReadBlockStocks(nullptr, nullptr, 0, nullptr, nullptr, nullptr));
}

class BlockDefinitionsTest : public SettingsFolderTest {};

TEST_F(BlockDefinitionsTest, RefreshRebuildsOnceAndSurvivesBeingKilled) {
    const CString folder = GetBlockFolder();
    platform::testing::WriteTestFile("Block\\block.def", "[行业]\r\n银行=1\r\n[地区]\r\n上海=\r\n");
    platform::testing::WriteTestFile("Block\\UsrDefblock.def",
                                     "[行业]\r\n我的=\r\n[自定义板块]\r\n自选商品=-\r\n");
    platform::testing::WriteTestFile("Block\\UsrblockInfo.dat", "old");
    ASSERT_EQ(1, RefreshBlockDefinitions());
    const CString current = folder + "block.def";
    const std::string rebuilt = ReadSettingsTestFile(current);
    // The default "absent" tells a missing key from one with an empty value: the key must be
    // there, its old value 1 gone.
    EXPECT_EQ(CString(""), ReadIniText("行业", "银行", "absent", current));
    // This key came from the user definitions, so the rebuild has merged both files.
    EXPECT_EQ(CString(""), ReadIniText("行业", "我的", "absent", current));
    EXPECT_EQ(CString(""), ReadIniText("自定义板块", "自选商品", "absent", current));
    EXPECT_EQ(std::string(), ReadSettingsTestFile(folder + "UsrblockInfo.dat"));
    // The former block.def survives unchanged under the doubled extension.
    EXPECT_EQ("[行业]\r\n银行=1\r\n[地区]\r\n上海=\r\n", ReadSettingsTestFile(folder + "block.def.def"));

    // Nothing changed: the next start leaves the files alone.
    platform::testing::WriteTestFile("Block\\UsrblockInfo.dat", "kept");
    RefreshBlockDefinitions();
    EXPECT_EQ("kept", ReadSettingsTestFile(folder + "UsrblockInfo.dat"));

    // The fixed seed repeats the same delays in each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 random(20240105);
    for (int round = 0; round < 20; ++round) {
        // Each round starts from the same complete file, whatever the previous kill left behind.
        platform::testing::WriteTestFile("Block\\block.def", rebuilt);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run on into the rest of the tests.
            // Removing the saved copy makes each refresh start without it.
            for (;;)
                RefreshBlockDefinitions(), std::filesystem::remove(platform::NativePath(
                                               static_cast<LPCSTR>(folder + "block.def.def")));
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        // SIGKILL cannot be caught, so the child gets no chance to finish a write or tidy up.
        kill(child, SIGKILL);
        // Waits until the child is really gone, so that it cannot write while the file is being
        // checked.
        waitpid(child, nullptr, 0);
        // A kill at an arbitrary point must leave a block.def in which keys from both sources can
        // still be read.
        EXPECT_EQ(CString(""), ReadIniText("行业", "我的", "absent", current)) << round;
        EXPECT_EQ(CString(""), ReadIniText("地区", "上海", "absent", current)) << round;
    }
}
