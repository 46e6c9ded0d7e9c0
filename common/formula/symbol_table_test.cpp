/*
 * Tests the symbol table's order and ownership rules, then the value and function-entry classes
 * stored in such tables. The ownership tests use values that record their own destruction, and the
 * fixture resets those records before each test. The remaining tests run tables of inputs and
 * expected results through numeric parameters, function categories, call templates, help texts and
 * invocation.
 */
#include "common/formula/category_names.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records every destruction so a test can see that each value died exactly once.
std::map<const void*, int>& Destroyed() {
    static std::map<const void*, int> destroyed;
    return destroyed;
}

// Storage for the values of one test, freed only when the next test starts: a dead value's address
// is never handed to a new one, so deaths can be counted by address.
std::vector<std::unique_ptr<char[]>>& ValueStorage() {
    static std::vector<std::unique_ptr<char[]>> storage;
    return storage;
}

// A value whose destructor adds one to the count kept under its own address. Its memory outlives
// it, so two values of one test cannot share an address and a second destruction would show as a
// count of 2.
class TrackedValue : public CValue {
public:
    ~TrackedValue() override { ++Destroyed()[this]; }
    static void* operator new(size_t size) {
        // The vector may move its unique_ptrs as it grows, but the buffers they point to stay put,
        // so addresses handed out earlier remain valid.
        ValueStorage().push_back(std::make_unique<char[]>(size));
        return ValueStorage().back().get();
    }
    // The destructor is virtual, so deleting through a CValue pointer also ends up here and the
    // buffer is left alone.
    static void operator delete(void*) {}
};

class SymbolTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both are cleared together: once the old buffers are freed their addresses may come back,
        // and old counts would then be charged to new values.
        Destroyed().clear();
        ValueStorage().clear();
    }
    // Checking count first keeps the lookup from adding an entry for a living value, so the size
    // of the map stays the number of distinct dead ones.
    static int DeathsOf(const void* value) { return Destroyed().count(value) ? Destroyed()[value] : 0; }
};

std::vector<CValue*> OrderOf(const CMapVariabile& table) {
    std::vector<CValue*> values;
    for (INT_PTR i = 0; i < table.GetOrderCount(); ++i)
        values.push_back(table.GetOrderAt(i));
    return values;
}

TEST_F(SymbolTableTest, SetAtTwiceKeepsBothInOrderAndFreeingDeletesEachOnce) {
    auto* table = new CMapVariabile;
    auto* first = new TrackedValue;
    auto* second = new TrackedValue;
    table->SetAt("MA", first);
    table->SetAt("MA", second);
    // Storing the same object again leaves one map entry but adds a third place in the order.
    table->SetAt("MA", second);

    CValue* found = nullptr;
    ASSERT_TRUE(table->Lookup("MA", found));
    EXPECT_EQ(found, second);
    EXPECT_EQ(table->GetCount(), 1);
    EXPECT_EQ(OrderOf(*table), (std::vector<CValue*>{first, second, second}));
    // The replaced value keeps the name it was given when stored.
    EXPECT_EQ(first->name, "MA");

    // Three places in the order stand for two objects, so deleting by place would destroy the
    // second one twice.
    EXPECT_EQ(FreeSymbolTable(table, true), nullptr);
    EXPECT_EQ(DeathsOf(first), 1);
    EXPECT_EQ(DeathsOf(second), 1);
}

