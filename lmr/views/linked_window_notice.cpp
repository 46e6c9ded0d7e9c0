#include "lmr/views/linked_window_notice.h"

#include "lmr/views/view_cut_page/view_cut_page.h"

int NotifyLinkedWindow(CWnd* page, int kind, const StockUserInfo* stock) {
    auto* cutPage = dynamic_cast<CViewCutPage*>(page);
    if (cutPage == nullptr || stock == nullptr)
        return 0;
    return cutPage->ChangeCode(kind, stock, 1, 0);
}
