/*
 * Checks the stored-record helpers through hand-built records: the K-line section's name and
 * figure block, the grid window's tab text, and the column-code overlap test. The figure tests
 * write raw bytes into a section with a small block writer, set the entry count, and compare the
 * wizard list read back. Stored counts are deliberately wrong in some cases, since the reader has
 * to stop by the block's size and not by what the record announces. Wizard records handed out by
 * the list are freed by each test that reads them.
 */
#include "lmr/chart/tables/right_panel_records.h"

#include "common/formula/zov_wizard_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A figure block written entry by entry: item count, then 36-byte items with their names at 4.
struct FigureBlockWriter {
    // Clearing first matters because item names are copied without a terminator; the zero bytes
    // left behind them end each name.
    explicit FigureBlockWriter(KLinePageSection* s) : section(s) { section->ClearFigureBlock(); }
    // Stands for "use the number of names". It lies outside the counts the tests pass, so -1 can
    // still be written as a deliberately wrong count.
    static constexpr LONG kCountOfNames = INT32_MIN;
    // Writes at the running offset and moves it on. One name takes 4 + 36 = 40 bytes, so a second
    // entry's count lands at byte 40. The offset follows the names given, not the count written.
    void Entry(const std::vector<const char*>& names, LONG count = kCountOfNames) {
        const LONG n = count != kCountOfNames ? count : static_cast<LONG>(names.size());
        std::memcpy(section->GetFigureBlock() + at, &n, sizeof n);
        at += sizeof n;
        for (const char* name : names) {
            std::memcpy(section->GetFigureBlock() + at + 4, name, std::strlen(name));
            at += KLinePageSection::kItemSize;
        }
    }
    KLinePageSection* section;
    size_t at = 0;
};

std::unique_ptr<KLinePageSection> Section() {
    auto section = std::make_unique<KLinePageSection>();
    std::memset(section.get(), 0, sizeof *section);
    return section;
}

} // namespace

TEST(KLinePageSectionTest, NamesKeepWholeCharactersWithinTheirThirtyTwoBytes) {
    const struct {
        std::string text;
        std::string stored;
    } cases[] = {
        {"  日线  ", "日线"},
        {std::string(32, 'A'), std::string(32, 'A')},
        {std::string(40, 'B'), std::string(32, 'B')},
        // 31 bytes and a double-byte character: the character does not fit and is left out.
        {std::string(31, 'C') + "日", std::string(31, 'C')},
    };
    for (const auto& c : cases) {
        auto section = Section();
        // Stale bytes fill the field first, so a short name that was not properly ended would read
        // back with x characters after it.
        std::memset(section->name, 'x', sizeof section->name);
        section->SetName(c.text.c_str());
        EXPECT_EQ(c.stored, std::string(section->GetName().GetString())) << c.text;
    }
    auto section = Section();
    section->SetName(std::string(32, 'A').c_str());
    // With all 32 bytes in use there is no room for a zero, so a reader of the field has to stop
    // at its size.
    EXPECT_EQ('A', section->name[31]) << "a full name is stored without a terminator";
}

TEST(KLinePageSectionTest, TheFigureBlockGivesOneWizardRecordPerEntry) {
    auto section = Section();
    FigureBlockWriter writer(section.get());
    writer.Entry({"MA"});
    writer.Entry({" MACD ", "KDJ", "RSI"});
    section->figureCount = 2;
    std::vector<ZovWizardData*> list;
    ASSERT_EQ(2, section->GetWizardList(&list));
    // The first item of an entry becomes the record's name and the others its formulas, so an
    // entry of one item has none.
    EXPECT_STREQ("MA", list[0]->name.GetString());
    EXPECT_EQ(0, list[0]->formulas.GetSize());
    EXPECT_STREQ("MACD", list[1]->name.GetString());
    ASSERT_EQ(2, list[1]->formulas.GetSize());
    EXPECT_STREQ("KDJ", list[1]->formulas[0].GetString());
    EXPECT_STREQ("RSI", list[1]->formulas[1].GetString());
    FreeWizardList(&list);
}

