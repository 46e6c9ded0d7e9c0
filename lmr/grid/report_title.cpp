/*
 * Chooses a report title by bits 8 to 11 of the parameter's flags, after asking the public data,
 * when there is any, for the market's title.
 */
#include "lmr/grid/report_title.h"

#include "common/formula/stock_link_param.h"
#include "lmr/settings/public_data.h"

CString ReportTitleOf(const StockLinkParam& param, CString* name) {
    CString market = GetPublicData() != nullptr ? GetPublicData()->GetBlockTitle(&param.code) : CString();
    CString title;
    switch (param.flags & 0xF00) {
    case 0x100:
        title = market;
        break;
    case 0x200:
    case 0x300:
        // An unnamed list keeps the market title fetched above. Overwriting market here also makes
        // *name receive the list's own name.
        if (param.name[0] != 0)
            market = param.GetName();
        title = market;
        break;
    case 0x700:
        title = "条件选股";
        break;
    case 0xA00:
        title = "股本权息";
        break;
    case 0xB00:
        title = "财务数据";
        break;
    case 0xC00:
        title = "财务指标";
        break;
    case 0xD00:
        title = "基金周报";
        break;
    default:
        break;
    }
    if (name != nullptr)
        *name = market;
    return title;
}
