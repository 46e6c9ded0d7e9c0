/*
 * Checks market initialisation at two levels: single entries go straight to ApplyMarketInitEntry,
 * and whole packets go to ProcessInitPacket as queue records. Helpers build an entry, turn it into
 * bytes, and let a test cut or falsify those bytes before they are applied. During packet tests
 * the installed dictionary builder samples the record's state and the market registry, so the
 * order of the steps is checked as well as their result. Markets, name overrides and the filter
 * text outlive a single call, so the fixture clears them after each test.
 */
#include "common/store/market_init.h"

#include "common/config/code_table_path.h"
#include "common/config/stock_filter.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_init_packet.h"
#include "common/stock/fixed_text.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/column_dictionary_hook.h"
#include "common/store/finance_tables.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Only the address matters: it gives a record a non-null owner. The "no owner" case passes null
// instead and expects a refusal.
int gInitOwner = 1;

// Records the state a queued record had when the queue freed it.
struct StateWatchedRecord : CNI_ReceiveData {
    explicit StateWatchedRecord(LONG* finalState) : finalState(finalState) {}
    // The record is gone when ProcessInitPacket returns, so its last state has to be copied out
    // here. The target must outlive the record.
    ~StateWatchedRecord() override { *finalState = state; }
    LONG* finalState;
};

// Builds no dictionary. Each call adds one element to both vectors, so they stay in step with
// calls.
class CountingColumnDictionary : public ColumnDictionaryBuilder {
public:
    void InitColumnDictionary() override {
        ++calls;
        // 99 marks a call made while no record is being processed, as when a test calls
        // ReloadMarketTables directly.
        statesSeen.push_back(watched ? watched->state : 99);
        // The dictionary is rebuilt after the special markets, the code tables and the trend files.
        const CUOBourseInfo* shanghai = FindBourseInfo(0x1100);
        // True needs both the block market and an open trend file on market 0x1100, so a rebuild
        // that came too early is recorded as false.
        reloadedBefore.push_back(FindBourseInfo(kBlockMarket) && shanghai && shanghai->trendFile);
    }
    int calls = 0;
    // Process sets this just before the call and clears it just after, because the record is freed
    // in between and the pointer would dangle.
    CNI_ReceiveData* watched = nullptr;
    std::vector<LONG> statesSeen;
    std::vector<bool> reloadedBefore;
};

// Tests the bytes read, so an empty code table file counts as no file.
bool CodeTableFileExists(WORD market) {
    CUOBourseInfo probe(market);
    return !platform::testing::ReadTestFile(
                platform::NativePath(static_cast<LPCSTR>(GetCodeTablePath(probe, "int"))))
                .empty();
}

// Without a name block the first entry's leading text must be empty, or it would be read as one.
std::vector<InitPacketEntry> UnnamedFirstEntries() {
    std::vector<InitPacketEntry> entries = DemoExchangeInitEntries();
    entries[0].name.clear();
    return entries;
}

// Takes raw bytes and a separate stock count, so a test can cut the entry short or let the
// packet's count disagree with what the entry holds.
int ApplyEntryBytes(const std::string& bytes, int packetStocks, CUOBourseInfo** out = nullptr,
                    InitProgressSink* sink = nullptr, BOOL withVolume = TRUE) {
    return ApplyMarketInitEntry(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), packetStocks, out,
                                sink, withVolume);
}

// Passes the number of stock records as the packet's count, so that count and the records agree
// and only the entry's own content is under test.
int ApplyEntry(const InitPacketEntry& entry, CUOBourseInfo** out = nullptr, BOOL withVolume = TRUE) {
    return ApplyEntryBytes(BuildInitEntry(entry), static_cast<int>(entry.stocks.size()), out, nullptr,
                           withVolume);
}

// One kind holds all the codes and is numbered one above the market: market 0x1300 gives kind
// 0x1301, which is the number later lookups and filters must use.
InitPacketEntry SmallInitEntry(WORD market, std::vector<std::string> codes) {
    InitPacketEntry entry;
    entry.name = "小市场";
    entry.market = market;
    MarketKindEntry kind{};
    // The surrounding blanks are deliberate: the reinitialisation test expects the name to come
    // back without them.
    SetFixedFieldText(kind.name, sizeof(kind.name), "  A股  ");
    kind.market = static_cast<WORD>(market + 1);
    kind.stockCount = static_cast<SHORT>(codes.size());
    entry.kinds.push_back(kind);
    for (const std::string& code : codes)
        entry.stocks.push_back(
            {"股票" + code, MakeBlankPaddedCode(static_cast<WORD>(market + 1), code), 100, 7});
    return entry;
}

class MarketInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        // The hook points at a member of the fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        SetColumnDictionaryBuilder(&dictionary);
    }
    void TearDown() override {
        SetColumnDictionaryBuilder(nullptr);
        LoadNameOverrides("");
        SetStockFilterText("");
        ClearPinyinTable();
        // Trend files are closed while the descriptors that refer to them still exist; freeing the
        // descriptors comes after.
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
    }

    // Processes a packet through the queue; the state the record ended with.
    LONG Process(const std::string& packet, void* owner = &gInitOwner) {
        // No test expects 77, so a record that was not freed during the call fails the checks for
        // 0.
        LONG finalState = 77;
        auto* record = new StateWatchedRecord(&finalState);
        // A successful packet takes the record from 1 through -2, seen while the tables are
        // reloaded, to 0 when it is freed.
        record->state = 1;
        record->owner = owner;
        record->dataLength = static_cast<DWORD>(packet.size());
        record->data = new BYTE[packet.size() + 1];
        std::memcpy(record->data, packet.data(), packet.size());
        dictionary.watched = record;
        // This call frees the record. Nothing below may use the pointer, and the result comes back
        // through finalState.
        ProcessInitPacket(record);
        dictionary.watched = nullptr;
        return finalState;
    }

    CountingColumnDictionary dictionary;
};

TEST_F(MarketInitTest, NameBlockAndTwoMarketsAreAppliedSavedAndReloaded) {
    // One override for each market, so the renamed stocks show that the name block reaches both
    // entries behind it.
    const std::string overrides = "600000,浦发改名;000001,平安改名;";
    const std::string packet = BuildInitPacket(DemoExchangeInitEntries(), &overrides);
    EXPECT_EQ(0, Process(packet));

    EXPECT_EQ("浦发改名", FindNameOverride("600000"));
    CUOBourseInfo* shanghai = FindBourseInfo(0x1100);
    CUOBourseInfo* shenzhen = FindBourseInfo(0x1200);
    ASSERT_NE(nullptr, shanghai);
    ASSERT_NE(nullptr, shenzhen);
    const int pufa = shanghai->FindCodePosition("600000", 0x1101, SearchByCode);
    ASSERT_GE(pufa, 0);
    EXPECT_EQ("浦发改名", shanghai->GetStockAt(pufa)->GetName());
    const int pingan = shenzhen->FindCodePosition("000001", 0x1201, SearchByCode);
    ASSERT_GE(pingan, 0);
    EXPECT_EQ("平安改名", shenzhen->GetStockAt(pingan)->GetName());
    // The demo data numbers its values by position: a stock at position 3 has the previous close
    // 1003 and the average volume 503. A record applied to the wrong stock would therefore show.
    EXPECT_EQ(1000 + pingan, shenzhen->GetStockAt(pingan)->prevClose);
    EXPECT_EQ(static_cast<DWORD>(500 + pingan), shenzhen->GetStockAt(pingan)->avgVolume5);
    EXPECT_EQ(0x1140, shanghai->kinds[30].market) << "the all-market categories were added";
    EXPECT_TRUE(CodeTableFileExists(0x1100));
    EXPECT_TRUE(CodeTableFileExists(0x1200));
    EXPECT_NE(nullptr, FindBourseInfo(kBlockMarket)) << "special markets created by the reload";
    EXPECT_NE(nullptr, shanghai->trendFile);
    EXPECT_EQ(1, dictionary.calls);
    // A single call that saw -2 shows that the rebuild ran while the record was still in work,
    // before it reached its final 0.
    EXPECT_EQ(std::vector<LONG>{-2}, dictionary.statesSeen);
    EXPECT_EQ(std::vector<bool>{true}, dictionary.reloadedBefore);
}

TEST_F(MarketInitTest, NameOverridesIgnoreAnUnterminatedPair) {
    // Only a pair closed by a semicolon counts. The second pair has none, so 600004 gets no
    // override.
    LoadNameOverrides("600000,甲;600004,乙");
    EXPECT_EQ("甲", FindNameOverride("600000"));
    EXPECT_EQ("", FindNameOverride("600004"));
    // For a repeated code the later pair wins, and blanks belong to both code and name: " 2 " has
    // to be looked up with its blanks.
    LoadNameOverrides("1,a;1,b; 2 , c ;");
    EXPECT_EQ("b", FindNameOverride("1"));
    EXPECT_EQ(" c ", FindNameOverride(" 2 "));
}

