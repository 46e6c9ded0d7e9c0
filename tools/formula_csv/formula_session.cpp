/*
 * Sets up the surroundings a formula needs and runs one formula at a time. The constructor
 * installs memory callbacks, symbol tables and a default data source that lie outside the object,
 * so a second live session would replace those of the first. LoadBars fills the source, Compile
 * builds the expression, and Run calculates over whatever the source then holds.
 */
#include "tools/formula_csv/formula_session.h"

#include "common/formula/builtin_functions.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_errors.h"
#include "common/formula/host_memory.h"
#include "common/formula/symbol_table.h"
#include "common/formula/system_fun.h"
#include "common/formula/uo_data_source.h"

FormulaSession::FormulaSession() : m_source(std::make_unique<CUODataSource>()) {
    HostAlloc = HostMemoryAlloc;
    HostFree = HostMemoryFree;
    for (CMapVariabile*& table : m_tables)
        table = new CMapVariabile;
    RegisterBuiltinFunctions(&m_tables[2]);
    SetGlobalTables(m_tables);
    SetDefaultDataSource(m_source.get());
}

FormulaSession::~FormulaSession() {
    // Lines and formula go first, while the tables and source still exist. The source and the
    // tables are each withdrawn from their global setting before they are freed, so those settings
    // do not point to freed memory.
    FreeFormulaLines(m_lines);
    m_formula.reset();
    SetDefaultDataSource(nullptr);
    m_source.reset();
    SetGlobalTables(nullptr);
    for (CMapVariabile*& table : m_tables)
        table = FreeSymbolTable(table, true);
    ClearErrors();
}

void FormulaSession::LoadBars(std::vector<StockDay> bars, bool minuteBars) {
    m_bars = std::move(bars);
    m_source->periodUnit = minuteBars ? 192 : 16;
    m_source->periodCount = 1;
    m_source->RequestSeries(m_bars.data(), static_cast<int>(m_bars.size()), 1, 1, 0, kPriceUnit, 3, FALSE);
}

bool FormulaSession::Compile(const std::string& text, std::string* error) {
    FreeFormulaLines(m_lines);
    ClearErrors();
    m_formula = std::make_unique<CExpression>();
    // Zero means success. On failure the expression is dropped, and Run then skips the
    // calculation.
    if (m_formula->Compile(text.c_str()) == 0)
        return true;
    if (error) {
        nodErrorInfo* record = GetErrorAt(0);
        *error = record ? GetErrorText(record->code).GetString() : "the formula does not compile";
    }
    m_formula.reset();
    return false;
}

const CLinePropertyArray& FormulaSession::Run() {
    if (m_formula)
        CalcFormulaLines(m_formula.get(), m_source.get(), m_lines);
    return m_lines;
}
