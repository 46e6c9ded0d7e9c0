/*
 * Checks how formulas are keyed, found, added, removed and renamed in a symbol table, and how
 * variables and built-ins are found by name. The tests mostly put helper-made formulas into a
 * table wrapper whose destructor frees the values still stored, so a value that was refused or
 * removed has to be deleted by the test itself. Two tests also install process-wide tables, and
 * they clear them before the local tables go away.
 */
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include <gtest/gtest.h>

namespace {

// The caller owns the returned value until a table accepts it.
CExpValue* Formula(LPCSTR name, BYTE kind) {
    auto* formula = new CExpression;
    formula->name = name;
    formula->kind = kind;
    return new CExpValue(formula);
}

// A formula table whose values are deleted with it.
struct FormulaTable {
    CMapVariabile* table = new CMapVariabile;
    ~FormulaTable() { FreeSymbolTable(table, true); }
    CExpValue* Add(LPCSTR name, BYTE kind) {
        CExpValue* value = Formula(name, kind);
        EXPECT_EQ(AddFormula(table, name, value), value);
        return value;
    }
};

TEST(FormulaKeysTest, KeysByKind) {
    // The key digit is not the kind number: kind 2 gives '3' and kind 4 gives '2'. Kind 0 adds no
    // character, and kind 3, which has no digit, puts the raw byte 3 in front of the name.
    struct {
        BYTE kind;
        const char* key;
    } cases[] = {{1, "1KDJ"},  {2, "3KDJ"},  {4, "2KDJ"}, {8, "4KDJ"},
                 {16, "6KDJ"}, {17, "5KDJ"}, {0, "KDJ"},  {3, "\x03KDJ"}};
    for (const auto& c : cases) {
        CExpression formula;
        formula.name = "KDJ";
        formula.kind = c.kind;
        EXPECT_EQ(formula.GetFullName(), c.key) << int(c.kind);
        EXPECT_EQ(MakeFormulaKey("KDJ", c.kind), c.key) << int(c.kind);
    }
}

TEST(FormulaKeysTest, KindsSharingANameAreKeptApart) {
    FormulaTable formulas;
    CExpValue* indicator = formulas.Add("KDJ", FormulaKindIndicator);
    CExpValue* system = formulas.Add("KDJ", FormulaKindSystem);
    CValue* found = nullptr;
    EXPECT_TRUE(formulas.table->Lookup("1KDJ", found));
    EXPECT_EQ(found, indicator);
    ASSERT_TRUE(LookupFormula(formulas.table, "KDJ", FormulaKindSystem, found));
    EXPECT_EQ(found, system);
    EXPECT_FALSE(LookupFormula(formulas.table, "KDJ", FormulaKindCondition, found));
    EXPECT_FALSE(LookupFormula(nullptr, "KDJ", FormulaKindSystem, found));

    // A refused value is not taken over, so the test deletes the duplicate itself, and the first
    // entry must stay in place.
    CExpValue* duplicate = Formula("KDJ", FormulaKindIndicator);
    EXPECT_EQ(AddFormula(formulas.table, "KDJ", duplicate), nullptr);
    delete duplicate;
    ASSERT_TRUE(LookupFormula(formulas.table, "KDJ", FormulaKindIndicator, found));
    EXPECT_EQ(found, indicator);
}

TEST(FormulaKeysTest, LookupAnyKindTriesTheKindsInOrder) {
    // Pairs are inserted with the later-tried kind first, so a lookup that followed insertion
    // order would fail. For {2, 4} the expected index is 1, because kind 4 is tried before kind 2.
    struct {
        std::vector<BYTE> present;
        bool bare;
        int expected; // index into present, or -1 for the bare entry, -2 for no hit
    } cases[] = {
        {{4, 1}, false, 1}, {{2, 4}, false, 1}, {{8, 2}, false, 1}, {{17, 8}, false, 1}, {{16, 17}, false, 1},
        {{16}, false, 0},   {{}, true, -1},     {{16}, true, 0},    {{}, false, -2},
    };
    for (const auto& c : cases) {
        FormulaTable formulas;
        std::vector<CValue*> values;
        for (BYTE kind : c.present)
            values.push_back(formulas.Add("KDJ", kind));
        CValue* bare = nullptr;
        if (c.bare) {
            bare = new CNumericValue;
            formulas.table->SetAt("KDJ", bare);
        }
        CValue* found = nullptr;
        BOOL hit = LookupFormulaAnyKind(formulas.table, "KDJ", found);
        EXPECT_EQ(hit, c.expected != -2);
        EXPECT_EQ(found, c.expected >= 0 ? values[c.expected] : bare);
    }

    FormulaTable formulas;
    auto* emptyNamed = new CNumericValue;
    formulas.table->SetAt("", emptyNamed);
    // "1" is exactly the key that kind 1 gives an empty name, so a lookup that built kind keys
    // here would hit this entry first.
    formulas.table->SetAt("1", Formula("", FormulaKindIndicator));
    CValue* found = nullptr;
    EXPECT_TRUE(LookupFormulaAnyKind(formulas.table, "", found));
    EXPECT_EQ(found, emptyNamed) << "an empty name only looks for the bare entry";
}

TEST(FormulaKeysTest, RemovingKeysLeavesValuesAndOtherEntries) {
    FormulaTable formulas;
    CExpValue* colour = formulas.Add("X", FormulaKindColorKLine);
    auto* bare = new CNumericValue;
    formulas.table->SetAt("X", bare);

    // The formula's kind selects the key 4X, so the bare X survives until the call with a null
    // formula removes it.
    EXPECT_TRUE(RemoveFormula(formulas.table, "X", colour->GetExpression()));
    CValue* found = nullptr;
    EXPECT_FALSE(formulas.table->Lookup("4X", found));
    EXPECT_TRUE(formulas.table->Lookup("X", found));
    EXPECT_FALSE(RemoveFormulaKey(formulas.table, "X", FormulaKindColorKLine));
    EXPECT_TRUE(RemoveFormula(formulas.table, "X", nullptr));
    EXPECT_FALSE(formulas.table->Lookup("X", found));
    EXPECT_EQ(formulas.table->GetCount(), 0);
    // The values left the table with their entries: the caller owns them again.
    EXPECT_EQ(formulas.table->GetOrderCount(), 0);
    delete colour;
    delete bare;
}

TEST(FormulaKeysTest, AddFormulaWithoutValueOrNameUsesTheName) {
    FormulaTable formulas;
    EXPECT_EQ(AddFormula(formulas.table, "PLAIN", nullptr), nullptr);
    // The non-null start value proves that Lookup wrote the stored null. AddFormula returns null
    // here as well as for a taken key, so its result alone cannot tell the two apart.
    CValue* found = reinterpret_cast<CValue*>(1);
    EXPECT_TRUE(formulas.table->Lookup("PLAIN", found));
    EXPECT_EQ(found, nullptr);
    CExpValue* value = Formula("MA", FormulaKindIndicator);
    EXPECT_EQ(AddFormula(formulas.table, "", value), value);
    EXPECT_TRUE(formulas.table->Lookup("", found));
    EXPECT_EQ(AddFormula(nullptr, "MA", value), nullptr);
}

// Serves as a recognisable address to compare with the lookup result; the tests do not call it.
FormulaValue& Noop(FormulaValue& result, CExpression*, ExpressionNodeList*, CalcParam*, int*) {
    return result;
}

TEST(FormulaKeysTest, VariableAndBuiltinLookupsUpperCase) {
    CExpression formula;
    EXPECT_EQ(FindVariable(&formula, "dif"), nullptr);
    auto* dif = new CNumericValue;
    formula.AddVariable("DIF", dif);
    EXPECT_EQ(FindVariable(&formula, "dif"), dif);
    EXPECT_EQ(FindVariable(&formula, "DEA"), nullptr);
    EXPECT_EQ(FindVariable(nullptr, "DIF"), nullptr);

    EXPECT_EQ(GetBuiltinImplementation("MA"), nullptr) << "no function table";
    CMapVariabile functions;
    CMapVariabile* tables[] = {nullptr, nullptr, &functions};
    SetGlobalTables(tables);
    functions.SetAt("MA", new CFunExpresion(260, "MA", 2, Noop));
    // An entry that is not a function object must give null although its name is found.
    functions.SetAt("N", new CNumericValue);
    EXPECT_EQ(GetBuiltinImplementation("ma"), Noop);
    EXPECT_EQ(GetBuiltinImplementation("N"), nullptr);
    EXPECT_EQ(GetBuiltinImplementation("EMA"), nullptr);
    // The process-wide pointer is cleared before the map is emptied. The map is a local object,
    // hence false here, where the heap tables pass true.
    SetGlobalTables(nullptr);
    FreeSymbolTable(&functions, false);
}

TEST(FormulaKeysTest, RenameCodes) {
    FormulaTable global;
    global.Add("TAKENGLOBAL", FormulaKindIndicator);
    CMapVariabile* tables[] = {global.table, nullptr, nullptr};
    SetGlobalTables(tables);

    FormulaTable formulas;
    CExpValue* value = formulas.Add("OLD", FormulaKindIndicator);
    formulas.Add("TAKEN", FormulaKindIndicator);
    formulas.Add("OTHERKIND", FormulaKindSystem);
    CExpValue detached;
    CExpValue stray(new CExpression);
    stray.GetExpression()->name = "STRAY";
    stray.GetExpression()->kind = FormulaKindIndicator;

    // The rows share one table and run in order: the refused renames must leave the value named
    // OLD, and the one success, code 5, comes last. New names are upper-cased first, so "old"
    // counts as unchanged (1). "otherkind" succeeds because the existing OTHERKIND is a system
    // formula and so has a different key.
    struct {
        CExpValue* value;
        const char* newName;
        CMapVariabile* table;
        int code;
    } cases[] = {
        {&detached, "NEW", formulas.table, 0},
        {value, "", formulas.table, 0},
        {value, "NEW", nullptr, 0},
        {value, "old", formulas.table, 1},
        {value, "taken", formulas.table, 2},
        {&stray, "FRESH", formulas.table, 4},
        {value, "takenGlobal", formulas.table, 3},
        {value, "otherkind", formulas.table, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value->Rename(c.newName, c.table), c.code) << c.newName;

    CValue* found = nullptr;
    EXPECT_FALSE(formulas.table->Lookup("1OLD", found));
    EXPECT_FALSE(formulas.table->Lookup("1TAKENGLOBAL", found));
    ASSERT_TRUE(formulas.table->Lookup("1OTHERKIND", found));
    EXPECT_EQ(found, value);
    EXPECT_EQ(value->GetExpression()->name, "OTHERKIND");
    SetGlobalTables(nullptr);
}

} // namespace