TEST_F(MarketInitTest, ReinitialisationKeepsObjectsAndMovesMissingStocksBehind) {
    ASSERT_EQ(1, ApplyEntry(SmallInitEntry(0x1300, {"000010", "000011", "000012"})));
    CUOBourseInfo* market = FindBourseInfo(0x1300);
    ASSERT_NE(nullptr, market);
    // The pointers are kept to compare objects, not codes: 000012 moves from position 2 to 1 and
    // must still be the same object, so pointers held elsewhere stay usable.
    StockUserInfo* kept = market->GetStockAt(2);
    StockUserInfo* dropped = market->GetStockAt(0);

    ASSERT_EQ(1, ApplyEntry(SmallInitEntry(0x1300, {"000011", "000012", "000013"})));
    // Three stocks of the new list plus the missing 000010, which stays in the count at position 3
    // but is no longer found by its code.
    ASSERT_EQ(4, market->GetStockCount());
    EXPECT_EQ(kept, market->GetStockAt(1));
    EXPECT_EQ("000013", CodeInfoToText(&market->GetStockAt(2)->code));
    EXPECT_EQ(dropped, market->GetStockAt(3)) << "the missing stock moves behind the new list";
    EXPECT_LT(market->FindCodePosition("000010", 0x1301, SearchByCode | SearchNoDefault), 0);
    EXPECT_EQ("A股", CString(market->kindNames[0])) << "kind names are trimmed";
}

TEST_F(MarketInitTest, UnregisteredMarketOfARegisteredClassUsesTheClassDescriptor) {
    // 0x1300 belongs to class 0x1000. With only the class registered, the entry takes over this
    // descriptor and changes its market to 0x1300 instead of adding a second one.
    auto* shanghaiClass = new CUOBourseInfo(0x1000);
    ASSERT_TRUE(RegisterBourseInfo(shanghaiClass));
    CUOBourseInfo* out = nullptr;
    ASSERT_EQ(1, ApplyEntry(SmallInitEntry(0x1300, {"000010"}), &out));
    EXPECT_EQ(shanghaiClass, out);
    EXPECT_EQ(1u, GetBourseRegistry().size());
    EXPECT_EQ(0x1300, shanghaiClass->market);
}

TEST_F(MarketInitTest, StockCountIsTheSmallerOfPacketAndDescriptor) {
    InitPacketEntry entry = SmallInitEntry(0x1300, {"000010", "000011", "000012"});
    const std::string bytes = BuildInitEntry(entry);
    // The entry holds three records and its kind counts 3, but the packet's count of 2 is smaller
    // and wins.
    ASSERT_EQ(1, ApplyEntryBytes(bytes, 2));
    EXPECT_EQ(2, FindBourseInfo(0x1300)->GetStockCount());
    // Starts from an empty registry, since stocks missing from a new list stay in the count and
    // would hide the next result.
    FreeAllBourseInfo();

    // The opposite case: the kind now counts 2 while the packet says 3 and three records are
    // present, so 2 wins again.
    entry.kinds[0].stockCount = 2;
    ASSERT_EQ(1, ApplyEntryBytes(BuildInitEntry(entry), 3));
    EXPECT_EQ(2, FindBourseInfo(0x1300)->GetStockCount());
    FreeAllBourseInfo();

    ASSERT_EQ(1, ApplyEntryBytes(bytes, 0)) << "no records: header only";
    EXPECT_EQ(0, FindBourseInfo(0x1300)->GetStockCount());
    EXPECT_EQ(std::string("小市场"), FindBourseInfo(0x1300)->name);
}

TEST_F(MarketInitTest, VolumeFlagAndFullSixteenByteNames) {
    InitPacketEntry entry = SmallInitEntry(0x1300, {"000010"});
    // Sixteen letters fill the name field and leave no terminator, so the name must be read by the
    // width of the field.
    entry.stocks[0].name = "ABCDEFGHIJKLMNOP";
    ASSERT_EQ(1, ApplyEntry(entry, nullptr, FALSE));
    const StockUserInfo* stock = FindBourseInfo(0x1300)->GetStockAt(0);
    // With the volume flag off the average volume stays 0, while the previous close of 100 from
    // the same record is still taken.
    EXPECT_EQ(0u, stock->avgVolume5);
    EXPECT_EQ(100, stock->prevClose);
    EXPECT_EQ("ABCDEFGHIJKLMNOP", stock->GetName());
}

