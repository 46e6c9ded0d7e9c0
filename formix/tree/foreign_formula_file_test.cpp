/*
 * Builds files and single records with ForeignFileBuilder, parses them, and checks both the
 * descriptors and the formulas that CExpression makes from them. Most tests go through Parse,
 * which keeps the bytes beside the descriptors pointing into them; the test of record shapes calls
 * ParseForeignRecord directly to see its three answers. Damage is made by patching words of a good
 * file, by adding raw bytes as a record, or by DamagedCopies. The bytes must stay alive and
 * unmoved for as long as a descriptor or its parameter list is read.
 */
#include "formix/tree/foreign_formula_file.h"

#include "formix/tree/foreign_formula_test_support.h"

#include "common/config/byte_string_test_support.h"
#include "common/formula/formula_definition.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using foreign_formula_testing::ForeignFileBuilder;
using foreign_formula_testing::ForeignParam;
using foreign_formula_testing::ForeignRecord;

// Filled in place by Parse, since the list cannot be copied. Members are destroyed in reverse
// order, so the list goes before the bytes its descriptors point into.
struct Parsed {
    ImportFileKind kind;
    std::string data;
    TavExpressList list;
};

// The data stays alive with the descriptors that point into it.
void Parse(Parsed& parsed, std::string bytes) {
    // The bytes move in before their address is taken: moving a short string can put its
    // characters at a new address, which would leave the descriptors pointing at the old one.
    parsed.data = std::move(bytes);
    parsed.kind = ParseImportData(
        ForeignData{reinterpret_cast<BYTE*>(parsed.data.data()), parsed.data.size()}, parsed.list);
}

// The cast only suits ImportFrom's parameter type; Append creates the descriptors as non-const
// objects. The descriptor still belongs to its list.
std::unique_ptr<CExpression> Imported(const TavExpress& record) {
    auto formula = std::make_unique<CExpression>();
    formula->ImportFrom(const_cast<TavExpress*>(&record));
    return formula;
}

// Names in list order, which is file order because the parser appends as it walks the table.
std::vector<std::string> Names(const TavExpressList& list) {
    std::vector<std::string> names;
    for (size_t i = 0; i < list.Size(); ++i)
        names.push_back(ForeignRecordName(*list.At(i)).GetString());
    return names;
}

TEST(ForeignFormulaFile, AWellFormedRecordGivesEveryBlock) {
    ForeignRecord record;
    record.name = " ma ";
    record.params = {{"N", 1, 100, 5}, {"M", 2, 50, 10}};
    Parsed parsed;
    Parse(parsed, ForeignFileBuilder().Add(record).Build());
    ASSERT_EQ(parsed.kind, ImportFileKind::Foreign);
    ASSERT_EQ(parsed.list.Size(), 1u);
    const TavExpress& read = *parsed.list.At(0);
    EXPECT_EQ(ForeignRecordName(read), "MA") << "trimmed and upper-cased";
    EXPECT_EQ(ForeignRecordType(read), 4);
    EXPECT_EQ(ForeignGroupName(read), "均线组");
    const auto formula = Imported(read);
    EXPECT_EQ(formula->kind, 1);
    EXPECT_TRUE(formula->TestFlag(16)) << "type 4 draws in a figure of its own";
    EXPECT_EQ(formula->description, "均线");
    EXPECT_STREQ(formula->sourceText.GetString(), "A:MA(CLOSE,N);");
    EXPECT_EQ(formula->notes, "用法");
    EXPECT_EQ(formula->paramWizard, "周期N");
    EXPECT_EQ(formula->GetParamCount(), 2);
}

