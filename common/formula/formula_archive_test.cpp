/*
 * Checks the stored bytes of formulas, the store header and combined conditions against byte
 * strings assembled by hand, then checks whole store files on disk. The record tests compare what
 * is stored, load it back, and feed in shortened or absurd records that the load must refuse. The
 * store tests share a fixture with two symbol tables and one path: a save writes the first table
 * to the path and a load fills the second. The callbacks given to the store report into static
 * vectors, which the fixture empties before each test.
 */
#include "common/formula/formula_definition.h"
#include "common/formula/formula_store.h"
#include "common/formula/selection_conditions.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/stock/archive_file_test_support.h"

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/controls/combo_box.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using archive_file_testing::LoadArchiveRecord;
using archive_file_testing::StoreArchiveRecord;
using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

namespace {

// Hand-assembled archive bytes.
struct ArchiveBytes {
    std::string bytes;
    // Appends the memory image of the value, so the argument's type alone decides the width: a
    // bare literal 7 would add four bytes where a BYTE adds one. The casts in the callers are
    // there for that reason.
    template <class T> ArchiveBytes& Raw(T value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    ArchiveBytes& I32(int value) { return Raw(value); }
    ArchiveBytes& I16(short value) { return Raw(value); }
    ArchiveBytes& U8(BYTE value) { return Raw(value); }
    ArchiveBytes& F64(double value) { return Raw(value); }
    // A length and then the characters, with no terminator: "MA2" becomes 03 4D 41 32. A length of
    // 255 no longer fits the one-byte form and is written as FF FF 00.
    ArchiveBytes& Str(const std::string& text) {
        // 255 is excluded because the byte FF announces the wider form.
        if (text.size() < 255) {
            U8(static_cast<BYTE>(text.size()));
        } else if (text.size() < 0xFFFE) {
            U8(0xFF).Raw(static_cast<WORD>(text.size()));
        } else {
            // Both FF and FFFF are escapes here, so the real length follows as four bytes: 65534
            // gives FF FF FF FE FF 00 00.
            U8(0xFF).Raw(static_cast<WORD>(0xFFFF)).Raw(static_cast<DWORD>(text.size()));
        }
        bytes += text;
        return *this;
    }
};

// Sets the fields directly and compiles nothing, so the formula has no entries or parameters. The
// caller takes the raw pointer, either into a unique_ptr or into the CExpValue made by Put.
CExpression* MakeArchiveFormula(BYTE kind, LPCSTR name, LPCSTR source) {
    auto* formula = new CExpression(nullptr, nullptr, nullptr);
    formula->kind = kind;
    formula->name = name;
    formula->sourceText = source;
    return formula;
}

// The stored form of a parameter: current, maximum, minimum, prompt, step.
ArchiveBytes& ParamBytes(ArchiveBytes& out, double current, double maximum, double minimum,
                         const char* prompt, double step) {
    // The maximum comes before the minimum, and the prompt sits between the numbers and the step.
    // The stream is returned so that the next parameter's name can be chained on.
    return out.F64(current).F64(maximum).F64(minimum).Str(prompt).F64(step);
}

TEST(FormulaArchive, FormulaRecordIsStoredFieldByFieldAndReadsBack) {
    std::unique_ptr<CExpression> formula(MakeArchiveFormula(FormulaKindIndicator, "MA2", "X:CLOSE"));
    formula->password = "pw";
    formula->description = "desc";
    formula->notes = "n";
    formula->paramWizard = "w";
    formula->extraText = "e";
    formula->disabledPeriods = 3;
    formula->defaultPeriod = 64;
    formula->flags = 0x10011;
    // Every field gets a value of its own, so two fields stored in swapped order would change the
    // bytes.
    auto* first = new CNumericValue;
    first->SetCurrent(5);
    first->SetMaximum(100);
    first->SetMinimum(1);
    first->SetPrompt("days");
    first->SetStep(2);
    formula->AddParam("N", first);
    auto* second = new CNumericValue;
    // Only the current value is set here; the expected bytes below therefore also pin the
    // defaults: maximum 0, minimum 0, empty prompt, step 1.
    second->SetCurrent(9);
    formula->AddParam("M", second);

    ArchiveBytes want;
    // The source went in as X:CLOSE and is expected with a semicolon, which storing adds.
    want.I32(1).U8(1).Str("MA2").Str("pw").Str("X:CLOSE;").Str("desc").Str("n").Str("w").Str("e");
    // The parameter count 2 stands directly before the first name; each name is then followed by
    // its five values.
    want.I16(3).I16(64).I32(0x10011).I32(2).Str("N");
    ParamBytes(want, 5, 100, 1, "days", 2).Str("M");
    ParamBytes(want, 9, 0, 0, "", 1);
    EXPECT_EQ(StoreArchiveRecord(*formula), want.bytes);

    CExpression loaded(nullptr, nullptr, nullptr);
    ASSERT_TRUE(LoadArchiveRecord(loaded, want.bytes));
    EXPECT_EQ(loaded.kind, FormulaKindIndicator);
    // The lengths are explicit because loading leaves two NUL characters at the end: eight
    // characters of text and two NULs make 10. A comparison as C strings would stop at the first
    // NUL and miss them.
    EXPECT_EQ(std::string(loaded.sourceText.GetString(), loaded.sourceText.GetLength()),
              std::string("X:CLOSE;\0\0", 10));
    EXPECT_EQ(loaded.flags, 0x10011u);
    ASSERT_EQ(loaded.GetParamCount(), 2);
    auto* n = static_cast<CNumericValue*>(loaded.paramMap->GetOrderAt(0));
    EXPECT_EQ(n->name, "N");
    EXPECT_EQ(n->GetValue(), 5);
    EXPECT_EQ(n->GetPrompt(), "days");
    EXPECT_EQ(n->GetStep(), 2);
    // Storing what was loaded gives the same bytes: the end mark of loading is not stored.
    EXPECT_EQ(StoreArchiveRecord(loaded), want.bytes);
}

TEST(FormulaArchive, SourceGetsASeparatorOnlyWhenItNeedsOne) {
    // The rows show the rule: a text of two or more characters gets a semicolon unless it already
    // ends in one, the full-width form included. Texts of one character or none stay as they are.
    // Trailing NULs are cut first, while NULs inside the text stay, as in the last row, where nine
    // characters become seven.
    const struct {
        std::string source;
        std::string stored;
    } cases[] = {
        {"X:C", "X:C;"},
        {"X:C;", "X:C;"},
        {"X:C；", "X:C；"},
        {"C", "C"},
        {"", ""},
        {"AB", "AB;"},
        {std::string("X:C;\0\0", 6), "X:C;"},
        {std::string("X:C;\0\0;\0\0", 9), std::string("X:C;\0\0;", 7)},
    };
    for (const auto& c : cases) {
        CExpression formula(nullptr, nullptr, nullptr);
        // The length is passed along so that the NULs inside the source reach the formula.
        formula.sourceText = CString(c.source.data(), static_cast<int>(c.source.size()));
        const std::string bytes = StoreArchiveRecord(formula);
        ArchiveBytes head;
        // Only the front of the record is compared: the leading 1, kind 0, empty name, empty
        // password and then the source under test.
        head.I32(1).U8(0).Str("").Str("").Str(c.stored);
        EXPECT_EQ(bytes.substr(0, head.bytes.size()), head.bytes) << c.source;
    }
}

TEST(FormulaArchive, LongTextsUseTheWiderLengthForms) {
    // The lengths stand on both sides of each change of form: 254 is the last one-byte length, 255
    // the first two-byte one, and 65534 already takes the four-byte form.
    for (size_t length : {size_t{254}, size_t{255}, size_t{65534}, size_t{65535}}) {
        CExpression formula(nullptr, nullptr, nullptr);
        const std::string name(length, 'A');
        formula.name = name.c_str();
        ArchiveBytes want;
        want.I32(1).U8(0).Str(name);
        const std::string bytes = StoreArchiveRecord(formula);
        EXPECT_EQ(bytes.substr(0, want.bytes.size()), want.bytes) << length;
        CExpression loaded(nullptr, nullptr, nullptr);
        ASSERT_TRUE(LoadArchiveRecord(loaded, bytes));
        EXPECT_EQ(loaded.name.GetLength(), static_cast<int>(length));
    }
    // Checks the helper itself against literal bytes: FF, then FF FF, then 65535 as the four bytes
    // FF FF 00 00.
    ArchiveBytes lengths;
    lengths.Str(std::string(65535, 'x'));
    EXPECT_EQ(lengths.bytes.substr(0, 7), std::string("\xFF\xFF\xFF\xFF\xFF\x00\x00", 7));
}

TEST(FormulaArchive, TruncatedOrOversizedRecordsRaiseInsteadOfLoading) {
    std::unique_ptr<CExpression> formula(MakeArchiveFormula(FormulaKindIndicator, "K", "X:C"));
    auto* param = new CNumericValue;
    param->SetCurrent(3);
    formula->AddParam("N", param);
    const std::string whole = StoreArchiveRecord(*formula);
    // Tries each proper prefix, from the empty record up to the one lacking only the last byte of
    // the parameter's step.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        CExpression loaded(nullptr, nullptr, nullptr);
        EXPECT_FALSE(LoadArchiveRecord(loaded, whole.substr(0, cut))) << cut;
    }
    ArchiveBytes huge;
    // A complete record up to the point where the parameter count belongs; the cases below append
    // their own count.
    huge.I32(1).U8(1).Str("K").Str("").Str("X:C;").Str("").Str("").Str("").Str("").I16(0).I16(64).I32(0);
    for (int count : {-1, 32768, 0x7FFFFFFF}) {
        // Works on a copy, so that each count follows the same prefix and not the count tried
        // before it.
        ArchiveBytes bad = huge;
        bad.I32(count);
        CExpression loaded(nullptr, nullptr, nullptr);
        EXPECT_FALSE(LoadArchiveRecord(loaded, bad.bytes)) << count;
    }
    // A parameter whose stored name starts with a NUL byte is dropped, not leaked.
    ArchiveBytes nulName = huge;
    // The explicit length 2 keeps the leading NUL; from the plain literal the string would come
    // out empty. The five values still follow, as the load has to read past them.
    nulName.I32(1).Str(std::string("\0N", 2));
    ParamBytes(nulName, 1, 2, 0, "", 1);
    CExpression dropped(nullptr, nullptr, nullptr);
    EXPECT_TRUE(LoadArchiveRecord(dropped, nulName.bytes));
    EXPECT_EQ(dropped.GetParamCount(), 0);
    ArchiveBytes longName;
    // The name claims 4294967280 characters and none follow, so the load has to fail on the
    // length.
    longName.I32(1).U8(1).U8(0xFF).Raw(static_cast<WORD>(0xFFFF)).Raw(static_cast<DWORD>(0xFFFFFFF0));
    CExpression loaded(nullptr, nullptr, nullptr);
    EXPECT_FALSE(LoadArchiveRecord(loaded, longName.bytes));
}

TEST(FormulaArchive, FileHeaderCarriesCountVersionAndSignature) {
    FormulaFileHeader header;
    header.Init();
    header.count = 7;
    ArchiveBytes want;
    want.I32(7).I32(100001001).Str("HowAreYou!");
    EXPECT_EQ(StoreArchiveRecord(header), want.bytes);

    ArchiveBytes other;
    // A different signature text still counts as valid, while a version one higher does not:
    // validity hangs on the version here.
    other.I32(2).I32(100001001).Str("Hello");
    FormulaFileHeader read;
    ASSERT_TRUE(LoadArchiveRecord(read, other.bytes));
    EXPECT_TRUE(read.IsValid());
    EXPECT_EQ(read.count, 2);
    read.version = 100001002;
    EXPECT_FALSE(read.IsValid());
}

// A combined condition of two groups, holding three and no conditions.
void FillArchiveCondition(UnionSelCondition& combined) {
    combined.name = "both";
    auto* full = new UnionSelConditionSub;
    full->name = "g1";
    // Distinct numbers in the neighbouring fields reveal any swap in the stored order.
    full->word1 = 1;
    full->word2 = 2;
    full->word3 = 3;
    full->int1 = 4;
    full->byte1 = 1;
    for (int i = 0; i < 3; ++i) {
        auto* single = new SingleSelCondition;
        single->formulaName = "MACD";
        single->type = 1;
        single->period = static_cast<WORD>(i + 1);
        single->lineName = "DIF";
        single->compare.kind = static_cast<BYTE>(i);
        // The second operand is left unset and is expected as an empty text at the end of each
        // condition.
        single->compare.operand1 = "0";
        full->conditions.Add(single);
    }
    combined.subs.Add(full);
    // A group without conditions makes sure that a stored count of 0 is read back as an empty
    // group.
    auto* empty = new UnionSelConditionSub;
    empty->name = "g2";
    combined.subs.Add(empty);
}

TEST(SelectionConditionArchive, CombinedConditionRoundTripsWithItsGroupCounts) {
    UnionSelCondition combined;
    FillArchiveCondition(combined);
    ArchiveBytes want;
    // Each group stores its name, three shorts, an int and a byte before the count of its own
    // conditions, so the group count 2 and the condition count 3 stand at different depths.
    want.Str("both").I32(2).Str("g1").I16(1).I16(2).I16(3).I32(4).U8(1).I32(3);
    for (int i = 0; i < 3; ++i)
        want.Str("MACD")
            .I32(1)
            .I16(static_cast<short>(i + 1))
            .Str("DIF")
            .U8(static_cast<BYTE>(i))
            .Str("0")
            .Str("");
    want.Str("g2").I16(0).I16(0).I16(0).I32(0).U8(0).I32(0);
    EXPECT_EQ(StoreArchiveRecord(combined), want.bytes);

    UnionSelCondition loaded;
    ASSERT_TRUE(LoadArchiveRecord(loaded, want.bytes));
    ASSERT_EQ(loaded.subs.GetSize(), 2);
    EXPECT_EQ(loaded.subs[0]->conditions.GetSize(), 3);
    EXPECT_EQ(loaded.subs[1]->conditions.GetSize(), 0);
    EXPECT_EQ(loaded.subs[0]->conditions[2]->period, 3);
    EXPECT_EQ(StoreArchiveRecord(loaded), want.bytes);

    for (size_t cut = 0; cut < want.bytes.size(); ++cut) {
        UnionSelCondition truncated;
        EXPECT_FALSE(LoadArchiveRecord(truncated, want.bytes.substr(0, cut))) << cut;
    }
    ArchiveBytes negative;
    // A negative group count must be refused, not taken as an empty list.
    negative.Str("x").I32(-5);
    UnionSelCondition bad;
    EXPECT_FALSE(LoadArchiveRecord(bad, negative.bytes));
}

TEST(SelectionConditionArchive, NewConditionKeepsItsDefaultsThroughTheArchive) {
    SingleSelCondition fresh;
    // The two objects start with different references; the loaded one keeps its 7, which shows
    // that this field is not part of the record.
    fresh.formulaRef = 99;
    SingleSelCondition loaded;
    loaded.formulaRef = 7;
    ASSERT_TRUE(LoadArchiveRecord(loaded, StoreArchiveRecord(fresh)));
    EXPECT_EQ(loaded.type, LowestValue);
    EXPECT_EQ(loaded.period, 64);
    EXPECT_EQ(loaded.compare.kind, 255);
    EXPECT_EQ(loaded.formulaRef, 7);
}

// Store notifications as they arrive.
struct StoreEvents {
    // Static, because the store is handed plain functions without a context pointer. The contents
    // therefore outlive a test.
    static inline std::vector<int> records;
    static inline std::vector<CString> loaded;
    // The event tells the direction: the tests expect 45 for each record saved and 43 for each
    // record loaded.
    static void OnRecord(CExpValue*, CArchive* ar, int event) {
        EXPECT_NE(ar, nullptr);
        records.push_back(event);
    }
    static void OnLoad(CExpValue* value, int a, int b, int event) {
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 0);
        EXPECT_EQ(event, 43);
        loaded.push_back(value->GetText());
    }
};

