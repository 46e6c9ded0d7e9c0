#include "tools/demo_market/demo_notices.h"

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
// The time of day the news and the guidance are stamped with: 14:30 of the trade date, Shanghai.
constexpr int kDemoNoticeClock = 143000;

void PutText(std::string& packet, size_t at, size_t width, const std::string& text) {
    std::memcpy(packet.data() + at, text.data(), std::min(width - 1, text.size()));
}

std::string DemoTextNotice() {
    const std::string text = "欢迎使用演示行情：全部行情、资讯与提示均由程序按日期模拟生成，仅供演示。";
    std::string packet = DemoAnswerHead(kDemoTextNoticeType, nullptr);
    DemoAppend<DWORD>(packet, static_cast<DWORD>(text.size()));
    return packet + text;
}

std::string DemoNewsItem(const DemoModel& model) {
    std::string packet(kDemoNewsSize, '\0');
    const WORD type = kDemoNewsPushType;
    std::memcpy(packet.data(), &type, sizeof type);
    PutText(packet, kDemoNewsPathAt, kDemoNewsPathWidth, "InfoData\\要闻精选.idx");
    const LONG date = model.TradeDate();
    const LONG clock = kDemoNoticeClock;
    std::memcpy(packet.data() + kDemoNewsDateAt, &date, sizeof date);
    std::memcpy(packet.data() + kDemoNewsTimeAt, &clock, sizeof clock);
    PutText(packet, kDemoNewsTitleAt, kDemoNewsTitleWidth, "[快讯]两市成交温和放大，板块轮动加快");
    return packet;
}

std::string DemoStrategyNotice(const DemoModel& model) {
    const std::string guidance = "华川科技突破前期高点，可逢回调分批关注，止损位设于五日均线。";
    std::string packet = DemoAnswerHead(kDemoStrategyNoticeType, nullptr);
    // Seconds since 1970 of the stamp, Shanghai being eight hours ahead of UTC.
    const LONG seconds =
        static_cast<LONG>(DemoDaysSince1970(model.TradeDate()) * 86400 + 14 * 3600 + 30 * 60 - 8 * 3600);
    DemoAppend<LONG>(packet, seconds);
    packet.resize(kDemoGuidanceLengthAt, '\0');
    PutText(packet, kDemoStrategyNameAt, kDemoPublisherAt - kDemoStrategyNameAt, "均线突破策略");
    PutText(packet, kDemoPublisherAt, kDemoSenderAt - kDemoPublisherAt, "演示投资顾问");
    PutText(packet, kDemoSenderAt, kDemoGuidanceLengthAt - kDemoSenderAt, "演示策略中心");
    DemoAppend<DWORD>(packet, static_cast<DWORD>(guidance.size()));
    return packet + guidance;
}

} // namespace

std::vector<DemoNotice> DemoLoginNotices(const DemoModel& model) {
    return {{kDemoAccountAfter, DemoInfoServiceLogin()},
            {kDemoTextNoticeAfter, DemoTextNotice()},
            {kDemoNewsAfter, DemoNewsItem(model)},
            {kDemoStrategyAfter, DemoStrategyNotice(model)}};
}
