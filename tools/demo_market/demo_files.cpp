#include "tools/demo_market/demo_files.h"

#include "tools/demo_market/demo_account_files.h"
#include "tools/demo_market/demo_info_index.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr size_t kDemoFileRequestSize = 420;
constexpr size_t kDemoFileNameAt = 228;
constexpr size_t kDemoFileNameWidth = 192;

struct DemoFile {
    const char* name;
    const char* text;
};

// The demo greets a user with its system notice after the login, so it keeps no welcome page: the
// page's request comes back empty, as from a server without one.
// Every news section gives a heading, the line and, for the third, the page it opens; "{{web}}" is the
// web server's address.
const DemoFile kDemoFiles[] = {
    {"dynnews.ini", "[1]\r\n标题=【演示】\r\n内容=演示行情已开市，报价每几秒更新一次。\r\n"
                    "[2]\r\n标题=【提示】\r\n内容=按键盘输入代码或拼音首字母即可打开个股。\r\n"
                    "[3]\r\n标题=【要闻】\r\n内容=两市成交温和放大，板块轮动加快（点击查看）\r\n"
                    "链接={{web}}/news/article-1001.htm\r\n"},
    // The server's stock-selection conditions, asked for at every start.
    {"condition.ini", kDemoConditionFileText},
    // The demo keeps no newer program files: its version list names only the communication
    // settings, which the upgrade check never takes, so "自动升级" finds the program current.
    {"clientversion.ini", "[version]\r\nCommunication.ini=1.0.0.1\r\n"},
};
constexpr char kWebMark[] = "{{web}}";

} // namespace

std::string DemoFileAnswer(const BYTE* request, size_t length, const std::string& webBase) {
    if (request == nullptr || length < kDemoFileRequestSize)
        return {};
    const char* field = reinterpret_cast<const char*>(request + kDemoFileNameAt);
    const std::string name(field, strnlen(field, kDemoFileNameWidth));
    std::string text;
    for (const DemoFile& file : kDemoFiles)
        if (strcasecmp(file.name, name.c_str()) == 0)
            text = file.text;
    if (const size_t mark = text.find(kWebMark); mark != std::string::npos)
        text.replace(mark, sizeof kWebMark - 1, webBase);
    return DemoInfoAnswer(request, length, text);
}