// The second entry starts at byte 40. Its 100 announced items would need 3600 bytes, more than the
// block's 2048, so only the first entry counts. A figure count of 50 is met in full: the zeroed
// bytes after the two written entries read as entries of no items, 4 bytes each.
TEST(KLinePageSectionTest, CountsThatLieStopAtTheBlock) {
    const struct {
        const char* what;
        LONG figureCount;
        LONG secondItems;
        int entries;
    } cases[] = {
        {"no entries", 0, 1, 0},
        {"negative figure count", -3, 1, 0},
        {"empty entries after those written", 50, 1, 50},
        {"negative item count", 2, -1, 1},
        {"items past the block", 2, 100, 1},
    };
    for (const auto& c : cases) {
        auto section = Section();
        FigureBlockWriter writer(section.get());
        writer.Entry({"MA"});
        writer.Entry({"VOL"}, c.secondItems);
        section->figureCount = c.figureCount;
        std::vector<ZovWizardData*> list;
        EXPECT_EQ(c.entries, section->GetWizardList(&list)) << c.what;
        FreeWizardList(&list);
    }
}

TEST(GridWindowRecordTest, LinesRoundTripAndWhatDoesNotFitIsDroppedWhole) {
    auto record = std::make_unique<GridWindowRecord>();
    CStringArray lines;
    lines.Add("自选=82;300");
    lines.Add("");
    lines.Add("沪深A股=1;2");
    record->JoinText(lines);
    const std::string joined = "自选=82;300\r\n\r\n沪深A股=1;2\r\n";
    EXPECT_EQ(joined, std::string(record->text, joined.size()));
    EXPECT_EQ(0, record->text[joined.size()]);
    CStringArray read;
    record->SplitText(&read);
    ASSERT_EQ(3, read.GetSize());
    EXPECT_STREQ("沪深A股=1;2", read[2].GetString());

    // The first line takes 14392 + 2 bytes and leaves 8 of the 14402. The second needs 14 and is
    // dropped; "x" would need only 3 but goes too, because nothing after a dropped line is kept.
    CStringArray big;
    big.Add(CString(std::string(GridWindowRecord::kTextSize - 10, 'a').c_str()));
    big.Add("twelve bytes");
    big.Add("x");
    record->JoinText(big);
    CStringArray kept;
    record->SplitText(&kept);
    ASSERT_EQ(1, kept.GetSize());
    EXPECT_EQ(GridWindowRecord::kTextSize - 10, kept[0].GetLength());

    std::memset(record->text, 'z', sizeof record->text);
    CStringArray full;
    record->SplitText(&full);
    ASSERT_EQ(1, full.GetSize()) << "a text without a terminator ends with its field";
    EXPECT_EQ(GridWindowRecord::kTextSize, full[0].GetLength());
}

// In the first case the shared 7 at the third place decides, while the shared zero at the first
// does not count. The third case holds the same codes at swapped places and gives 0.
TEST(ColumnCodeSetTest, OnlyACommonNonZeroCodeAtTheSamePlaceCounts) {
    const struct {
        std::vector<WORD> mine;
        std::vector<WORD> theirs;
        bool withOther;
        int expected;
    } cases[] = {
        {{0, 5, 7}, {0, 6, 7}, true, 1},
        {{0, 5, 0}, {0, 6, 0}, true, 0},
        {{5, 6}, {6, 5}, true, 0},
        {{0, 0, 9}, {}, false, 1},
        {{}, {}, false, 0},
    };
    for (const auto& c : cases) {
        // Both sets start zeroed, so places beyond the listed codes are empty and cannot match.
        ColumnCodeSet mine{};
        ColumnCodeSet theirs{};
        for (size_t i = 0; i < c.mine.size(); ++i)
            mine.codes[i] = c.mine[i];
        for (size_t i = 0; i < c.theirs.size(); ++i)
            theirs.codes[i] = c.theirs[i];
        EXPECT_EQ(c.expected, mine.HasCommonColumnCode(c.withOther ? &theirs : nullptr));
    }
}
