#include "lmr/frame/template_change.h"

#include "lmr/frame/dlg_tool_bar_base.h"
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/schemes.h"

#include "platform/window/paint_api.h"

#include <vector>

namespace {

// The main window's dialog bars take the new colours and fonts themselves.
void TellDialogBarsOfSettingsChange() {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    // A bar may change the frame's bars while it takes the change.
    const std::vector<CControlBar*> bars = main->GetControlBars();
    for (CControlBar* bar : bars)
        if (auto* dialogBar = dynamic_cast<CDlgToolBarBase*>(bar);
            dialogBar != nullptr && dialogBar->m_hWnd != nullptr)
            dialogBar->OnSettingsChanged(0, 0);
}

} // namespace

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
    // The main window's dialog bars take the settings whether or not a page frame is there.
    TellDialogBarsOfSettingsChange();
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
