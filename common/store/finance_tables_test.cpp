/*
 * Checks the finance and ex-rights tables against files built byte by byte, then the bar
 * adjustment that uses ex-rights events and the loader of info index records. The fixture tests
 * write a file in the Setting folder or outside it, load it, and read the result back through the
 * lookups, the saved bytes or the profile map. The tables are program-wide, so the fixture deletes
 * them after a test; otherwise one case would see the entries of another. The plain adjustment
 * tests build their event lists on the stack and need neither tables nor profile.
 */
#include "common/store/finance_tables.h"

#include "common/config/answer_extras.h"
#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "common/store/ex_rights_adjust.h"
#include "common/store/ex_rights_file_test_support.h"
#include "common/store/info_index_file.h"
#include "platform/base/native_path.h"
#include "platform/base/pointer_token.h"
#include "platform/base/win_time.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

// Keeps profile values in a map, so a test can read back what a load stored. Section and entry are
// joined by a slash: "LastUpdated" and "exright.dat" give the key "LastUpdated/exright.dat".
class ProfileStandIn : public IMarvaneApp {
public:
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR def) override {
        auto it = values.find(std::string(section) + "/" + entry);
        return it == values.end() ? CString(def) : CString(it->second.c_str());
    }
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) override {
        values[std::string(section) + "/" + entry] = value;
        return TRUE;
    }
    void SetProfileFile(LPCTSTR) override {}
    std::map<std::string, std::string> values;
};

// Copies at most six characters without a terminator; shorter text such as ".." leaves the
// remaining characters zero.
CodeInfo TableCode(const char* text) {
    CodeInfo code{0x1101, {}};
    std::memcpy(code.code, text, std::min<size_t>(6, std::strlen(text)));
    return code;
}

// Builds one 166-byte record: four zero bytes, the code at 4, eight marker bytes at 10 and 37
// floats from 18, since 18 + 37 * 4 = 166. The floats rise by one from first, so a wrong offset
// shows up as a wrong value.
std::string FinanceRecordBytes(const char* code, float first) {
    std::string record(kFinanceFileRecord, '\0');
    std::memcpy(record.data() + 4, code, 6);
    // These eight bytes land in the first two figures of a loaded entry, so the float sequence
    // runs from figures[2] to figures[38].
    std::memcpy(record.data() + 10, "carried!", 8);
    for (int j = 0; j < 37; ++j) {
        const float value = first + j;
        std::memcpy(record.data() + 18 + 4 * j, &value, 4);
    }
    return record;
}

class FinanceTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        SetMarvaneApp(&app);
    }
    // Passing 1 deletes the tables themselves and not just their entries; the test that expects -1
    // for a missing ex-rights table relies on this. The app is unset before the fixture member it
    // points to is destroyed.
    void TearDown() override {
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
        SetMarvaneApp(nullptr);
    }
    std::string Native(const CString& path) { return platform::NativePath(std::string(path)); }
    std::string WriteSetting(const char* name, const std::string& bytes) {
        return WriteTestFile(std::string("Setting\\") + name, bytes);
    }
    // The repeated 600000 block carries the latest date and a bonus of 9. It covers two rules at
    // once: its events must not reach the table, yet its date still counts for the profile.
    std::string ExRightsFile() {
        return ExRightsFileOf(
            {ExRightsBlock("600000", {{2023, 6, 15, 1.0f, 0, 0, 0.5f}, {2024, 7, 1, 0, 0.3f, 8.0f, 0}}),
             ExRightsBlock("000001", {{2022, 5, 10, 0, 0, 0, 0.2f}}),
             ExRightsBlock("600000", {{2025, 1, 1, 9.0f, 0, 0, 0}})});
    }
    ProfileStandIn app;
};

