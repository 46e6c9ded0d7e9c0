// Takes arbitrary bytes as what the scrolling news bar reads: an announcement file, an information
// index answer of real-time announcements, and a quote answer whose records become field texts.
#include "lmr/ui/scoll_news_records.h"

#include "common/config/comm_notify_test_support.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SplitAnnouncementFile(std::string_view(reinterpret_cast<const char*>(data), size));
    const CommNotifyRecord record = WholePacketRecord(data, size);
    IsAnnouncementAnswer(data, size);
    for (const AnnouncementRecord& announcement : AnnouncementsOfAnswer(&record, 20)) {
        AnnouncementTitle(announcement);
        AnnouncementLink(announcement);
    }
    NewsQuoteContext context;
    context.prevClose = 1000;
    context.divisor = 100;
    context.decimals = 2;
    context.averageVolume = 7;
    context.trendPoints = 241;
    context.elapsedMinutes = 3;
    ForEachNewsQuoteRecord(data, size,
                           [&](const NewsQuoteBuffer& quote) { NewsQuoteFieldTexts(quote, context); });
    return 0;
}
