/*
 * Writes the Hong Kong settings files and builds the broker queue answer, laying out the binary
 * records at fixed byte offsets. Broker list and queue share the same seat constants, so each seat
 * drawn for a queue lies in the range "broker.ini" gives one of the brokers. The queue is drawn
 * from the model's seed and the walk's price and volume, so nothing is kept between requests.
 */
#include "tools/demo_market/demo_hong_kong.h"

#include "common/config/user_path.h"
#include "common/stock/demo_init_packet.h"
#include "platform/base/file.h"
#include "platform/base/profile.h"
#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_random.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint64_t kDemoDrawQueue = 501;
constexpr int32_t kDemoStaticMagic = 12344321;
constexpr size_t kDemoStaticRecordSize = 128;
constexpr size_t kDemoStaticLotAt = 124;
constexpr int kDemoSeatsPerBroker = 4;
constexpr int kDemoFirstSeat = 1000;
constexpr int kDemoQueueLevels = 4;
constexpr SHORT kDemoBuySide = 1;
constexpr SHORT kDemoSellSide = 0;

struct DemoBroker {
    const char* chinese;
    const char* english;
};
// A broker's place in this table is its number: it forms the "DETAIL" keys and the tens of its
// seats.
const DemoBroker kDemoBrokers[] = {
    {"港丰证券", "Gangfeng Securities"}, {"九龙资本", "Kowloon Capital"},
    {"利和证券", "Lihe Securities"},     {"信达亚洲", "Xinda Asia"},
    {"富湾经纪", "Fuwan Brokers"},       {"长江证券", "Changjiang Securities"},
    {"中环资本", "Central Capital"},     {"友联证券", "Youlian Securities"},
};
constexpr int kDemoBrokerCount = sizeof(kDemoBrokers) / sizeof(kDemoBrokers[0]);

#pragma pack(push, 1)
// The seat is four digits without a closing zero, so seat numbers must stay between 1000 and 9999;
// eight brokers reach 1073 at most.
struct DemoQueueEntry {
    char seat[4];
    SHORT side;
    SHORT level;
};
// The offset counts from the start of the file, not from the end of the index.
struct DemoStaticIndexEntry {
    CodeInfo code;
    DWORD offset;
    DWORD length;
};
#pragma pack(pop)
static_assert(sizeof(DemoQueueEntry) == 8);
static_assert(sizeof(DemoStaticIndexEntry) == 16);

CString DemoSettingsFile(const char* name) {
    return GetUserPath(4, 0) + name;
}

// The bytes as the whole of that settings file; false when it cannot be written.
bool WriteDemoSettingsBytes(const char* name, const std::string& bytes) {
    CFile file;
    if (!file.Open(DemoSettingsFile(name), CFile::modeCreate | CFile::modeWrite))
        return false;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
    return true;
}

// Each broker's keys end in its number, "NC0" to "NC7" for the Chinese names. A failed key does
// not stop the rest; it only makes the result false.
bool WriteDemoBrokers() {
    const CString file = DemoSettingsFile("broker.ini");
    bool written =
        WritePrivateProfileString("BROKER", "NUM", std::to_string(kDemoBrokerCount).c_str(), file) != FALSE;
    for (int b = 0; b < kDemoBrokerCount; ++b) {
        // Broker 2 gets the seats 1020 to 1023; 1024 to 1029 belong to nobody.
        const int first = kDemoFirstSeat + b * 10;
        const std::pair<const char*, std::string> keys[] = {
            {"NC%01d", kDemoBrokers[b].chinese},
            {"NE%01d", kDemoBrokers[b].english},
            {"CS%01d", std::to_string(first)},
            {"CE%01d", std::to_string(first + kDemoSeatsPerBroker - 1)},
            {"CO%01d", ""},
            {"TEL%01d", "2800-" + std::to_string(1000 + b)},
        };
        for (const auto& [format, value] : keys) {
            char key[16];
            std::snprintf(key, sizeof key, format, b);
            // The write comes before "&& written", since the other order would skip all keys after
            // a failure.
            written = WritePrivateProfileString("DETAIL", key, value.c_str(), file) != FALSE && written;
        }
    }
    return written;
}

