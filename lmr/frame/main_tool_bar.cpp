#include "lmr/frame/main_tool_bar.h"

#include "lmr/frame/uo_child_frame.h"

#include "platform/window/control_bar.h"

LRESULT CMainToolBar::SendButtonCommand(UINT nCommandId, LPARAM) {
    CWnd* parent = GetParent();
    if (parent == nullptr || dynamic_cast<CControlBar*>(parent) != nullptr)
        return 1;
    if (auto* page = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()))
        page->OnMenuCommand(nCommandId);
    return 1;
}
