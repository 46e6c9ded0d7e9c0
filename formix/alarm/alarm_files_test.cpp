/*
 * Checks the byte layout of the two alarm files and what survives when they are read back.
 * Expected files are built field by field and compared with what the writers produce, or put on
 * disk for the readers. The fixture's known stocks stand behind the resolver that turns stored
 * codes into pointers. Damaged files claim more than they hold, to show which records are kept.
 */
#include "formix/alarm/alarm_files.h"

#include "common/config/archive_file.h"
#include "common/config/config_test_support.h"
#include "common/formula/alarm_records.h"
#include "formix/alarm/alarm_test_support.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/testing/fake_clock.h"

namespace {

using alarm_testing::Bytes;
using alarm_testing::MakeStock;

// Returns what the callback stores, without touching the disk. The archive is closed in its own
// scope so that its buffer reaches the memory file before the length is taken.
template <class Store> std::string StreamBytes(Store store) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    // Writing left the position at the end, so reading has to start over.
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

class AlarmFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        known.push_back(MakeStock(0x1101, "600000", "浦发银行"));
        known.push_back(MakeStock(0x1201, "000001", "平安银行"));
    }
    // Finds a stock by its full code, market word included, and gives null for an unknown one. The
    // pointers belong to the known list, so loaded alarms must not be used after the fixture is
    // gone.
    AlarmStockResolver Resolver() {
        return [this](const CodeInfo& code) -> StockUserInfo* {
            for (const auto& stock : known)
                if (stock->code == code)
                    return stock.get();
            return nullptr;
        };
    }
    // The result tells whether the whole file was read. Alarms read before a failure are in the
    // list either way.
    BOOL LoadDefinitions(AlarmList& alarms, LONG& period) {
        return LoadArchiveFile(AlarmConditionFilePath(),
                               [&](CArchive& ar) { ReadAlarmConditions(ar, alarms, period, Resolver()); });
    }
    std::vector<std::unique_ptr<StockUserInfo>> known;
};

// The first alarm has the formula type but holds a combined condition, so it is written with
// presence word 0. The second has the matching type, so its condition follows the word 1.
TEST_F(AlarmFilesTest, DefinitionsAreWrittenFieldByFieldAndAConditionOnlyWhenItMatchesTheType) {
    AlarmList alarms;
    auto first = std::make_unique<CAdvancedAlarmData>();
    first->name = "均线预警";
    first->hitCount = 2;
    first->soundFile = "a.wav";
    first->instruments = {known[0].get(), known[1].get()};
    // A formula-type alarm that only holds a combined condition keeps no condition in the file.
    first->SetUnionCondition(new UnionSelCondition);
    auto second = std::make_unique<CAdvancedAlarmData>();
    second->name = "b";
    second->blockName = "自选股";
    second->flags = kAlarmBlock | kAlarmEnabled;
    second->soundFile = "";
    second->conditionType = kAlarmCombinedCondition;
    auto* combined = new UnionSelCondition;
    combined->name = "组合";
    second->SetUnionCondition(combined);
    alarms.push_back(std::move(first));
    alarms.push_back(std::move(second));

    ASSERT_TRUE(SaveArchiveFile(AlarmConditionFilePath(),
                                [&](CArchive& ar) { WriteAlarmConditions(ar, alarms, 30); }));

    // The condition's bytes come from its own Serialize, so this test fixes where they stand in
    // the file, not how they are laid out.
    const std::string combinedBytes = StreamBytes([&](CArchive& ar) { combined->Serialize(ar); });
    Bytes expected;
    expected.I32(2);
    // In order: name, block name, flags, shared period, hit count, sound file. The instrument
    // count and the code and market pairs follow, then the condition type and the presence word.
    // The flags were never set above, so this is also the value a new alarm starts with.
    expected.Text("均线预警").Text("").I16(0xC04E).I32(30).I32(2).Text("a.wav");
    expected.I32(2).Text("600000").I16(0x1101).Text("000001").I16(0x1201);
    expected.I32(1).I32(0);
    expected.Text("b").Text("自选股").I16(0x4001).I32(30).I32(0).Text("").I32(0);
    expected.I32(0).I32(1).Append(combinedBytes);
    EXPECT_EQ(ProgramFileBytes(AlarmConditionFilePath()), expected.data);

    AlarmList loaded;
    // Starts at a value other than the stored 30, so that the check below proves the period was
    // read.
    LONG period = 5;
    ASSERT_TRUE(LoadDefinitions(loaded, period));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(period, 30);
    EXPECT_EQ(loaded[0]->instruments, (std::vector<StockUserInfo*>{known[0].get(), known[1].get()}));
    EXPECT_EQ(loaded[0]->conditionType, kAlarmFormulaCondition);
    EXPECT_EQ(loaded[0]->FormulaCondition(), nullptr);
    EXPECT_EQ(loaded[0]->UnionCondition(), nullptr);
    ASSERT_NE(loaded[1]->UnionCondition(), nullptr);
    EXPECT_STREQ(loaded[1]->UnionCondition()->name, "组合");
    EXPECT_STREQ(loaded[1]->blockName, "自选股");
    EXPECT_EQ(loaded[1]->flags, 0x4001);
}

