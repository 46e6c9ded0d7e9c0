#include "tools/demo_market/demo_web_services.h"

#include "common/controls/module_version.h"
#include "tools/demo_market/demo_company_texts.h"
#include "tools/demo_market/demo_holiday.h"
#include "tools/demo_market/demo_news_events.h"

#include "platform/base/gbk.h"
#include "platform/base/program_folder.h"
#include "tools/peers/tls_server_context.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iterator>

namespace {

constexpr int64_t kDemoFlashEvery = 60;
// A terminal whose news flash has just logged in meets its first live flash this soon.
constexpr int64_t kDemoFirstFlashAfterLogin = 5;
constexpr int64_t kDemoChatEvery = 90;
constexpr int64_t kDemoMarketsZone = 8 * 3600;

struct DemoFlashText {
    int hour, minute;
    const char* columns;
    int level;
    const char* title;
    const char* straddle;
};

// The news flash of the trading day before the trade date, there when the demo starts; the news of
// the running day comes while it runs.
constexpr DemoFlashText kDemoDayFlash[] = {
    {8, 30, "10216", 1, "央行公开市场开展逆回购操作，中标利率持平。", ""},
    {9, 5, "10218", 2, "两市集合竞价成交活跃，工业板块高开。", ""},
    {9, 31, "10216", 1, "沪指开盘小幅上涨，成交量较上一交易日温和放大。", ""},
    {9, 58, "10219", 3, "多家上市公司发布年度业绩预增公告。", ""},
    {10, 20, "10217", 2, "中国 12月 居民消费价格指数年率 实际值: 0.3%  前值: 0.2%预测值: 0.3%",
     "利多人民币||"},
    {10, 45, "10216", 1, "两市成交额突破五千亿元，资金流入明显。", ""},
    {11, 12, "10301", 1, "国际油价小幅回落，市场关注原油库存数据。", ""},
    {13, 5, "10216", 2, "午后开盘指数震荡走高，消费板块表现活跃。", ""},
    {13, 40, "10217", 3, "德国 11月 零售销售月率 实际值: 0.6%  前值: -0.4%预测值: 0.5%", "利多欧元||"},
    {14, 20, "10218", 1, "创业板指数午后翻红，科技股普遍上涨。", ""},
    {14, 35, "10219", 2, "多家券商发布下一年度投资策略报告。", ""},
    {14, 50, "10216", 1, "两市收盘涨跌互现，成交额较上一交易日小幅放大。", ""},
    {15, 10, "10218", 1, "有色金属板块尾盘走强，铜价创近期新高。", ""},
    {15, 30, "10301", 2, "美元指数小幅走弱，非美货币普遍上涨。", ""},
    {16, 0, "10217", 3, "美国 11月 新屋开工年化月率 实际值: 1.5%  前值: -0.8%预测值: 1.0%", "利空美元||"},
    {16, 40, "10219", 1, "多家上市公司发布股份回购进展公告。", ""},
    {17, 15, "10216", 2, "期货市场夜盘交易规则提示：部分品种保证金调整。", ""},
    {18, 20, "10301", 1, "欧洲股市开盘普遍上涨，汽车板块领涨。", ""},
    {20, 0, "10217", 2, "欧元区 12月 消费者信心指数 实际值: -14.5  前值: -16.9预测值: -16.0", "利多欧元||"},
    {21, 30, "10301", 1, "国际金价夜盘震荡，投资者关注美联储官员讲话。", ""},
};

// What the news flash publishes while the demo runs, in turn.
constexpr const char* kDemoLiveFlash[] = {
    "演示快讯：沪深两市指数震荡，个股涨多跌少。",     "演示快讯：黄金价格窄幅波动，市场等待美国就业数据。",
    "演示快讯：工业板块持续走强，多只个股涨幅居前。", "演示快讯：人民币兑美元中间价小幅调升。",
    "演示快讯：国际油价反弹，能源板块跟涨。",         "演示快讯：北向资金净流入扩大，消费板块获加仓。",
    "演示快讯：创业板指数拉升，半导体板块领涨。",     "演示快讯：国债期货小幅上涨，资金面保持平稳。",
    "演示快讯：港股恒生指数午后跌幅收窄。",           "演示快讯：铜价走高，有色金属板块集体上扬。",
};

struct DemoChatText {
    int member;
    const char* text;
};

constexpr const char* kDemoChatNames[][2] = {
    {"u-301", "王明远"}, {"u-302", "李清和"}, {"u-6688", "股友6688"}};

constexpr DemoChatText kDemoChatLines[] = {
    {0, "大家好，欢迎来到演示直播间。"},       {1, "今天原油库存数据公布，注意控制仓位。"},
    {2, "老师，黄金短线还能追吗？"},           {0, "金价处于高位震荡，不宜追高，回调再看。"},
    {1, "指数在均线附近企稳，短线可以关注。"}, {2, "谢谢老师！"},
};

// Seconds since 1970 of a time of the weekday before the trade date, in the markets' zone.
int64_t DemoSecondsOfDayBefore(LONG tradeDate, int hour, int minute) {
    std::tm day{};
    day.tm_year = static_cast<int>(tradeDate / 10000) - 1900;
    day.tm_mon = static_cast<int>(tradeDate / 100 % 100) - 1;
    day.tm_mday = static_cast<int>(tradeDate % 100);
    day.tm_hour = hour;
    day.tm_min = minute;
    std::time_t at = timegm(&day);
    do {
        at -= 24 * 3600;
        gmtime_r(&at, &day);
    } while (day.tm_wday == 0 || day.tm_wday == 6);
    return static_cast<int64_t>(at) - kDemoMarketsZone;
}

std::string DemoUtf8(const char* gbk) {
    return platform::GbkToUtf8(gbk);
}

} // namespace

