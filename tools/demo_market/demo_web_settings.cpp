#include "tools/demo_market/demo_web_settings.h"

#include "tools/demo_market/demo_company_texts.h"
#include "tools/demo_market/demo_news_events.h"

#include "common/config/program_profile.h"
#include "common/config/user_path.h"
#include "platform/base/profile.h"
#include "platform/base/secret_store.h"

#include <string>
#include <vector>

namespace {

struct DemoSetting {
    const char* section;
    const char* key;
    std::string value;
};

bool DemoWriteAll(const CString& file, const std::vector<DemoSetting>& settings) {
    for (const DemoSetting& setting : settings)
        if (!WritePrivateProfileString(setting.section, setting.key, setting.value.c_str(), file))
            return false;
    return true;
}

// The content server's HTTPS side with its scheme (the company pages take a server written with its
// scheme as it stands). The company data is asked for over HTTPS only, so a demo without it names
// no company-data server.
std::string DemoCompanyDataHost(const DemoWebAddresses& a) {
    return a.secure;
}

// The pages, lists and links of the content server.
bool DemoWriteContentAddresses(const CString& file, const DemoWebAddresses& a) {
    // The lists are fetched over HTTPS where the demo has it.
    const std::string lists = a.secure.empty() ? a.web : a.secure;
    return DemoWriteAll(file, {
                                  {"xinwen", "lmrNewsList", lists + "/Zhibo/lmrNewsList?"},
                                  {"xinwen", "pinglunList", lists + "/Zhibo/pinglunList?"},
                                  {"xinwen", "typeAnswer", lists + "/api/question/list?"},
                                  {"xinwen", "PurchaseInfo", lists + "/api/user/StrategyServiceList?"},
                                  {"xinwen", "ReportList", lists + "/api/strategy/monReport"},
                                  {"xinwentan", "newsContent", a.web + "/news/article.htm?id="},
                                  {"xinwentan", "pinluncontent", a.web + "/comment/article.htm?id="},
                                  {"xinwentan", "answer", a.web + "/answer/"},
                                  {"xinwentan", "home", a.web + "/info/strategy.htm?id="},
                                  {"zhibo", "allVideoList", lists + "/Home/RadioApi/allVideoList?"},
                                  {"zhibo", "CourseList", lists + "/eduApi/CourseList?"},
                                  {"zhibo", "RadioAnalAnswers", lists + "/api/question/list"},
                                  {"zhibo", "more", a.web + "/info/academy.htm"},
                                  {"zhibo", "ajax", a.web + "/home/ajax/addvideoVisit"},
                                  {"kecheng", "xueyuan", a.web + "/info/academy.htm"},
                                  {"kecheng", "teacher1", "王明远"},
                                  {"kecheng", "teacher2", "李清和"},
                                  {"xueyuan", "xueyuan", a.web + "/info/academy.htm"},
                                  {"xueyuan", "kecheng", a.web + "/info/academy.htm"},
                                  {"xueyuan", "match", a.web + "/info/academy.htm"},
                                  {"dayi", "dayi", a.web + "/info/answers.htm"},
                                  {"dayi", "celue", a.web + "/info/strategy.htm"},
                                  {"dayi", "AnalystmorInfo", a.web + "/analyst/"},
                                  {"dayi", "tiwendayi", a.web + "/analyst/"},
                                  {"dovrel", "dovrel", a.web + "/info/community.htm"},
                                  // The calendar's reader and the list of address settings name its section
                                  // and key the other way round; both are written.
                                  {"caijing", "rili", a.web + "/info/calendar.htm#here"},
                                  {"rili", "caijing", a.web + "/info/calendar.htm#here"},
                                  {"kline", "news", a.web + "/news/article.htm?id="},
                                  {"kline", "end", "&col=USD&code="},
                                  {"kline", "events", a.web + kDemoNewsEventsPath},
                                  // The company-data server's host, which serves the holiday calendar,
                                  // the version and the release notes.
                                  {"f10", "ip", DemoCompanyDataHost(a)},
                                  // The same for the feedback page.
                                  {"yijian", "fankui", a.web + "/info/feedback.htm"},
                                  {"fankui", "yijian", a.web + "/info/feedback.htm"},
                                  {"close", "picture", a.web + "/close/picture.htm"},
                                  {"toppage", "quilla", a.web + "/index.htm"},
                                  {"zhuce", "tiaoyue", a.web + "/info/terms.htm"},
                                  // A news-flash item's article: urlb + id + urle, both needed.
                                  {"kuaixun", "urlb", a.web + "/news/article.htm?id="},
                                  {"kuaixun", "urle", "&from=flash"},
                              });
}

// The news flash, the chat room and the account service.
bool DemoWriteServiceAddresses(const CString& file, const DemoWebAddresses& a) {
    if (!DemoWriteAll(file, {{"kuaixun", "www", "127.0.0.1"}, {"kuaixun", "Address", a.newsCatch}}))
        return false;
    if (!a.chatWeb.empty() && !DemoWriteAll(file, {
                                                      {"dovrel", "appLogin", a.chatWeb + "/user/appLogin?"},
                                                      {"dovrel", "chat", a.chatWeb + "/chat"},
                                                      {"dovrel", "history", a.chatWeb + "/chat/history?"},
                                                      {"dovrel", "liaotian", a.chatRoom},
                                                      {"dovrel", "signkey", a.chatSigningKey},
                                                  }))
        return false;
    return a.accountWeb.empty() ||
           DemoWriteAll(file, {
                                  {"denglu", "login", a.accountWeb + "/interface/login"},
                                  {"denglu", "token", a.accountWeb + "/token"},
                                  {"denglu", "resource", a.accountWeb + "/resource"},
                                  {"denglu", "tradesync", a.accountWeb + "/api/tradesync"},
                                  {"denglu", "timestamp", a.accountWeb + "/timestamp.txt"},
                                  {"denglu", "signkey", a.accountSigningKey},
                                  {"denglu", "client_secret", a.clientSecret},
                                  {"denglu", "picture", a.web + "/login/pane.htm"},
                                  {"denglu", "fallback", a.web + "/login/pane.htm"},
                                  {"zhuce", "message", a.accountWeb + "/interface/message"},
                                  {"zhuce", "register", a.accountWeb + "/interface/register"},
                                  {"zhuce", "checkoutMobile", a.accountWeb + "/interface/checkoutMobile"},
                              });
}

bool DemoWritePopUpLists(const DemoWebAddresses& a) {
    return DemoWriteAll(GetUserPath(kUserPathUserSettings, 0) + "Adinfo.ini",
                        {{"弹窗连接", "个数", "3"},
                         {"弹窗连接", "网站0", a.web + "/ads/advert-1.htm"},
                         {"弹窗连接", "网站1", a.web + "/ads/advert-2.htm"},
                         {"弹窗连接", "网站2", a.web + "/ads/advert-3.htm"},
                         {"固定链接", "时间", "60"},
                         {"固定链接", "地址1", a.web + "/ads/advert-2.htm"},
                         {"固定链接", "地址2", a.web + "/ads/advert-3.htm"}}) &&
           DemoWriteAll(GetUserPath(kUserPathSettings, 0) + "InfoTree.ini",
                        {{"连接", "个数", "2"},
                         {"连接", "网站0", a.web + "/notice/notice-1.htm"},
                         {"连接", "网站1", a.web + "/notice/notice-2.htm"},
                         {"添加资料子菜单", "交易所公告", a.web + "/notice/notice-1.htm"},
                         {"添加主菜单", "每日提示", a.web + "/notice/notice-2.htm"},
                         // The information tree's items: pages of the content server, one of them of
                         // the current instrument, and the news column of the information server.
                         {"资讯-网页", "个股新闻", a.web + "/news/article.htm?id=%s;url"},
                         {"资讯-网页", "财经日历", a.web + "/info/calendar.htm#here;url"},
                         {"资讯-要闻", "要闻精选", "要闻精选;资讯"}}) &&
           // The information prompt the terminal looks for every minute after the login.
           DemoWriteAll(GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg",
                        {{"选项", "弹出框请求_URL", a.web + "/notice/prompt.cfg"}});
}

// The demo account, unless somebody's login is remembered already. Without a usable secret store
// the password is not kept and nothing is written: the login page then asks.
bool DemoWriteLogin() {
    const CString file = GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
    char user[64] = "";
    GetPrivateProfileString("登录设置", "USER", "", user, sizeof user, file);
    if (user[0] != '\0')
        return true;
    const std::string stored = platform::ProtectSecret(kDemoAccountPassword);
    if (stored.empty())
        return true;
    return DemoWriteAll(file, {{"登录设置", "LoginType", "0"},
                               {"登录设置", "AREA", "0"},
                               {"登录设置", "USER", kDemoAccountPhone},
                               {"登录设置", "PASS", stored},
                               {"登录设置", "SAVE", "1"},
                               {"登录设置", "AUTO", "1"}});
}

} // namespace

