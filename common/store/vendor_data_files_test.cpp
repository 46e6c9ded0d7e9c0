#include "common/store/vendor_data_files.h"

#include "common/config/byte_string_test_support.h"
#include "common/config/config_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

struct DadBar {
    LONGLONG time;
    float open, high, low, close, volume;
    float amount;
    LONG indexAmount = 0;
    bool asIndex = false;
};

std::string DadRecord(const DadBar& b) {
    std::string record = ValueBytes(b.time) + ValueBytes(b.open) + ValueBytes(b.high) + ValueBytes(b.low) +
                         ValueBytes(b.close) + ValueBytes(b.volume);
    record += b.asIndex ? ValueBytes(b.indexAmount) : ValueBytes(b.amount);
    return record + "pad.";
}

std::string DadBlock(const char* name, const std::vector<DadBar>& bars) {
    std::string block = ValueBytes(LONG{-1});
    std::string text(name);
    text.resize(8, ' ');
    block += text + std::string(20, 'h');
    for (const DadBar& b : bars)
        block += DadRecord(b);
    return block;
}

std::string DfxBlock(WORD market, const char* code, const std::vector<StockDay>& bars,
                     LONG lengthField = -2) {
    std::string records;
    for (const StockDay& b : bars)
        records += ValueBytes(b).substr(0, kDfxRecord);
    std::string block = ValueBytes(LONG{-1}) + ValueBytes(market);
    std::string text(code);
    text.resize(6, '\0');
    block += text + std::string(12, '\0');
    return block + ValueBytes(lengthField == -2 ? static_cast<LONG>(records.size()) : lengthField) + records;
}

std::string DfxFile(const std::string& blocks) {
    return ValueBytes(kDfxMagic) + std::string(8, '\0') + ValueBytes(LONG{1}) + ValueBytes(LONG{4000}) +
           blocks + ValueBytes(LONG{-1}) + ValueBytes(LONG{0});
}

// 2024-01-05 00:00 in Shanghai is 2024-01-04 16:00 UTC.
constexpr LONGLONG kVendorDay = 1704384000;

CString PutVendorFile(const char* name, const std::string& bytes) {
    const CString path = GetAppPath() + name;
    CFile file;
    EXPECT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return path;
}

std::string VendorRequest(WORD market, const char* code) {
    std::string request(20, '\0');
    CodeInfo info{market, {}};
    std::memcpy(info.code, code, 6);
    return request + ValueBytes(info);
}

std::vector<StockDay> VendorBars(CDataManagerBase& reader, WORD market, const char* code, int unit) {
    const std::string request = VendorRequest(market, code);
    CHqDataBuffer* buffer = reader.ReadStockBars(reinterpret_cast<const BYTE*>(request.data()), unit);
    if (!buffer)
        return {};
    std::vector<StockDay> bars(static_cast<size_t>(buffer->Size()) / sizeof(StockDay));
    std::memcpy(bars.data(), buffer->Data(), bars.size() * sizeof(StockDay));
    return bars;
}

class VendorDataFilesTest : public ProgramFolderTest {};

TEST_F(VendorDataFilesTest, DadBlocksIndexedByExchangeAndCodeAndConverted) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<DadBar> many;
    for (int i = 0; i < 1000; ++i)
        many.push_back({kVendorDay + 86400LL * i, 1, 1, 1, 1, 1, 1});
    const std::string file =
        "any bytes..." +
        DadBlock("sh600000", {{kVendorDay, 12.5f, 13.0f, 12.0f, 12.75f, 1234.9f, 1999.7f},
                              {kVendorDay + 86400, 12.5f, nan, 12.0f, 12.5f, 1, 1},
                              {kVendorDay + 2 * 86400, 3e6f, 3e6f, 3e6f, 3e6f, 1, 1},
                              {0x7FFFFFFF00000000LL, 1, 1, 1, 1, 1, 1},
                              {kVendorDay + 3 * 86400, 10, 11, 9, 10.5f, 7, 8}}) +
        DadBlock("SZ1234", {{kVendorDay, 5, 5, 5, 5, 5, 5}}) +
        DadBlock("SH000001", {{kVendorDay, 3000, 3010, 2990, 3005, 100, 0, 123456789, true}}) +
        DadBlock("SZ000001", {{kVendorDay, 9.5f, 9.5f, 9.5f, 9.5f, 10, 20}}) + DadBlock("sh600036", many) +
        DadBlock("sh600000", {{kVendorDay, 1, 1, 1, 1, 1, 1}}) +
        DadBlock("HK0001", {{kVendorDay, 1, 1, 1, 1, 1, 1}}) +
        DadBlock("SH600004", {{kVendorDay, 1, 1, 1, 1, 1, 1}});
    CTAVFile reader;
    ASSERT_EQ(1, reader.OpenSource(PutVendorFile("a.DAD", file), nullptr));
    EXPECT_EQ(5, reader.BlockCount()) << "the first block of a code wins; HK ends the indexing";

    const std::vector<StockDay> bars = VendorBars(reader, 0x1101, "600000", 1000);
    ASSERT_EQ(2u, bars.size()) << "a NaN, a price past 32 bits and a time without a date are skipped";
    EXPECT_EQ(20240105u, bars[0].date);
    EXPECT_EQ(12500, bars[0].open);
    EXPECT_EQ(13000, bars[0].high);
    EXPECT_EQ(12750, bars[0].close);
    EXPECT_EQ(1234u, bars[0].volume);
    EXPECT_EQ(1999, bars[0].amount);
    EXPECT_EQ(20240108u, bars[1].date);
    EXPECT_EQ(10500, bars[1].close);

    EXPECT_EQ(1u, VendorBars(reader, 0x1201, "001234", 1).size());
    const std::vector<StockDay> index = VendorBars(reader, 0x1100, "000001", 1);
    ASSERT_EQ(1u, index.size());
    EXPECT_EQ(123456789, index[0].amount) << "an index's amount is an integer";
    const std::vector<StockDay> shenzhen = VendorBars(reader, 0x1201, "000001", 1000);
    ASSERT_EQ(1u, shenzhen.size()) << "Shenzhen's 000001 is its own block";
    EXPECT_EQ(9500, shenzhen[0].open);
    EXPECT_EQ(1000u, VendorBars(reader, 0x1101, "600036", 1).size()) << "a block of more than 910 bars";
    EXPECT_TRUE(VendorBars(reader, 0x1101, "600004", 1).empty());
    EXPECT_TRUE(VendorBars(reader, 0x1201, "600000", 1).empty());
    EXPECT_EQ(0, reader.OpenSource(PutVendorFile("a.dfx", file), nullptr)) << "the extension decides";
    EXPECT_EQ(0, reader.OpenSource(GetAppPath() + "none.dad", nullptr));
    EXPECT_EQ(1, reader.OpenSource("", nullptr));
    EXPECT_EQ(0, reader.BlockCount());
}