// The 100 trailing bytes are shorter than a record and are ignored. The two records of 600000
// start at 1 and 500, so figures[2] tells which one was kept.
TEST_F(FinanceTablesTest, FinanceFileLoadsWholeRecordsAndTheFirstOfACodeWins) {
    WriteSetting("curfinance.fin", std::string(8, '\0') + FinanceRecordBytes("600000", 1) +
                                       FinanceRecordBytes("000001", 100) + FinanceRecordBytes("600000", 500) +
                                       std::string(100, 'z'));
    EXPECT_EQ(2, LoadFinanceData(""));
    const CodeInfo code = TableCode("600000");
    HisFinanceData* found = FindFinanceData(&code);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(1, found->valid);
    EXPECT_EQ(0, std::memcmp(found->figures, "carried!", 8));
    EXPECT_FLOAT_EQ(1.0f, found->figures[2]) << "the first record of the code";
    EXPECT_FLOAT_EQ(37.0f, found->figures[38]);
    const CodeInfo missing = TableCode("600001");
    EXPECT_EQ(nullptr, FindFinanceData(&missing));
    EXPECT_EQ(nullptr, FindFinanceData(nullptr));
}

TEST_F(FinanceTablesTest, FinanceTableSavesUnderItsOwnPathInAnyLetterCase) {
    const std::string original = std::string(8, '\0') + FinanceRecordBytes("600000", 1) +
                                 FinanceRecordBytes("000001", 100) + std::string(100, 'z');
    const std::string path = WriteSetting("curfinance.fin", original);
    ASSERT_EQ(2, LoadFinanceData(""));
    CString upper = GetFinanceFilePath();
    upper.MakeUpper();
    EXPECT_EQ(0, LoadFinanceData(upper));
    const std::string saved = ReadTestFile(path);
    // The header and two whole records make 340 bytes; the 100-byte tail of the loaded file is not
    // written back.
    ASSERT_EQ(8u + 2 * 166, saved.size());
    for (size_t i = 0; i < 2; ++i) {
        // Records are matched by code and not by position, so the test does not depend on the
        // order in which the table is written.
        const std::string record = saved.substr(8 + 166 * i, 166);
        const std::string expected = record.compare(4, 6, "600000") == 0 ? FinanceRecordBytes("600000", 1)
                                                                         : FinanceRecordBytes("000001", 100);
        EXPECT_EQ(expected, record) << i;
    }
    EXPECT_EQ(2, LoadFinanceData(""));
}

TEST_F(FinanceTablesTest, AnOutsideFinanceFileReplacesTheProgramsCopy) {
    const std::string outside =
        WriteTestFile("download\\fin.dat", std::string(8, '\0') + FinanceRecordBytes("600036", 3));
    EXPECT_EQ(1, LoadFinanceData(GetAppPath() + "download\\fin.dat"));
    // Whole files are compared, so the copy has to be byte for byte, header included.
    EXPECT_EQ(ReadTestFile(outside), ReadTestFile(Native(GetFinanceFilePath())));
    EXPECT_EQ(0, LoadFinanceData(GetAppPath() + "download\\none.dat")) << "a missing file empties the table";
}

TEST_F(FinanceTablesTest, ExRightsBlocksLoadAndTheLatestDateGoesToTheProfile) {
    WriteSetting("default.PWR", ExRightsFile());
    EXPECT_EQ(2, LoadExRightsFile(""));
    const CodeInfo code = TableCode("600000");
    ExRightsList* list = GetExRightsData(&code);
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(2, list->GetSize()) << "the first block of a code wins";
    const ChuQuanData& first = *list->GetAt(0);
    EXPECT_EQ(1, first.kind);
    EXPECT_EQ(20230615, LONG{first.date});
    // Bonus 1 and no rights give the ratio 1 + 1 + 0 = 2, and the dividend of 0.5 gives the offset
    // -0.5. The second event has rights of 0.3 at a price of 8, hence the ratio 1.3 and the offset
    // 0.3 * 8 = 2.4.
    EXPECT_FLOAT_EQ(2.0f, float{first.ratio});
    EXPECT_FLOAT_EQ(-0.5f, float{first.offset});
    EXPECT_FLOAT_EQ(1.3f, list->GetAt(1)->ratio);
    EXPECT_FLOAT_EQ(0.3f * 8.0f, list->GetAt(1)->offset);
    EXPECT_EQ("20250101", app.values["LastUpdated/exright.dat"])
        << "the latest ex-date read, even of a dropped block";

    ExRightsList copy;
    EXPECT_EQ(2, CopyExRightsData(&code, &copy));
    // The pointers are equal because the copy shares the table's events. A later load that
    // replaces the table frees them and leaves such a copy dangling.
    EXPECT_EQ(list->GetAt(0), copy.GetAt(0));
    const CodeInfo none = TableCode("600004");
    EXPECT_EQ(0, CopyExRightsData(&none, &copy));
    EXPECT_NE(nullptr, GetExRightsData(&none)) << "an empty list is stored for an unknown code";
}