// The index is appended to bytes while the lots gather in records, and the two are joined at the
// end. Without Hong Kong stocks the file is the 16-byte head with a count of 0.
bool WriteDemoStaticFile(const DemoModel& model) {
    std::vector<int> stocks;
    for (size_t i = 0; i < model.Instruments().size(); ++i)
        if (model.Instruments()[i].cls == DemoClass::HongKongStock)
            stocks.push_back(static_cast<int>(i));
    // The head, the index and then one record per stock holding its board lot.
    std::string bytes(16, '\0');
    std::memcpy(bytes.data(), &kDemoStaticMagic, sizeof kDemoStaticMagic);
    const DWORD count = static_cast<DWORD>(stocks.size());
    std::memcpy(bytes.data() + 12, &count, sizeof count);
    // Taken while bytes holds only the head, as the loop below makes it grow. With three stocks
    // the records start at 16 + 3 * 16 = 64 and lie at 64, 192 and 320.
    const size_t recordsAt = bytes.size() + stocks.size() * sizeof(DemoStaticIndexEntry);
    std::string records;
    for (const int at : stocks) {
        const DemoInstrument& stock = model.Instruments()[static_cast<size_t>(at)];
        const DemoStaticIndexEntry entry{MakeBlankPaddedCode(stock.market, stock.code),
                                         static_cast<DWORD>(recordsAt + records.size()),
                                         static_cast<DWORD>(kDemoStaticRecordSize)};
        bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
        std::string record(kDemoStaticRecordSize, '\0');
        const int32_t lot = stock.lot;
        // The lot fills the last four bytes of the 128-byte record; the rest stays zero.
        std::memcpy(record.data() + kDemoStaticLotAt, &lot, sizeof lot);
        records += record;
    }
    bytes += records;
    return WriteDemoSettingsBytes("hkstatic.dat", bytes);
}

// The queue of one side: brokers level after level, the best price's first.
void AppendQueueSide(uint64_t draw, SHORT side, std::vector<DemoQueueEntry>& entries) {
    for (int level = 0; level < kDemoQueueLevels; ++level) {
        // One to three brokers stand on each level, so a side has 4 to 12 entries.
        const int brokers =
            1 +
            static_cast<int>(DemoDraw({draw, static_cast<uint64_t>(side), static_cast<uint64_t>(level)}) % 3);
        for (int k = 0; k < brokers; ++k) {
            // The place k joins the draw so that brokers of one level are picked separately; the
            // same seat can still come up twice.
            const uint64_t pick = DemoDraw(
                {draw, static_cast<uint64_t>(side), static_cast<uint64_t>(level), static_cast<uint64_t>(k)});
            // The remainder picks the broker and the quotient the seat, so the two choices use
            // different parts of the draw. A pick of 21 gives broker 5 and seat 2, that is 1052.
            const int seat = kDemoFirstSeat + static_cast<int>(pick % kDemoBrokerCount) * 10 +
                             static_cast<int>(pick / kDemoBrokerCount % kDemoSeatsPerBroker);
            DemoQueueEntry entry{};
            const std::string text = std::to_string(seat);
            std::memcpy(entry.seat, text.data(), sizeof entry.seat);
            entry.side = side;
            // Levels count away from the best price: 0 to -3 for buyers, 0 to 3 for sellers.
            entry.level = static_cast<SHORT>(side == kDemoBuySide ? -level : level);
            entries.push_back(entry);
        }
    }
}

