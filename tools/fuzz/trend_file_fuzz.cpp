// Opens arbitrary bytes as a market's ".fen" trend cache and reads every entry's record and data
// block, as a process that finds the file on disk at start-up does.
#include "common/stock/stock_user_info.h"
#include "common/store/uo_trend_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A trend file over a map of its own, so no market needs to be registered.
class FuzzTrendFile : public CUOTrendFile {
public:
    explicit FuzzTrendFile(StockPositionMap* map) { m_map = map; }
};

template <class Visit> void ForEachEntry(StockPositionMap& map, Visit visit) {
    POSITION pos = map.GetStartPosition();
    while (pos) {
        CString key;
        NewStockPosition* entry = nullptr;
        map.GetNextAssoc(pos, key, entry);
        visit(entry);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char path[] = "/tmp/trend_fuzz_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 0;
    if (write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        unlink(path);
        return 0;
    }
    close(fd);
    // The instrument count is taken from the stored header when there is one, so the header can match.
    LONG storedCount = 3;
    LONG storedDate = 0;
    if (size >= 16) {
        std::memcpy(&storedDate, data + 4, 4);
        std::memcpy(&storedCount, data + 12, 4);
    }
    const int count = storedCount > 0 && storedCount <= 10000 ? storedCount : 3;
    std::vector<std::unique_ptr<StockUserInfo>> records;
    std::vector<const StockUserInfo*> instruments;
    for (int i = 0; i < count; ++i) {
        auto record = std::make_unique<StockUserInfo>();
        record->code.market = 0x1101;
        std::snprintf(record->code.code, sizeof(record->code.code), "%05d", i);
        instruments.push_back(record.get());
        records.push_back(std::move(record));
    }
    StockPositionMap map;
    {
        FuzzTrendFile file(&map);
        file.OpenFile(path, FALSE);
        CodeFileHeader header = CodeFileHeader::Initial();
        header.date = storedDate;
        file.BuildIndex(&header, instruments, FALSE);
        ForEachEntry(map, [&](NewStockPosition* entry) {
            ByteBuffer buffer;
            StockPositionRecord record{};
            entry->ReadData(file.GetFile(), &buffer, &record, sizeof(record));
        });
        int entries = 0;
        file.ReadAllRecords(&entries);
    }
    ForEachEntry(map, [](NewStockPosition* entry) { delete entry; });
    unlink(path);
    return 0;
}
