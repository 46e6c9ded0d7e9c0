/*
 * Runs whole passes over one small fixed snapshot and compares the rows, their order, the
 * selection and the completion flag. The Match helper records what the sink receives and can stop
 * the pass after a given number of checks. The expected lists depend on overlaps in the data, such
 * as codes sharing digits with entry keys, so a change to the snapshot can shift several tests.
 */
#include "formix/sprite/keyboard_match.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

KeyboardInstrumentCopy Instrument(const char* code, const char* name, const char* initials) {
    KeyboardInstrumentCopy copy;
    copy.code.market = 0x1101;
    // Copies exactly six bytes, so the code passed in must have at least six characters.
    std::memcpy(copy.code.code, code, 6);
    copy.codeText = code;
    copy.name = name;
    copy.abbreviation = initials;
    copy.nameInitials = initials;
    return copy;
}

// Built so that one text hits several steps: "12" is an entry key and part of two codes, and "JX"
// starts both a formula name and two descriptions' initials.
KeyboardSnapshot Snapshot() {
    KeyboardSnapshot snapshot;
    auto entries = std::make_shared<std::vector<KeyboardEntryCopy>>();
    entries->push_back({"1", "1分钟", 0});
    entries->push_back({"12", "日周期", 0});
    KeyboardEntryCopy linked{"61", "$自选", 0};
    linked.hasLink = true;
    entries->push_back(linked);
    snapshot.entries = entries;
    snapshot.formulas = std::make_shared<std::vector<KeyboardFormulaCopy>>(
        std::vector<KeyboardFormulaCopy>{{"MA", "均线", "JX"},
                                         {"MACD", "平滑异同", "PHYT"},
                                         {"TLFX", "套利分析", "TLFX"},
                                         {"JXX", "均线系统", "JXXT"}});
    snapshot.instruments =
        std::make_shared<std::vector<KeyboardInstrumentCopy>>(std::vector<KeyboardInstrumentCopy>{
            Instrument("600012", "皖通高速", "WTGS"), Instrument("000012", "南玻Ａ", "NBA"),
            Instrument("600000", "浦发银行", "PFYH"), Instrument("601000", "唐山港", "TSG")});
    return snapshot;
}

struct Pass {
    std::vector<std::string> rows;
    // Index of the last row that asked to be selected, -1 when none did.
    int selected = -1;
    bool complete = false;
    std::vector<KeyboardRow> records;
};

Pass Match(const char* text, WORD mask = kMaskDefault, int stopAfter = -1) {
    Pass pass;
    int checks = 0;
    // A negative stopAfter never stops. Otherwise that many checks pass and the next one stops:
    // with 1, the first candidate is tried and the second is not.
    const StopCheck stop = [&] { return stopAfter >= 0 && checks++ >= stopAfter; };
    const RowSink add = [&](const KeyboardRow& row) {
        if (row.select)
            pass.selected = static_cast<int>(pass.rows.size());
        pass.rows.emplace_back(row.text.GetString());
        pass.records.push_back(row);
    };
    pass.complete = RunMatchPass(Snapshot(), text, mask, stop, add);
    return pass;
}

TEST(KeyboardMatchTest, EntriesComeFirstAndTheFirstRowIsSelected) {
    const Pass pass = Match("1");
    // Five rows come in fact: two entries, then 600012, 000012 and 601000; 600000 holds no "1".
    ASSERT_GE(pass.rows.size(), 3u);
    EXPECT_EQ(pass.rows[0], "     1 1分钟");
    EXPECT_EQ(pass.rows[1], "    12 日周期");
    EXPECT_EQ(pass.selected, 0);
    // Every other hit follows: the instruments whose code holds "1".
    EXPECT_EQ(pass.rows.back(), "601000 唐山港 TSG");
}

TEST(KeyboardMatchTest, AnEntryHitKeepsTheSelectionOnTheFirstRow) {
    const Pass pass = Match("12");
    // Entry "1" is missing because the key must begin with the typed text, not the other way
    // round.
    EXPECT_EQ(pass.rows,
              (std::vector<std::string>{"    12 日周期", "600012 皖通高速 WTGS", "000012 南玻Ａ NBA"}));
    EXPECT_EQ(pass.selected, 0);
}