class FormulaStoreFileTest : public platform::testing::WindowTest {
protected:
    FormulaStoreFileTest() {
        // Events of an earlier test in the same process would otherwise be counted again.
        StoreEvents::records.clear();
        StoreEvents::loaded.clear();
    }
    // Runs before the members are destroyed, so both tables still exist when their contents are
    // freed.
    ~FormulaStoreFileTest() override {
        FreeSymbolTable(&table, false);
        FreeSymbolTable(&readBack, false);
    }
    // The key is the full name, which differs by kind: three formulas called MACD occupy three
    // entries.
    void Put(CExpression* formula) { table.SetAt(formula->GetFullName(), new CExpValue(formula)); }
    CMapVariabile table;
    CMapVariabile readBack;
    const std::string path = InProgramFolder("CompileFile.exp");
};

TEST_F(FormulaStoreFileTest, ThreeKindsOfOneNameRoundTripIntoTheTableAndTheComboBox) {
    Put(MakeArchiveFormula(FormulaKindIndicator, "MACD", "DIF:EMA(C,12)-EMA(C,26)"));
    CExpression* condition = MakeArchiveFormula(FormulaKindCondition, "MACD", "CROSS(C,O)");
    // Of the three formulas only this one has the flag set, and only this one is expected to reach
    // OnLoad below.
    condition->SetFlags(1);
    Put(condition);
    Put(MakeArchiveFormula(FormulaKindSystem, "MACD", "ENTERLONG:C>O"));
    ASSERT_EQ(SaveOrLoadFormulaStore(TRUE, &table, nullptr, nullptr, nullptr, path.c_str(), nullptr,
                                     &StoreEvents::OnRecord),
              1);
    EXPECT_EQ(StoreEvents::records, std::vector<int>(3, 45));
    // Without this the load would be compared against six events instead of three.
    StoreEvents::records.clear();

    CWnd owner;
    // The combo box is a child window and needs an owner that exists before it.
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    CComboBox keys;
    ASSERT_TRUE(keys.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &owner, 1));
    ASSERT_EQ(SaveOrLoadFormulaStore(FALSE, &readBack, nullptr, nullptr, &keys, path.c_str(),
                                     &StoreEvents::OnLoad, &StoreEvents::OnRecord),
              1);
    EXPECT_EQ(StoreEvents::records, std::vector<int>(3, 43));
    ASSERT_EQ(StoreEvents::loaded.size(), 1u);
    EXPECT_EQ(StoreEvents::loaded[0], condition->GetFullName());
    ASSERT_EQ(readBack.GetCount(), 3);
    ASSERT_EQ(keys.GetCount(), 3);
    // Goes from the combo box to the table by key, so the order of the entries does not matter.
    for (int i = 0; i < 3; ++i) {
        CString key;
        keys.GetLBText(i, key);
        CValue* value = nullptr;
        ASSERT_TRUE(readBack.Lookup(key, value)) << key.GetString();
        CExpression* formula = value->GetExpression();
        ASSERT_NE(formula, nullptr);
        EXPECT_EQ(formula->GetFullName(), key);
        EXPECT_EQ(formula->name, "MACD");
    }
    owner.DestroyWindow();
    // Storing the loaded table again gives the same file: no load adds to the stored texts.
    const std::string first = ReadTestFile(path);
    ASSERT_EQ(
        SaveOrLoadFormulaStore(TRUE, &readBack, nullptr, nullptr, nullptr, path.c_str(), nullptr, nullptr),
        1);
    EXPECT_EQ(ReadTestFile(path), first);
}

