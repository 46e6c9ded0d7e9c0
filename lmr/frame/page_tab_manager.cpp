/*
 * Passes layout and busy notices to the installed tab manager, if any.
 */
#include "lmr/frame/page_tab_manager.h"

namespace {


} // namespace

void ReportLayoutTab(const CString& layout, HWND frame) {
    if (PageTabs.Get() != nullptr)
        PageTabs.Get()->AddLayoutTab(layout, frame);
}

// The manager found here must outlive the lock, since the destructor calls the same pointer.
CTabBarUpdateLock::CTabBarUpdateLock() : m_manager(PageTabs.Get()) {
    if (m_manager != nullptr)
        m_manager->SetBusy(true);
}

CTabBarUpdateLock::~CTabBarUpdateLock() {
    if (m_manager != nullptr)
        m_manager->SetBusy(false);
}