TEST_F(VendorDataFilesTest, DfxHeaderAndBlockLengthsChecked) {
    const StockDay bar{20240105, 10, 12, 9, 11, 500, 60, 77, 5, 6};
    const std::string good =
        DfxFile(DfxBlock(0x1100, "600000", {bar, bar}) + DfxBlock(0x1200, "000001", {bar}));
    CDfxFile reader;
    ASSERT_EQ(1, reader.OpenSource(PutVendorFile("m.dfx", good), nullptr));
    EXPECT_EQ(2, reader.BlockCount());
    const std::vector<StockDay> bars = VendorBars(reader, 0x1101, "600000", 1);
    ASSERT_EQ(2u, bars.size());
    EXPECT_EQ(500, bars[0].amount);
    EXPECT_EQ(60u, bars[0].volume);
    EXPECT_EQ(0x7FFFFFFF, bars[0].settlement);
    EXPECT_EQ(0u, bars[0].markWord);
    EXPECT_TRUE(VendorBars(reader, 0x1101, "000001", 1).empty());

    EXPECT_EQ(0, reader.OpenSource(PutVendorFile("s.dfx", good.substr(0, 19)), nullptr));
    std::string other = good;
    other[0] = 2;
    EXPECT_EQ(0, reader.OpenSource(PutVendorFile("o.dfx", other), nullptr));

    const struct {
        const char* name;
        std::string blocks;
        int indexed;
    } cases[] = {
        {"a negative length", DfxBlock(0x1100, "600000", {bar}) + DfxBlock(0x1100, "600036", {bar}, -30), 1},
        {"a length past the file",
         DfxBlock(0x1100, "600000", {bar}) + DfxBlock(0x1100, "600036", {bar}, 1 << 20), 1},
        {"a length of 32768 and more", DfxBlock(0x1100, "600000", std::vector<StockDay>(1200, bar)), 1},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(1, reader.OpenSource(PutVendorFile("c.dfx", DfxFile(c.blocks)), nullptr)) << c.name;
        EXPECT_EQ(c.indexed, reader.BlockCount()) << c.name;
    }
    EXPECT_EQ(1200u, VendorBars(reader, 0x1101, "600000", 1).size());
}

TEST_F(VendorDataFilesTest, ACutFileIsReadOnlyWithinItsBytes) {
    const StockDay bar{20240105, 10, 12, 9, 11, 500, 60, 77, 5, 6};
    const std::string dfx =
        DfxFile(DfxBlock(0x1100, "600000", {bar, bar}) + DfxBlock(0x1200, "000001", {bar}));
    const std::string dad =
        DadBlock("sh600000", {{kVendorDay, 1, 1, 1, 1, 1, 1}, {kVendorDay, 2, 2, 2, 2, 2, 2}}) +
        DadBlock("sz000001", {{kVendorDay, 1, 1, 1, 1, 1, 1}});
    for (size_t cut = 0; cut <= dfx.size(); ++cut) {
        CDfxFile reader;
        reader.OpenSource(PutVendorFile("cut.dfx", dfx.substr(0, cut)), nullptr);
        EXPECT_GE(2u, VendorBars(reader, 0x1101, "600000", 1).size());
    }
    for (size_t cut = 0; cut <= dad.size(); ++cut) {
        CTAVFile reader;
        reader.OpenSource(PutVendorFile("cut.dad", dad.substr(0, cut)), nullptr);
        const size_t expected = cut < 32 + 36 ? 0 : std::min<size_t>(2, (cut - 32) / 36);
        EXPECT_EQ(expected, VendorBars(reader, 0x1101, "600000", 1).size()) << cut;
    }
}

TEST_F(VendorDataFilesTest, AClearedContinueFlagEndsTheIndexingEarly) {
    const std::string file = DadBlock("sh600000", {{kVendorDay, 1, 1, 1, 1, 1, 1}}) +
                             DadBlock("sh600036", {{kVendorDay, 1, 1, 1, 1, 1, 1}});
    InstallContinueFlag stopped{0};
    CTAVFile reader;
    EXPECT_EQ(1, reader.OpenSource(PutVendorFile("f.dad", file), &stopped));
    EXPECT_EQ(0, reader.BlockCount());
}

} // namespace
