// The block report's quote answer taken into the quote cache and "TextHq.dat", the block groups, and
// the block run over the cache.
#include "lmr/analysis/analysis_run.h"
#include "lmr/analysis/block_report_cache.h"
#include "lmr/analysis/formula_tables_fixture.h"

#include "common/formula/formula_keys.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_test_util.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A quote answer 0x0202 of the entries, its length word as given (the entries' bytes by default).
std::string QuoteAnswer(const std::vector<std::tuple<const char*, LONG, LONG, LONG, float>>& entries,
                        long lengthWord = -1) {
    // All bytes before the entries are zero except the type word at the start and the length word
    // at 24.
    std::string bytes(kBlockQuoteEntriesAt, '\0');
    const WORD type = 0x0202;
    std::memcpy(bytes.data(), &type, 2);
    // Any negative length word means the true byte count of the entries. Other values let a test
    // claim more or fewer bytes than are present.
    const DWORD length = lengthWord < 0 ? static_cast<DWORD>(entries.size() * kBlockQuoteEntrySize)
                                        : static_cast<DWORD>(lengthWord);
    std::memcpy(bytes.data() + kBlockQuoteLengthAt, &length, 4);
    for (const auto& [code, open, latest, volume, amount] : entries) {
        char entry[kBlockQuoteEntrySize] = {};
        const CodeInfo key = MakeCode(0x1101, code);
        // Writes the fields at fixed offsets, independently of the packed struct that reads them:
        // code at 0, open at 8, latest at 12, volume at 16 and amount at 20.
        std::memcpy(entry, &key, 8);
        std::memcpy(entry + 8, &open, 4);
        std::memcpy(entry + 12, &latest, 4);
        std::memcpy(entry + 16, &volume, 4);
        std::memcpy(entry + 20, &amount, 4);
        bytes.append(entry, sizeof entry);
    }
    return bytes;
}

int CopyAnswer(BlockReportCache& cache, const std::string& answer, const CString& path) {
    return cache.CopyNowData(reinterpret_cast<const BYTE*>(answer.data()), answer.size(), path);
}

// Three entries with two distinct codes show the difference between the two outputs: two quotes in
// the map, but three lines in the text.
TEST(BlockQuoteAnswer, EntriesGoToTheCacheByCodeAndEveryOneToTheText) {
    BlockReportCache cache;
    const CString path = platform::testing::InProgramFolder("TextHq.dat").c_str();
    const std::string answer =
        QuoteAnswer({{"600000", 1000, 1100, 50, 5500.5f}, {"600001", 2000, 1900, 7, 1330.0f}, {"600000", 1000, 1200, 60, 7200.0f}});
    ASSERT_EQ(1, CopyAnswer(cache, answer, path));
    ASSERT_EQ(2u, cache.quotes.size());
    const BlockMemberQuote* twice = FindBlockQuote(cache.quotes, MakeCode(0x1101, "600000"));
    ASSERT_NE(nullptr, twice);
    EXPECT_EQ(1200, twice->lastPrice) << "the later entry of a code wins";
    EXPECT_EQ(1000, twice->preClose);
    EXPECT_EQ(60u, twice->volume);
    EXPECT_EQ(7200.0f, twice->amount);
    const std::string expected = std::string("代码:600000 \t最新价: 1100 \t开盘价: 1000 \t金额: 5500.500 \t总手: 50\r\n") +
                                 "代码:600001 \t最新价: 1900 \t开盘价: 2000 \t金额: 1330.000 \t总手: 7\r\n" +
                                 "代码:600000 \t最新价: 1200 \t开盘价: 1000 \t金额: 7200.000 \t总手: 60\r\n";
    // The whole file is compared byte for byte, so the order of lines, the tabs and the CRLF
    // endings all count.
    EXPECT_EQ(expected, platform::testing::ReadTestFile(std::string(path)));

    const auto three = std::vector<std::tuple<const char*, LONG, LONG, LONG, float>>{
        {"600000", 1, 1, 1, 1}, {"600001", 1, 1, 1, 1}, {"600002", 1, 1, 1, 1}};
    // Three entries take 72 bytes. A length of 1000 is cut to those 72 and gives 3, 2 * 24 + 23 =
    // 71 gives 2, and 24 gives 1 although more bytes follow. Twenty bytes end before the length
    // word, so the result is 0.
    const struct {
        const char* what;
        std::string answer;
        int result;
        size_t quotes;
    } cases[] = {
        {"a length beyond the bytes present", QuoteAnswer(three, 1000), 1, 3},
        {"a length that is not a whole number of entries", QuoteAnswer(three, 2 * 24 + 23), 1, 2},
        {"bytes beyond the length", QuoteAnswer(three, 24), 1, 1},
        {"no entries", QuoteAnswer({}), 1, 0},
        {"too short for its length", std::string(20, '\0'), 0, 0},
    };
    // One cache serves all the cases, so the counts also prove that each answer clears the quotes
    // of the one before.
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, CopyAnswer(cache, c.answer, path)) << c.what;
        EXPECT_EQ(c.quotes, cache.quotes.size()) << c.what;
    }
}

