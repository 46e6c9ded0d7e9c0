#include "lmr/frame/ex_rights_install.h"

#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "common/store/finance_tables.h"

int InstallExRightsData(CViewCutPage* page, StockUserInfo* stock, BYTE applied) {
    if (page == nullptr)
        return 3;
    if (stock == nullptr) {
        page->Invalidate();
        return -1;
    }
    ExRightsList events;
    if (CopyExRightsData(&stock->code, &events) == 0) {
        page->Invalidate();
        return -2;
    }
    for (INT_PTR i = 0; i < events.GetSize(); ++i)
        events[i]->kind = applied;
    page->SendMessage(messages::CompileUpdateDataMessage(), messages::CompileUpdateDataMessage() - 1,
                      reinterpret_cast<LPARAM>(&events));
    page->Invalidate();
    return 0;
}
