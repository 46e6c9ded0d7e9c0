#include "lmr/ui/panel_sizes_by_market_class.h"

#include "lmr/ui/floating_test_support.h"

namespace {

class PanelSizesByMarketClassTest : public floating_testing::FloatingTest {
protected:
    void Put(const char* key, std::vector<BYTE> bytes) {
        app.WriteProfileBinary(PanelSizesByMarketClass::kSection, key, bytes.data(), static_cast<UINT>(bytes.size()));
    }
    static std::vector<BYTE> Record(LONG width, LONG height) {
        const PanelSizeRecord record{width, height};
        const auto* bytes = reinterpret_cast<const BYTE*>(&record);
        return {bytes, bytes + sizeof record};
    }
};

TEST_F(PanelSizesByMarketClassTest, RecordsOfEightBytesUnderNonZeroClassesAreReadAndWrittenBack) {
    Put("4096", Record(300, 200));
    Put("0", Record(111, 111));
    Put("16384", {1, 2, 3, 4, 5});
    Put("32768", Record(250, 180));
    PanelSizesByMarketClass sizes;
    sizes.Load();
    ASSERT_EQ(2u, sizes.Records().size()) << "key 0 and a record of 5 bytes are skipped";
    EXPECT_EQ(300, sizes.Query(0x1000, SIZE{226, 200}).cx);
    EXPECT_EQ(180, sizes.Query(0x8000, SIZE{226, 200}).cy);

    const SIZE first = sizes.Query(0x4000, SIZE{226, 200});
    EXPECT_EQ(226, first.cx) << "a class without a record takes the current size";
    sizes.Store(0x4000, SIZE{400, 200});
    sizes.Save();

    PanelSizesByMarketClass again;
    again.Load();
    EXPECT_EQ(3u, again.Records().size());
    EXPECT_EQ(400, again.Query(0x4000, SIZE{1, 1}).cx);
    EXPECT_EQ(300, again.Query(0x1000, SIZE{1, 1}).cx);
}

} // namespace