TEST_F(SymbolTableTest, InsertAtReplacesAndDeletesTheOldValue) {
    CMapVariabile table;
    auto* a = new TrackedValue;
    auto* b = new TrackedValue;
    auto* replacement = new TrackedValue;
    // A name unlike the key shows that InsertAt, in contrast to SetAt, does not rename the value.
    replacement->name = "OWN";
    table.SetAt("A", a);
    table.SetAt("B", b);

    // The order goes from a, b to b alone when the old value is taken out, and then to
    // replacement, b.
    table.InsertAt("A", replacement, 0);
    EXPECT_EQ(DeathsOf(a), 1);
    EXPECT_EQ(OrderOf(table), (std::vector<CValue*>{replacement, b}));
    EXPECT_EQ(table["A"], replacement);
    EXPECT_EQ(replacement->name, "OWN");

    auto* fresh = new TrackedValue;
    // Position 99 is cut to the list size, 2, so the value lands at the end.
    table.InsertAt("C", fresh, 99);
    EXPECT_EQ(OrderOf(table), (std::vector<CValue*>{replacement, b, fresh}));

    // The same value inserted again under its own name must survive.
    table.InsertAt("C", fresh, 0);
    EXPECT_EQ(DeathsOf(fresh), 0);
    EXPECT_EQ(OrderOf(table), (std::vector<CValue*>{fresh, replacement, b, fresh}));

    // The table lives on the stack, so only its contents may be freed; fresh is listed twice and
    // must still die once.
    FreeSymbolTable(&table, false);
    for (CValue* value :
         {static_cast<CValue*>(replacement), static_cast<CValue*>(b), static_cast<CValue*>(fresh)})
        EXPECT_EQ(DeathsOf(value), 1);
}

TEST_F(SymbolTableTest, FreeingWithoutDeletingLeavesAnEmptyUsableTable) {
    EXPECT_EQ(FreeSymbolTable(nullptr, true), nullptr);

    CMapVariabile table;
    EXPECT_EQ(table.order, nullptr);
    table.SetAt("X", new TrackedValue);
    // The null entry is in the map but not in the order, hence a count of 2 with one value stored.
    EXPECT_EQ(table["ABSENT"], nullptr) << "element access makes a null entry";
    EXPECT_EQ(table.GetCount(), 2);

    EXPECT_EQ(FreeSymbolTable(&table, false), &table);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.order, nullptr);
    // One distinct value died; the null entry added nothing to the record.
    EXPECT_EQ(Destroyed().size(), 1u);

    auto* again = new TrackedValue;
    table.SetAt("Y", again);
    EXPECT_EQ(OrderOf(table), std::vector<CValue*>{again});
    FreeSymbolTable(&table, false);
    EXPECT_EQ(DeathsOf(again), 1);
}

TEST(NumericValueTest, UnsetFieldsAndStep) {
    CNumericValue value;
    EXPECT_EQ(value.flags, ValueIsNumeric);
    EXPECT_EQ(value.GetValue(nullptr), 0);
    EXPECT_EQ(value.GetMaximum(), 0);
    EXPECT_EQ(value.GetMinimum(), 0);
    EXPECT_EQ(value.GetStep(), 1);
    EXPECT_EQ(value.GetPrompt(), "");

    // A step of 0 reads back as 1, the same as an unset one, while a negative step is kept.
    struct {
        double step;
        double expected;
    } steps[] = {{0, 1}, {2.5, 2.5}, {-1, -1}};
    for (const auto& c : steps) {
        value.SetStep(c.step);
        EXPECT_EQ(value.GetStep(), c.expected) << c.step;
    }

    // The floats are taken in the order minimum, maximum, current value.
    const float limits[] = {1, 100, 12};
    value.SetFromFloats(limits);
    EXPECT_EQ(value.GetMinimum(), 1);
    EXPECT_EQ(value.GetMaximum(), 100);
    EXPECT_EQ(value.GetValue(nullptr), 12);
    value.SetPrompt("周期");
    EXPECT_EQ(value.GetPrompt(), "周期");
}

TEST(NumericValueTest, CopyValueTakesOnlyFromParameters) {
    CNumericValue source;
    source.SetCurrent(26);
    source.SetMaximum(200);
    source.SetMinimum(2);

    CNumericValue target;
    target.CopyValue(&source);
    EXPECT_EQ(target.GetValue(nullptr), 26);
    EXPECT_EQ(target.GetMaximum(), 200);
    EXPECT_EQ(target.GetMinimum(), 2);
    EXPECT_EQ(target.GetStep(), 1);

    // A function entry is a value too but not a numeric parameter; copying from it, or from null,
    // must leave the 26 and the 200 in place.
    CFunExpresion function(300, "MAX", 2, nullptr);
    target.CopyValue(&function);
    target.CopyValue(nullptr);
    EXPECT_EQ(target.GetValue(nullptr), 26);
    EXPECT_EQ(target.GetMaximum(), 200);
}