// The blocks stand at positions 0, 1 and 2. The four names listed give 2, no match, 0 and 2, so
// the group holds 2, 0, 2 in the order of the names and not of the blocks.
TEST(BlockGroups, MembersAreTheListedBlocksInOrder) {
    BlockReportCache cache;
    for (const char* name : {"银行", "券商", "保险"}) {
        cache.blocks.push_back(std::make_unique<BlockInfo>());
        cache.blocks.back()->name = name;
    }
    LlxGridBlockData group;
    CStringArray names;
    for (const char* name : {"保险", "不是板块", "银行", "保险"})
        names.Add(name);
    cache.FillGroupMembers(group, names);
    ASSERT_NE(nullptr, group.members);
    ASSERT_EQ(3, group.members->GetSize()) << "a name without a block is skipped";
    EXPECT_EQ(2u, (*group.members)[0]);
    EXPECT_EQ(0u, (*group.members)[1]);
    EXPECT_EQ(2u, (*group.members)[2]) << "a block named twice counts twice";
    names.RemoveAll();
    // The name list is now empty, so a second fill that did any work would change the count from
    // 3.
    cache.FillGroupMembers(group, names);
    EXPECT_EQ(3, group.members->GetSize()) << "filled once";

    std::vector<std::unique_ptr<LlxGridBlockData>> groups;
    for (const char* name : {"金融", "地区", "金融"}) {
        groups.push_back(std::make_unique<LlxGridBlockData>());
        groups.back()->name = name;
    }
    // Compares addresses, because the name alone could not tell the first group from the third.
    EXPECT_EQ(groups[0].get(), FindBlockGroup(groups, "金融")) << "of two groups of one name, the first";
    EXPECT_EQ(nullptr, FindBlockGroup(groups, "行业"));
}

