/*
 * Stores whether the side columns of a comprehensive page are shown, then lays the page out to
 * match.
 */
#include "lmr/grid/comprehensive_side_columns.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

namespace {

constexpr int kUserSettingsKind = 50;
constexpr char kComprehensiveSection[] = "综合界面";

} // namespace

bool IsCompleteComprehensivePage(const CViewCutPage* page) {
    // The caller relies on this test when it uses the main view unchecked.
    return page != nullptr && page->m_pMainView != nullptr && page->m_pRightView != nullptr &&
           page->m_pWatchView != nullptr;
}

bool ShowComprehensiveSideColumns(CViewCutPage* page, BOOL show) {
    if (!IsCompleteComprehensivePage(page))
        return false;
    const CString file = GetUserPath(kUserSettingsKind, 0) + "UserSeting.ini";
    const char* value = show ? "1" : "0";
    WriteIniString(kComprehensiveSection, "左侧报价", value, file);
    WriteIniString(kComprehensiveSection, "右小图", value, file);
    page->LayoutComprehensiveColumns(show);
    page->ShowLeftColumn(show);
    // Comes last, because the width left for the main view depends on both side columns.
    page->m_pMainView->RelayoutPanes();
    return true;
}
