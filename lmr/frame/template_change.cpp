#include "lmr/frame/template_change.h"

#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/schemes.h"

#include "platform/window/paint_api.h"

int ApplyUserTemplateChange(const CString& previous, BOOL refresh, BOOL font) {
    CString colour;
    CString fontName;
    CString key;
    GetPublicData()->GetCurrentTemplates(colour, fontName, key);
    const CString& current = font ? fontName : colour;
    if (current == previous)
        return 0;
    ApplySchemes(colour, fontName, kConfigColours | kConfigFonts, nullptr);
    if (refresh) {
        for (const auto& [name, frame] : GetPageFrameMap())
            RefreshAllPages(frame);
        RefreshSkinnedBars();
    }
    return 1;
}

void RefreshAllPages(CUOChildFrame* frame) {
    if (frame == nullptr || frame->m_hWnd == nullptr)
        return;
    // The pages take the colours and fonts in force before the frame draws again.
    frame->RedrawAllViews();
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void RefreshSkinnedBars() {
    CMainFrame* main = GetMainFrameObject();
    CExtMenuControlBar* bar = main != nullptr ? main->GetMenuControlBar() : nullptr;
    if (bar != nullptr && bar->m_hWnd != nullptr)
        bar->Invalidate(FALSE);
}