TEST_F(MarketInitTest, FilteredStocksStayClearedInTheList) {
    // A filter item names the kind in hex and then the code, so it says 1301 and not 1300.
    SetStockFilterText("|1301-000011|");
    ASSERT_EQ(1, ApplyEntry(SmallInitEntry(0x1300, {"000010", "000011"})));
    CUOBourseInfo* market = FindBourseInfo(0x1300);
    // A filtered stock keeps its place, so positions still match the records of the packet. A
    // market of 0 marks the cleared slot.
    ASSERT_EQ(2, market->GetStockCount());
    EXPECT_EQ(0, market->GetStockAt(1)->code.market);
    EXPECT_EQ("", market->GetStockAt(1)->GetName());
}

// Nonzero asks for the next stock and 0 stops. Index 0 returns 1 and index 1 returns 0, so the
// second stock is the last one reported.
class StopAfterTwo : public InitProgressSink {
public:
    int OnStockApplied(int index, int count, int first, LPCSTR text) override {
        calls.push_back({index, count, first});
        EXPECT_STREQ("", text);
        return index < 1;
    }
    std::vector<std::vector<int>> calls;
};

TEST_F(MarketInitTest, StoppedProgressKeepsTheStocksAppliedSoFar) {
    StopAfterTwo sink;
    const InitPacketEntry entry = SmallInitEntry(0x1300, {"000010", "000011", "000012"});
    CUOBourseInfo* out = nullptr;
    // Stopping is no failure: the call returns 1 and hands out the market with the first two
    // stocks in place.
    ASSERT_EQ(1, ApplyEntryBytes(BuildInitEntry(entry), 3, &out, &sink));
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 3, 1}, {1, 3, 0}}), sink.calls);
    ASSERT_NE(nullptr, out);
    EXPECT_GE(out->FindCodePosition("000011", 0x1301, SearchByCode | SearchNoDefault), 0);
    EXPECT_LT(out->FindCodePosition("000012", 0x1301, SearchByCode | SearchNoDefault), 0);
}

TEST_F(MarketInitTest, BadEntriesAreRefusedAndChangeNothing) {
    ASSERT_EQ(1, ApplyEntry(SmallInitEntry(0x1300, {"000010"})));
    // Each case starts from a valid entry with two stocks and spoils one thing, so a refusal can
    // be put down to that change. Its codes differ from the stock already applied, which would
    // reveal a partial update.
    const auto bad = [](auto change) {
        InitPacketEntry entry = SmallInitEntry(0x1300, {"000020", "000021"});
        change(entry);
        return entry;
    };
    const struct {
        const char* what;
        InitPacketEntry entry;
    } cases[] = {
        {"date 0", bad([](InitPacketEntry& e) { e.tradeDate = 0; })},
        {"no kinds", bad([](InitPacketEntry& e) { e.kinds.clear(); })},
        {"60 kinds", bad([](InitPacketEntry& e) { e.kinds.resize(60, e.kinds[0]); })},
        {"negative total", bad([](InitPacketEntry& e) { e.kinds[0].stockCount = -2; })},
        {"negative first position", bad([](InitPacketEntry& e) {
             // The copy is added before the first kind is changed, so the second kind stays valid
             // and only the first one is wrong.
             e.kinds.push_back(e.kinds[0]);
             e.kinds[0].firstPosition = -1;
         })},
        {"kind past the total", bad([](InitPacketEntry& e) {
             // The copy keeps its count of 2, while the first kind claims 5 stocks in an entry
             // that has two.
             e.kinds.push_back(e.kinds[0]);
             e.kinds[0].stockCount = 5;
         })},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(0, ApplyEntry(c.entry)) << c.what;
        CUOBourseInfo* market = FindBourseInfo(0x1300);
        EXPECT_EQ(1, market->GetStockCount()) << c.what;
        EXPECT_EQ(1, market->kindCount) << c.what;
        EXPECT_GE(market->FindCodePosition("000010", 0x1301, SearchByCode | SearchNoDefault), 0) << c.what;
    }
    const std::string whole = BuildInitEntry(SmallInitEntry(0x1300, {"000020", "000021"}));
    // One missing byte spoils only the last record, yet the whole entry is refused and the first
    // record is not applied either.
    EXPECT_EQ(0, ApplyEntryBytes(whole.substr(0, whole.size() - 1), 2)) << "records cut";
    EXPECT_EQ(0, ApplyEntryBytes(whole.substr(0, 40), 2)) << "kinds cut";
    EXPECT_EQ(0, ApplyMarketInitEntry(nullptr, 100, 1, nullptr, nullptr, TRUE));
    EXPECT_EQ(1, FindBourseInfo(0x1300)->GetStockCount());

    InitPacketEntry unregistrable = SmallInitEntry(0x0000, {"000010"});
    EXPECT_EQ(0, ApplyEntry(unregistrable));
}