// A window that keeps what each block's result holds when it arrives.
class BlockRunListener : public CWnd {
public:
    // Holds copies of the numbers and texts. The set that arrives with a message only points at
    // values kept until they are reported, so its pointers are not kept for the checks after the
    // run.
    struct Shown {
        StockUserInfo* block;
        std::map<int, double> numbers;
        std::map<int, std::string> texts;
    };
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDataMessage()) {
            codes.push_back(static_cast<int>(wParam));
            const auto* progress = reinterpret_cast<const CalcProgressRecord*>(lParam);
            // Only a result message has its values read; for the other codes just the number is
            // recorded.
            if (wParam == kAnalysisRunResult && progress->result != nullptr) {
                Shown shown{progress->result->stock, {}, {}};
                for (const auto& [id, value] : (*progress->result->valueSets)[0].numbers)
                    shown.numbers[id] = *value;
                for (const auto& [id, text] : (*progress->result->valueSets)[0].texts)
                    shown.texts[id] = std::string(*text);
                results.push_back(shown);
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<int> codes;
    std::vector<Shown> results;
};

// Sets up two block instruments in the block market and four member stocks, so that a run can go
// from a block's name to its instrument and from its members to their quotes.
class BlockRunTest : public analysis_testing::FormulaTablesTest {
protected:
    void SetUp() override {
        FormulaTablesTest::SetUp();
        // The block market has to exist before it is looked up, and its stock count has to be set
        // before its entries are filled in.
        CreateSpecialBourses();
        CUOBourseInfo* market = FindBourseInfo(kBlockMarket);
        market->SetStockCount(2);
        const char* codes[] = {"BK0001", "BK0002"};
        const char* names[] = {"银行", "券商"};
        for (int i = 0; i < 2; ++i) {
            market->GetStockAt(i)->code = MakeCode(kBlockMarket, codes[i]);
            std::strcpy(market->GetStockAt(i)->name, names[i]);
            // The run looks up a block's instrument by name, so code and name are registered with
            // the position of the entry they belong to.
            market->AddStockKeys(codes[i], names[i], "BK", i);
        }
        for (int i = 0; i < 4; ++i) {
            // Gives codes 600000 to 600003 with the names 成员0 to 成员3.
            members[i] = MakeStock(0x1101, ("60000" + std::to_string(i)).c_str(), ("成员" + std::to_string(i)).c_str());
        }
    }
    void TearDown() override {
        // The markets made in SetUp are freed before the base fixture is taken down, in the
        // reverse order of their making.
        FreeAllBourseInfo();
        FormulaTablesTest::TearDown();
    }
    StockUserInfo members[4];
};

// The first block has members 0, 1 and 3, and member 3 has no quote: the count is still 3, the
// volume is 50 + 20 = 70, and member 0 leads with 1000 to 1100, a rise of 10% against 5%. The
// second block has only member 2, which fell from 1000 to 900.
TEST_F(BlockRunTest, EachBlockGetsItsValuesFromItsMembersQuotes) {
    BlockReportCache cache;
    const std::string answer = QuoteAnswer({{"600000", 1000, 1100, 50, 500}, {"600001", 1000, 1050, 20, 200},
                                            {"600002", 1000, 900, 30, 300}});
    ASSERT_EQ(1, CopyAnswer(cache, answer, platform::testing::InProgramFolder("TextHq.dat").c_str()));
    const std::vector<std::vector<int>> memberLists = {{0, 1, 3}, {2}};
    for (size_t b = 0; b < 2; ++b) {
        cache.blocks.push_back(std::make_unique<BlockInfo>());
        cache.blocks.back()->name = b == 0 ? "银行" : "券商";
        for (int m : memberLists[b])
            cache.blocks.back()->stocks.Add(&members[m]);
    }
    // The job's list points at these elements, so the vector must be complete before the addresses
    // are taken and must not grow afterwards.
    std::vector<AnalysisExtraColumn> owned = {{11525, "股票数", nullptr, {}, GetBuiltinImplementation("BK_NUM")},
                                              {11526, "成交量", nullptr, {}, GetBuiltinImplementation("BK_VOL")},
                                              {11527, "领涨股票", nullptr, {}, GetBuiltinImplementation("BK_LINGZHANG")}};
    std::vector<AnalysisExtraColumn*> columns;
    for (AnalysisExtraColumn& column : owned)
        columns.push_back(&column);
    // With no condition list there are no formulas to find, which is why the job can be made with
    // a null lookup further down.
    void* lists[2] = {&columns, nullptr};
    CalcJobParam job{};
    job.flags = kCalcJobBlockReport;
    // In a block report job this field carries the block cache; the quotes are passed separately
    // in the next one.
    job.combinedCondition = &cache;
    job.quoteCache = &cache.quotes;
    job.columnLists = lists;
    job.endDate = 20240105;

    BlockRunListener listener;
    ASSERT_TRUE(listener.CreateEx(0, nullptr, "blocks", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    AnalysisRun run(MakeAnalysisRunJob(job, {}, nullptr), listener.m_hWnd);
    run.Run();
    // One 4 for each block between the opening 30 and the closing 5, as with single instruments.
    EXPECT_EQ((std::vector<int>{30, 4, 4, 5}), listener.codes);
    ASSERT_EQ(2u, listener.results.size());
    const CUOBourseInfo* market = FindBourseInfo(kBlockMarket);
    // The same address is expected, not an equal copy: the result names the instrument held in the
    // block market.
    EXPECT_EQ(market->GetStockAt(0), listener.results[0].block) << "the block's own instrument";
    EXPECT_EQ(3, listener.results[0].numbers[11525]) << "a member without a quote still counts";
    EXPECT_EQ(70, listener.results[0].numbers[11526]);
    EXPECT_EQ("成员0", listener.results[0].texts[11527]) << "the leader by name";
    EXPECT_EQ(1, listener.results[1].numbers[11525]);
    // Uses count because indexing the map would insert an empty text and hide that the id is
    // absent.
    EXPECT_EQ(0u, listener.results[1].texts.count(11527)) << "no member rose: no leader";
    listener.DestroyWindow();
}

} // namespace