TEST_F(FinanceTablesTest, ExRightsTableRoundTripsThroughItsFile) {
    const std::string path = WriteSetting("default.PWR", ExRightsFile());
    ASSERT_EQ(2, LoadExRightsFile(""));
    CString lower = GetExRightsFilePath();
    lower.MakeLower();
    EXPECT_EQ(0, LoadExRightsFile(lower));
    const std::string saved = ReadTestFile(path);
    // Each saved block takes a 16-byte head, 20 bytes per event and 4 trailing bytes: 12 + 60 + 40
    // = 112. The duplicate block was dropped on loading and so is missing from the saved file.
    EXPECT_EQ(12u + (16 + 40 + 4) + (16 + 20 + 4), saved.size());
    ASSERT_EQ(2, LoadExRightsFile(""));
    const CodeInfo code = TableCode("000001");
    ExRightsList* list = GetExRightsData(&code);
    ASSERT_EQ(1, list->GetSize());
    EXPECT_EQ(20220510, LONG{list->GetAt(0)->date});
    EXPECT_FLOAT_EQ(-0.2f, float{list->GetAt(0)->offset});
}

// Tries every length from empty to complete. The program's own file gives up whatever is whole,
// unlike an outside file, which must read whole before it replaces anything.
TEST_F(FinanceTablesTest, FilesCutAnywhereLoadOnlyWhatIsWhole) {
    const std::string finance =
        std::string(8, '\0') + FinanceRecordBytes("600000", 1) + FinanceRecordBytes("000001", 1);
    const std::string exRights = ExRightsFile();
    for (size_t cut = 0; cut <= exRights.size(); ++cut) {
        WriteSetting("default.PWR", exRights.substr(0, cut));
        const int blocks = LoadExRightsFile("");
        EXPECT_LE(blocks, 2) << cut;
        const CodeInfo code = TableCode("600000");
        const ExRightsList* list = GetExRightsData(&code);
        // The first event is complete at 12 + 16 + 20 = 48 bytes, and from there on the code has
        // at least one event. The list is used without a null check, so even an empty file has to
        // leave a table behind.
        EXPECT_EQ(cut >= 12 + 16 + 20 ? 1 : 0, std::min<INT_PTR>(list->GetSize(), 1)) << cut;
    }
    for (size_t cut = 0; cut <= finance.size(); ++cut) {
        WriteSetting("curfinance.fin", finance.substr(0, cut));
        // Whole records are counted: 173 bytes give 0, 174 give 1 and 340 give 2. Lengths below
        // the header are handled apart because cut - 8 is unsigned and would wrap.
        EXPECT_EQ(cut < 8 ? 0 : static_cast<int>((cut - 8) / 166), LoadFinanceData("")) << cut;
    }
}

// One bad value is enough to drop an event, here a NaN bonus and an infinite dividend. The block
// itself still loads with its one finite event.
TEST_F(FinanceTablesTest, EventsWithValuesThatAreNotNumbersAreLeftOut) {
    const float nan = std::nanf("");
    WriteSetting("default.PWR",
                 std::string(12, '\0') + ExRightsBlock("600000", {{2023, 6, 15, nan, 0, 0, 0},
                                                                  {2023, 7, 1, 0, 0, 0, INFINITY},
                                                                  {2023, 8, 1, 0.5f, 0, 0, 0}}));
    ASSERT_EQ(1, LoadExRightsFile(""));
    const CodeInfo code = TableCode("600000");
    ASSERT_EQ(1, GetExRightsData(&code)->GetSize());
    EXPECT_EQ(20230801, LONG{GetExRightsData(&code)->GetAt(0)->date});
}