TEST_F(MarketInitTest, RefusedPacketsChangeNothingAndSkipTheReloads) {
    const std::string overrides = "600000,改名;";
    const std::string good = BuildInitPacket(DemoExchangeInitEntries(), &overrides);
    // Has no name block, so the cuts and the false counts below hit the header or the entries
    // themselves.
    const std::string entriesOnly = BuildInitPacket(UnnamedFirstEntries());
    std::vector<InitPacketEntry> inflated = UnnamedFirstEntries();
    // Only the announced number changes. The records stay as they were, so the count reaches past
    // the end of the packet.
    inflated[0].announcedStocks = 500;
    std::vector<InitPacketEntry> negativeKinds = UnnamedFirstEntries();
    negativeKinds[0].announcedKinds = -3;
    const std::string endless(40000, 'x');
    const struct {
        const char* what;
        std::string packet;
        void* owner;
    } cases[] = {
        {"168 bytes", entriesOnly.substr(0, 168), &gInitOwner},
        {"no owner", entriesOnly, nullptr},
        {"cut in the name block", good.substr(0, 20000), &gInitOwner},
        {"name text without end", BuildInitPacket({}, &endless), &gInitOwner},
        {"cut in the first entry", entriesOnly.substr(0, 300), &gInitOwner},
        {"stock count past the end", BuildInitPacket(inflated), &gInitOwner},
        {"negative kind count", BuildInitPacket(negativeKinds), &gInitOwner},
        {"entry count 0", BuildInitPacket(UnnamedFirstEntries(), nullptr, 0, 0), &gInitOwner},
    };
    // The cases share one registry and one set of overrides, so anything a refused packet left
    // behind would also fail the cases after it. The cut at 20000 bytes must not let the overrides
    // before it take effect.
    for (const auto& c : cases) {
        const LONG state = Process(c.packet, c.owner);
        EXPECT_NE(-3, state) << c.what;
        EXPECT_TRUE(GetBourseRegistry().empty()) << c.what;
        EXPECT_EQ("", FindNameOverride("600000")) << c.what;
        EXPECT_FALSE(CodeTableFileExists(0x1100)) << c.what;
    }
    EXPECT_EQ(0, dictionary.calls);
    EXPECT_EQ(0, Process(entriesOnly.substr(0, 168), &gInitOwner)) << "a short record ends done";
}

TEST_F(MarketInitTest, CountBeyondTheEntriesAppliesWhatFitsWithoutDerivedKinds) {
    // The last argument is the announced number of entries: 5, more than the packet carries.
    // Unlike a count of 0 this is no refusal, and the reload still runs.
    const std::string packet = BuildInitPacket(UnnamedFirstEntries(), nullptr, 1, 5);
    EXPECT_EQ(0, Process(packet));
    ASSERT_NE(nullptr, FindBourseInfo(0x1200));
    EXPECT_EQ(std::string(""), FindBourseInfo(0x1100)->name);
    EXPECT_EQ(1, dictionary.calls);
}

TEST_F(MarketInitTest, ReloadAloneFindsTheSavedMarkets) {
    EXPECT_EQ(0, Process(BuildInitPacket(UnnamedFirstEntries())));
    // Drops everything held in memory, so the markets found below can only come from the files the
    // packet saved.
    CloseAllBourseTrendFiles();
    FreeAllBourseInfo();
    ReloadMarketTables();
    CUOBourseInfo* shenzhen = FindBourseInfo(0x1200);
    ASSERT_NE(nullptr, shenzhen);
    EXPECT_EQ(7, shenzhen->GetStockCount());
    EXPECT_GE(shenzhen->FindCodePosition("万科A", 0x1201, SearchByName), 0);
    // One rebuild comes from the packet and one from the direct reload.
    EXPECT_EQ(2, dictionary.calls);
}

} // namespace
