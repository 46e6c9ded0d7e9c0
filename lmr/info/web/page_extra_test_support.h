#pragma once
// A page's extra block as a page file holds it, written to memory with a sentinel behind it, so that a
// test reading the block back sees where it ends.
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"

namespace info_testing {

inline constexpr int kExtraBlockSentinel = 0x5A5A5A5A;

// Writes the page's extra block and the sentinel, and rewinds the memory for reading.
inline void WriteExtraBlock(CViewCutPage& page, CMemFile& memory) {
    {
        CArchive ar(&memory, CArchive::store);
        page.SerializeViewExtra(ar);
        ar << kExtraBlockSentinel;
        ar.Close();
    }
    memory.SeekToBegin();
}

} // namespace info_testing