// Forward changes bars before the ex-date to (price + offset) / ratio: 20.00 becomes (20.00 -
// 0.50) / 2 = 9.75, or 975 at the scale of 100. Backward changes bars from the ex-date on to price
// * ratio - offset: 20.00 * 2 + 0.50 = 40.50, or 4050. Volume doubles in both directions, while
// the settlement follows the price in the forward direction only.
TEST(ExRightsAdjustTest, ForwardAndBackwardByTheEventsDate) {
    ChuQuanData e{1, 20230615, 2.0f, -0.5f, 1.0f, 0, 0, 0.5f};
    ExRightsList list;
    list.Add(&e);
    const auto bar = [](DWORD date) { return StockDay{date, 2000, 2100, 1900, 2000, 3000, 400, 2000, 0, 0}; };
    struct Case {
        DWORD date;
        DWORD flags;
        LONG close;
        DWORD volume;
        LONG settlement;
    };
    const Case cases[] = {
        {20230614, kExRightsForward, 975, 800, 975},
        {20230615, kExRightsForward, 2000, 400, 2000},
        {20230615, kExRightsBackward, 4050, 800, 2000},
        {20230614, kExRightsBackward, 2000, 400, 2000},
        {3306141030u, kExRightsForward, 975, 800, 975},    // a minute of 14 June 2023, by its day
        {3306151030u, kExRightsBackward, 4050, 800, 2000}, // a minute of the ex-date
        {20230614, 0, 2000, 400, 2000},
    };
    for (const Case& c : cases) {
        StockDay b = bar(c.date);
        EXPECT_EQ(1, AdjustBarForExRights(&b, &list, c.flags, 100, nullptr));
        EXPECT_EQ(c.close, b.close) << c.date << " flags " << c.flags;
        EXPECT_EQ(c.volume, b.volume) << c.date;
        EXPECT_EQ(c.settlement, b.settlement) << c.date;
    }
}

// The price would reach 2,000,000,000 * 1000 and stops at the signed 32-bit maximum; the volume
// stops at the unsigned one. The amount of -1 already has the bits of the unsigned maximum, so it
// stays the same.
TEST(ExRightsAdjustTest, ResultsBeyondThirtyTwoBitsClamp) {
    ChuQuanData e{1, 20230615, 1000.0f, 0, 999.0f, 0, 0, 0};
    ExRightsList list;
    list.Add(&e);
    StockDay bar{20230615, 2000000000, 2000000000, 2000000000, 2000000000, -1, 4000000000u, 0, 0, 0};
    AdjustBarForExRights(&bar, &list, kExRightsBackward, 100, nullptr);
    EXPECT_EQ(2147483647, bar.close);
    EXPECT_EQ(4294967295u, bar.volume);
    EXPECT_EQ(-1, bar.amount) << "the amount is unsigned and saturates";
}

// A daily bar on the ex-date gets both mark bits. Its markValue is a token that leads to the chain
// held in marks, and the first node of that chain holds the token of the event itself.
TEST(ExRightsAdjustTest, MarkListMarksTheBarOfTheExDate) {
    ChuQuanData e{1, 20230615, 2.0f, -0.5f, 1.0f, 0, 0, 0.5f};
    ExRightsList list;
    list.Add(&e);
    StockDayMarkArray marks;
    StockDay onDate{20230615, 2000, 2000, 2000, 2000, 0, 0, 0, 0, 0};
    AdjustBarForExRights(&onDate, &list, kExRightsForward, 100, &marks);
    EXPECT_EQ(kBarMarkLinked | kBarMarkExRights, onDate.markWord);
    ASSERT_EQ(1, marks.GetSize());
    auto* chain = static_cast<StockDayMark*>(platform::PointerFromToken(onDate.markValue));
    ASSERT_EQ(marks.GetAt(0), chain);
    EXPECT_EQ(&e, platform::PointerFromToken(static_cast<DWORD>(GetDayMarkNode(chain, 0)->value)));

    // The bar starts with the linked bit set, so the check shows that the call clears the bit and
    // does not merely leave it unset.
    StockDay minute{3306151030u, 2000, 2000, 2000, 2000, 0, 0, 0, kBarMarkLinked, 0};
    AdjustBarForExRights(&minute, &list, kExRightsBackward, 100, &marks);
    EXPECT_EQ(0u, minute.markWord & kBarMarkLinked) << "a minute bar is never marked";
}

