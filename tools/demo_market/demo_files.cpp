#include "tools/demo_market/demo_files.h"

#include "platform/base/byte_fields.h"
#include "tools/demo_market/demo_quote_entries.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr size_t kDemoFileRequestSize = 420;
constexpr size_t kDemoFileEchoFrom = 20;
constexpr size_t kDemoFileLengthAt = 416;
constexpr size_t kDemoFileNameAt = 228;
constexpr size_t kDemoFileNameWidth = 192;

struct DemoFile {
    const char* name;
    const char* text;
};

// The demo greets a user with its system notice after the login, so it keeps no welcome page: the
// page's request comes back empty, as from a server without one.
const DemoFile kDemoFiles[] = {
    {"dynnews.ini", "[1]\r\n内容=演示行情已开市，报价每几秒更新一次。\r\n"
                    "[2]\r\n内容=按键盘输入代码或拼音首字母即可打开个股。\r\n"},
};

} // namespace

std::string DemoFileAnswer(const BYTE* request, size_t length) {
    if (request == nullptr || length < kDemoFileRequestSize)
        return {};
    const char* field = reinterpret_cast<const char*>(request + kDemoFileNameAt);
    const std::string name(field, strnlen(field, kDemoFileNameWidth));
    std::string text;
    for (const DemoFile& file : kDemoFiles)
        if (strcasecmp(file.name, name.c_str()) == 0)
            text = file.text;
    std::string answer = DemoAnswerHead(ReadField<WORD>(request, 0), request);
    answer.append(reinterpret_cast<const char*>(request) + kDemoFileEchoFrom,
                  kDemoFileLengthAt - answer.size());
    DemoAppend<DWORD>(answer, static_cast<DWORD>(text.size()));
    return answer + text;
}
