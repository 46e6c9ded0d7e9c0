/*
 * Builds the demo's stock-selection conditions and kept information prompts, both as files on disk
 * and as a binary answer to a request. WriteDemoAccountFiles writes the two texts through
 * DemoWriteFile and then sets two status bar switches. The condition answer is built in memory
 * from the name in the request, so the names in the file text and those in the lookup array must
 * agree. The prompt list goes from the prompt table through a fixed-size record per entry, each
 * encoded as letters to fit on one line of the file.
 */
#include "tools/demo_market/demo_account_files.h"

#include "tools/demo_market/demo_quote_entries.h"

#include "common/config/letter_pairs.h"
#include "common/config/program_utilities.h"
#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "platform/base/byte_fields.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

// The name field ends at 24 + 32 = 56, so a request that passes the 64-byte check holds all of it.
constexpr size_t kDemoConditionRequestSize = 64;
constexpr size_t kDemoConditionNameAt = 24;
constexpr size_t kDemoConditionNameWidth = 32;

// The conditions of the file below, in order, then the server's stock pool: each selects stocks of
// its own.
constexpr const char* kDemoConditionNames[] = {"均线多头", "放量突破", "低市盈率", "高成长", "系统股票池"};

// The demo's stocks of a condition: two of Shanghai and one of Shenzhen, different for each.
std::array<CodeInfo, 3> DemoConditionCodes(int condition) {
    // The steps of 3 and 7 keep the codes of different conditions apart: condition 1 gives 600006,
    // 600009 and 000008. Only the six digits are copied, without the terminator.
    std::array<CodeInfo, 3> codes{};
    const int shanghai[2] = {600000 + 3 * (2 * condition), 600000 + 3 * (2 * condition + 1)};
    char text[8];
    for (int i = 0; i < 2; ++i) {
        codes[i].market = 0x1101;
        std::snprintf(text, sizeof text, "%06d", shanghai[i]);
        std::memcpy(codes[i].code, text, 6);
    }
    codes[2].market = 0x1201;
    std::snprintf(text, sizeof text, "%06d", 1 + 7 * condition);
    std::memcpy(codes[2].code, text, 6);
    return codes;
}

// Times are hours, minutes and seconds run together without a leading zero: 93005 is 09:30:05.
constexpr DemoPrompt kDemoPrompts[] = {
    {9001, 20240104, 150500, "沪深两市收盘点评", "InfoData\\wsat\\市场评论.txt", 0},
    {9002, 20240105, 93005, "早盘要闻精选", "InfoData\\wsat\\要闻精选.txt", 0},
    {9003, 20240105, 100000, "机构内参：本周热点前瞻", "InfoData\\wsat\\机构内参.txt", 777},
};

} // namespace

bool DemoWriteFile(const CString& path, const std::string& content) {
    CreateDirectoriesForFile(path, TRUE);
    std::ofstream out(platform::NativePath(static_cast<LPCSTR>(path)), std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

// Each key must match an entry of kDemoConditionNames byte for byte, or asking for that condition
// yields no stocks.
const char kDemoConditionFileText[] = "[说明]\r\n说明=演示服务器的系统选股条件\r\n"
                                      "[技术形态]\r\n均线多头=5日、10日、20日均线向上多头排列\r\n"
                                      "放量突破=成交量放大并突破前期高点\r\n"
                                      "[基本面]\r\n低市盈率=市盈率低于行业平均水平\r\n"
                                      "高成长=近三年净利润持续增长\r\n";

std::string DemoConditionFile() {
    return kDemoConditionFileText;
}

std::string DemoConditionStockAnswer(const BYTE* request, size_t length) {
    if (request == nullptr || length < kDemoConditionRequestSize)
        return {};
    const auto* name = reinterpret_cast<const char*>(request + kDemoConditionNameAt);
    // A name that fills all 32 bytes has no terminator, so the length is bounded by the field.
    const std::string condition(name, strnlen(name, kDemoConditionNameWidth));
    std::string codes;
    for (int i = 0; i < static_cast<int>(std::size(kDemoConditionNames)); ++i)
        if (condition == kDemoConditionNames[i])
            for (const CodeInfo& code : DemoConditionCodes(i))
                codes.append(reinterpret_cast<const char*>(&code), sizeof code);
    std::string answer = DemoAnswerHead(kDemoConditionStockType, request);
    answer.append(reinterpret_cast<const char*>(request + kDemoConditionNameAt), kDemoConditionNameWidth);
    // This length also covers the count that follows it, hence the 4; an unknown name gives length
    // 4 and count 0.
    AppendField<DWORD>(answer, static_cast<DWORD>(4 + codes.size()));
    AppendField<DWORD>(answer, static_cast<DWORD>(codes.size() / sizeof(CodeInfo)));
    return answer + codes;
}

std::string DemoPromptSlot(const DemoPrompt& prompt, size_t size) {
    // The zeroed record supplies the terminators the copies below omit. A path must therefore stay
    // under 67 bytes (20 to 87) and a title under 188 (95 to 283), or it runs into the next field.
    std::array<BYTE, kDemoPromptRecordSize> record{};
    WriteField<WORD>(record.data(), 0, 0x0906);
    WriteField<LONG>(record.data(), 16, prompt.id);
    std::memcpy(record.data() + 20, prompt.path, std::strlen(prompt.path));
    WriteField<LONG>(record.data(), 87, prompt.date);
    WriteField<LONG>(record.data(), 91, prompt.time);
    std::memcpy(record.data() + 95, prompt.title, std::strlen(prompt.title));
    WriteField<LONG>(record.data(), 283, prompt.right);
    return static_cast<LPCSTR>(
        EncodeLetterPairsUnsigned(record.data(), static_cast<int>(std::min(size, record.size()))));
}

std::string DemoPromptListFile() {
    // LISTCOUNT is fixed, while LIST is the number of entries actually written, numbered from 0.
    std::string text = "[PROMP]\r\nLISTCOUNT=20\r\n";
    text += "LIST=" + std::to_string(std::size(kDemoPrompts)) + "\r\n";
    for (size_t i = 0; i < std::size(kDemoPrompts); ++i)
        text += std::to_string(i) + "=" + DemoPromptSlot(kDemoPrompts[i]) + "\r\n";
    return text;
}

bool WriteDemoAccountFiles() {
    // The status bar's message icon, which lists the kept prompts, shows only when switched on.
    const CString barSettings = GetAdvanceFileCfgPath();
    // The chain stops at the first failure, leaving earlier writes in place and later ones undone.
    return DemoWriteFile(GetUserPath(kUserPathSettings, 0) + "condition.ini", DemoConditionFile()) &&
           DemoWriteFile(GetAppPath() + "Temp\\127.0.0.1\\2\\PrompList.dat", DemoPromptListFile()) &&
           WritePrivateProfileString("状态条设置", "Status_DispInfo", "1", barSettings) &&
           WritePrivateProfileString("状态条设置", "Status_DispAlarm", "1", barSettings);
}
