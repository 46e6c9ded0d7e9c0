// Reads arbitrary bytes as the user-edited column property file while the column dictionary is
// built, then resolves and writes back a few columns as the tables and the shutdown do.
#include "fuzz_program_folder.h"
#include "lmr/grid/col_property_file.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/hx_table_colume.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("col_property_file_fuzz");
    WriteFuzzInput(ColPropertyFilePath(), data, size);
    BuildColumnDictionary();
    for (const char* group : {"股票行情字段", "国内期货"}) {
        SetCurrentColGroup(group);
        for (WORD id : {10047, 10049, 10057, 10077}) {
            hxTableColume column(id);
            column.SetWidthChars(column.GetWidthChars());
        }
    }
    SetCurrentColGroup("");
    GetColProperty(11600);
    FreeColumnDictionary();
    return 0;
}
