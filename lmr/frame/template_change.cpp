#include "lmr/frame/template_change.h"

#include "lmr/frame/dialogs/dlg_tool_bar_base.h"
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/schemes.h"

#include "platform/window/paint_api.h"

#include <algorithm>
#include <vector>

namespace {

// The main window's dialog bars and its information-tree bar take the new colours and fonts
// themselves.
void TellDialogBarsOfSettingsChange() {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    // A bar may change the frame's bars while it takes the change. The bars of the bar map dock in
    // the frame as well, though the frame's list leaves them out.
    std::vector<CControlBar*> bars = main->GetControlBars();
    main->GetBarMap()->ForEach([&bars](CControlBar* bar) {
        if (std::find(bars.begin(), bars.end(), bar) == bars.end())
            bars.push_back(bar);
    });
    for (CControlBar* bar : bars) {
        if (bar == nullptr || bar->m_hWnd == nullptr)
            continue;
        if (auto* dialogBar = dynamic_cast<CDlgToolBarBase*>(bar))
            dialogBar->OnSettingsChanged(0, 0);
        else if (auto* treeBar = dynamic_cast<CDlgToolBarInfoTree*>(bar))
            treeBar->OnSettingsChanged(0, 0);
    }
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