// The option series the option quote report shows: two contract months from the trade date's, a
// call and a put of each of five strikes side by side, in 83-byte records.
bool WriteDemoOptionFile(const DemoModel& model) {
    constexpr size_t kRecordSize = 83;
    constexpr int kStrikes = 5;
    const LONG yearMonth = model.TradeDate() / 100;
    std::string bytes;
    for (int month = 0; month < 2; ++month) {
        // Months are counted from 0 here so that December rolls over. For 202412 the first
        // contract is 202412; the second has 12 / 12 = 1 year more and month 12 % 12 + 1 = 1,
        // giving 202501.
        const LONG year = yearMonth / 100 + (yearMonth % 100 + month - 1) / 12;
        const LONG contract = year * 100 + (yearMonth % 100 + month - 1) % 12 + 1;
        for (int strike = 0; strike < kStrikes; ++strike) {
            for (const char type : {'C', 'P'}) {
                std::string record(kRecordSize, '\0');
                // The call and the put of a strike share this key, 20241201 for the first strike
                // of 202412; only the letter at 14 tells them apart.
                const int32_t key = contract * 100 + strike + 1;
                const float price = 18000.0f + 200.0f * static_cast<float>(strike);
                // Calls get cheaper and puts dearer as the strike rises: 600 and 120 at 18000, 120
                // and 560 at 18800. The lowest premium is 120, so the figures derived from it
                // below stay positive.
                const float premium = type == 'C' ? 600.0f - 120.0f * static_cast<float>(strike)
                                                  : 120.0f + 110.0f * static_cast<float>(strike);
                const float fields[] = {premium + 5.0f, premium - 3.0f, premium + 1.0f,
                                        premium,        premium - 1.0f, premium + 1.0f,
                                        12.0f + strike, 9.0f + strike,  premium - 20.0f};
                // Pairs with fields by position, so both lists must change together. The offsets
                // skip 35, whose four bytes stay zero.
                constexpr size_t kFieldsAt[] = {23, 27, 31, 39, 43, 47, 51, 55, 59};
                std::memcpy(record.data(), &key, sizeof key);
                record[14] = type;
                std::memcpy(record.data() + 15, &price, sizeof price);
                for (size_t f = 0; f < std::size(fields); ++f)
                    std::memcpy(record.data() + kFieldsAt[f], &fields[f], sizeof(float));
                bytes += record;
            }
        }
    }
    return WriteDemoSettingsBytes("HKOption.dat", bytes);
}

} // namespace

// The brokers and options are written before the "&&" chain, so a failure in one file does not
// keep the others from being tried.
bool WriteDemoHongKongFiles(const DemoModel& model) {
    const bool brokers = WriteDemoBrokers();
    const bool options = WriteDemoOptionFile(model);
    return WriteDemoStaticFile(model) && brokers && options;
}

// Each index must be a valid place in the model's instruments. Indexes of other classes are passed
// over, and the count covers only the records made, so it can be smaller than the list, or 0.
std::string DemoBrokerQueueAnswer(const DemoModel& model, const DemoLiveWalk& walk, const BYTE* request,
                                  const std::vector<int>& instruments) {
    std::string records;
    LONG count = 0;
    for (const int at : instruments) {
        const DemoInstrument& stock = model.Instruments()[static_cast<size_t>(at)];
        if (stock.cls != DemoClass::HongKongStock)
            continue;
        // Price and volume are part of the draw, so a stock's queue stays the same until one of
        // them changes.
        const uint64_t draw = DemoDraw({model.Seed(), kDemoDrawQueue, static_cast<uint64_t>(at),
                                        static_cast<uint64_t>(walk.Price(at)), walk.Volume(at)});
        std::vector<DemoQueueEntry> entries;
        AppendQueueSide(draw, kDemoBuySide, entries);
        AppendQueueSide(draw, kDemoSellSide, entries);
        const CodeInfo code = MakeBlankPaddedCode(stock.market, stock.code);
        records.append(reinterpret_cast<const char*>(&code), sizeof code);
        // The best prices are set one tick either side of the last price: with a price of 50000
        // and a tick of 50 they are 49950 and 50050.
        const LONG tick = DemoTraitsOf(stock.cls).tick;
        AppendField<LONG>(records, walk.Price(at) - tick);
        AppendField<LONG>(records, walk.Price(at) + tick);
        // Records differ in length, so this count, which covers both sides, is what leads to the
        // next record.
        AppendField<LONG>(records, static_cast<LONG>(entries.size()));
        records.append(reinterpret_cast<const char*>(entries.data()),
                       entries.size() * sizeof(DemoQueueEntry));
        ++count;
    }
    std::string answer = DemoAnswerHead(kDemoBrokerQueueType, request);
    AppendField<LONG>(answer, count);
    return answer + records;
}
