/*
 * Serialises market descriptions into the byte stream of an initialisation packet. DemoInitEntry
 * turns demo kinds into an entry, BuildInitEntry writes one entry, and BuildInitPacket puts the
 * head, the counts and the optional name block in front of the joined entries. No separators are
 * written, so the order and width of the appends are the format itself.
 */
#include "common/stock/demo_init_packet.h"

#include "common/stock/data_head.h"
#include "platform/base/byte_fields.h"

namespace {

constexpr size_t kDemoOverrideBlockSize = 30720;
constexpr WORD kDemoInitPacketType = 0x0101;

// Cuts first and pads second, so exactly width bytes are added: "AB" at width 4 becomes two
// letters and two zero bytes.
void AppendFixed(std::string& bytes, const std::string& text, size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, '\0');
    bytes += field;
}

} // namespace

InitPacketEntry DemoInitEntry(WORD market, const std::string& name, const std::vector<DemoKind>& kinds) {
    InitPacketEntry entry;
    entry.name = name;
    entry.market = market;
    int position = 0;
    for (const DemoKind& kind : kinds) {
        MarketKindEntry kindEntry{};
        // Must run before the inner loop advances position, because the entry records where its
        // own stocks begin: after a first kind of 3 stocks the second starts at 3.
        FillDemoKindEntry(kindEntry, kind, position);
        entry.kinds.push_back(kindEntry);
        for (const DemoStock& demo : kind.stocks) {
            entry.stocks.push_back({demo.name, MakeBlankPaddedCode(kind.market, demo.code), 1000 + position,
                                    static_cast<DWORD>(500 + position)});
            ++position;
        }
    }
    return entry;
}

std::vector<InitPacketEntry> DemoExchangeInitEntries() {
    return {DemoInitEntry(0x1100, "上海市场", DemoShanghaiKinds()),
            DemoInitEntry(0x1200, "深证市场", DemoShenzhenKinds())};
}

std::string BuildInitEntry(const InitPacketEntry& entry) {
    std::string bytes;
    AppendFixed(bytes, entry.name, 20);
    AppendField<WORD>(bytes, entry.market);
    // An announced count changes this number alone; the loop below still writes every kind the
    // vector holds.
    AppendField<SHORT>(
        bytes, static_cast<SHORT>(entry.announcedKinds.value_or(static_cast<int>(entry.kinds.size()))));
    AppendField<LONG>(bytes, entry.tradeDate);
    AppendField<DWORD>(bytes, entry.stamp);
    for (const MarketKindEntry& kind : entry.kinds)
        AppendField(bytes, kind);
    AppendField<SHORT>(
        bytes, static_cast<SHORT>(entry.announcedStocks.value_or(static_cast<int>(entry.stocks.size()))));
    AppendField<SHORT>(bytes, 0);
    // Each stock takes 32 bytes: 16 for the name, 8 for the code and 4 for each of the two
    // numbers.
    for (const InitPacketStock& stock : entry.stocks) {
        AppendFixed(bytes, stock.name, 16);
        AppendField(bytes, stock.code);
        AppendField<LONG>(bytes, stock.prevClose);
        AppendField<DWORD>(bytes, stock.avgVolume5);
    }
    return bytes;
}

std::string BuildInitPacket(const std::vector<InitPacketEntry>& entries, const std::string* overrides,
                            SHORT push, std::optional<int> announcedEntries) {
    std::string bytes;
    AnsDataHead head{};
    head.type = kDemoInitPacketType;
    AppendField(bytes, head);
    // The name block counts as an entry, so two markets with overrides announce 3 unless
    // announcedEntries replaces the number.
    const size_t count = entries.size() + (overrides ? 1 : 0);
    AppendField<SHORT>(bytes, static_cast<SHORT>(announcedEntries.value_or(static_cast<int>(count))));
    AppendField<SHORT>(bytes, push);
    if (overrides)
        AppendFixed(bytes, *overrides, kDemoOverrideBlockSize);
    for (const InitPacketEntry& entry : entries)
        bytes += BuildInitEntry(entry);
    return bytes;
}