TEST(FunctionCategoryTest, CategoriesByIdAndTheirNames) {
    // Most ids sit on either side of a category boundary, such as 222 in category 1 and 223 in 2,
    // or 526 in 13 and 527 in 4. Category numbers do not rise with the ids, and the ids just
    // outside the ranges, such as 201 and 609, give 0.
    struct {
        WORD id;
        int category;
    } cases[] = {{201, 0},  {202, 1}, {222, 1}, {223, 2}, {284, 9}, {285, 10}, {290, 10}, {291, 3},
                 {357, 6},  {358, 7}, {424, 8}, {425, 0}, {438, 0}, {439, 11}, {480, 12}, {482, 13},
                 {526, 13}, {527, 4}, {577, 4}, {578, 5}, {608, 5}, {609, 0},  {65535, 0}};
    for (const auto& c : cases) {
        CFunExpresion function(c.id, "F", 1, nullptr);
        EXPECT_EQ(function.category, c.category) << c.id;
    }
    EXPECT_GBK_EQ(FunctionCategoryName(0), "所有");
    EXPECT_GBK_EQ(FunctionCategoryName(4), "绘图");
    EXPECT_GBK_EQ(FunctionCategoryName(12), "常用");
    // Category 13 is assigned to ids such as 482 but has no name to show.
    EXPECT_STREQ(FunctionCategoryName(13), "");
    EXPECT_GBK_EQ(FunctionCategoryListText(2), "时间函数");

    // "所有" lists the functions of every category, 0 and 13 among them; no row lists a hidden one.
    const int category481 = FunctionCategoryOfId(481);
    EXPECT_TRUE(IsListedUnderCategory(category481, 0));
    for (int row = 1; row < FunctionCategoryCount; ++row)
        EXPECT_FALSE(IsListedUnderCategory(category481, row)) << row;
    EXPECT_TRUE(IsListedUnderCategory(FunctionCategoryOfId(430), 0));
    EXPECT_TRUE(IsListedUnderCategory(4, 4));
    // The bit 0x8000 on a category takes the function out of its own row and out of row 0 as well.
    EXPECT_FALSE(IsListedUnderCategory(4 | 0x8000, 4));
    EXPECT_FALSE(IsListedUnderCategory(4 | 0x8000, 0));
}

TEST(FunctionEntryTest, CallTemplates) {
    struct {
        const char* name;
        WORD arguments;
        const char* text;
        // An offset from the start of the text. With arguments it is the name length plus 2, so 4
        // in "MA( , )" falls just before the first comma. Without arguments it is the length plus
        // 1, 6 for CLOSE, and an empty name gives 0.
        int caret;
    } cases[] = {
        {"MA", 2, "MA( , )", 4},  {"REF", 3, "REF( , , )", 5},
        {"ABS", 1, "ABS(  )", 5}, {"CLOSE", 0, "CLOSE", 6},
        {"", 2, "", 0},
    };
    for (const auto& c : cases) {
        CFunExpresion function(300, c.name, c.arguments, nullptr);
        CString out;
        EXPECT_EQ(function.BuildCallTemplate(out), c.caret) << c.name;
        EXPECT_EQ(out, c.text) << c.name;
    }
}

std::string Repeated(char ch, int count) {
    return std::string(static_cast<size_t>(count), ch);
}

