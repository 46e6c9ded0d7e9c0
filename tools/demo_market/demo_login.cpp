#include "tools/demo_market/demo_login.h"

#include "platform/base/byte_fields.h"
#include "tools/demo_market/demo_account_service.h"
#include "tools/demo_market/demo_notices.h"
#include "tools/demo_market/demo_settings.h"

#include <vector>

namespace {

constexpr size_t kDemoLoginKindAt = 8;
constexpr size_t kDemoLoginFlagsAt = 10;
constexpr size_t kDemoLoginTextLengthAt = 20;
constexpr size_t kDemoLoginTextAt = 24;
// The room after the text: the terminator and the optional blocks, where the server's view of the
// client's address would stand.
constexpr size_t kDemoLoginTailSize = 96;
// Keep-alives are checked by echo.
constexpr WORD kDemoLoginCheckedKeepAlive = 0x0100;
// The login records of the other channels: Hong Kong (263) to information (267).
constexpr WORD kDemoFirstChannelLogin = 0x0107;
constexpr WORD kDemoLastChannelLogin = 0x010B;

// The markets the user may see, as the rights list them.
constexpr const char* kDemoMarkets = "1100;1200;2100;2200;2300;4200;4500;8100";

// The function ids granted: 1 to 64, the rights the pages and tools test.
std::string DemoFunctionList() {
    std::string list;
    for (int id = 1; id <= 64; ++id)
        list += (list.empty() ? "" : ";") + std::to_string(id);
    return list;
}

// The market names of the information configuration, each with the information keys it offers.
const char* const kDemoInfoMarkets[] = {"上证", "深证", "港股", "期货", "外汇"};
const char* const kDemoInfoKinds[] = {"分时", "盘后", "F10", "特色", "报表"};

} // namespace

std::string DemoLoginText(uint16_t port) {
    std::string text = "[行情服务器地址]\r\n";
    for (const int channel : DemoServedChannels())
        text += DemoServerName(channel) + "=127.0.0.1:" + std::to_string(port) + ",1\r\n";
    text += "[用户权限]\r\n限制查看=market=" + std::string(kDemoMarkets) + "|FunList=" + DemoFunctionList() +
            "|QQ=" + kDemoUserNumber + "|class=1\r\n";
    text += "[资讯路径-" + std::string(kDemoInfoProvider) + "]\r\n";
    for (const char* market : kDemoInfoMarkets)
        for (const char* kind : kDemoInfoKinds)
            text +=
                std::string(market) + kind + "资讯路径=info/$jys/$code/" + kind + ".idx;info/$jys/%s;txt\r\n";
    // The information tree: folders with their columns, each a category the index request asks for.
    text += "[财经资讯]\r\n要闻精选=news/top;资讯\r\n市场评论=news/comment;资讯\r\n财经信息=news/finance;资讯\r\n"
            "[财经资讯-公司公告]\r\n沪市公告=notice/sh;公告\r\n深市公告=notice/sz;公告\r\n"
            "[期货外汇]\r\n期货快讯=news/futures;资讯\r\n外汇快讯=news/forex;资讯\r\n"
            "[港股资讯]\r\n港股要闻=news/hk;资讯\r\n";
    // The category of the pushed real-time commentary, which names where the terminal keeps it.
    text +=
        "[实时解盘]\r\n" + std::to_string(kDemoCommentaryKind) + "=" + kDemoCommentaryCategory + ";盘中\r\n";
    // The custom menu: a program of the program folder.
    text += "[添加主菜单]\r\n电子教鞭=Inkpane\\Inkpane.exe;EXE\r\n";
    return text;
}

bool IsDemoQuotesLogin(WORD recordType) {
    return recordType < kDemoFirstChannelLogin || recordType > kDemoLastChannelLogin;
}

std::string DemoLoginAnswer(uint16_t port, WORD recordType) {
    const bool quotes = IsDemoQuotesLogin(recordType);
    const std::string text = quotes ? DemoLoginText(port) : std::string();
    const WORD type = quotes ? kDemoLoginAnswerType : recordType;
    std::string answer(kDemoLoginTextAt, '\0');
    WriteField<WORD>(answer.data(), 0, type);
    WriteField<WORD>(answer.data(), kDemoLoginKindAt, type);
    WriteField<WORD>(answer.data(), kDemoLoginFlagsAt, kDemoLoginCheckedKeepAlive);
    WriteField<LONG>(answer.data(), kDemoLoginTextLengthAt, static_cast<LONG>(text.size()));
    return answer + text + std::string(kDemoLoginTailSize, '\0');
}