TEST_F(FormulaStoreFileTest, UnstoredFormulaIsASingleZeroByteAndIsDroppedOnLoad) {
    CExpression* hidden = MakeArchiveFormula(FormulaKindIndicator, "H", "X:C");
    hidden->SetFlags(0x8000);
    Put(hidden);
    ASSERT_EQ(SaveOrLoadFormulaStore(TRUE, &table, nullptr, nullptr, nullptr, path.c_str(), nullptr, nullptr),
              1);
    ArchiveBytes want;
    // The formula still counts in the leading 1 and keeps its key; only its record shrinks to the
    // zero byte.
    want.I32(1).Str(hidden->GetFullName().GetString()).U8(0);
    EXPECT_EQ(ReadTestFile(path), want.bytes);
    ASSERT_EQ(
        SaveOrLoadFormulaStore(FALSE, &readBack, nullptr, nullptr, nullptr, path.c_str(), nullptr, nullptr),
        1);
    EXPECT_EQ(readBack.GetCount(), 0);
}

TEST_F(FormulaStoreFileTest, CombinedConditionTravelsUnderItsMarker) {
    auto* value = new CExpValue;
    // The flag tells readers of the value that data points to a combined condition and not to a
    // formula.
    value->flags = ExpValueConditionForm;
    auto* combined = new UnionSelCondition;
    FillArchiveCondition(*combined);
    value->data = combined;
    table.SetAt("5both", value);
    ASSERT_EQ(SaveOrLoadFormulaStore(TRUE, &table, nullptr, nullptr, nullptr, path.c_str(), nullptr, nullptr),
              1);
    // Skips the four-byte count, then expects length 5, the key and marker 2. The literal is split
    // after \x05 because the characters 5 and b are hex digits too and would be taken into the
    // escape.
    EXPECT_EQ(ReadTestFile(path).substr(4, 7), std::string("\x05"
                                                           "5both\x02",
                                                           7));
    ASSERT_EQ(
        SaveOrLoadFormulaStore(FALSE, &readBack, nullptr, nullptr, nullptr, path.c_str(), nullptr, nullptr),
        1);
    CValue* read = nullptr;
    ASSERT_TRUE(readBack.Lookup("5both", read));
    // Must hold before the cast below, which does no check of its own.
    ASSERT_TRUE(read->flags & ExpValueConditionForm);
    EXPECT_EQ(read->GetText(), "5both");
    auto* condition = static_cast<UnionSelCondition*>(read->data);
    ASSERT_EQ(condition->subs.GetSize(), 2);
    EXPECT_EQ(condition->subs[0]->conditions.GetSize(), 3);
}

