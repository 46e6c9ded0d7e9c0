/*
 * Builds both menu lists afresh on each call, so a position in one holds only until the store or
 * the registry changes.
 */
#include "lmr/frame/layout_lists.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/page_info_setting.h"

std::vector<CString> ListedLayouts() {
    CUOPageInfoSetting& store = GetPageInfoSetting();
    const CStringArray names = store.SectionNames();
    std::vector<CString> listed;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        PageDefineItem page;
        if (store.GetPageInfo(names[i], &page) != 0 && page.showInMainMenu != 0)
            listed.push_back(page.name);
    }
    return listed;
}

std::vector<ListedFrame> ListedFrames() {
    std::vector<ListedFrame> listed;
    // A registered frame may be null or have lost its window; such entries take no position in the
    // list.
    for (const auto& [name, frame] : GetPageFrameMap())
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            listed.push_back({CString(name.c_str()), frame});
    return listed;
}
