#include "tools/tour/tour_greyed.h"

#include "tools/tour/tour_windows.h"

#include "platform/window/frame_wnd.h"
#include "platform/window/wnd.h"

namespace {

// The command target whose handler of the kind the routing from the owner reaches; null for none.
// Only asked, never called: an update handler expects the menu it updates.
CCmdTarget* HandlerOf(CWnd& owner, UINT id, int code) {
    AFX_CMDHANDLERINFO info{nullptr};
    return owner.OnCmdMsg(id, code, nullptr, &info) ? info.pTarget : nullptr;
}

} // namespace

std::string GreyedReason(HWND owner, UINT id) {
    CWnd* object = CWnd::FromHandlePermanent(owner);
    if (object == nullptr)
        return "greyed when the menu was built (its owner is no window of the program)";
    CCmdTarget* update = HandlerOf(*object, id, static_cast<int>(CN_UPDATE_COMMAND_UI));
    CCmdTarget* command = HandlerOf(*object, id, static_cast<int>(CN_COMMAND));
    const std::string taken = command != nullptr ? "; " + ClassNameOf(*command) + " takes the command"
                                                 : "; no handler takes the command";
    if (update != nullptr)
        return "greyed by the update handler of " + ClassNameOf(*update) + taken;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (command == nullptr && frame != nullptr && frame->m_bAutoMenuEnable)
        return "greyed by the update pass: no handler takes the command";
    return "greyed when the menu was built" + taken;
}
