// Arbitrary bytes as a page-template file of the template folder, read with its header checks and
// its records, as the template dialog reads every file it finds.
#include "fuzz_program_folder.h"

#include "lmr/views/page_template_file.h"

#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("page_template_fuzz");
    const CString path = GetAppPath() + "布局.tpl";
    WriteFuzzInput(path, data, size);
    PageTemplateHeader header;
    std::vector<std::unique_ptr<PageTemplateRecord>> records;
    CString error;
    ReadTemplateFile(path, &header, &records, &error);
    return 0;
}