bool WriteDemoWebSettings(const DemoWebAddresses& addresses) {
    const CString urls = GetUserPath(kUserPathUserSettings, 0) + "urlconfig.ini";
    if (!DemoWriteContentAddresses(urls, addresses) || !DemoWriteServiceAddresses(urls, addresses))
        return false;
    // The version check asks only a server that the company-data file names.
    // The company data: its server and the first path level of each category, which the F10 key
    // puts before an instrument's text.
    std::vector<DemoSetting> companyData{{"IP", "ip", DemoCompanyDataHost(addresses)}};
    for (const DemoF10Category& category : kDemoF10Categories)
        companyData.push_back({"parth1", category.name, category.level});
    if (!DemoWriteAll(GetUserPath(kUserPathSettings, 0) + "F10.cfg", companyData))
        return false;
    const CString quillmere = ProgramProfileFile();
    if (!DemoWriteAll(quillmere, {{"快讯设置", "ip", "127.0.0.1"},
                                  {"快讯设置", "port", std::to_string(addresses.newsPushPort)},
                                  {"快讯设置", "ClientTag", addresses.newsClientTag},
                                  {"快讯设置", "ServiceWord", addresses.newsServiceWord}}))
        return false;
    if (!DemoWritePopUpLists(addresses))
        return false;
    return addresses.accountWeb.empty() || DemoWriteLogin();
}