TEST_F(FinanceTablesTest, AdjustingWithoutArgumentsTouchesNothing) {
    StockDay bar{20230614, 2000, 2000, 2000, 2000, 0, 0, 0, 0, 0};
    const CodeInfo code = TableCode("600000");
    EXPECT_EQ(-1, AdjustBarsForExRights(nullptr, 1, &code, 1));
    EXPECT_EQ(-1, AdjustBarsForExRights(&bar, 1, nullptr, 1));
    // Zero flags are refused here, whereas AdjustBarForExRights returns 1 for them and leaves the
    // bar as it was.
    EXPECT_EQ(-1, AdjustBarsForExRights(&bar, 1, &code, 0));
    EXPECT_EQ(-1, AdjustBarsForExRights(&bar, 1, &code, 1)) << "no table yet";
    EXPECT_EQ(2000, bar.close);
}

TEST_F(FinanceTablesTest, InfoIndexFileGivesItsWholeRecords) {
    // These 770 bytes hold two records of 335 and a remainder that is ignored. Byte 334 of the
    // second record is its last, so reading it back shows that the record was copied to its end.
    std::string bytes(335 * 2 + 100, '\x11');
    WriteTestFile("Memo\\600000\\600000.idx", bytes);
    ZovInfoIndexArray records;
    const CodeInfo code = TableCode("600000");
    EXPECT_EQ(2, LoadInfoIndexFile(&code, records));
    EXPECT_EQ(0x11, records.GetAt(1)->bytes[334]);
    // The code is part of the folder and file name, and two dots would name the parent folder;
    // such a code has to give no records.
    const CodeInfo escaping = TableCode("..");
    EXPECT_EQ(0, LoadInfoIndexFile(&escaping, records));
    const CodeInfo none = TableCode("600004");
    EXPECT_EQ(0, LoadInfoIndexFile(&none, records));
    EXPECT_EQ(255, ZovInfoIndex().bytes[163]);
    EXPECT_EQ(255, ZovInfoIndex().bytes[194]);
}

} // namespace

TEST_F(FinanceTablesTest, ADamagedImportKeepsTheEventsAndTheStoredFile) {
    const std::string own = WriteSetting("default.PWR", ExRightsFile());
    ASSERT_EQ(2, LoadExRightsFile(""));
    const std::string good = ExRightsFile();
    // Without its last 30 bytes the import does not read whole, so it must change neither the
    // table nor the stored file.
    const std::string outside = WriteTestFile("import.PWR", good.substr(0, good.size() - 30));
    EXPECT_EQ(0, LoadExRightsFile(outside.c_str()));
    const CodeInfo code = TableCode("600000");
    EXPECT_EQ(2, GetExRightsData(&code)->GetSize()) << "the old events stay";
    EXPECT_EQ(good, ReadTestFile(own)) << "the stored file stays";

    const std::string replacement = std::string(kExRightsFileHeader, '\0') +
                                    ExRightsBlock("600000", {{2020, 1, 2, 1.0f, 0, 0, 0}}) +
                                    "\xFF\xFF\xFF\xFF";
    const std::string newer = WriteTestFile("newer.PWR", replacement);
    EXPECT_EQ(1, LoadExRightsFile(newer.c_str()));
    // One event instead of the earlier two shows that the import replaces the table and is not
    // merged into it.
    EXPECT_EQ(1, GetExRightsData(&code)->GetSize());
    EXPECT_EQ(replacement, ReadTestFile(own));
}

// The import has a full header but no whole record. The result 0 therefore does not mean that the
// table is empty: the earlier entry can still be found.
TEST_F(FinanceTablesTest, AFinanceImportWithoutARecordKeepsTheTable) {
    WriteSetting("curfinance.fin", std::string(8, '\0') + FinanceRecordBytes("600000", 1));
    ASSERT_EQ(1, LoadFinanceData(""));
    const std::string outside = WriteTestFile("short.FIN", std::string(8, '\0') + "abc");
    EXPECT_EQ(0, LoadFinanceData(outside.c_str()));
    const CodeInfo code = TableCode("600000");
    EXPECT_NE(nullptr, FindFinanceData(&code));
}
