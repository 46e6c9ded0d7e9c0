// F10: the company, contract or currency information of the page's instrument. It is a text file on
// the information server under three path levels: a category from the market word named through
// "F10.cfg" [parth1], a market (a name of [parth2] or a file of its own), and a file from the
// category, the market and the code. An address the main server does not answer with 200 is built
// again for the fallback server, which is not probed.
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/info_address_view.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/url_coding.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/profile.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {
constexpr int kF10UsedUp = 1024;
// The page frame's request sub-code that hears of the instrument whose information was opened.
constexpr UINT kF10FrameNotice = 125;
constexpr const char* kServerSection = "IP";
constexpr const char* kCategorySection = "parth1";
constexpr const char* kMarketSection = "parth2";

CString ReadF10Value(const char* section, const char* key) {
    char value[512] = {};
    ::GetPrivateProfileString(section, key, "", value, sizeof value, GetUserPath(4, 0) + "F10.cfg");
    return value;
}

// The code as the server's file names spell it: without the blanks that pad short codes.
CString F10CodeText(const CodeInfo* code) {
    CString text = CodeInfoToText(code);
    text.TrimRight();
    return text;
}

bool IsOneOf(const CString& text, std::initializer_list<const char*> candidates) {
    for (const char* candidate : candidates)
        if (text == candidate)
            return true;
    return false;
}

// The second level is either a market name looked up in [parth2] or a file named outright.
struct F10Market {
    const char* text;
    bool isFile;
};

F10Market ForeignExchangeMarket(WORD market) {
    switch (market & 0xFF00) {
    case 0x8400:
        return {"gjhl.txt", true};
    case 0x8700:
        return {"rmb.txt", true};
    case 0x8800:
        return {"虚拟货币", false};
    case 0x8100:
        return {"直盘", false};
    case 0x8200:
        return {"交叉盘", false};
    default:
        return {"WH.txt", true};
    }
}

const char* FuturesMarket(WORD market) {
    switch (market & 0x0F00) {
    case 0x100:
        return "大连市场";
    case 0x200:
        return "上海市场";
    case 0x300:
        return "郑州市场";
    default:
        break;
    }
    switch (market & 0xFFF0) {
    case 0x4510:
        return "股指期货";
    case 0x4400:
        return "上海能源";
    default:
        return "国债期货";
    }
}

const char* GoldMarket(WORD market) {
    switch (market & 0x0F00) {
    case 0x900:
        return "上海黄金";
    case 0xC00:
        return "国际黄金";
    case 0x600:
        switch (market & 0xFFF0) {
        case 0x5610:
            return "建行";
        case 0x5620:
            return "农行";
        case 0x5640:
            return "中行";
        default:
            return "纸黄金";
        }
    default:
        return "天通银";
    }
}

const char* ChicagoMarket(WORD group) {
    switch (group) {
    case 0x5310:
    case 0x5320:
        return "国际欧美债";
    case 0x5350:
        return "芝加哥CBOE";
    case 0x5360:
        return "芝加哥CME";
    case 0x5380:
        return "上海能源";
    case 0x53A0:
        return "欧洲EUREX";
    case 0x53B0:
    case 0x53C0:
        return "全球原油";
    default:
        return "芝加哥商品期货交易所";
    }
}

const char* OuterMarket(WORD market) {
    const WORD group = market & 0xFFF0;
    switch (market & 0x0F00) {
    case 0x200:
        return "伦敦金属交易所";
    case 0x300:
        return ChicagoMarket(group);
    case 0x400:
        return "纽约商业交易所";
    case 0x500:
        return "纽约商品交易所";
    case 0x800:
        return "纽约期货交易所";
    case 0x700:
        return "伦敦洲际交易所";
    case 0xE00:
        return "新加坡SGX";
    default:
        return group == 0x5DD0 || group == 0x5DE0 ? "东京TOCOM" : "香港HKEx";
    }
}

// A futures code's file: "1.txt" after its product letters for the main contract ("00"), else "2.txt".
CString FuturesFile(const CString& code) {
    const bool fiveLong = code.GetLength() == 5;
    const CString prefix = code.Left(fiveLong ? 1 : 2);
    const CString digits = code.Mid(fiveLong ? 1 : 2, 2);
    return prefix + (digits == "00" ? "1.txt" : "2.txt");
}

CString GoldFile(const CString& code, const CString& market) {
    if (market == "PGOLD") {
        if (IsOneOf(code, {"ZAUUSD", "ZAUCNY", "ZAGUSD", "ZAPUSD", "ZAPCNY", "ZAGCNY", "ZPDUSD", "ZPDCNY"}))
            return "ZHJ.txt";
        if (IsOneOf(code, {"IUSJPY", "IGBPUS", "IUSHKD", "IUSCHF", "IUSSGD", "IUSSEK", "IUSNOK", "IUSCAD",
                           "IAUDUS", "IEURUS", "INZDUS"}))
            return "WH.txt";
        if (IsOneOf(code, {"IEUR", "IGBP", "IAUD", "ICAD", "ICHF", "INZD", "ISGD", "IJPY", "INOK", "ISEK"}))
            return "ZHWH.txt";
        if (IsOneOf(code, {"CNYWT", "CNYBR", "USWT", "USBR", "CNYGAS", "USGAS"}))
            return "NY.txt";
        return CString();
    }
    if (market == "SGE" || market == "WGJS") {
        CString plain = code;
        plain.Remove('+');
        return plain + ".txt";
    }
    // The banks' gold lists are named by the product codes "F10.cfg" gives for each bank.
    if (market == ReadF10Value(kMarketSection, "建行"))
        return "JHGJS.txt";
    if (market == ReadF10Value(kMarketSection, "农行"))
        return "NHGJS.txt";
    if (market == ReadF10Value(kMarketSection, "中行"))
        return code + ".txt";
    return "TJ.txt";
}

CString OuterFile(const CString& code, const CString& market) {
    if (IsOneOf(market, {"CBOT", "COMEX", "HKEX", "ICE", "NYBOT", "NYMEX", "CME", "SGX", "TOCOM", "EUREX"}))
        return code.Left(2) + ".txt";
    if (market == "LME" || market == "QQCRU")
        return code + ".txt";
    return market + ".txt";
}

// A level of the address comes from user-editable files and codes: one that could climb out of
// the information folder or split into several levels is no level.
bool IsSafeAddressLevel(const CString& level) {
    const std::string& text = level.str();
    if (text.find("..") != std::string::npos)
        return false;
    return std::none_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c == '/' || c == '\\' || c < 0x20 || c == 0x7F;
    });
}

