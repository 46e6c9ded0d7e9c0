#include "lmr/frame/compile_data_block.h"

#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/settings/public_data.h"

#include "common/formula/formula_definition.h"
#include "common/formula/host_memory.h"
#include "common/formula/symbol_table.h"

LRESULT GetCompileDataBlock() {
    // The library finds the program's field names and series memory after the shared tables; an
    // empty dictionary leaves its field lists empty.
    static const CMapStringToPtr noFields;
    const CMapStringToPtr* dictionary = CMainFrame::GetFieldDictionary();
    const CMapStringToPtr* fields = dictionary != nullptr ? dictionary : &noFields;
    CPublicData* settings = GetPublicData();
    settings->BuildHostContext({const_cast<CMapStringToPtr*>(fields), reinterpret_cast<void*>(&HostMemoryAlloc),
                                reinterpret_cast<void*>(&HostMemoryFree)});
    // The program's own copy of the engine compiles the charts' formulas against the tables it
    // shares with the library: the formulas the library loads and the functions it registers.
    CMapVariabile* tables[] = {settings->m_formulaTable, settings->m_formulaTable2, settings->m_formulaTable3};
    SetGlobalTables(tables);
    return settings->GetHostContextAnswer();
}
