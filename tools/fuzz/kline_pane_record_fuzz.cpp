// Arbitrary bytes as a K-line pane's record in a page file (the first byte's low three bits give
// the page-file version): read into a pane that has its default layout, which a damaged record
// must leave as it was.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/config/archive_file.h"
#include "common/formula/stock_link_param.h"
#include "fuzz_program_folder.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "platform/base/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    UseFuzzProgramFolder("kline_pane_record_fuzz");
    SetPageFileVersion(data[0] & 7);
    auto pane =
        std::make_unique<CCutTechAnalysis>(RECT{0, 0, 400, 300}, nullptr, nullptr, 3, 6, 0, 0, nullptr);
    LoadArchiveBytes(data + 1, size - 1, [&](CArchive& ar) { pane->Serialize(ar); });
    return 0;
}