// The two records carry the periods 7 and 9, and 9 remains. Of the first alarm's two instruments
// only the known "000001" is kept.
TEST_F(AlarmFilesTest, ReadingKeepsTheLastPeriodDropsUnknownInstrumentsAndSkipsOddPresenceWords) {
    Bytes file;
    file.I32(2);
    file.Text("x").Text("").I16(0xC04E).I32(7).I32(0).Text("s").I32(2);
    file.Text("999999").I16(0x1101).Text("000001").I16(0x1201);
    // A presence word other than 0 or 1 is followed by nothing of the condition.
    file.I32(1).I32(2);
    // The second record starts right after the odd presence word 2. Its name and hit count come
    // out right only if the reader took exactly the fields before it.
    file.Text("y").Text("").I16(0xC04E).I32(9).I32(4).Text("s").I32(0).I32(1).I32(0);
    PutProgramFile(AlarmConditionFilePath(), file.data);

    AlarmList loaded;
    LONG period = 5;
    ASSERT_TRUE(LoadDefinitions(loaded, period));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(period, 9);
    EXPECT_EQ(loaded[0]->instruments, std::vector<StockUserInfo*>{known[1].get()});
    EXPECT_EQ(loaded[0]->FormulaCondition(), nullptr);
    EXPECT_STREQ(loaded[1]->name, "y");
    EXPECT_EQ(loaded[1]->hitCount, 4);
}

