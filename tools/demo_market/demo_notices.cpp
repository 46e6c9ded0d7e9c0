#include "tools/demo_market/demo_notices.h"

#include "common/config/info_index.h"
#include "tools/demo_market/demo_account_service.h"
#include "tools/demo_market/demo_quote_entries.h"

#include <cstring>

namespace {

// The news push record: its size, the column's index file, date and time, the title.
constexpr size_t kDemoNewsSize = 340;
constexpr size_t kDemoNewsPathAt = 20;
constexpr size_t kDemoNewsPathWidth = 67;
constexpr size_t kDemoNewsDateAt = 87;
constexpr size_t kDemoNewsTimeAt = 91;
constexpr size_t kDemoNewsTitleAt = 95;
constexpr size_t kDemoNewsTitleWidth = 64;
// The strategy notice: the time at 16, the strategy's name, the publisher, the sender's user name,
// then the guidance text's length and the text.
constexpr size_t kDemoStrategyNameAt = 20;
constexpr size_t kDemoPublisherAt = 52;
constexpr size_t kDemoSenderAt = 116;
constexpr size_t kDemoGuidanceLengthAt = 181;
// Seconds after the login at which each notice is due.
constexpr uint64_t kDemoAccountAfter = 1000;
constexpr uint64_t kDemoTextNoticeAfter = 3000;
constexpr uint64_t kDemoNewsAfter = 6000;
constexpr uint64_t kDemoStrategyAfter = 10000;
constexpr uint64_t kDemoAnnouncementsAfter = 12000;
constexpr uint64_t kDemoWebNoticeAfter = 11000;
// The text notice the terminal shows in its message pop-up names the web pop-up's market and
// requester.
constexpr WORD kDemoWebNoticeMarket = 0x0F01;
constexpr DWORD kDemoWebNoticeRequester = 14;
constexpr uint64_t kDemoCommentaryAfter = 30000;
// A second news item comes later, for a user who opened the information bar after the first.
constexpr uint64_t kDemoLaterNewsAfter = 45000;
constexpr size_t kDemoNewsIndexAt = 16;
// The real-time commentary: its kind and count, then per item the date, the time, a 64-byte title,
// the "more" flag, the text's length with its zero and the text.
constexpr size_t kDemoCommentaryTitleWidth = 64;
// The real-time announcements: an information index answer whose key word repeats its type, its
// descriptor naming the intraday information, then the block length and a "uoinfo" block.
constexpr WORD kDemoAnnouncementType = 0x0502;
constexpr size_t kDemoAnnouncementKeyAt = 4;
constexpr size_t kDemoAnnouncementDescriptorAt = 32;
constexpr size_t kDemoAnnouncementBlockAt = 416;
constexpr size_t kDemoAnnouncementHeadSize = 16;
// The time of day the news and the guidance are stamped with: 14:30 of the trade date, Shanghai.
constexpr int kDemoNoticeClock = 143000;

void PutText(std::string& packet, size_t at, size_t width, const std::string& text) {
    std::memcpy(packet.data() + at, text.data(), std::min(width - 1, text.size()));
}

std::string DemoTextNotice() {
    const std::string text = "欢迎使用演示行情：全部行情、资讯与提示均由程序按日期模拟生成，仅供演示。";
    std::string packet = DemoAnswerHead(kDemoTextNoticeType, nullptr);
    AppendField<DWORD>(packet, static_cast<DWORD>(text.size()));
    return packet + text;
}

std::string DemoWebNotice() {
    const std::string text = "演示行情提示：收盘前十分钟，请留意持仓与委托。";
    std::string packet = DemoAnswerHead(kDemoTextNoticeType, nullptr);
    std::memcpy(packet.data() + 4, &kDemoWebNoticeRequester, sizeof kDemoWebNoticeRequester);
    std::memcpy(packet.data() + 8, &kDemoWebNoticeMarket, sizeof kDemoWebNoticeMarket);
    AppendField<DWORD>(packet, static_cast<DWORD>(text.size()));
    return packet + text;
}

// The news item of the column "要闻精选" at its place in the column's title list.
std::string DemoNewsItem(const DemoModel& model, LONG place, const char* title) {
    std::string packet(kDemoNewsSize, '\0');
    const WORD type = kDemoNewsPushType;
    std::memcpy(packet.data(), &type, sizeof type);
    std::memcpy(packet.data() + kDemoNewsIndexAt, &place, sizeof place);
    PutText(packet, kDemoNewsPathAt, kDemoNewsPathWidth, "InfoData\\要闻精选.idx");
    const LONG date = model.TradeDate();
    const LONG clock = kDemoNoticeClock;
    std::memcpy(packet.data() + kDemoNewsDateAt, &date, sizeof date);
    std::memcpy(packet.data() + kDemoNewsTimeAt, &clock, sizeof clock);
    PutText(packet, kDemoNewsTitleAt, kDemoNewsTitleWidth, title);
    return packet;
}

std::string DemoAnnouncements(const DemoModel& model) {
    static const char* const kTitles[] = {"关于股东增持公司股份的公告", "董事会决议公告", "年度业绩预告"};
    std::string packet = DemoAnswerHead(kDemoAnnouncementType, nullptr);
    packet.resize(kDemoAnnouncementBlockAt, '\0');
    const DWORD key = kDemoAnnouncementType;
    std::memcpy(packet.data() + kDemoAnnouncementKeyAt, &key, sizeof key);
    PutText(packet, kDemoAnnouncementDescriptorAt, kDemoAnnouncementBlockAt - kDemoAnnouncementDescriptorAt,
            "%s分时资讯路径;当前实时公告;;");
    std::string block(kDemoAnnouncementHeadSize, '\0');
    std::memcpy(block.data(), "uoinfo", 6);
    int shown = 0;
    for (const DemoInstrument& stock : model.Instruments()) {
        if (stock.isIndex || shown == 3)
            continue;
        InfoIndex record{};
        record.lGroupKey = model.TradeDate();
        record.lSecondKey = 90000 + 10000 * shown;
        const std::string title = stock.name + ":" + kTitles[shown];
        std::strncpy(record.szTitle, title.c_str(), sizeof record.szTitle - 1);
        const std::string path = "notice\\" + stock.code + "\\1.txt";
        std::strncpy(record.szPath, path.c_str(), sizeof record.szPath - 1);
        block.append(reinterpret_cast<const char*>(&record), sizeof record);
        ++shown;
    }
    AppendField<DWORD>(packet, static_cast<DWORD>(block.size()));
    return packet + block;
}

void AppendCommentaryItem(std::string& packet, LONG date, LONG time, const std::string& title, WORD more,
                          const std::string& text) {
    AppendField<LONG>(packet, date);
    AppendField<LONG>(packet, time);
    std::string field(kDemoCommentaryTitleWidth, '\0');
    std::memcpy(field.data(), title.data(), std::min(kDemoCommentaryTitleWidth - 1, title.size()));
    packet += field;
    AppendField<WORD>(packet, more);
    AppendField<WORD>(packet, static_cast<WORD>(text.size() + 1));
    packet += text;
    packet.push_back('\0');
}

std::string DemoCommentary(const DemoModel& model) {
    std::string packet = DemoAnswerHead(kDemoCommentaryType, nullptr);
    AppendField<WORD>(packet, kDemoCommentaryKind);
    AppendField<SHORT>(packet, 2);
    AppendCommentaryItem(packet, model.TradeDate(), 93500, "早盘解盘：权重股护盘，指数窄幅震荡", 1, "");
    AppendCommentaryItem(packet, model.TradeDate(), kDemoNoticeClock, "", 0,
                         "午后两市成交温和放大，科技板块领涨，短线可关注量能变化。");
    return packet;
}

std::string DemoStrategyNotice(const DemoModel& model) {
    const std::string guidance = "华川科技突破前期高点，可逢回调分批关注，止损位设于五日均线。";
    std::string packet = DemoAnswerHead(kDemoStrategyNoticeType, nullptr);
    // Seconds since 1970 of the stamp, Shanghai being eight hours ahead of UTC.
    const LONG seconds =
        static_cast<LONG>(DemoDaysSince1970(model.TradeDate()) * 86400 + 14 * 3600 + 30 * 60 - 8 * 3600);
    AppendField<LONG>(packet, seconds);
    packet.resize(kDemoGuidanceLengthAt, '\0');
    PutText(packet, kDemoStrategyNameAt, kDemoPublisherAt - kDemoStrategyNameAt, "均线突破策略");
    PutText(packet, kDemoPublisherAt, kDemoSenderAt - kDemoPublisherAt, "演示投资顾问");
    PutText(packet, kDemoSenderAt, kDemoGuidanceLengthAt - kDemoSenderAt, "演示策略中心");
    AppendField<DWORD>(packet, static_cast<DWORD>(guidance.size()));
    return packet + guidance;
}

} // namespace

std::vector<DemoNotice> DemoLoginNotices(const DemoModel& model) {
    return {{kDemoAccountAfter, DemoInfoServiceLogin()},
            {kDemoTextNoticeAfter, DemoTextNotice()},
            {kDemoNewsAfter, DemoNewsItem(model, 0, "[快讯]两市成交温和放大，板块轮动加快")},
            {kDemoStrategyAfter, DemoStrategyNotice(model)},
            {kDemoWebNoticeAfter, DemoWebNotice()},
            {kDemoAnnouncementsAfter, DemoAnnouncements(model)},
            {kDemoCommentaryAfter, DemoCommentary(model)},
            {kDemoLaterNewsAfter, DemoNewsItem(model, 1, "[要闻]演示公司发布年度业绩预告")}};
}
