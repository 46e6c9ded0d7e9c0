#include "lmr/frame/page_tab_manager.h"

#include "platform/base/resting_state.h"

namespace {

PageTabManager* g_pageTabManager = nullptr;

const platform::RestingState kPageTabManagerState(
    "page tab manager",
    [] { return g_pageTabManager != nullptr ? std::string("a manager is installed") : std::string(); },
    [] { g_pageTabManager = nullptr; });

} // namespace

void SetPageTabManager(PageTabManager* manager) {
    g_pageTabManager = manager;
}

PageTabManager* GetPageTabManager() {
    return g_pageTabManager;
}

void ReportLayoutTab(const CString& layout, HWND frame) {
    if (g_pageTabManager != nullptr)
        g_pageTabManager->AddLayoutTab(layout, frame);
}

CTabBarUpdateLock::CTabBarUpdateLock() : m_manager(g_pageTabManager) {
    if (m_manager != nullptr)
        m_manager->SetBusy(true);
}

CTabBarUpdateLock::~CTabBarUpdateLock() {
    if (m_manager != nullptr)
        m_manager->SetBusy(false);
}
