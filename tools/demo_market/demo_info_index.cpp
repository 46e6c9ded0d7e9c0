/*
 * Turns dated titles into index blocks and wraps them in answers that echo the request.
 * Announcements, index reports and column news all become the same item type, and one block
 * builder serves both the index files on disk and the answers. The answer wrapper is shared with
 * the demo's file answers. Item texts and days come from fixed tables and seeded draws, so the
 * same model gives the same items again.
 */
#include "tools/demo_market/demo_info_index.h"

#include "common/config/info_index.h"
#include "common/config/user_path.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/text_pieces.h"
#include "tools/demo_market/demo_account_files.h"
#include "tools/demo_market/demo_login.h"
#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_random.h"

#include <cstring>

namespace {

constexpr size_t kDemoInfoRequestSize = 420;
// The request's body from 20 is echoed from 16 on, up to the block length at 416.
constexpr size_t kDemoEchoFrom = 20;
constexpr size_t kDemoBlockLengthAt = 416;
constexpr char kDemoBlockTag[] = "uoinfo";
constexpr size_t kDemoBlockHeadSize = 16;
constexpr WORD kDemoInfoServerKind = 267;
constexpr uint64_t kDemoDrawNotices = 601;
constexpr size_t kDemoDescriptorAt = 36;
constexpr size_t kDemoDescriptorWidth = 128;

struct DemoItem {
    LONG date;
    LONG clock;
    std::string title;
    std::string path;
};

// The record starts zeroed and each copy stops one byte short of its field, so a title or path
// that is cut still ends in a zero.
InfoIndex DemoIndexRecord(const DemoItem& item, int serial) {
    InfoIndex record{};
    record.lGroupKey = item.date;
    // The running number fills the last two digits: a report at 945 with number 1 becomes 94501,
    // that is 09:45:01.
    record.lSecondKey = item.clock * 100 + serial;
    std::strncpy(record.szTitle, item.title.c_str(), sizeof record.szTitle - 1);
    record.cServerKindLow = static_cast<BYTE>(kDemoInfoServerKind & 0xFF);
    std::strncpy(record.szPath, item.path.c_str(), sizeof record.szPath - 1);
    record.lLength = static_cast<int32_t>(item.title.size());
    return record;
}

// The n-th weekday before the trade date, the trade date itself for 0.
LONG DemoWeekdayBefore(const DemoModel& model, int n) {
    // Counts back from the end of the list and stops at its first day: of ten days, 3 back is
    // index 6, and 50 back is index 0.
    const std::vector<LONG> days = DemoWeekdays(kDemoFirstDay, model.TradeDate());
    return days[days.size() - 1 -
                static_cast<size_t>(std::min<size_t>(static_cast<size_t>(n), days.size() - 1))];
}

// The three latest announcements of a share, newest first: three of the kinds a company announces,
// on days drawn for the share.
std::vector<DemoItem> DemoAnnouncements(const DemoModel& model, int instrument) {
    // The titles stand in pairs: notice k chooses between 2k and 2k + 1, so a share never shows
    // the same title twice. A changed table must keep two titles for each notice.
    static const char* const kTitles[] = {":关于股东增持公司股份的公告", ":董事会决议公告",
                                          ":关于召开临时股东大会的通知", ":年度业绩预告",
                                          ":关于获得政府补助的公告",     ":监事会决议公告"};
    const DemoInstrument& stock = model.Instruments()[static_cast<size_t>(instrument)];
    const std::string folder = "notice\\" + stock.code + "\\";
    // The trade date is not part of the draw, so a share's notices keep their distance from the
    // trade date when that date moves.
    const uint64_t draw = DemoDraw({model.Seed(), kDemoDrawNotices, static_cast<uint64_t>(instrument)});
    std::vector<DemoItem> items;
    int daysBack = 0;
    for (int k = 0; k < 3; ++k) {
        // The steps add up, which puts each notice further back than the one before: steps of 2, 3
        // and 1 give 2, 5 and 6 weekdays. Only the first may be 0, on the trade date itself. Each
        // step uses its own eight bits of the draw, and the titles use bits from 32 up.
        daysBack += static_cast<int>(DemoDrawBetween(draw >> (8 * k), k == 0 ? 0 : 1, 6));
        const char* title = kTitles[(draw >> (8 * k + 32)) % 2 + static_cast<uint64_t>(2 * k)];
        items.push_back({DemoWeekdayBefore(model, daysBack), 80000 + 10000 * k, stock.name + title,
                         folder + std::to_string(k + 1) + ".txt"});
    }
    return items;
}

// The day's market reports of an index, at minutes of its trading periods: the clock is hhmm, so
// that with the record's running number as its seconds the record's time is hhmmss.
std::vector<DemoItem> DemoIndexReports(const DemoModel& model, const DemoInstrument& index) {
    static const struct {
        LONG clock;
        const char* title;
    } kReports[] = {{945, "早盘开盘：两市小幅高开，权重板块走稳"},
                    {1031, "盘中快讯：成交温和放大，指数震荡上行"},
                    {1330, "午后开盘：资金流向分化，指数窄幅整理"}};
    std::vector<DemoItem> items;
    // The path's number is worked out before the item is added, so the files are numbered from 1.
    for (const auto& report : kReports)
        items.push_back({model.TradeDate(), report.clock, index.name + ":" + report.title,
                         "market\\" + index.code + "\\" + std::to_string(items.size() + 1) + ".txt"});
    return items;
}

// The day's news of an information column.
std::vector<DemoItem> DemoColumnNews(const DemoModel& model, const std::string& column) {
    const char* titles[] = {"两市成交温和放大，板块轮动加快", "银行板块午后走强，资金流入明显",
                            "期货市场：沪铜震荡偏强", "外汇市场：美元指数小幅回落", "港股收盘：香江指数微涨"};
    std::vector<DemoItem> items;
    // The items are an hour apart, from 93000 to 133000.
    int clock = 93000;
    for (const char* title : titles) {
        items.push_back({model.TradeDate(), clock, std::string("[") + column + "]" + title,
                         "news\\" + std::to_string(items.size() + 1) + ".txt"});
        clock += 10000;
    }
    return items;
}

// The head is the tag followed by zeros up to 16 bytes. No items give a block of the head alone.
std::string DemoIndexBlock(const std::vector<DemoItem>& items) {
    std::string block(kDemoBlockHeadSize, '\0');
    std::memcpy(block.data(), kDemoBlockTag, sizeof kDemoBlockTag - 1);
    int serial = 0;
    for (const DemoItem& item : items) {
        // The number rises before use, so it starts at 1; it keeps the keys of items with the same
        // date and clock apart.
        const InfoIndex record = DemoIndexRecord(item, ++serial);
        block.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return block;
}

constexpr int kDemoSearchedShares = 8;
constexpr size_t kDemoContentTitleAt = 164;
constexpr size_t kDemoContentTitleWidth = 64;

} // namespace

// The answer takes its type from the request's first word, which lets one function serve several
// request types. Empty data still gives a full answer with a length of 0.
std::string DemoInfoAnswer(const BYTE* request, size_t length, const std::string& data) {
    if (request == nullptr || length < kDemoBlockLengthAt)
        return {};
    std::string answer = DemoAnswerHead(BoundedBytes(request, length).Field<WORD>(0), request);
    // What stood at 20 in the request lands at 16, so fields move four bytes down. The count is
    // taken from the head's size, which puts the length right at 416.
    answer.append(reinterpret_cast<const char*>(request) + kDemoEchoFrom, kDemoBlockLengthAt - answer.size());
    AppendField<DWORD>(answer, static_cast<DWORD>(data.size()));
    return answer + data;
}

bool WriteDemoInfoIndexFiles(const DemoModel& model) {
    static const char* const kFolders[] = {"上证特色资讯路径", "深证特色资讯路径"};
    std::vector<DemoItem> items = DemoColumnNews(model, "要闻精选");
    int shares = 0;
    // Indexes do not count towards the eight shares, so the files hold at most 5 news items and 24
    // notices.
    for (size_t at = 0; at < model.Instruments().size() && shares < kDemoSearchedShares; ++at)
        if (!model.Instruments()[at].isIndex) {
            const std::vector<DemoItem> notices = DemoAnnouncements(model, static_cast<int>(at));
            items.insert(items.end(), notices.begin(), notices.end());
            ++shares;
        }
    const std::string block = DemoIndexBlock(items);
    bool written = true;
    for (const char* folder : kFolders) {
        const CString path =
            GetUserPath(kUserPathInfoData, 0) + kDemoInfoProvider + "\\" + folder + "\\demo.idx";
        // The write stands first so that the second folder is tried even if the first fails.
        written = DemoWriteFile(path, block) && written;
    }
    return written;
}

std::string DemoInfoDescriptor(const BYTE* request, size_t length) {
    if (request == nullptr || length < kDemoInfoRequestSize)
        return {};
    const char* descriptor = reinterpret_cast<const char*>(request + kDemoDescriptorAt);
    // The text ends at the first zero or, when the field is full, after 128 bytes.
    return std::string(descriptor, strnlen(descriptor, kDemoDescriptorWidth));
}

// The market word of the code decides: with one set, the request is for an instrument, and with 0
// it is for the column named in the descriptor.
std::string DemoInfoIndexAnswer(const DemoModel& model, const BYTE* request, size_t length) {
    if (request == nullptr || length < kDemoInfoRequestSize)
        return {};
    CodeInfo code;
    std::memcpy(&code, request + 8, sizeof code);
    std::vector<DemoItem> items;
    if (code.market != 0) {
        const int at = model.Find(code.market, DemoCodeText(code));
        // An unknown code leaves the items empty, so the terminal gets a block without records
        // rather than no answer.
        if (at >= 0) {
            const DemoInstrument& instrument = model.Instruments()[static_cast<size_t>(at)];
            items = instrument.isIndex ? DemoIndexReports(model, instrument) : DemoAnnouncements(model, at);
        }
    } else {
        const std::vector<std::string> fields =
            platform::SplitPieces(DemoInfoDescriptor(request, length), ';');
        // The column is the third piece: "a;b;c" asks for "c". With fewer pieces a general name is
        // used.
        items = DemoColumnNews(model, fields.size() > 2 ? fields[2] : "资讯");
    }
    return DemoInfoAnswer(request, length, DemoIndexBlock(items));
}

// The title is taken from the request itself, so the text fits whichever item was opened without
// looking it up. The title field follows directly on the descriptor, 36 + 128 = 164.
std::string DemoInfoContentAnswer(const BYTE* request, size_t length) {
    if (request == nullptr || length < kDemoInfoRequestSize)
        return {};
    const char* title = reinterpret_cast<const char*>(request + kDemoContentTitleAt);
    const std::string text = std::string(title, strnlen(title, kDemoContentTitleWidth)) +
                             "\r\n\r\n演示行情服务器提供的资讯正文，仅供演示，不构成投资建议。\r\n";
    return DemoInfoAnswer(request, length, text);
}