std::shared_ptr<peers::TlsServerContext> LoadDemoTlsIdentity() {
    const std::string folder = platform::ProgramFolder() + kDemoCaFolder + "/";
    const std::string cert = folder + kDemoCaName + "-server.pem";
    const std::string key = folder + kDemoCaName + "-server.key";
    if (!std::filesystem::exists(cert) || !std::filesystem::exists(key))
        return nullptr;
    auto identity = std::make_shared<peers::TlsServerContext>(cert, key);
    return identity->Usable() ? identity : nullptr;
}

DemoWebServices::DemoWebServices(LONG tradeDate, const std::string& contentFolder,
                                 std::shared_ptr<peers::TlsServerContext> tls)
    : content_(contentFolder, tls) {
    content_.ServeFile("/holiday.zip", DemoHolidayArchive(tradeDate));
    // The demo's release is the program beside it: its version check finds nothing newer.
    const CString version = GetFileProductVersionText((platform::ProgramFolder() + "lmr").c_str());
    if (!version.IsEmpty())
        content_.ServeFile("/Version.txt", static_cast<LPCSTR>(version + "\r\n"));
    SeedNewsFlash(tradeDate);
    if (!tls || !tls->Usable())
        return;
    chatRoom_ = std::make_unique<peers::ChatRoomPeer>(tls);
    accounts_ = std::make_unique<peers::AccountServicePeer>(tls);
    accounts_->AddAccount({kDemoAccountPhone, kDemoAccountPassword, DemoUtf8("演示用户"), "demo-u-0001",
                           content_.WebBase() + "/img/avatar.png", "demo-ticket", "D-80001"});
    SeedChatRoom();
}

void DemoWebServices::ServeCompanyTexts(const DemoModel& model) {
    for (auto& [path, text] : DemoCompanyTexts(model))
        content_.ServeFile(path, std::move(text));
}

void DemoWebServices::ServeNewsEvents(const DemoModel& model) {
    for (auto& [path, answer] : DemoNewsEvents(model))
        content_.ServeFile(path, std::move(answer));
}

void DemoWebServices::SeedNewsFlash(LONG tradeDate) {
    int n = 0;
    for (const DemoFlashText& flash : kDemoDayFlash)
        newsFlash_.Publish({"F" + std::to_string(++n), DemoUtf8(flash.title), flash.columns, flash.level,
                            DemoUtf8(flash.straddle),
                            DemoSecondsOfDayBefore(tradeDate, flash.hour, flash.minute)});
}

void DemoWebServices::SeedChatRoom() {
    for (const auto& [unionId, name] : kDemoChatNames)
        chatRoom_->Enter({unionId, DemoUtf8(name), content_.WebBase() + "/img/avatar.png"});
}

void DemoWebServices::ServeRecordingClip(std::string clip) {
    content_.ServeFile(kDemoRecordingPath, std::move(clip));
}

DemoWebAddresses DemoWebServices::Addresses() const {
    DemoWebAddresses addresses;
    addresses.web = content_.WebBase();
    addresses.secure = content_.SecureBase();
    addresses.newsPushPort = newsFlash_.PushPort();
    addresses.newsCatch = newsFlash_.CatchUrl();
    addresses.newsClientTag = peers::NewsFlashSettings().clientTag;
    addresses.newsServiceWord = peers::NewsFlashSettings().serviceWord;
    if (chatRoom_) {
        addresses.chatWeb = chatRoom_->Url("");
        addresses.chatRoom = chatRoom_->RoomAddress();
        addresses.chatSigningKey = peers::ChatRoomSettings().signingKey;
    }
    if (accounts_) {
        addresses.accountWeb = accounts_->Url("");
        addresses.accountSigningKey = peers::AccountServiceSettings().signingKey;
        addresses.clientSecret = peers::AccountServiceSettings().clientSecret;
    }
    return addresses;
}

void DemoWebServices::Step(int64_t now) {
    if (!started_) {
        started_ = true;
        nextFlash_ = now;
        nextChat_ = now;
    }
    const bool listening = newsFlash_.LoggedInClients() > 0;
    if (listening && !flashListened_)
        nextFlash_ = std::min(nextFlash_, now + kDemoFirstFlashAfterLogin);
    flashListened_ = listening;
    if (now >= nextFlash_) {
        const char* text = kDemoLiveFlash[flashes_ % std::size(kDemoLiveFlash)];
        ++flashes_;
        newsFlash_.Publish({"L" + std::to_string(flashes_), DemoUtf8(text), "10216", 1, "", now});
        nextFlash_ = now + kDemoFlashEvery;
    }
    if (chatRoom_ && now >= nextChat_) {
        const DemoChatText& line = kDemoChatLines[chats_ % std::size(kDemoChatLines)];
        ++chats_;
        chatRoom_->Say(kDemoChatNames[line.member][0], DemoUtf8(line.text));
        nextChat_ = now + kDemoChatEvery;
    }
}
