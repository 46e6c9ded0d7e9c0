#include "common/controls/zov_ctrl_manager.h"

#include <strings.h>

#include "common/controls/shade_button.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kClassNameLength = 64;
constexpr DWORD kButtonTypeMask = 0x0F;
constexpr DWORD kUserButton = 0x08;

bool isNestedDialogClass(const char* className) {
    return strcasecmp(className, "#32770") == 0;
}

bool isPlainPushButton(HWND hWnd, const char* className) {
    if (strcasecmp(className, "Button") != 0)
        return false;
    DWORD style = static_cast<DWORD>(::GetWindowLong(hWnd, GWL_STYLE));
    DWORD type = style & kButtonTypeMask;
    bool pushKind = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == kUserButton;
    return pushKind && !(style & BS_FLAT);
}

bool isChildWindow(HWND hWnd) {
    return (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) != 0;
}

} // namespace

CZovCtrlManager::CZovCtrlManager() = default;

CZovCtrlManager::~CZovCtrlManager() {
    for (auto& [hWnd, control] : controls_)
        if (control->m_hWnd)
            control->UnsubclassWindow();
}

void CZovCtrlManager::AttachChildren(HWND hDialog) {
    for (HWND child = ::GetWindow(hDialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!isChildWindow(child))
            continue;
        char className[kClassNameLength] = {};
        ::GetClassName(child, className, kClassNameLength);
        if (!isNestedDialogClass(className))
            SubclassChild(child, className);
    }
}

int CZovCtrlManager::SubclassChild(HWND hWnd, LPCTSTR lpszClassName) {
    if (!hWnd || CWnd::FromHandlePermanent(hWnd) || controls_.count(hWnd))
        return 0;
    char className[kClassNameLength] = {};
    if (!lpszClassName) {
        ::GetClassName(hWnd, className, kClassNameLength);
        lpszClassName = className;
    }
    if (!isPlainPushButton(hWnd, lpszClassName))
        return 0;
    auto button = std::make_unique<CxShadeButton>();
    if (!button->SubclassWindow(hWnd))
        return 0;
    button->ApplyShade(CxShadeButton::kSoftBump, 8, 10, 0, 0);
    controls_.emplace(hWnd, std::move(button));
    return 1;
}

void CZovCtrlManager::DetachChildren(HWND hDialog) {
    if (controls_.empty() || !hDialog)
        return;
    for (HWND child = ::GetWindow(hDialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (isChildWindow(child))
            ReleaseChild(child);
}

int CZovCtrlManager::ReleaseChild(HWND hWnd) {
    auto found = controls_.find(hWnd);
    if (found == controls_.end())
        return 0;
    found->second->UnsubclassWindow();
    controls_.erase(found);
    return 1;
}

CWnd* CZovCtrlManager::ControlOf(HWND hWnd) const {
    auto found = controls_.find(hWnd);
    return found == controls_.end() ? nullptr : found->second.get();
}
