// The information page's requests: the company information of the current instrument or a
// user-defined page, from the provider's entries; entries that are web addresses open in the browser
// and ask nothing.
#include "lmr/info/pages/page_own_ask.h"
#include "lmr/info/pages/user_info_pages.h"
#include "lmr/info/pages/view_info.h"

#include "lmr/chart/trend/cut_trend/cut_trend_index.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/info_index.h"
#include "common/config/info_provider.h"
#include "common/config/info_request.h"
#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/stock/fixed_text.h"
#include "common/stock/stock_lookup.h"

#include <cstring>

namespace {
constexpr const char* kInfoPathFile = "infopath.ini";
constexpr const char* kUserPagesFile = "userdefinfo.ini";
constexpr int kTitleLength = 64;
constexpr DWORD kSendOptions = 1;

CString SixCharacterCode(const CodeInfo& code) {
    // The field's size bounds the read, since a code that fills its field has no terminating zero.
    return FixedFieldText(code.code, sizeof(code.code));
}

// Both parts are needed. A fixed address without %s is no template, and MakeAsk goes on to build a
// request for it.
bool IsAddressTemplate(const CString& value) {
    return value.Find("http:") >= 0 && value.Find("%s") >= 0;
}
} // namespace

// A null result with a length of 0 means there is nothing to send: no active frame, an unknown
// instrument, an empty user entry, a page of another kind, or an address that was opened in the
// browser instead.
BYTE* CViewInfo::MakeAsk(StockUserInfo**, BYTE serial, int* outLength, int, std::vector<StockUserInfo*>*,
                         AskPacketList*, std::vector<int>*) {
    if (outLength != nullptr)
        *outLength = 0;
    if (GetActiveChildFrame() == nullptr)
        return nullptr;
    StockLinkParam* record = GetPageRecord();
    const LONG page = record->flags;
    WORD type = 0;
    // For company pages the request carries this key format with its %s unfilled. The entry read
    // below merely decides between the browser and a request.
    CString path = m_pathKeyFormat;
    if (page == kCompanyInfo || page == kCompanyInfoSecond) {
        StockUserInfo* stock = GetStockUserInfo(&record->code, FALSE);
        if (stock == nullptr)
            return nullptr;
        m_title = FixedFieldText(stock->name, kTitleLength);
        m_webMode = 0;
        LayoutBrowser(RECT{});
        CString key;
        key.Format(m_pathKeyFormat, GetInfoMarketName(stock->code.market).GetString());
        CString value = ReadIniStringDefault(GetInfoProvider(), key, "",
                                             GetUserPath(kUserPathSettings, 0) + kInfoPathFile);
        value.Trim();
        if (IsAddressTemplate(value)) {
            m_webMode = 1;
            CString address = value;
            address.Replace("%s", SixCharacterCode(stock->code));
            address.Trim();
            m_storedAddress = address;
            OpenUrl(address, 0);
            TellTextViewTitle();
            return nullptr;
        }
        type = kInfoIndexRequest2;
    } else if (page >= kFirstUserPage && page <= kLastUserPage) {
        const CString value = ReadUserInfoPage(GetUserPath(kUserPathSettings, 0) + kUserPagesFile,
                                               static_cast<int>(page - kFirstUserPage));
        if (value.IsEmpty())
            return nullptr;
        CStringArray pieces;
        path = value;
        // An entry "1,address" opens the address and asks nothing, "0,path" asks with the path,
        // and an entry without a comma is taken whole as the path.
        if (CUOTools::SplitString(value, ",", pieces) >= 2) {
            path = pieces[1];
            if (pieces[0] == "1") {
                m_webMode = 1;
                NavigateBrowser(path);
                return nullptr;
            }
        }
        m_webMode = 0;
        LayoutBrowser(RECT{});
        type = kInfoUserFileRequest;
    } else {
        return nullptr;
    }
    TellTextViewTitle();
    // The alias is mapped on a copy, so the page's record keeps the instrument's own code.
    StockUserInfo aliased{};
    aliased.code = record->code;
    CCutMajorIndexTrend::MapIndexCodeAlias(&aliased);
    WORD length = 0;
    InfoIndex userPage{};
    if (type == kInfoUserFileRequest)
        std::strncpy(userPage.szTitle, GetTitle(), sizeof(userPage.szTitle) - 1);
    BYTE* request =
        BuildInfoRequest(&aliased.code, serial, &length, type, path, GetAskToken(),
                         type == kInfoUserFileRequest ? &userPage : nullptr, "", "", kInfoPathFile);
    if (request != nullptr && outLength != nullptr)
        *outLength = length;
    return request;
}

void CViewInfo::SendRequests() {
    // When no ask went out, web pages are sent to an empty address, but a host-filled page that
    // already has its text view is left alone.
    if (SendPageOwnAsk(*this, kSendOptions))
        return;
    const LONG page = GetPageId();
    if (page == kBrowserTabCommand)
        NavigateBrowser("");
    else if (page == kHostFilledWebPage && !HasTextView())
        NavigateBrowser("");
}

// Returns 1 when the page has become a company page, and 0 when there is no instrument or the page
// is a web page.
int CViewInfo::SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                       const std::vector<StockUserInfo*>* stocks) {
    if (stock == nullptr && record == nullptr)
        return 0;
    StockLinkParam* page = GetPageRecord();
    // What the page shows is its own; the container's code change must not change it.
    const LONG type = page->type;
    const LONG shown = page->flags;
    CViewCutPage::SetCode(stock, flag, record, stocks);
    page->type = type;
    page->flags = shown;
    m_pathKeyFormat = "%sF10资讯路径";
    // The code is stored before the web pages leave, so they too remember the instrument. When
    // both arguments are given, the stock's code wins.
    page->code = stock != nullptr ? stock->code : record->code;
    if (page->flags == kBrowserTabCommand || page->flags == kHostFilledWebPage)
        return 0;
    // Whatever other page was shown, a user-defined one included, a change of instrument turns it
    // into company information. A flag whose low word is 0 stores this without asking.
    page->flags = kCompanyInfo;
    if (LOWORD(flag) != 0)
        SendRequests();
    return 1;
}
