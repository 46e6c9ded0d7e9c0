// The drawing-line files a user's folder holds: the input read as a ".dawline" file into a K-line
// figure, as a chart does after a restart, then written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/stock/stock_user_info.h"
#include "fuzz_program_folder.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("dawline_fuzz");
    CDrawTechKLine figure;
    DrawLineHost* host = figure.GetLineHost();
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        int head[4] = {};
        for (int& word : head)
            ar >> word;
        host->Serialize(ar);
    } catch (CException* e) {
        e->Delete();
    }
    CMemFile out;
    CArchive store(&out, CArchive::store);
    host->Serialize(store);
    store.Close();
    return 0;
}