TEST(ForeignFormulaFile, RecordShapes) {
    struct Case {
        const char* what;
        ForeignRecord record;
        int parsed;
        std::string group;
        int params;
    };
    // The defaults make a well-formed indicator without parameters, and the other cases each vary
    // one property of it.
    ForeignRecord plain;
    ForeignRecord system = plain;
    system.type = 1;
    // Parameters take 32 bytes each from offset 30, so the anchor search starts at 30 + 4 * 32 =
    // 158 and must pass the last two before it meets the anchor at 222.
    ForeignRecord manyParams = plain;
    for (int i = 0; i < 6; ++i)
        manyParams.params.push_back({"P" + std::to_string(i), 1, 100, static_cast<float>(i + 1)});
    // The anchor is still found at 30, its seventh float being the description's length 0. Blocks
    // tried from 62 take the source as A, the notes as B and the marker 9 as C's length, so D
    // lands on the wizard's text and shows no marker. The second walk, from 58, finds the real
    // blocks.
    ForeignRecord shortAnchor = plain;
    shortAnchor.shortAnchor = true;
    ForeignRecord noGroup = plain;
    noGroup.hasGroup = false;
    ForeignRecord overrunGroup = plain;
    overrunGroup.groupOverruns = true;
    ForeignRecord filler = plain;
    filler.filler = std::string(40, '\xFF');
    ForeignRecord unnamed = plain;
    unnamed.name = "  ";
    // Three stated parameters claim bytes 30 to 125 and swallow the anchor at 30, so none is found
    // after them.
    ForeignRecord overstated = plain;
    overstated.statedParams = 3;
    // Group and parameter count are compared only where the answer is 1.
    const Case cases[] = {
        {"plain", plain, 1, "均线组", 0},
        {"a trading system is passed over", system, 0, "", 0},
        {"more than four parameters: four read, the rest searched over", manyParams, 1, "均线组", 4},
        {"the blocks four bytes earlier", shortAnchor, 1, "均线组", 0},
        {"the empty group marker", noGroup, 1, "", 0},
        {"a group running past the data", overrunGroup, 1, "", 0},
        {"bytes before the anchor", filler, 1, "均线组", 0},
        {"no name", unnamed, -1, "", 0},
        {"parameters stated that are not there", overstated, -1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = ForeignFileBuilder::Record(c.record);
        TavExpressList list;
        const int answer =
            ParseForeignRecord(ForeignData{reinterpret_cast<BYTE*>(bytes.data()), bytes.size()}, 0,
                               static_cast<long long>(bytes.size()), list);
        EXPECT_EQ(answer, c.parsed);
        // The unnamed and overstated records fail after their descriptor was appended, so an empty
        // list shows that it was taken off again.
        ASSERT_EQ(list.Size(), c.parsed == 1 ? 1u : 0u);
        if (c.parsed != 1)
            continue;
        const TavExpress& read = *list.At(0);
        EXPECT_EQ(ForeignGroupName(read), c.group);
        EXPECT_EQ(read.parameters->GetSize(), c.params);
        const auto formula = Imported(read);
        // Source and wizard text come out whole only if the block walk started at the right byte.
        EXPECT_STREQ(formula->sourceText.GetString(), "A:MA(CLOSE,N);");
        EXPECT_EQ(formula->paramWizard, "周期N");
    }
}

TEST(ForeignFormulaFile, FilesThatAreNotRecognised) {
    const std::string good = ForeignFileBuilder().Add(ForeignRecord{}).Build();
    // A good file with one 32-bit word replaced: byte 4 holds the version, 8 the record count, 20
    // the first table entry.
    auto with = [&good](size_t at, int32_t value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        ImportFileKind kind;
    };
    // The count of size / 4 is below the file's length and passes that test; it fails because 20
    // bytes of head plus four per entry then run past the end.
    const Case cases[] = {
        {"empty", "", ImportFileKind::Unrecognised},
        {"shorter than the head", good.substr(0, 19), ImportFileKind::Unrecognised},
        {"this system's version", with(4, kOwnFormulaFileVersion), ImportFileKind::OwnFormulaFile},
        {"no records", with(8, 0), ImportFileKind::Unrecognised},
        {"a negative count", with(8, -1), ImportFileKind::Unrecognised},
        {"a count past the data", with(8, static_cast<int32_t>(good.size())), ImportFileKind::Unrecognised},
        {"a table past the data", with(8, static_cast<int32_t>(good.size() / 4)),
         ImportFileKind::Unrecognised},
        {"a first entry of 0", with(20, 0), ImportFileKind::Unrecognised},
        {"a first entry past the data", with(20, static_cast<int32_t>(good.size())),
         ImportFileKind::Unrecognised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parsed parsed;
        Parse(parsed, c.bytes);
        EXPECT_EQ(parsed.kind, c.kind);
        EXPECT_EQ(parsed.list.Size(), 0u);
    }
}

TEST(ForeignFormulaFile, AMalformedRecordIsDroppedAndItsNeighboursKept) {
    ForeignRecord first;
    first.name = "FIRST";
    ForeignRecord system;
    system.type = 1;
    system.name = "SYS";
    ForeignRecord last;
    last.name = "LAST";
    last.type = 5;
    // A record whose anchor never comes: nothing but a name and a type.
    std::string broken;
    ForeignFileBuilder::Int(broken, 0);
    ForeignFileBuilder::Int(broken, 3);
    ForeignFileBuilder::Fixed(broken, "BROKEN", 18);
    ForeignFileBuilder::Int(broken, 0);
    // Not-a-number floats keep an anchor from matching, even though the record's limit reaches 16
    // bytes into the next record.
    broken.append(20, '\xFF');
    Parsed parsed;
    Parse(parsed, ForeignFileBuilder().Add(first).AddRaw(broken).Add(system).Add(last).Build());
    ASSERT_EQ(parsed.kind, ImportFileKind::Foreign);
    EXPECT_EQ(Names(parsed.list), (std::vector<std::string>{"FIRST", "LAST"}));
    EXPECT_EQ(ForeignRecordType(*parsed.list.At(1)), 5);
}

TEST(ForeignFormulaFile, ParameterNumbersThatAreNotFiniteReadAsZero) {
    ForeignRecord record;
    record.params = {{"N", -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}};
    Parsed parsed;
    Parse(parsed, ForeignFileBuilder().Add(record).Build());
    ASSERT_EQ(parsed.list.Size(), 1u);
    // Copied out because the parameter lies at file offset 20 + 4 + 30 = 54, which is not a
    // multiple of four.
    TavParam param{};
    std::memcpy(&param, parsed.list.At(0)->parameters->GetAt(0), sizeof param);
    const float numbers[] = {param.minimum, param.maximum, param.defaultValue};
    for (float number : numbers)
        EXPECT_EQ(number, 0.0f);
}

TEST(ForeignFormulaFile, ATableThatFallsBackIsNotSearchedAgain) {
    // Entries climbing back to the start put every later record near the first one with a limit of
    // nearly the whole file; those records are dropped unread, so the file parses in one pass.
    constexpr int kRecords = 20000;
    std::string bytes;
    ForeignFileBuilder::Int(bytes, 0);
    ForeignFileBuilder::Int(bytes, 0);
    ForeignFileBuilder::Int(bytes, kRecords);
    bytes.append(8, '\0');
    const int32_t length = 20 + 4 * kRecords + (1 << 20);
    // Record 0 starts at 80020, right behind the table. Record 1 starts at length - 4 with a
    // negative limit and is refused, but it sets the latest start; record 2 at 80024 and those
    // after it do not pass that start and are skipped. A repeated search would show in the running
    // time, not in the expectations below.
    for (int i = 0; i < kRecords; ++i)
        ForeignFileBuilder::Int(bytes, i % 2 == 0 ? length - 8 : 4 * kRecords + 20);
    // With this fill the parameter count reads as -1 and no anchor matches, so the first record is
    // searched through to the end.
    bytes.resize(static_cast<size_t>(length), '\xFF');
    Parsed parsed;
    Parse(parsed, bytes);
    EXPECT_EQ(parsed.kind, ImportFileKind::Foreign);
    EXPECT_EQ(parsed.list.Size(), 0u);
}

} // namespace

namespace {

// Every prefix of a file and every single-bit flip of its head, table and first record: nothing is
// read outside the data, and whatever parses converts into formulas.
TEST(ForeignFormulaFile, TruncatedAndBitFlippedFilesAreReadSafely) {
    ForeignRecord indicator;
    indicator.params = {{"N", 1, 100, 5}};
    ForeignRecord condition;
    condition.type = 0;
    condition.name = "PICK";
    condition.shortAnchor = true;
    ForeignRecord colored;
    colored.type = 5;
    colored.hasGroup = false;
    const std::string good = ForeignFileBuilder().Add(indicator).Add(condition).Add(colored).Build();
    const std::vector<std::string> damaged = DamagedCopies(good, 200);
    size_t imported = 0;
    for (const std::string& bytes : damaged) {
        Parsed parsed;
        Parse(parsed, bytes);
        for (size_t i = 0; i < parsed.list.Size(); ++i) {
            imported += Imported(*parsed.list.At(i))->sourceText.GetLength() > 0;
            // Called for its reads of block E's length and text; the result does not matter.
            ForeignGroupName(*parsed.list.At(i));
        }
    }
    // Guards against an empty pass: if no damaged copy gave a formula with source text, the
    // conversion would have gone untested.
    EXPECT_GT(imported, 0u);
}

} // namespace