TEST(KeyboardMatchTest, AWholeCodeSelectsItsInstrumentAfterPinyinHits) {
    const Pass pass = Match("600000");
    // Only the code step finds it: no entry key or formula begins with "600000", and the initials
    // hold letters.
    ASSERT_EQ(pass.rows.size(), 1u);
    EXPECT_EQ(pass.selected, 0);
    const Pass byName = Match("TSG", 0x10);
    EXPECT_EQ(byName.rows, (std::vector<std::string>{"601000 唐山港 TSG"}));
    const Pass exactAfterInitials = Match("PFYH", 0x30);
    // One row, not two, because the last step looks at code and name and leaves the initials out.
    ASSERT_EQ(exactAfterInitials.rows.size(), 1u);
}

TEST(KeyboardMatchTest, FormulasByNameAndByDescription) {
    const Pass byName = Match("MA");
    EXPECT_EQ(byName.rows, (std::vector<std::string>{"    MA 均线", "  MACD 平滑异同"}));
    EXPECT_EQ(byName.records[0].kind, kRowFormula);
    EXPECT_EQ(byName.records[0].formulaName, "MA");
    // "JX" hits JXX by name and by its description's initials, MA by its description's initials.
    const Pass byInitials = Match("JX");
    // The name step runs first, so JXX leads although MA stands before it in the snapshot.
    EXPECT_EQ(byInitials.rows,
              (std::vector<std::string>{"   JXX 均线系统", "    MA 均线", "   JXX 均线系统"}));
    // TLFX is never offered by name, nor 套利分析 by description.
    EXPECT_EQ(Match("TLFX").rows, (std::vector<std::string>{kNoMatchText}));
}

TEST(KeyboardMatchTest, MasksChooseTheSteps) {
    const struct {
        WORD mask;
        const char* text;
        std::vector<std::string> rows;
    } cases[] = {
        {0x20, "1", {"600012 皖通高速 WTGS", "000012 南玻Ａ NBA", "601000 唐山港 TSG"}},
        {0x20, "WT", {"600012 皖通高速 WTGS"}},
        {0x40, "61", {"    61 $自选"}},
        {0x40, "TSG", {kNoMatchText}},
        {0x80, "M", {"    MA 均线", "  MACD 平滑异同"}},
        {0x80, "6000", {kNoMatchText}},
        {0x30, "PH", {"  MACD 平滑异同"}},
    };
    // The mask and text are printed on failure, as the cases share this one check. With 0x40,
    // "TSG" finds nothing because the initials step is off; with 0x80, "6000" finds nothing
    // because no instrument step runs.
    for (const auto& c : cases)
        EXPECT_EQ(Match(c.text, c.mask).rows, c.rows) << std::hex << c.mask << " " << c.text;
}

TEST(KeyboardMatchTest, RowsCarryWhatTheirDeliveryNeeds) {
    const Pass linked = Match("6", 0x40);
    // Entry "61" comes first, then the three codes holding a "6": 600012, 600000 and 601000.
    ASSERT_EQ(linked.records.size(), 4u);
    EXPECT_EQ(linked.records[0].kind, kRowLinkedEntry);
    EXPECT_EQ(linked.records[1].kind, kRowStock);
    EXPECT_EQ(std::string(linked.records[1].code.code, 6), "600012");
    const Pass none = Match("ZZZ");
    ASSERT_EQ(none.records.size(), 1u);
    EXPECT_FALSE(none.records[0].hasObject);
    // The kind alone doesn't tell this row from a real instrument; hasObject does.
    EXPECT_EQ(none.records[0].kind, kRowStock);
}

TEST(KeyboardMatchTest, AStoppedPassKeepsItsRowsAndAddsNoNoMatchRow) {
    // The first check lets entry "1" through and the second stops the pass before "12" is tried.
    const Pass pass = Match("1", kMaskDefault, 1);
    EXPECT_FALSE(pass.complete);
    EXPECT_EQ(pass.rows, (std::vector<std::string>{"     1 1分钟"}));
    const Pass early = Match("ZZZ", kMaskDefault, 0);
    // Stopped at the very first check, so even a text without hits leaves the list empty.
    EXPECT_TRUE(early.rows.empty());
}

} // namespace
