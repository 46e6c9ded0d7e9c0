/*
 * Turns a 16-bit request type into the kind of local answer it gets, and holds the one
 * process-wide pointer to the handler that builds such answers. Exact types are looked up first,
 * the rest by their group. Setter and getter share one static pointer that starts null, so callers
 * must expect null until a handler is installed.
 */
#include "common/store/local_answer_dispatch.h"

namespace {

LocalAnswerHandler*& InstalledLocalAnswerHandler() {
    static LocalAnswerHandler* handler = nullptr;
    return handler;
}

LocalAnswerKind LocalAnswerKindOfGroup(WORD type) {
    // The mask drops the top three bits and the low byte: 0x0304 falls in group 0x0300 and becomes
    // Trend, while 0x0305 is picked out there as Ticks.
    switch (type & 0x1F00) {
    case 0x0100:
        return type == 0x0101 ? LocalAnswerKind::IndexOverview : LocalAnswerKind::None;
    case 0x0200:
        if (type == 0x0201)
            return LocalAnswerKind::QuoteList;
        if (type == 0x0203)
            return LocalAnswerKind::Ranking;
        return type == 0x0205 ? LocalAnswerKind::ReportFile : LocalAnswerKind::None;
    case 0x0300:
        return type == 0x0305 ? LocalAnswerKind::Ticks : LocalAnswerKind::Trend;
    case 0x0400:
        return LocalAnswerKind::Bars;
    case 0x0500:
        return LocalAnswerKind::InfoText;
    case 0x0600:
        return type == 0x0603 ? LocalAnswerKind::TickList : LocalAnswerKind::HistoryTicks;
    case 0x0700:
        return LocalAnswerKind::TrendWithQuote;
    case 0x0800:
        return LocalAnswerKind::FinanceFile;
    case 0x0900:
        return LocalAnswerKind::OtherMarketFile;
    default:
        return LocalAnswerKind::None;
    }
}

} // namespace

LocalAnswerKind LocalAnswerKindOf(WORD type) {
    switch (type) {
    case 0x0F06:
    case 0x0E06:
        return LocalAnswerKind::Trend;
    case 0x0F07:
    case 0x0E07:
    case 0x1402:
        return LocalAnswerKind::Bars;
    // Must be caught before the groups, since group 0x0600 would make it HistoryTicks.
    case 0x060B:
        return LocalAnswerKind::TrendVolume;
    case 0x0A01:
        return LocalAnswerKind::DefaultSettings;
    case 0x0E05:
        return LocalAnswerKind::PaneRequest;
    default:
        return LocalAnswerKindOfGroup(type);
    }
}

void SetLocalAnswerHandler(LocalAnswerHandler* handler) {
    InstalledLocalAnswerHandler() = handler;
}

LocalAnswerHandler* GetLocalAnswerHandler() {
    return InstalledLocalAnswerHandler();
}
