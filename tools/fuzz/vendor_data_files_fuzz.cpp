// Opens arbitrary bytes as a ".dad" and as a ".dfx" file and reads the bars of a few instruments.
#include "common/store/vendor_data_files.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>
#include <cstring>

namespace {

void ReadFuzzedVendorFile(CTAVFile& reader, const CString& path) {
    // The result of opening is not looked at, so the reads below also run on a reader that may
    // have refused the file.
    reader.OpenSource(path, nullptr);
    const char* codes[] = {"600000", "001234", "000001"};
    const WORD markets[] = {0x1100, 0x1101, 0x1201};
    for (const char* code : codes) {
        // Three codes with three markets make nine requests per reader, mismatched pairs included.
        for (WORD market : markets) {
            BYTE request[28] = {};
            std::memcpy(request + 20, &market, 2);
            // The six code characters fill bytes 22 to 27, the end of the 28-byte request, so no
            // terminating NUL follows them.
            std::memcpy(request + 22, code, 6);
            reader.ReadStockBars(request, 1000);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("vendor_files_fuzz");
    const CString dad = GetAppPath() + "fuzz.dad";
    const CString dfx = GetAppPath() + "fuzz.dfx";
    WriteFuzzInput(dad, data, size);
    WriteFuzzInput(dfx, data, size);
    CTAVFile tav;
    ReadFuzzedVendorFile(tav, dad);
    CDfxFile dfxReader;
    ReadFuzzedVendorFile(dfxReader, dfx);
    return 0;
}