TEST(FunctionEntryTest, HelpTextsFromTheHelpFile) {
    CFunExpresion function(300, "MA", 2, nullptr);
    // Asked before the file exists; the same object finds its text further down, so the empty
    // answer is not held on to.
    EXPECT_EQ(function.GetDescribe(), "") << "no help file";

    // In the section named after the function, the key with suffix 0 holds the description, the
    // bare name the note and suffix 1 the call template.
    platform::testing::WriteTestFile("Setting\\FunctionHelp.cfg",
                                     "[MA]\r\nMA0=简单移动平均\r\nMA=求简单移动平均\r\nMA1=MA(X,N)\r\n"
                                     "[LONG]\r\nLONG0=" +
                                         Repeated('x', 1500) + "\r\n");
    EXPECT_GBK_EQ(function.GetDescribe(), "简单移动平均");
    EXPECT_GBK_EQ(function.GetNoteText(), "求简单移动平均");
    CString out;
    // A template from the file replaces the generated one, and the caret comes right after the
    // bracket: 3 in "MA(X,N)".
    EXPECT_EQ(function.BuildCallTemplate(out), 3);
    EXPECT_EQ(out, "MA(X,N)");

    CString match;
    EXPECT_EQ(function.IsMatch("MA", match, MatchName), 1);
    // The match text joins name, note and description with hyphens, whichever of them was hit.
    EXPECT_GBK_EQ(match, "MA-求简单移动平均-简单移动平均");
    EXPECT_EQ(function.IsMatch("移动", match, MatchNotes | MatchHelp), 1);
    // These words occur only in the note, and MatchHelp searches the description, so the hit needs
    // MatchNotes.
    EXPECT_EQ(function.IsMatch("求简单", match, MatchHelp), 0);
    EXPECT_EQ(function.IsMatch("求简单", match, MatchNotes), 1) << "a hit at the start of the note";
    EXPECT_EQ(function.IsMatch("ZZ", match, MatchName | MatchNotes | MatchHelp), 0);

    CFunExpresion longHelp(300, "LONG", 1, nullptr);
    // Of the 1500 characters written, 1023 come back.
    EXPECT_EQ(longHelp.GetDescribe(), Repeated('x', 1023).c_str());
    EXPECT_EQ(longHelp.GetNoteText(), "");
}

// Leaves the status alone, which Invoke reports as success, -1.
FormulaValue& ReturnsSeven(FormulaValue& result, CExpression*, ExpressionNodeList*, CalcParam*, int*) {
    result.SetDouble(7);
    return result;
}

// Sets a value and still clears the status, so the 0 that Invoke returns must come from the status
// and not from the value.
FormulaValue& Fails(FormulaValue& result, CExpression*, ExpressionNodeList*, CalcParam*, int* ok) {
    result.SetDouble(1);
    *ok = 0;
    return result;
}

TEST(FunctionEntryTest, InvokeReportsTheStatus) {
    // An unlikely start value shows that an entry without a handler leaves the output untouched.
    double out = -5;
    EXPECT_EQ(CFunExpresion(300, "NONE", 0, nullptr).Invoke(nullptr, nullptr, nullptr, &out), 0);
    EXPECT_EQ(out, -5);
    EXPECT_EQ(CFunExpresion(300, "SEVEN", 0, ReturnsSeven).Invoke(nullptr, nullptr, nullptr, &out), -1);
    EXPECT_EQ(out, 7);
    EXPECT_EQ(CFunExpresion(300, "FAIL", 0, Fails).Invoke(nullptr, nullptr, nullptr, &out), 0);
}

TEST_F(SymbolTableTest, AddArgumentPutsTheNewestFirst) {
    CExpValue reference;
    auto* first = new TrackedValue;
    auto* second = new TrackedValue;
    reference.AddArgument(first);
    reference.AddArgument(second);
    ASSERT_NE(reference.arguments, nullptr);
    // Keys are numbered in the order of adding, while the order list runs the other way, newest
    // first.
    EXPECT_EQ((*reference.arguments)["PARAM0"], first);
    EXPECT_EQ((*reference.arguments)["PARAM1"], second);
    EXPECT_EQ(OrderOf(*reference.arguments), (std::vector<CValue*>{second, first}));

    // Resetting drops the argument table together with the values in it, so the reference owns
    // what AddArgument was given.
    reference.ResetResult();
    EXPECT_EQ(reference.arguments, nullptr);
    EXPECT_EQ(DeathsOf(first), 1);
    EXPECT_EQ(DeathsOf(second), 1);
}

} // namespace
