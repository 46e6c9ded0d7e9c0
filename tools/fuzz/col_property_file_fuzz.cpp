// Reads arbitrary bytes as the user-edited column property file: the lines of two groups' columns
// applied to their records as the dictionary does when it builds them, and written back as the
// shutdown does; a few columns resolved and one width saved as the tables do. The dictionary itself
// is built once for the run (each build reads the file a thousand times), and the file is rewritten
// only three times an input.
#include "fuzz_program_folder.h"
#include "fuzz_run_state.h"
#include "lmr/grid/col_property_file.h"
#include "lmr/grid/hx_table_colume.h"

#include <memory>
#include <vector>

namespace {

// The group's columns read afresh from the file into records of their own, then written back.
void ReadAndWriteBackGroup(const CString& name) {
    const CMapWordToPtrEx* group = FindColGroupMap(name);
    if (group == nullptr)
        return;
    CMapWordToPtrEx fresh;
    std::vector<std::unique_ptr<CZovTableColProperty>> records;
    std::vector<ColPropertyEntry> entries;
    const CWordArray& ids = group->GetIdList();
    for (int i = 0; i < ids.GetSize(); ++i) {
        const WORD id = ids[i];
        records.push_back(std::make_unique<CZovTableColProperty>(id, -1, -1, -1, -1, -1, 8));
        fresh.AddColProperty(id, records.back().get(), name);
        entries.push_back({id, records.back().get()});
    }
    WriteColPropertySection(name, entries);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OnceForTheRun([] {
        UseFuzzProgramFolder("col_property_file_fuzz");
        UseColumnDictionaryForTheRun();
    });
    WriteFuzzInput(ColPropertyFilePath(), data, size);
    for (const char* group : {"股票行情字段", "国内期货"})
        ReadAndWriteBackGroup(group);
    SetCurrentColGroup("国内期货");
    for (WORD id : {10047, 10049, 10057, 10077})
        hxTableColume(id).GetWidthChars();
    hxTableColume saved(10049);
    saved.SetWidthChars(saved.GetWidthChars());
    SetCurrentColGroup("");
    GetColProperty(11600);
    return 0;
}
