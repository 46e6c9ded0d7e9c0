#pragma once
// Three shared formula tables of their own (formulas, the second table, the built-in functions with
// every built-in registered), in force while the object lives; the tables in force before come
// back when it goes. For tools and tests that compile formulas without the program's tables.
class CMapVariabile;

class ScopedFormulaTables {
public:
    ScopedFormulaTables();
    ~ScopedFormulaTables();
    ScopedFormulaTables(const ScopedFormulaTables&) = delete;
    ScopedFormulaTables& operator=(const ScopedFormulaTables&) = delete;

    // kFormulaTable, the second table or kFunctionTable.
    CMapVariabile* operator[](int index) const { return m_tables[index]; }

private:
    CMapVariabile* m_tables[3] = {};
    CMapVariabile* m_before[3] = {};
};