bool HasScheme(const CString& host) {
    CString lower = host;
    lower.MakeLower();
    return lower.Find("http://") == 0 || lower.Find("https://") == 0;
}

// "http://" + the server of the key (a server written with its scheme keeps it), then each level
// that is there (a level only after the one before it), each encoded; empty when a level is unsafe.
CString BuildF10Address(const CodeInfo* code, const char* serverKey) {
    CString host = ReadF10Value(kServerSection, serverKey);
    if (CString configured = GetPublicData()->GetUrl("f10", serverKey); !configured.IsEmpty())
        host = configured;
    CString address = HasScheme(host) ? host : "http://" + host;
    const CString category = CViewCutPage::GetF10Category(code);
    const CString market = CViewCutPage::GetF10Market(code, category);
    const CString file = CViewCutPage::GetF10File(code, category, market);
    for (const CString* level : {&category, &market, &file}) {
        if (level->IsEmpty())
            break;
        if (!IsSafeAddressLevel(*level))
            return CString();
        address += "/" + UrlEncodePathSegment(*level);
    }
    return address;
}
} // namespace

CString CViewCutPage::GetF10Category(const CodeInfo* code) {
    const WORD market = code->market;
    const WORD bourse = market & 0x0F00;
    const char* name = "外盘";
    if ((market & 0xF000) == 0x8000)
        name = "外汇";
    else if ((market & 0xF000) == 0x4000)
        name = "期货";
    else if (bourse == 0x100 || (bourse == 0x200 && (market & 0xFFF0) != 0x5210))
        name = "国际指数";
    else if (bourse == 0x900 || bourse == 0xC00 || bourse == 0x600 || bourse == 0xA00)
        name = "黄金";
    return ReadF10Value(kCategorySection, name);
}

CString CViewCutPage::GetF10Market(const CodeInfo* code, const CString& category) {
    F10Market market{OuterMarket(code->market), false};
    if (category == "WH")
        market = ForeignExchangeMarket(code->market);
    else if (category == "QH")
        market = {FuturesMarket(code->market), false};
    else if (category == "ZS")
        return F10CodeText(code) + ".txt";
    else if (category == "HJ")
        market = {GoldMarket(code->market), false};
    return market.isFile ? CString(market.text) : ReadF10Value(kMarketSection, market.text);
}

CString CViewCutPage::GetF10File(const CodeInfo* code, const CString& category, const CString& market) {
    const CString text = F10CodeText(code);
    if (category == "QH")
        return FuturesFile(text);
    if (category == "HJ")
        return GoldFile(text, market);
    if (category == "WP")
        return OuterFile(text, market);
    if (category == "WH")
        return market == "XNHB" || market == "ZP" ? text + ".txt"
               : market == "JXP"                  ? CString("WH.txt")
                                                  : CString();
    return CString();
}

int CViewCutPage::OpenF10Information(CUOView*) {
    CPageFrameBase* frame = GetPageChildFrame();
    CViewCutPage* current = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (current == nullptr)
        return kF10UsedUp;
    // A comprehensive page's information is its main chart's instrument.
    CViewCutPage* shown = current;
    if (current->m_pWatchView != nullptr && current->m_pWatchView->m_pMainView != nullptr)
        shown = current->m_pWatchView->m_pMainView;
    const StockUserInfo* stock = shown->GetCurrentStock(0);
    if (stock == nullptr)
        return kF10UsedUp;
    CString address = BuildF10Address(&stock->code, "ip");
    if (address.IsEmpty())
        return kF10UsedUp;
    if (!GetPublicData()->IsUrlReachable(address))
        address = BuildF10Address(&stock->code, "ipex");
    CPageFrameBase* infoFrame = OpenPageFrame(kBrowserPageId, 1, nullptr, 0);
    CViewCutPage* infoPage = infoFrame != nullptr ? infoFrame->GetCurrentPage() : nullptr;
    if (auto* info = dynamic_cast<InformationAddressView*>(infoPage)) {
        if (std::vector<StockUserInfo*>* list = current->GetStockList(); list != nullptr && !list->empty())
            infoPage->SetStockList(GetPageRecord(), list, -1);
        infoPage->UpdateLeftTab();
        info->ShowAddressText(address);
        infoPage->SetCurrentStock(stock);
        infoPage->ChangeCode(kCodeNew, stock, 1, 0);
        info->LayoutBrowser(RECT{});
    }
    if (CPageFrameBase* active = GetActiveChildFrame()) {
        CString notice;
        notice.Format("55&%s", static_cast<LPCSTR>(CodeInfoToText(&stock->code)));
        const UINT message = messages::GetMainWindowMessage();
        active->SendMessage(message, message + kF10FrameNotice,
                            reinterpret_cast<LPARAM>(static_cast<LPCSTR>(notice)));
    }
    return kF10UsedUp;
}