TEST_F(AlarmFilesTest, ADamagedDefinitionsFileKeepsTheRecordsBeforeTheDamage) {
    struct Case {
        const char* what;
        int32_t alarms;
        int32_t instrumentsOfSecond;
    };
    const Case cases[] = {
        {"more alarms than the file holds", 0x7FFFFFFF, 0},
        {"more instruments than the file holds", 2, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file;
        file.I32(c.alarms);
        file.Text("whole").Text("").I16(0xC04E).I32(5).I32(0).Text("s").I32(0).I32(1).I32(0);
        // This record stops after its instrument count, so both cases run into the end of the
        // file: the first at the missing condition type, the second at the missing instruments.
        file.Text("cut").Text("").I16(0xC04E).I32(5).I32(0).Text("s").I32(c.instrumentsOfSecond);
        PutProgramFile(AlarmConditionFilePath(), file.data);
        AlarmList loaded;
        LONG period = 5;
        EXPECT_FALSE(LoadDefinitions(loaded, period));
        // The unfinished "cut" is dropped, while "whole" stays although the load as a whole
        // failed.
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_STREQ(loaded[0]->name, "whole");
    }
}

TEST(AlarmHitFileTest, HitsAreKeptOnlyWhenTheOptionsAskAndLoseTheirNewMark) {
    AlarmHitList hits;
    auto bare = std::make_unique<AlarmDisplayData>();
    // The parts are packed as decimal digits: month 3, day 1, 9 hours and 5 minutes give 3010905.
    bare->time = AlarmHitTime(3, 1, 9, 5);
    bare->code = {0x1101, {'6', '0', '0', '0', '0', '0'}};
    bare->description = "line\r\nnext";
    bare->alarmName = "均线";
    bare->alarmIndex = 0;
    // Copied after the common fields are set, so the two hits differ only in values, alarm index
    // and flags.
    auto full = std::make_unique<AlarmDisplayData>(*bare);
    full->values = {1.5, -2.25, 1e10};
    full->alarmIndex = 2;
    full->hitFlags = 0x0003;
    hits.push_back(std::move(bare));
    hits.push_back(std::move(full));

    EXPECT_EQ(StreamBytes([&](CArchive& ar) { WriteAlarmHits(ar, kAlarmSharedSound, hits); }),
              Bytes().I16(2).data);
    EXPECT_EQ(hits[0]->hitFlags, kAlarmHitNew) << "nothing written, nothing seen";

    ASSERT_TRUE(SaveArchiveFile(AlarmInfoFilePath(), [&](CArchive& ar) { WriteAlarmHits(ar, 3, hits); }));
    Bytes expected;
    expected.I16(3).I32(2);
    // The new mark is cleared before the flags are written, so this hit is stored with 0 and the
    // next one, which had 3, with 2. The value count stands before the flags, with the values
    // between them.
    expected.I32(3010905).I16(0x1101).Text("600000").Text("line\r\nnext").I32(0).Text("均线").I32(0).I16(0);
    expected.I32(3010905).I16(0x1101).Text("600000").Text("line\r\nnext").I32(2).Text("均线").I32(3);
    expected.F64(1.5).F64(-2.25).F64(1e10).I16(2);
    EXPECT_EQ(ProgramFileBytes(AlarmInfoFilePath()), expected.data);
    EXPECT_EQ(hits[0]->hitFlags, 0);
    EXPECT_EQ(hits[1]->hitFlags, 2);

    AlarmHitList loaded;
    // A leftover entry: if reading did not empty the list first, there would be three hits below.
    loaded.push_back(std::make_unique<AlarmDisplayData>());
    WORD options = 0;
    ASSERT_TRUE(
        LoadArchiveFile(AlarmInfoFilePath(), [&](CArchive& ar) { ReadAlarmHits(ar, options, loaded); }));
    EXPECT_EQ(options, 3);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(loaded[0]->values.empty());
    EXPECT_EQ(loaded[1]->values, (std::vector<double>{1.5, -2.25, 1e10}));
    // The code is a six-character array with no promise of a closing zero, so the length is given.
    EXPECT_EQ(std::string(loaded[1]->code.code, 6), "600000");
    EXPECT_STREQ(loaded[1]->description, "line\r\nnext");
    EXPECT_EQ(loaded[1]->alarmIndex, 2);

    // Options without the keep bit end the reading early, but the hits loaded before must still be
    // gone.
    PutProgramFile(AlarmInfoFilePath(), Bytes().I16(2).data);
    options = 0;
    ASSERT_TRUE(
        LoadArchiveFile(AlarmInfoFilePath(), [&](CArchive& ar) { ReadAlarmHits(ar, options, loaded); }));
    EXPECT_EQ(options, 2);
    EXPECT_TRUE(loaded.empty());
}

// The hit announces 0x7FFFFFFF values and one follows. The load fails and the hit is dropped, but
// the options word was already read and stays 1.
TEST(AlarmHitFileTest, AHitWithMoreValuesThanTheFileHoldsIsNotKept) {
    Bytes file;
    file.I16(1).I32(1).I32(1).I16(0x1101).Text("600000").Text("").I32(0).Text("n").I32(0x7FFFFFFF).F64(1);
    PutProgramFile(AlarmInfoFilePath(), file.data);
    AlarmHitList loaded;
    WORD options = 0;
    EXPECT_FALSE(
        LoadArchiveFile(AlarmInfoFilePath(), [&](CArchive& ar) { ReadAlarmHits(ar, options, loaded); }));
    EXPECT_EQ(options, 1);
    EXPECT_TRUE(loaded.empty());
}

TEST(AlarmHitRecordTest, AFreshHitTakesTheLocalTimeWithoutTheYear) {
    // The clock has to be set before the hit is created, because the constructor takes the time.
    // The year and the 59 seconds leave no trace in 3010905.
    platform::testing::FakeClock clock(2026, 3, 1, 9, 5, 59);
    AlarmDisplayData hit;
    EXPECT_EQ(hit.time, 3010905);
    EXPECT_EQ(hit.alarmIndex, -1);
    EXPECT_EQ(hit.hitFlags, kAlarmHitNew);
    EXPECT_EQ(hit.link, nullptr);
}

} // namespace