TEST_F(FormulaStoreFileTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    WriteTestFile("CompileFile.exp", "old store");
    Put(MakeArchiveFormula(FormulaKindIndicator, "A", "X:C"));
    Put(MakeArchiveFormula(FormulaKindIndicator, "B", "X:O"));
    // Throws at the first record, in the middle of the save.
    auto failing = [](CExpValue*, CArchive*, int) {
        AfxThrowArchiveException(CArchiveException::genericException);
    };
    EXPECT_EQ(SaveOrLoadFormulaStore(TRUE, &table, nullptr, nullptr, nullptr, path.c_str(), nullptr, failing),
              0);
    EXPECT_EQ(ReadTestFile(path), "old store");
    EXPECT_EQ(ReadTestFile(path + ".tmp"), "");
    // Saving an empty table also returns 0 and leaves the existing file alone.
    EXPECT_EQ(
        SaveOrLoadFormulaStore(TRUE, &readBack, nullptr, nullptr, nullptr, path.c_str(), nullptr, nullptr),
        0);
    EXPECT_EQ(ReadTestFile(path), "old store");
}

TEST_F(FormulaStoreFileTest, DamagedStoresKeepTheRecordsReadBeforeTheDamage) {
    Put(MakeArchiveFormula(FormulaKindIndicator, "A", "X:C"));
    Put(MakeArchiveFormula(FormulaKindIndicator, "B", "X:O"));
    ASSERT_EQ(SaveOrLoadFormulaStore(TRUE, &table, nullptr, nullptr, nullptr, path.c_str(), nullptr, nullptr),
              1);
    const std::string whole = ReadTestFile(path);
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        WriteTestFile("cut.exp", whole.substr(0, cut));
        // A fresh table for each cut, so that the count below covers just this load. One formula
        // at most can be whole, since each cut damages the second.
        CMapVariabile partial;
        EXPECT_EQ(SaveOrLoadFormulaStore(FALSE, &partial, nullptr, nullptr, nullptr,
                                         InProgramFolder("cut.exp").c_str(), nullptr, nullptr),
                  0)
            << cut;
        EXPECT_LE(partial.GetCount(), 1);
        FreeSymbolTable(&partial, false);
    }
    // Each of these breaks before a first record is complete, so the table has to stay empty.
    const struct {
        const char* what;
        std::string bytes;
    } bad[] = {
        {"negative count", ArchiveBytes().I32(-1).bytes},
        {"count too large", ArchiveBytes().I32(40000).bytes},
        {"unknown marker", ArchiveBytes().I32(1).Str("1A").U8(7).bytes},
    };
    for (const auto& c : bad) {
        WriteTestFile("bad.exp", c.bytes);
        EXPECT_EQ(SaveOrLoadFormulaStore(FALSE, &readBack, nullptr, nullptr, nullptr,
                                         InProgramFolder("bad.exp").c_str(), nullptr, nullptr),
                  0)
            << c.what;
        EXPECT_EQ(readBack.GetCount(), 0) << c.what;
    }
    // A file that does not exist gives the same result 0 as a damaged one.
    EXPECT_EQ(SaveOrLoadFormulaStore(FALSE, &readBack, nullptr, nullptr, nullptr,
                                     InProgramFolder("none.exp").c_str(), nullptr, nullptr),
              0);
}

} // namespace
