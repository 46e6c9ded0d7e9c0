// The information request a view adds for its instrument: the index of the information items under
// the information-path key of its page type.
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/config/info_request.h"
#include "common/stock/stock_user_info.h"

#include <memory>

namespace {
// The information-path key of a page type, with the market name put in for "%s".
const char* InfoKeyFormat(int pageType) {
    switch (pageType) {
    case 105:
        return "%s盘后资讯路径";
    case 96:
        return "%s分时资讯路径";
    case 80:
        return "%sF10资讯路径";
    case 130:
        return "%s报表资讯路径";
    default:
        return "";
    }
}
} // namespace

DWORD CUOView::GetAskToken() {
    if (askToken == 0)
        askToken = NewAskRequesterToken();
    return askToken;
}

void CUOView::MakeInfoAsk(StockUserInfo** holder, int kind, int, int pageType, AskPacketList* packets,
                          std::vector<int>* lengths) {
    if (holder == nullptr || *holder == nullptr || packets == nullptr || lengths == nullptr)
        return;
    WORD length = 0;
    const std::unique_ptr<BYTE[]> record(BuildInfoRequest(&(*holder)->code, static_cast<BYTE>(kind), &length,
                                                          kInfoIndexRequest2, InfoKeyFormat(pageType),
                                                          GetAskToken(), nullptr, "", "", "infopath.ini"));
    if (record == nullptr || length == 0)
        return;
    packets->emplace_back(record.get(), record.get() + length);
    lengths->push_back(length);
}
