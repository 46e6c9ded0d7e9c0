// Arbitrary bytes as the page block of a page file (the first byte's low three bits give the
// page-file version), read by a page container as a page document reads each of its views; with
// bit 3 of the first byte the page is a multi-chart page in a window, whose block holds its grid,
// with bit 4 an analysis unit of a split page, whose block holds its tabs and their pages.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/config/archive_file.h"
#include "common/formula/stock_link_param.h"
#include "fuzz_program_folder.h"
#include "fuzz_run_state.h"
#include "lmr/grid/view_multi.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/base/archive.h"

namespace {

constexpr uint8_t kMultiChartPageBit = 0x8;
constexpr uint8_t kSplitUnitBit = 0x10;

// The page's block read from the input after its first byte.
void ReadPage(CViewCutPage* page, const uint8_t* data, size_t size) {
    LoadArchiveBytes(data + 1, size - 1, [page](CArchive& ar) { page->Serialize(ar); });
}

CWnd* PageParent() {
    static CWnd* top = [] {
        UseFuzzProgramFolder("page_file_fuzz");
        // A ranking grid's cells build the column dictionary; the run keeps it until it ends.
        UseColumnDictionaryForTheRun();
        auto* window = new CWnd;
        window->CreateEx(0, nullptr, "pages", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr);
        return window;
    }();
    return top;
}

// A page that is a window: made on the parent, read, then destroyed; the window goes with its grid
// and cells, and the view deletes itself with its window.
template <class View> void ReadPageInWindow(UINT id, const uint8_t* data, size_t size) {
    auto* view = new View;
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), PageParent(), id, nullptr);
    ReadPage(view, data, size);
    view->DestroyWindow();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    SetPageFileVersion(data[0] & 7);
    if ((data[0] & kSplitUnitBit) != 0) {
        ReadPageInWindow<CUOSplitViewBase>(0xE901, data, size);
        return 0;
    }
    if ((data[0] & kMultiChartPageBit) == 0) {
        auto page = std::make_unique<CViewCutPage>();
        ReadPage(page.get(), data, size);
        return 0;
    }
    ReadPageInWindow<CViewMulti>(0xE900, data, size);
    return 0;
}
