// The page's printed title: the instrument's name and code and what the page shows of it, the
// market named by the settings and the K-line by its period.
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/period_info.h"
#include "common/stock/stock_user_info.h"

#include <cstring>

namespace {
// Builds one line of text from the page's instrument and view type. GetPrintTitle picks the
// wording by view type, asking PeriodNameOf for the period's name for types 4 and 5, and joins it
// to the instrument's name and code. A page without an instrument gets the base view's title
// instead.
CString PeriodNameOf(int period) {
    CString name;
    GetPeriodTypeInfo(period, nullptr, nullptr, &name);
    return name;
}
} // namespace

CString CViewCutPage::GetPrintTitle() {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr)
        return CUOBaseView::GetPrintTitle();
    const CString market = GetPublicData()->GetMarketName(stock->code.market);
    CString shows;
    switch (GetViewType(nullptr)) {
    case 1:
        shows = market + "报价表";
        break;
    case 2:
        shows = market + "排名报价表";
        break;
    case 3:
        shows = market + "分时走势";
        break;
    case 4:
        shows = market + PeriodNameOf(GetPeriod());
        break;
    case 5:
        shows = "大盘" + PeriodNameOf(GetPeriod());
        break;
    case 6:
    case 9:
        shows = "大盘分时走势";
        break;
    case 7:
        shows = "大盘ADM分时走势";
        break;
    case 15:
        shows = "星空图";
        break;
    default:
        shows = market;
        break;
    }
    // Each copy stops at the terminator or at the end of the array, so a name or code that fills
    // its whole array is not read past its end.
    const CString name(stock->name, static_cast<int>(strnlen(stock->name, sizeof stock->name)));
    const CString code(stock->code.code, static_cast<int>(strnlen(stock->code.code, sizeof stock->code.code)));
    CString title;
    // Name A, code 01 and view type 15 give " A-01 星空图 ", with a space at both ends.
    title.Format(" %s-%s %s ", static_cast<LPCSTR>(name), static_cast<LPCSTR>(code), static_cast<LPCSTR>(shows));
    return title;
}
